#pragma once
// Property lists in XML and binary form: read by our own readers (XML on libxml2), written
// with libplist.
// Malformed, truncated or too deeply nested input gives NULL, never a crash.

#include "CoreFoundation/CFBase.h"

typedef CFIndex CFPropertyListFormat;
enum : CFIndex {
    kCFPropertyListOpenStepFormat = 1,
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200,
};
typedef CFOptionFlags CFPropertyListMutabilityOptions;
enum : CFOptionFlags {
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2,
};

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef alloc, CFDataRef data,
                                               CFOptionFlags options, CFPropertyListFormat* format,
                                               CFErrorRef* error);
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef alloc, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption,
                                                  CFStringRef* errorString);
// Dictionary keys are written sorted, so the same content always gives the same bytes. Dates
// are written in whole seconds from 2001 in 32 bits, as the property-list library carries
// them: a date before 1932-12-13T20:45:52Z or after 2069-01-19T03:14:07Z is written as the
// nearer of the two (files may hold any date); a date that is not a number gives NULL.
CFDataRef CFPropertyListCreateData(CFAllocatorRef alloc, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags options,
                                   CFErrorRef* error);
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList);
CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef alloc, CFPropertyListRef propertyList,
                                               CFOptionFlags mutabilityOption);
// True when the object is made only of strings, numbers, booleans, data, dates, arrays and
// dictionaries with string keys.
Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format);
