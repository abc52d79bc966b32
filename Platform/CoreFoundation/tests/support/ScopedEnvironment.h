#pragma once
// Test support: one environment variable of this process set (or removed, for NULL) for the
// life of the object, and the value before put back. What reads the variable on each call,
// such as the user's measurement unit from LC_ALL, follows it; the C library's formatting
// does not (ScopedLocale).

#include <cstdlib>
#include <string>

class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : mName(name)
    {
        if (const char* saved = std::getenv(name)) {
            mSaved = saved;
            mHadValue = true;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (mHadValue)
            setenv(mName.c_str(), mSaved.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string mName;
    std::string mSaved;
    bool mHadValue = false;
};
