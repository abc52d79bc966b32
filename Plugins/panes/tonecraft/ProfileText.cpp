// Text in the profile records' fixed fields.

#include "ProfileText.h"

#include <cstring>

#include "AppKit/NSString.h"
#include "CoreFoundation/CoreFoundation.h"

void vProfileCopyText(char* field, size_t size, const char* text)
{
    if (!field || size == 0)
        return;
    memset(field, 0, size);
    if (!text)
        return;
    size_t length = strnlen(text, size);
    if (length >= size) {
        length = size - 1;
        // Step back over continuation bytes to the start of the cut character.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    memcpy(field, text, length);
}

bool bProfileTextEqualIgnoringCase(const char* a, const char* b)
{
    CFOwned<CFStringRef> first(NSStringCreateWithUTF8(a ? a : ""));
    CFOwned<CFStringRef> second(NSStringCreateWithUTF8(b ? b : ""));
    return CFStringCompare(first.get(), second.get(), kCFCompareCaseInsensitive) ==
           kCFCompareEqualTo;
}
