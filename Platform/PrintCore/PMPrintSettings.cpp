/*
 * Keeps print settings as a reference-counted object around one mutable CF dictionary. The
 * creating functions hand out an object with a count of one, PMRetain and PMRelease move the
 * count, and the release that takes it to zero deletes the object and its dictionary. Reads,
 * writes and copies go straight to the dictionary; only the count is atomic, so threads sharing an
 * object must order those calls themselves. Null arguments that a call cannot work with give
 * kPMParamErr before anything is changed.
 */
#include "PrintCore/PrintCore.h"

#include <atomic>

// The settings are a mutable dictionary with a reference count of their own, so PMRetain and
// PMRelease work on them as on the platform.
struct PMPrintSettingsObject
{
    std::atomic<long> refs{1};
    // The CF callbacks retain keys and values while they are stored and compare keys by content,
    // so an equal string finds the entry.
    CFMutableDictionaryRef values = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    ~PMPrintSettingsObject() { CFRelease(values); }
};

OSStatus PMCreatePrintSettings(PMPrintSettings* printSettings)
{
    if (!printSettings)
        return kPMParamErr;
    *printSettings = new PMPrintSettingsObject();
    return kPMNoError;
}

// Replaces the contents of dest in place: its count stays as it is, and everyone holding dest sees
// the new settings.
OSStatus PMCopyPrintSettings(PMPrintSettings source, PMPrintSettings dest)
{
    if (!source || !dest)
        return kPMParamErr;
    if (source == dest)
        return kPMNoError;
    // A shallow copy: the entries are retained, not cloned. The old dictionary of dest is dropped
    // only once the copy exists.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, source->values);
    CFRelease(dest->values);
    dest->values = copy;
    return kPMNoError;
}

// Only print-settings objects come through here; CF objects go through CFRetain/CFRelease.
OSStatus PMRetain(CFTypeRef object)
{
    if (!object)
        return kPMParamErr;
    auto* settings = const_cast<PMPrintSettingsObject*>(
        static_cast<const PMPrintSettingsObject*>(object));
    // The caller already holds a reference, so the count needs no ordering with other memory here.
    settings->refs.fetch_add(1, std::memory_order_relaxed);
    return kPMNoError;
}

OSStatus PMRelease(CFTypeRef object)
{
    if (!object)
        return kPMParamErr;
    auto* settings = const_cast<PMPrintSettingsObject*>(
        static_cast<const PMPrintSettingsObject*>(object));
    // fetch_sub returns the count before the change, so 1 means this was the last reference. The
    // acquire-release order makes other threads' earlier work on the object visible before it is
    // deleted.
    if (settings->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete settings;
    return kPMNoError;
}

OSStatus PMPrintSettingsGetValue(PMPrintSettings printSettings, CFStringRef key, CFTypeRef* value)
{
    if (!printSettings || !key || !value)
        return kPMParamErr;
    const void* found = nullptr;
    if (!CFDictionaryGetValueIfPresent(printSettings->values, key, &found)) {
        *value = nullptr;
        return kPMKeyNotFound;
    }
    *value = found;
    return kPMNoError;
}

OSStatus PMPrintSettingsSetValue(PMPrintSettings printSettings, CFStringRef key, CFTypeRef value,
                                 Boolean)
{
    if (!printSettings || !key)
        return kPMParamErr;
    // Setting adds or replaces the entry. Removing a key that is absent changes nothing and still
    // counts as success.
    if (value)
        CFDictionarySetValue(printSettings->values, key, value);
    else
        CFDictionaryRemoveValue(printSettings->values, key);
    return kPMNoError;
}

OSStatus PMPrintSettingsCreateDictionaryCopy(PMPrintSettings printSettings,
                                             CFDictionaryRef* dictionary)
{
    if (!printSettings || !dictionary)
        return kPMParamErr;
    *dictionary = CFDictionaryCreateCopy(nullptr, printSettings->values);
    return kPMNoError;
}

OSStatus PMPrintSettingsCreateWithDictionary(CFDictionaryRef dictionary,
                                             PMPrintSettings* printSettings)
{
    if (!dictionary || !printSettings)
        return kPMParamErr;
    PMPrintSettingsObject* settings = new PMPrintSettingsObject();
    // The constructor has already made an empty dictionary, which would leak if it were simply
    // overwritten.
    CFRelease(settings->values);
    settings->values = CFDictionaryCreateMutableCopy(nullptr, 0, dictionary);
    *printSettings = settings;
    return kPMNoError;
}
