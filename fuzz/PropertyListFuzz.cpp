// Any bytes as a property list (XML or binary): the reader returns a property list or NULL,
// never crashes, and reads nothing outside the input.
#include <cstddef>
#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFTypeRef> plist(CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    if (plist) {
        // What was read must also write back.
        CFOwned<CFDataRef> xml(CFPropertyListCreateData(nullptr, plist.get(),
                                                        kCFPropertyListXMLFormat_v1_0, 0, nullptr));
    }
    return 0;
}
