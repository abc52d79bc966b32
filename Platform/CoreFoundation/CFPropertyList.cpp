// Property lists: our own readers for XML (on libxml2) and binary, and the deep copy. The
// writers are in CFPropertyListWrite.cpp, so a program that only reads needs no libplist.
#include "CoreFoundation/CFPropertyList.h"

#include <cstring>

#include "CFObject_private.h"
#include "CFPropertyListRead_private.h"
#include "CoreFoundation/CoreFoundation.h"

namespace {

// Returns an owned copy, or null if some part cannot be copied: a null value, a type outside the
// switch such as kCFNull, or nesting beyond kCFPropertyListMaxDepth. One failure deep inside fails
// the whole copy. The depth limit also ends the recursion for a container that holds itself.
CFTypeRef deepCopy(CFTypeRef object, int depth)
{
    if (!object || depth > kCFPropertyListMaxDepth)
        return nullptr;
    switch (CFGetTypeID(object)) {
    case kCFTypeIDDictionary: {
        CFDictionaryRef dict = static_cast<CFDictionaryRef>(object);
        CFOwned<CFMutableDictionaryRef> copy(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        for (const auto& entry : dict->entries) {
            CFOwned<CFTypeRef> key(deepCopy(entry.first, depth + 1));
            CFOwned<CFTypeRef> value(deepCopy(entry.second, depth + 1));
            if (!key || !value)
                return nullptr;
            // The dictionary takes its own references, so key and value can drop theirs at the end
            // of each pass.
            CFDictionarySetValue(copy.get(), key.get(), value.get());
        }
        // release hands the reference to the caller; on the early return above, copy still owns
        // the partial result and lets it go.
        return copy.release();
    }
    case kCFTypeIDArray: {
        CFArrayRef array = static_cast<CFArrayRef>(object);
        CFOwned<CFMutableArrayRef> copy(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        for (CFTypeRef item : array->values) {
            CFOwned<CFTypeRef> value(deepCopy(item, depth + 1));
            if (!value)
                return nullptr;
            CFArrayAppendValue(copy.get(), value.get());
        }
        return copy.release();
    }
    // A string or data reference may point to a mutable object, and sharing it would let later
    // edits show up in the copy.
    case kCFTypeIDString:
        return CFStringCreateCopy(nullptr, static_cast<CFStringRef>(object));
    case kCFTypeIDData:
        return CFDataCreateCopy(nullptr, static_cast<CFDataRef>(object));
    case kCFTypeIDNumber:
    case kCFTypeIDBoolean:
    case kCFTypeIDDate:
        return CFRetain(object);  // immutable
    default:
        return nullptr;
    }
}

}  // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags,
                                               CFPropertyListFormat* format, CFErrorRef* error)
{
    // Cleared first so that the caller can test it after success as well as after failure.
    if (error)
        *error = nullptr;
    const UInt8* bytes = CFDataGetBytePtr(data);
    size_t length = static_cast<size_t>(CFDataGetLength(data));
    CFTypeRef result = nullptr;
    // The length test comes first: null data reports length 0, so memcmp never sees its null
    // pointer.
    bool binary = length >= 8 && std::memcmp(bytes, "bplist00", 8) == 0;
    if (bytes && length > 0)
        result = binary ? cfPropertyListReadBinary(bytes, length) : cfPropertyListReadXML(bytes, length);
    // format is written only on success; a failure leaves the caller's variable as it was.
    if (result && format)
        *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
    if (!result && error)
        *error = CFErrorCreate(nullptr, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError,
                               nullptr);
    return result;
}

// Binary data is accepted too, since the format is detected from the bytes. The caller owns both
// the result and the error string.
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef alloc, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption,
                                                  CFStringRef* errorString)
{
    CFPropertyListRef result =
        CFPropertyListCreateWithData(alloc, xmlData, mutabilityOption, nullptr, nullptr);
    if (errorString)
        *errorString = result ? nullptr : cfStringCreateUTF8("Malformed property list");
    return result;
}

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef propertyList,
                                               CFOptionFlags)
{
    return deepCopy(propertyList, 0);
}
