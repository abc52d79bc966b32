#pragma once
// Our stand-in for the printing system's print-settings object: a key -> CF value store.
// Objects from Create functions are released with PMRelease.

#include "CoreFoundation/CoreFoundation.h"

typedef struct PMPrintSettingsObject* PMPrintSettings;

enum : OSStatus {
    kPMNoError = 0,
    kPMParamErr = -50,
    kPMKeyNotFound = -30897,
    kPMKeyNotUnique = -30898,
    kPMKeyOrValueNotFound = -9785,
    kPMInvalidValue = -30899,
};

OSStatus PMCreatePrintSettings(PMPrintSettings* printSettings);
OSStatus PMCopyPrintSettings(PMPrintSettings source, PMPrintSettings dest);
OSStatus PMRetain(CFTypeRef object);
OSStatus PMRelease(CFTypeRef object);

// kPMNoError with the value (borrowed) when the key is present, kPMKeyNotFound otherwise.
OSStatus PMPrintSettingsGetValue(PMPrintSettings printSettings, CFStringRef key, CFTypeRef* value);
// A NULL value removes the key. locked is accepted for compatibility.
OSStatus PMPrintSettingsSetValue(PMPrintSettings printSettings, CFStringRef key, CFTypeRef value,
                                 Boolean locked);
// A copy of every key and value (+1), for exporting the settings as job options.
OSStatus PMPrintSettingsCreateDictionaryCopy(PMPrintSettings printSettings,
                                             CFDictionaryRef* dictionary);
// The settings made from a dictionary's entries (+1, released with PMRelease).
OSStatus PMPrintSettingsCreateWithDictionary(CFDictionaryRef dictionary,
                                             PMPrintSettings* printSettings);
