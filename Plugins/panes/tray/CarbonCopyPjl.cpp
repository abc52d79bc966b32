// The carbon copy's PJL argument from the trays chosen and the product's entry dictionary.

#include "CarbonCopyPjl.h"

#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"

namespace {

// Turns the chosen copy trays into one comma-joined PJL text stored in the print settings.
// SetCarbonCopyPpdToPjlArgument walks the keys below, reads each tray's setting as a string and
// has TrayPpdToPjlArgument translate it through the product's entry dictionary. The array's order
// is the order of the joined text.
const CFStringRef kTrayKeys[] = {
    CFSTR("CarbonCopyTray1"), CFSTR("CarbonCopyTray2"), CFSTR("CarbonCopyTray3"),
    CFSTR("CarbonCopyTray4"), CFSTR("CarbonCopyTray5"), CFSTR("CarbonCopyTray6"),
};

// A value of another type reads as missing, so callers can use the result as a string unchecked.
// The result is borrowed from the settings.
CFStringRef cfStringSetting(PMPrintSettings settings, CFStringRef key)
{
    CFTypeRef value = QVDictionaryGetValue(settings, key);
    return value && CFGetTypeID(value) == CFStringGetTypeID() ? static_cast<CFStringRef>(value)
                                                              : nullptr;
}

} // namespace

bool IsCarbonCopySetArgument(QVSession session)
{
    CFStringRef set = cfStringSetting(PDECoreGetPrintSettingQVDictionary(session),
                                      CFSTR("CarbonCopySet"));
    return set && CFStringEqualTo(set, CFSTR("True"), 1);
}

int TrayPpdToPjlArgument(CFStringRef key, CFStringRef value, CFStringRef* argument,
                         QVSession session)
{
    if (!key || !value || !argument)
        return 0;
    CFOwned<CFDictionaryRef> entry(
        MyEntryPListCreateCustomDictionaryArgument(PDECoreGetPPDProductNameArgument(session),
                                                   session));
    // A null from one lookup is passed on to the next, and only the final text is tested.
    CFDictionaryRef arguments = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(entry.get(), CFSTR("PjlArgument"), kQVTypeDictionary));
    CFDictionaryRef values = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(arguments, key, kQVTypeDictionary));
    CFStringRef text = static_cast<CFStringRef>(
        CFDictionaryGetValueWithType(values, value, kQVTypeString));
    if (!text)
        return 0;
    // The text belongs to the entry dictionary, which is released on return, so the caller needs
    // its own copy.
    CFStringRef copy = CFStringCreateCopy(nullptr, text);
    if (!copy)
        return 0;
    // Released only after the copy succeeded, so a failure leaves the old text intact. The caller
    // must start with null or a reference it owns.
    if (*argument)
        CFRelease(*argument);
    *argument = copy;
    return 1;
}

int SetCarbonCopyPpdToPjlArgument(QVSession session)
{
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session);
    if (!settings)
        return 0;
    CFOwned<CFMutableStringRef> result(CFStringCreateMutable(nullptr, 0));
    if (!result)
        return -1;
    for (CFStringRef key : kTrayKeys) {
        CFStringRef value = cfStringSetting(settings, key);
        CFStringRef argument = nullptr;
        if (value && TrayPpdToPjlArgument(key, value, &argument, session)) {
            // Takes over the copy and releases it at the end of this pass.
            CFOwned<CFStringRef> held(argument);
            if (!CFStringIsEmpty(argument)) {
                // The comma goes in only before a later argument: if trays 1 and 3 give "A" and
                // "B" and the rest nothing, the result is "A,B".
                if (CFStringGetLength(result.get()) > 0)
                    CFStringAppend(result.get(), CFSTR(","));
                CFStringAppend(result.get(), argument);
            }
        }
    }
    if (CFStringGetLength(result.get()) > 0)
        QVDictionarySetValue(settings, CFSTR("CarbonCopyTrayPJL"), result.get());
    else
        QVDictionaryRemoveValue(settings, CFSTR("CarbonCopyTrayPJL"));
    return 0;
}
