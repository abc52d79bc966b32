/*
 * Declares a map from object keys to object values, with creation, lookup, enumeration and
 * editing. Lookup goes by equality of content, so a key built separately finds the same entry as
 * the one stored. Editing needs the non-const CFMutableDictionaryRef, which also converts to
 * CFDictionaryRef for the reading functions. Values looked up are lent, so retain one before
 * removing or replacing its entry if it is still needed.
 */
#pragma once
// Dictionaries of CF objects, keyed by CFEqual/CFHash. Keys and values are always retained
// (the platform's kCFType callbacks); the callbacks arguments are accepted for compatibility.

#include "CoreFoundation/CFBase.h"

struct CFDictionaryKeyCallBacks
{
    CFIndex version;
};
struct CFDictionaryValueCallBacks
{
    CFIndex version;
};
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
// Do not edit a mutable string while it serves as a key: its hash and equality follow its text, so
// the entry could no longer be found.
extern const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;
typedef void (*CFDictionaryApplierFunction)(const void* key, const void* value, void* context);

CFTypeID CFDictionaryGetTypeID();
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef alloc, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);
CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef alloc, CFDictionaryRef dict);
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef alloc, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity,
                                                     CFDictionaryRef dict);

CFIndex CFDictionaryGetCount(CFDictionaryRef dict);
const void* CFDictionaryGetValue(CFDictionaryRef dict, const void* key);
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void* key, const void** value);
Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void* key);
// Keys and values in insertion order; either array may be NULL.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void** keys, const void** values);
void CFDictionaryApplyFunction(CFDictionaryRef dict, CFDictionaryApplierFunction applier,
                               void* context);

void CFDictionarySetValue(CFMutableDictionaryRef dict, const void* key, const void* value);
// Add acts only on an absent key, Replace only on a present one, and Set on both. With a=1 stored,
// adding a=2 leaves 1, while setting or replacing gives 2; replacing b does nothing.
void CFDictionaryAddValue(CFMutableDictionaryRef dict, const void* key, const void* value);
void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, const void* key, const void* value);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void* key);
void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict);
