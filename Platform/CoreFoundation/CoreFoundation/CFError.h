/*
 * Describes a failure by a domain string and a code that has meaning only within that domain; the
 * domain is lent, while created errors and copied descriptions must be released by the caller.
 */
#pragma once
// Errors reported by the property-list functions.

#include "CoreFoundation/CFBase.h"

extern const CFStringRef kCFErrorDomainCocoa;
enum : CFIndex {
    kCFPropertyListReadCorruptError = 3840,
    kCFPropertyListReadUnknownVersionError = 3841,
    kCFPropertyListReadStreamError = 3842,
    kCFPropertyListWriteStreamError = 3851,
};

CFTypeID CFErrorGetTypeID();
CFErrorRef CFErrorCreate(CFAllocatorRef alloc, CFStringRef domain, CFIndex code,
                         CFDictionaryRef userInfo);
CFStringRef CFErrorGetDomain(CFErrorRef err);
CFIndex CFErrorGetCode(CFErrorRef err);
CFStringRef CFErrorCopyDescription(CFErrorRef err);
