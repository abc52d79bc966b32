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

// PMOwned: the holder of an owned print-settings object inside a function; it adopts a +1 and
// gives it back with PMRelease, as CFOwned does for CF objects.
class PMOwned
{
public:
    PMOwned() = default;
    explicit PMOwned(PMPrintSettings settings) : settings_(settings) {}
    PMOwned(const PMOwned&) = delete;
    PMOwned& operator=(const PMOwned&) = delete;
    PMOwned(PMOwned&& other) noexcept : settings_(other.release()) {}
    PMOwned& operator=(PMOwned&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~PMOwned() { reset(); }
    PMPrintSettings get() const { return settings_; }
    explicit operator bool() const { return settings_ != nullptr; }
    PMPrintSettings release()
    {
        PMPrintSettings settings = settings_;
        settings_ = nullptr;
        return settings;
    }
    void reset(PMPrintSettings settings = nullptr)
    {
        PMPrintSettings old = settings_;
        settings_ = settings;
        if (old)
            PMRelease(old);
    }

private:
    PMPrintSettings settings_ = nullptr;
};
