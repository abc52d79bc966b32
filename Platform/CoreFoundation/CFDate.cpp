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
    time_t t = static_cast<time_t>(at + kCFAbsoluteTimeIntervalSince1970);
    struct tm utc;
    gmtime_r(&t, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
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
