#pragma once
// Test support: one locale category of this process switched with setlocale for the life of
// the object, and the one before put back. The C library formats by locale only after
// setlocale, so a locale test uses this in the process it checks: setting LANG shows nothing.

#include <clocale>
#include <string>

class ScopedLocale
{
public:
    ScopedLocale(int category, const char* name)
        : mCategory(category), mSaved(std::setlocale(category, nullptr)),
          mSet(std::setlocale(category, name) != nullptr)
    {
    }
    ~ScopedLocale() { std::setlocale(mCategory, mSaved.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when the locale is not installed (scripts/setup generates de_DE.UTF-8, which
    // writes a decimal comma, and en_US.UTF-8).
    explicit operator bool() const { return mSet; }

private:
    int mCategory;
    std::string mSaved;
    bool mSet;
};
