/*
 * Reads Core Foundation containers and print settings through getters that answer nullptr or false
 * for a null container or a missing entry. The dictionary and array getters share one path: they
 * validate the container, look up the entry and pass it through checkedType with the caller's type
 * code. Beside them stand string tests, a hexadecimal byte codec, a property list reader and a
 * decimal parser. No state is kept between calls.
 */
#include "common/CFUtility.h"

#include <cstdio>

bool CFTypeIsValid(CFTypeRef object, CFTypeID typeID)
{
    return object && CFGetTypeID(object) == typeID;
}

CFTypeRef QVDictionaryGetValue(PMPrintSettings settings, CFStringRef key)
{
    CFTypeRef value = nullptr;
    if (!settings || PMPrintSettingsGetValue(settings, key, &value) != kPMNoError)
        return nullptr;
    return value;
}

void QVDictionarySetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef value)
{
    if (settings)
        PMPrintSettingsSetValue(settings, key, value, false);
}

void QVDictionaryRemoveValue(PMPrintSettings settings, CFStringRef key)
{
    // Setting a NULL value is how the print settings drop an entry.
    if (settings)
        PMPrintSettingsSetValue(settings, key, nullptr, false);
}

bool QVDictionaryContainsKey(PMPrintSettings settings, CFStringRef key)
{
    CFTypeRef value = nullptr;
    return settings && PMPrintSettingsGetValue(settings, key, &value) == kPMNoError;
}

// On failure out keeps its old content, unlike CFDictionaryGetValueIfPresentWithType, which sets
// it to null. A null out just asks for presence.
bool QVDictionaryGetValueIfPresent(PMPrintSettings settings, CFStringRef key, CFTypeRef* out)
{
    CFTypeRef value = nullptr;
    if (!settings || PMPrintSettingsGetValue(settings, key, &value) != kPMNoError)
        return false;
    if (out)
        *out = value;
    return true;
}

namespace {

CFTypeID typeIDForCode(int typeCode)
{
    switch (typeCode) {
    case kQVTypeDictionary:
        return CFDictionaryGetTypeID();
    case kQVTypeArray:
        return CFArrayGetTypeID();
    case kQVTypeString:
        return CFStringGetTypeID();
    case kQVTypeURL:
        return CFURLGetTypeID();
    case kQVTypeNumber:
        return CFNumberGetTypeID();
    case kQVTypeBoolean:
        return CFBooleanGetTypeID();
    default:
        return 0;  // any type
    }
}

// NULL when a code 1 to 6 asks for another type; a NULL value is "another type".
CFTypeRef checkedType(CFTypeRef value, int typeCode)
{
    CFTypeID wanted = typeIDForCode(typeCode);
    // An ID of 0 means any type and skips the check, so a null value then comes back as null.
    if (wanted && !CFTypeIsValid(value, wanted))
        return nullptr;
    return value;
}

}  // namespace

CFTypeRef CFDictionaryGetValueWithType(CFDictionaryRef dict, CFTypeRef key, int typeCode)
{
    // The type check also catches a property list whose root is an array or a string, so a root
    // read from a file can be passed in directly.
    if (!CFTypeIsValid(dict, CFDictionaryGetTypeID()) || CFDictionaryGetCount(dict) == 0 || !key)
        return nullptr;
    return checkedType(CFDictionaryGetValue(dict, key), typeCode);
}

bool CFDictionaryGetValueIfPresentWithType(CFDictionaryRef dict, CFTypeRef key, CFTypeRef* out,
                                           int typeCode)
{
    if (!out)
        return false;
    *out = CFDictionaryGetValueWithType(dict, key, typeCode);
    return *out != nullptr;
}

bool CFDictionaryGetBooleanIfPresent(CFDictionaryRef dict, CFTypeRef key, Boolean* out)
{
    if (!out)
        return false;
    // Only a real CFBoolean counts: the string "true" has another type, so the result is false and
    // out stays unchanged.
    CFTypeRef value = CFDictionaryGetValueWithType(dict, key, kQVTypeBoolean);
    if (!value)
        return false;
    *out = CFBooleanGetValue(static_cast<CFBooleanRef>(value));
    return true;
}

bool CFDictionaryGetBoolean(CFDictionaryRef dict, CFTypeRef key)
{
    Boolean value = false;
    return CFDictionaryGetBooleanIfPresent(dict, key, &value) && value;
}

CFTypeRef CFArrayGetValueAtIndexWithType(CFArrayRef array, CFIndex index, int typeCode)
{
    if (!CFTypeIsValid(array, CFArrayGetTypeID()) || index < 0 || index >= CFArrayGetCount(array))
        return nullptr;
    CFTypeRef element = CFArrayGetValueAtIndex(array, index);
    if (!element && typeIDForCode(typeCode))
        return nullptr;
    return checkedType(element, typeCode);
}

bool CFStringIsEmpty(CFStringRef str)
{
    return !str || CFStringGetLength(str) == 0;
}

bool CFStringEqualTo(CFStringRef a, CFStringRef b, Boolean exact)
{
    // Null equals nothing, not even another null.
    if (!a || !b)
        return false;
    CFStringCompareFlags options = (exact & 0xFF) ? CFStringCompareFlags(0) : CFStringCompareFlags(kCFCompareCaseInsensitive);
    return CFStringCompare(a, b, options) == kCFCompareEqualTo;
}

int QVCStringEncode(const void* bytes, char* output, int count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    if (!bytes || !output)
        return 0;
    if (count < 1) {
        output[0] = '\0';
        return 0;
    }
    // Unsigned, because a signed char above 0x7F would shift to a negative index into kDigits.
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < count; ++i) {
        // High half first: 0x4A gives digit 4, then digit 10, which is 'A'.
        output[2 * i] = kDigits[in[i] >> 4];
        output[2 * i + 1] = kDigits[in[i] & 15];
    }
    output[2 * count] = '\0';
    return 2 * count;
}

namespace {

// For upper-case digits: '7' is 55 - 48 = 7 and 'C' is 67 - 55 = 12.
int digitValue(unsigned char c)
{
    return c < 'A' ? c - 48 : c - 55;
}

}  // namespace

int QVCStringDecode(const char* text, char* output, int length)
{
    // An odd length returns 0 without touching output, whereas a length of 0 writes an empty
    // string. Both return 0, so the count alone doesn't tell them apart.
    if (!text || !output || length % 2 != 0)
        return 0;
    if (length < 1) {
        output[0] = '\0';
        return 0;
    }
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    int count = length / 2;
    for (int i = 0; i < count; ++i) {
        // "4A" gives 16 * 4 + 10 = 74, the letter 'J'.
        int value = 16 * digitValue(in[2 * i]) + digitValue(in[2 * i + 1]);
        output[i] = static_cast<char>(static_cast<unsigned char>(value & 0xFF));
    }
    output[count] = '\0';
    return count;
}

CFPropertyListRef MyPListCreateDictionaryFromPath(CFStringRef path)
{
    if (!path)
        return nullptr;
    CFOwned<CFURLRef> url(CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false));
    if (!url)
        return nullptr;
    CFOwned<CFDataRef> data;
    SInt32 errorCode = 0;
    if (!CFURLCreateDataAndPropertiesFromResource(nullptr, url.get(), data.outPtr(), nullptr,
                                                  nullptr, &errorCode) ||
        errorCode != 0 || !data)
        return nullptr;
    // The root may be any property list type despite the name, so callers check it before use. It
    // is immutable, and the caller must release it.
    return CFPropertyListCreateWithData(nullptr, data.get(), kCFPropertyListImmutable, nullptr,
                                        nullptr);
}

int32_t str2num(const char* text)
{
    if (!text)
        return 0;
    bool negative = text[0] == '-';
    uint32_t value = 0;  // 32-bit arithmetic that wraps, as the filter's number reader does
    // Stops at the first character that is no digit and skips no spaces: "12ab" gives 12, " 5"
    // gives 0 and "4294967297" wraps to 1.
    for (const char* p = negative ? text + 1 : text; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    int32_t result = static_cast<int32_t>(value);
    // Negated as unsigned, since negating -2147483648 as int32_t would overflow; "-2147483648"
    // thus comes out right.
    return negative && result != 0 ? static_cast<int32_t>(0u - value) : result;
}
