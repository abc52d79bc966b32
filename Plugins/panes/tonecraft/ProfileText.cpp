// Text in the profile records' fixed fields.

#include "ProfileText.h"

#include <cstring>

#include "AppKit/NSString.h"
#include "CoreFoundation/CoreFoundation.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

bool bContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at text, 0 when it is ill-formed; *consumed gets the
// bytes of its maximal ill-formed part then (at least 1). The second byte's range depends on
// the first, which rules out overlong forms, surrogates and values past U+10FFFF.
size_t iSequenceLength(const unsigned char* text, size_t* consumed)
{
    unsigned char lead = text[0];
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        *consumed = 1;
        return 0;
    }
    size_t i = 1;
    for (; i < length; ++i) {
        unsigned char byte = text[i];
        bool fits = i == 1 ? byte >= low && byte <= high : bContinuation(byte);
        if (!fits)
            break;
    }
    if (i == length)
        return length;
    *consumed = i;
    return 0;
}

} // namespace

std::string sProfileValidText(const char* text)
{
    std::string valid;
    if (!text)
        return valid;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at) {
        size_t consumed = 0;
        size_t length = iSequenceLength(at, &consumed);
        if (length) {
            valid.append(reinterpret_cast<const char*>(at), length);
            at += length;
        } else {
            valid += kReplacement;
            at += consumed;
        }
    }
    return valid;
}

void vProfileCopyText(char* field, size_t size, const char* text)
{
    if (!field || size == 0)
        return;
    memset(field, 0, size);
    std::string valid = sProfileValidText(text);
    size_t length = valid.size();
    if (length >= size) {
        length = size - 1;
        // Step back over continuation bytes to the start of the cut character.
        while (length > 0 && bContinuation(static_cast<unsigned char>(valid[length])))
            --length;
    }
    memcpy(field, valid.data(), length);
}

bool bProfileTextEqualIgnoringCase(const char* a, const char* b)
{
    CFOwned<CFStringRef> first(NSStringCreateWithUTF8(sProfileValidText(a)));
    CFOwned<CFStringRef> second(NSStringCreateWithUTF8(sProfileValidText(b)));
    return first && second &&
           CFStringCompare(first.get(), second.get(), kCFCompareCaseInsensitive) ==
               kCFCompareEqualTo;
}
