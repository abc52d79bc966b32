// Readers of the "Tray" section's values: integers, choice keys with a suffix, device indexes.

#include "TrCustomSection_private.h"

#include "panekit/QVTrayIndexConditions.h"

int32_t MyCFDictionaryGetIntValue(CFDictionaryRef dictionary, CFStringRef key)
{
    if (!dictionary || !key || CFGetTypeID(dictionary) != CFDictionaryGetTypeID())
        return -1;
    CFTypeRef value = CFDictionaryGetValue(dictionary, key);
    if (!value)
        return -1;
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
        int64_t number = -1;
        if (!CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &number))
            return -1;
        return static_cast<int32_t>(number);
    }
    if (CFGetTypeID(value) == CFStringGetTypeID())
        return CFStringGetIntValue(static_cast<CFStringRef>(value));
    return -1;
}

CFStringRef CopyRemovedSuffixKey(CFStringRef key)
{
    if (!key)
        return nullptr;
    CFRange blank = CFStringFind(key, CFSTR(" "), 0);
    if (blank.location == kCFNotFound)
        return static_cast<CFStringRef>(CFRetain(key));
    return CFStringCreateWithSubstring(nullptr, key, CFRangeMake(0, blank.location));
}

bool bTrIndexFromEntry(CFTypeRef entry, QVSession session, int64_t* index)
{
    if (!entry)
        return false;
    int64_t picked = -1;
    if (CFGetTypeID(entry) == CFNumberGetTypeID()) {
        CFNumberGetValue(static_cast<CFNumberRef>(entry), kCFNumberSInt64Type, &picked);
    } else if (CFGetTypeID(entry) == CFArrayGetTypeID()) {
        MyCSTItemConditionsArrayGetTrayIndex(static_cast<CFArrayRef>(entry), session, 0, &picked);
        if (picked < 1)
            picked = -1;
    } else {
        return false;
    }
    // Identifiers carry the index as a 32-bit number: a larger one would name another
    // tray's row (4294967297 reads as 1), so it counts as not in the printer's tables.
    *index = picked > INT32_MAX ? -1 : picked;
    return true;
}
