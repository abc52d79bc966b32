// Builds the test bundle's nib at build time: the shipped "Output" nib, with the scripted
// windows added to its objects and their rows to the owner's outlets, so that the tests of
// the main pane always run on the shipped layout.
//   OutputNibMerge <shipped nib> <scripted windows> <output nib>
// Exits 1, writing nothing, when a file cannot be read or written or lacks "Objects" or the
// owner's "Outlets".

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "CoreFoundation/QVAtomicFile.h"

namespace {

CFMutableDictionaryRef cfReadNib(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return nullptr;
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                         static_cast<CFIndex>(bytes.size())));
    CFPropertyListRef nib = CFPropertyListCreateWithData(
        nullptr, data.get(), kCFPropertyListMutableContainers, nullptr, nullptr);
    if (nib && CFGetTypeID(nib) == CFDictionaryGetTypeID())
        return static_cast<CFMutableDictionaryRef>(const_cast<void*>(nib));
    if (nib)
        CFRelease(nib);
    return nullptr;
}

template <typename T>
T pTyped(CFDictionaryRef dictionary, CFStringRef key, CFTypeID type)
{
    CFTypeRef value = dictionary ? CFDictionaryGetValue(dictionary, key) : nullptr;
    return value && CFGetTypeID(value) == type ? static_cast<T>(const_cast<void*>(value)) : nullptr;
}

CFMutableDictionaryRef pOwnerOutlets(CFDictionaryRef nib)
{
    return pTyped<CFMutableDictionaryRef>(
        pTyped<CFDictionaryRef>(nib, CFSTR("Owner"), CFDictionaryGetTypeID()), CFSTR("Outlets"),
        CFDictionaryGetTypeID());
}

void vAddOutlet(const void* key, const void* value, void* outlets)
{
    CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(outlets), key, value);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: OutputNibMerge shipped.nib scripted.nib out.nib\n");
        return 1;
    }
    CFOwned<CFMutableDictionaryRef> shipped(cfReadNib(argv[1]));
    CFOwned<CFMutableDictionaryRef> scripted(cfReadNib(argv[2]));
    CFMutableArrayRef objects =
        pTyped<CFMutableArrayRef>(shipped.get(), CFSTR("Objects"), CFArrayGetTypeID());
    CFArrayRef added = pTyped<CFArrayRef>(scripted.get(), CFSTR("Objects"), CFArrayGetTypeID());
    CFMutableDictionaryRef outlets = pOwnerOutlets(shipped.get());
    CFDictionaryRef addedOutlets = pOwnerOutlets(scripted.get());
    if (!objects || !added || !outlets || !addedOutlets) {
        std::fprintf(stderr, "OutputNibMerge: %s or %s is not a nib with objects and outlets\n",
                     argv[1], argv[2]);
        return 1;
    }
    CFArrayAppendArray(objects, added, CFRangeMake(0, CFArrayGetCount(added)));
    CFDictionaryApplyFunction(addedOutlets, &vAddOutlet, outlets);

    CFOwned<CFDataRef> xml(CFPropertyListCreateData(nullptr, shipped.get(),
                                                    kCFPropertyListXMLFormat_v1_0, 0, nullptr));
    if (!xml || !bQVWriteFileAtomically(argv[3], CFDataGetBytePtr(xml.get()),
                                        static_cast<size_t>(CFDataGetLength(xml.get())), 0644)) {
        std::fprintf(stderr, "OutputNibMerge: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
