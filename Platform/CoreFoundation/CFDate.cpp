#include "CoreFoundation/CFDate.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

#include "CFObject_private.h"

const CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

bool CFDateObject::equals(const CFObject& other) const
{
    return at == static_cast<const CFDateObject&>(other).at;
}

std::string CFDateObject::describe() const
{
    // A date read from outside may be any double: a description shows it clamped to the
    // years 1 to 9999, whose seconds every time_t carries, never cast out of range.
    constexpr double kFirst = -62135596800.0; // 0001-01-01T00:00:00Z
    constexpr double kLast = 253402300799.0;  // 9999-12-31T23:59:59Z
    double seconds = at + kCFAbsoluteTimeIntervalSince1970;
    if (!(seconds >= kFirst))
        seconds = kFirst;
    else if (seconds > kLast)
        seconds = kLast;
    time_t t = static_cast<time_t>(seconds);
    struct tm utc;
    if (gmtime_r(&t, &utc) == nullptr)
        return std::string();
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d +0000", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

CFTypeID CFDateGetTypeID()
{
    return kCFTypeIDDate;
}

CFAbsoluteTime CFAbsoluteTimeGetCurrent()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + now.tv_usec / 1e6 - kCFAbsoluteTimeIntervalSince1970;
}

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at)
{
    return new CFDateObject(at);
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date)
{
    return date ? date->at : 0;
}
