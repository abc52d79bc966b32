// Device indexes chosen by conditions on the print settings and the installed options.

#include "panekit/QVTrayIndexConditions.h"

#include <vector>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession_private.h"

namespace {

// The keyword's value: the print settings' text, else the PPD's default choice.
std::string sCurrentValue(QVSession session, CFStringRef keyword)
{
    // A value in the print settings that is not text counts as absent and leads to the default
    // choice.
    CFTypeRef value = QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(session), keyword);
    if (value && CFGetTypeID(value) == CFStringGetTypeID())
        return NSStringToUTF8(static_cast<CFStringRef>(value));
    return sQVPPDDefaultChoice(QVSessionGetPPD(session), NSStringToUTF8(keyword));
}

bool bConditionsHold(QVSession session, CFTypeRef conditions)
{
    if (!conditions)
        return true;
    // Conditions of a wrong type fail the item; treating them as missing would make it match on
    // every printer.
    if (CFGetTypeID(conditions) != CFDictionaryGetTypeID())
        return false;
    CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(conditions);
    CFIndex count = CFDictionaryGetCount(dictionary);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    // All pairs must hold, so the dictionary's unspecified order has no effect on the result, and
    // an empty dictionary holds.
    for (CFIndex i = 0; i < count; ++i) {
        CFTypeRef key = keys[static_cast<size_t>(i)];
        CFTypeRef choice = values[static_cast<size_t>(i)];
        if (CFGetTypeID(key) != CFStringGetTypeID() || CFGetTypeID(choice) != CFStringGetTypeID())
            return false;
        if (sCurrentValue(session, static_cast<CFStringRef>(key)) !=
            NSStringToUTF8(static_cast<CFStringRef>(choice)))
            return false;
    }
    return true;
}

} // namespace

OSStatus MyCSTItemConditionsArrayGetTrayIndex(CFArrayRef conditions, QVSession session,
                                              int selectorFlag, int64_t* index)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    (void)selectorFlag;
    // Bad arguments are refused before *index is touched; from here on both ways out set it.
    if (!conditions || !index || CFGetTypeID(conditions) != CFArrayGetTypeID())
        return -50;
    // The first match wins, so a general item belongs behind the specific ones. Take index 3 with
    // the condition Finisher = Installed, followed by index 5 without conditions: a current value
    // of None fails the first item and the answer is 5, while Installed gives 3.
    for (CFIndex i = 0; i < CFArrayGetCount(conditions); ++i) {
        CFTypeRef item = CFArrayGetValueAtIndexWithType(conditions, i, kQVTypeDictionary);
        CFTypeRef number = item ? CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(item),
                                                               CFSTR("Index"), kQVTypeNumber)
                                : nullptr;
        // A malformed item is skipped and does not end the search, so one bad entry leaves the
        // later ones usable.
        if (!number)
            continue;
        CFTypeRef itemConditions =
            CFDictionaryGetValue(static_cast<CFDictionaryRef>(item), CFSTR("Conditions"));
        if (!bConditionsHold(session, itemConditions))
            continue;
        int64_t picked = -1;
        CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberSInt64Type, &picked);
        *index = picked;
        return 0;
    }
    *index = -1;
    return kPMKeyNotFound;
}
