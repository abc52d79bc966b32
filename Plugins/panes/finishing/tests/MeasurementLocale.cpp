// The user's measurement unit for a test.

#include "MeasurementLocale.h"

#include <clocale>
#include <cstdlib>

// Switches LC_ALL and the C library's locale in the constructor and restores both in the
// destructor.
MeasurementLocale::MeasurementLocale(const char* name, const char* library)
{
    if (const char* saved = std::getenv("LC_ALL")) {
        mSaved = saved;
        mHadValue = true;
    }
    setenv("LC_ALL", name, 1);
    // Copied into a string, because the next setlocale call may overwrite the returned text.
    mSavedLibrary = std::setlocale(LC_ALL, nullptr);
    mLibrarySet = std::setlocale(LC_ALL, library ? library : name) != nullptr;
}

MeasurementLocale::~MeasurementLocale()
{
    if (mHadValue)
        setenv("LC_ALL", mSaved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    std::setlocale(LC_ALL, mSavedLibrary.c_str());
}
