// CF string <-> UTF-8 conversions.

#include "AppKit/NSString.h"

#include <cstring>

// Converts between Core Foundation strings and UTF-8 std::string. Null input and failed
// conversions to UTF-8 both come back as an empty string.
std::string NSStringToUTF8(CFStringRef text)
{
    if (!text)
        return "";
    CFIndex length = CFStringGetLength(text);
    // The worst-case byte count plus one for the terminating zero; the surplus is trimmed below.
    CFIndex size = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8) + 1;
    std::string out(static_cast<size_t>(size), '\0');
    if (!CFStringGetCString(text, out.data(), size, kCFStringEncodingUTF8))
        return "";
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string NSDescriptionToUTF8(CFTypeRef object)
{
    if (!object)
        return "";
    if (CFGetTypeID(object) == CFStringGetTypeID())
        return NSStringToUTF8(static_cast<CFStringRef>(object));
    // CFCopyDescription returns an owned reference, which CFOwned takes over.
    CFOwned<CFStringRef> text(CFCopyDescription(object));
    return NSStringToUTF8(text.get());
}

CFStringRef NSStringCreateWithUTF8(const std::string& text)
{
    // The caller owns the result, which is null when the bytes are not valid UTF-8.
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                   static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false);
}
