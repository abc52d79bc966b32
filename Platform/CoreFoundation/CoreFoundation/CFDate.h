#pragma once
// Dates as seconds since 2001-01-01 00:00:00 UTC, as on the platform.

#include "CoreFoundation/CFBase.h"

typedef double CFAbsoluteTime;
typedef double CFTimeInterval;
extern const CFTimeInterval kCFAbsoluteTimeIntervalSince1970;

CFTypeID CFDateGetTypeID();
CFAbsoluteTime CFAbsoluteTimeGetCurrent();
CFDateRef CFDateCreate(CFAllocatorRef alloc, CFAbsoluteTime at);
CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date);
