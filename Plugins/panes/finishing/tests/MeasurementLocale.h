#pragma once
// The user's measurement unit for a test, through the locale the platform reads.

#include <string>

// Sets the user's measurement locale ("en_US.UTF-8" inches, "de_DE.UTF-8" millimetres) for
// the life of the object, and the C library's locale (by default the same one; where it is
// installed), so that a number written or read with the user's decimal comma shows.
class MeasurementLocale
{
public:
    explicit MeasurementLocale(const char* name, const char* library = nullptr);
    ~MeasurementLocale();
    // Whether the C library took its locale.
    bool libraryLocaleSet() const { return mLibrarySet; }

private:
    bool mLibrarySet = false;
    std::string mSaved;
    bool mHadValue = false;
    std::string mSavedLibrary;
};
