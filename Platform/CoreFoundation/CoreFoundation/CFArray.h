/*
 * Declares making, reading and editing ordered lists of object references. CFArrayRef points to a
 * const object and CFMutableArrayRef to the same type without const, so a mutable array can be
 * passed to the reading functions, while the editing functions reject an immutable one at compile
 * time. The Create functions give a reference the caller must release; values read out are only
 * lent, so retain one that must outlive its place in the array.
 */
#pragma once
// Arrays of CF objects. Values are always retained while held (the platform's
// kCFTypeArrayCallBacks); the callbacks argument is accepted for compatibility only.

#include "CoreFoundation/CFBase.h"

struct CFArrayCallBacks
{
    CFIndex version;
};
extern const CFArrayCallBacks kCFTypeArrayCallBacks;
typedef void (*CFArrayApplierFunction)(const void* value, void* context);

CFTypeID CFArrayGetTypeID();
CFArrayRef CFArrayCreate(CFAllocatorRef alloc, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
CFArrayRef CFArrayCreateCopy(CFAllocatorRef alloc, CFArrayRef array);
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef alloc, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks);
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity,
                                           CFArrayRef array);

CFIndex CFArrayGetCount(CFArrayRef array);
// An index outside 0..count-1 gives NULL (the platform would stop the program).
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
// A range is a start and a length, not two ends: {2, 3} covers indices 2, 3 and 4, and values then
// needs room for three pointers.
void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values);
// Test the result against kCFNotFound (-1), since 0 is a valid index.
CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value);
Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value);
void CFArrayApplyFunction(CFArrayRef array, CFRange range, CFArrayApplierFunction applier,
                          void* context);

void CFArrayAppendValue(CFMutableArrayRef array, const void* value);
void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value);
void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value);
void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index);
void CFArrayRemoveAllValues(CFMutableArrayRef array);
void CFArrayExchangeValuesAtIndices(CFMutableArrayRef array, CFIndex index1, CFIndex index2);
void CFArrayAppendArray(CFMutableArrayRef array, CFArrayRef other, CFRange otherRange);
void CFArraySortValues(CFMutableArrayRef array, CFRange range, CFComparatorFunction comparator,
                       void* context);
