// The back-side auto-reverse rules: reading, releasing and the mirror decision.

#include "BackAutoSettings.h"

#include <cstdlib>

#include "common/CFUtility.h"
#include "panekit/QVSession.h"

namespace {

// The type is checked before the cast because the value comes straight from a dictionary; null or
// anything but a string counts as unequal.
bool bEqualsIgnoringCase(CFTypeRef value, CFStringRef text)
{
    return value && CFGetTypeID(value) == CFStringGetTypeID() &&
           CFStringEqualTo(static_cast<CFStringRef>(value), text, 0);
}

// Without compare flags CFStringCompare heeds case, unlike the helper above: "up" does not equal
// "Up".
bool bEqualsExactly(CFStringRef value, CFStringRef text)
{
    return value && CFStringCompare(value, text, 0) == kCFCompareEqualTo;
}

// A null array skips the loop, and free accepts null. Entries without a binding value are passed
// over because CFRelease must not be given null.
void vFreeBindingSettings(BindingSetting* array, int count)
{
    for (int i = 0; array && i < count; ++i) {
        if (array[i].bindingValue)
            CFRelease(array[i].bindingValue);
    }
    std::free(array);
}

} // namespace

void UtilFinishing_SetupBindingSetting(CFDictionaryRef dictionary, CFStringRef arrayKey,
                                       int* outCount, BindingSetting** outArray)
{
    // Past this check both outputs are cleared before anything is read, so every later early
    // return leaves a count of 0 and a null array.
    if (!outCount || !outArray)
        return;
    *outCount = 0;
    *outArray = nullptr;
    CFArrayRef array = static_cast<CFArrayRef>(
        dictionary ? CFDictionaryGetValueWithType(dictionary, arrayKey, kQVTypeArray) : nullptr);
    CFIndex count = array ? CFArrayGetCount(array) : 0;
    if (count <= 0)
        return;
    // The zeroes from calloc matter: an element skipped below stays a valid entry with no binding
    // value and no mirroring.
    BindingSetting* entries = static_cast<BindingSetting*>(std::calloc(count, sizeof *entries));
    if (!entries)
        return;
    for (CFIndex i = 0; i < count; ++i) {
        CFDictionaryRef rule = static_cast<CFDictionaryRef>(
            CFArrayGetValueAtIndexWithType(array, i, kQVTypeDictionary));
        // The entry keeps its place and still counts. Three elements with a bad second one give a
        // count of 3, and the decision passes over the null value.
        if (!rule)
            continue;
        CFTypeRef key = CFDictionaryGetValueWithType(rule, CFSTR("Key"), kQVTypeString);
        // The record outlives this call and releases its values itself, so it needs a reference of
        // its own.
        if (key)
            entries[i].bindingValue = static_cast<CFStringRef>(CFRetain(key));
        Boolean reverse = false;
        if (CFDictionaryGetBooleanIfPresent(rule, CFSTR("Reverse"), &reverse))
            entries[i].isReverse = reverse ? 1 : 0;
    }
    *outCount = static_cast<int>(count);
    *outArray = entries;
}

int UtilFinishing_SetupBackAutoSettings(BackAutoSettings* settings, CFDictionaryRef section)
{
    if (!settings || !section)
        return 0;
    // Releases whatever the record holds, so the record must be zeroed or filled by an earlier
    // call, not raw memory. A section without rules thus leaves an empty record in which
    // isUseCustomSettings is 0.
    UtilFinishing_ClearBackAutoSettings(settings);
    CFDictionaryRef rules = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(section, CFSTR("BackAutoReverseSetting"), kQVTypeDictionary));
    if (!rules)
        return 0;
    // Set as soon as the dictionary is there, even if both arrays turn out empty; the decision
    // then finds no matching rule and answers false.
    settings->isUseCustomSettings = 1;
    CFTypeRef bindingKey = CFDictionaryGetValueWithType(rules, CFSTR("BindingKey"), kQVTypeString);
    settings->bindingKey = bindingKey ? static_cast<CFStringRef>(CFRetain(bindingKey)) : nullptr;
    UtilFinishing_SetupBindingSetting(rules, CFSTR("UDShift"), &settings->UDShiftCount,
                                      &settings->UDShiftSetting);
    UtilFinishing_SetupBindingSetting(rules, CFSTR("LRShift"), &settings->LRShiftCount,
                                      &settings->LRShiftSetting);
    return 0;
}

int UtilFinishing_ClearBackAutoSettings(BackAutoSettings* settings)
{
    if (!settings)
        return 1;
    // Guarded because CFRelease must not be given null, and the key is optional in the section.
    if (settings->bindingKey)
        CFRelease(settings->bindingKey);
    // The counts are needed to release the binding values, so both arrays go before the record is
    // zeroed. Zeroing it afterwards makes a second clear find nothing to release.
    vFreeBindingSettings(settings->UDShiftSetting, settings->UDShiftCount);
    vFreeBindingSettings(settings->LRShiftSetting, settings->LRShiftCount);
    *settings = BackAutoSettings{};
    return 1;
}

bool UtilFinishing_IsBackAutoSettings(QVSession session, const BackAutoSettings* settings,
                                      CFStringRef shiftKey)
{
    if (!session || !settings || !shiftKey)
        return false;
    // Front keys are settled before the session is asked for anything, so their answer does not
    // depend on the print settings.
    if (CFStringEqualTo(shiftKey, CFSTR("FrontUDShift"), 0) ||
        CFStringEqualTo(shiftKey, CFSTR("FrontLRShift"), 0))
        return false;
    PMPrintSettings printSettings = PDECoreGetPrintSettingQVDictionary(session);
    if (!printSettings)
        return false;
    // Only an explicit "False" turns the rules off: a job that never showed the dialog has no
    // "BackAutoSetup" and still follows them.
    CFTypeRef backAuto = nullptr;
    if (QVDictionaryGetValueIfPresent(printSettings, CFSTR("BackAutoSetup"), &backAuto) &&
        bEqualsIgnoringCase(backAuto, CFSTR("False")))
        return false;
    if (!settings->isUseCustomSettings)
        return false;
    // Only null is turned away here. A value that is not a string passes, equals no rule in the
    // loop and so gives false as well.
    CFTypeRef binding = QVDictionaryGetValue(printSettings, CFSTR("Binding"));
    if (!binding)
        return false;
    const BindingSetting* rules = nullptr;
    int count = 0;
    // The key picks the array: up and down shifts follow "UDShift", left and right shifts
    // "LRShift".
    if (CFStringEqualTo(shiftKey, CFSTR("BackUDShift"), 0)) {
        rules = settings->UDShiftSetting;
        count = settings->UDShiftCount;
    } else if (CFStringEqualTo(shiftKey, CFSTR("BackLRShift"), 0)) {
        rules = settings->LRShiftSetting;
        count = settings->LRShiftCount;
    } else {
        return false;
    }
    bool reverse = false;
    // There is no break on a match, so a later rule overrides an earlier one: two rules for the
    // same binding, the first with Reverse true and the second false, end as false.
    for (int i = 0; rules && i < count; ++i) {
        if (rules[i].bindingValue &&
            bEqualsIgnoringCase(binding, rules[i].bindingValue))
            reverse = rules[i].isReverse != 0;
    }
    return reverse;
}

CFStringRef UtilFinishing_ConvertImageShiftRadioValue(CFStringRef direction, QVSession session,
                                                      const BackAutoSettings* settings,
                                                      CFStringRef shiftKey)
{
    // The shift key decides only whether to mirror; what the direction turns into depends on the
    // direction alone. With a reversing rule for the current binding, "Up" becomes "Down".
    if (!UtilFinishing_IsBackAutoSettings(session, settings, shiftKey))
        return direction;
    if (bEqualsExactly(direction, CFSTR("Up")))
        return CFSTR("Down");
    if (bEqualsExactly(direction, CFSTR("Down")))
        return CFSTR("Up");
    if (bEqualsExactly(direction, CFSTR("Left")))
        return CFSTR("Right");
    if (bEqualsExactly(direction, CFSTR("Right")))
        return CFSTR("Left");
    // Reached for a direction that is none of the four, null included, which goes back unchanged
    // even when the side is mirrored.
    return direction;
}
