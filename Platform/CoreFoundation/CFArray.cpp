/*
 * Implements the CFArray functions on CFArrayObject, whose vector owns one reference to each
 * element. Values are retained on the way in and released when they are replaced, removed or
 * destroyed with the array; the getters hand out borrowed pointers. Functions that take a range
 * check it with validRange first, and bad input leads to no change or to a neutral result. Mutable
 * and immutable arrays are the same class, so only the reference type keeps an immutable one from
 * being changed.
 */
#include "CoreFoundation/CFArray.h"

#include <algorithm>

#include "CFObject_private.h"

// Its content is not used: the create functions ignore their callbacks argument, so elements are
// retained and compared as CF objects even when the caller passes NULL callbacks.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0};

CFArrayObject::~CFArrayObject()
{
    for (CFTypeRef v : values)
        CFRelease(v);
}

// The cast is unchecked, so the caller must have made sure that other is an array too. Order
// counts: arrays are equal when they have the same length and CFEqual holds at each index.
bool CFArrayObject::equals(const CFObject& other) const
{
    const CFArrayObject& o = static_cast<const CFArrayObject&>(other);
    if (values.size() != o.values.size())
        return false;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!CFEqual(values[i], o.values[i]))
            return false;
    }
    return true;
}

// Elements are joined by commas in parentheses, and an empty array gives "()".
std::string CFArrayObject::describe() const
{
    std::string text = "(";
    for (size_t i = 0; i < values.size(); ++i) {
        text += i ? ", " : "";
        text += values[i] ? cfObject(values[i])->describe() : "(null)";
    }
    return text + ")";
}

namespace {

// The end of the range may equal the count: with 3 elements {1, 2} and the empty {3, 0} are valid,
// {2, 2} is not. A null array has no valid range.
bool validRange(CFArrayRef array, CFRange range)
{
    return array && range.location >= 0 && range.length >= 0 &&
           static_cast<size_t>(range.location + range.length) <= array->values.size();
}

}  // namespace

CFTypeID CFArrayGetTypeID()
{
    return kCFTypeIDArray;
}

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues,
                         const CFArrayCallBacks*)
{
    CFArrayObject* array = new CFArrayObject();
    // Null values give an empty array, whatever numValues says.
    for (CFIndex i = 0; values && i < numValues; ++i)
        array->values.push_back(CFRetain(values[i]));
    return array;
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef array)
{
    // Builds a new object instead of retaining the old one, so later changes to a mutable source
    // do not show in the copy.
    return CFArrayCreateMutableCopy(nullptr, 0, array);
}

// The capacity is ignored; the array grows as needed.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks*)
{
    return new CFArrayObject();
}

// The copy is shallow: both arrays hold the same elements, each retained once more. A null source
// gives an empty array.
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex, CFArrayRef array)
{
    CFArrayObject* copy = new CFArrayObject();
    if (array) {
        for (CFTypeRef v : array->values)
            copy->values.push_back(CFRetain(v));
    }
    return copy;
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    return array ? static_cast<CFIndex>(array->values.size()) : 0;
}

// The element is borrowed: a caller who needs it after the array drops it must retain it.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (!array || index < 0 || static_cast<size_t>(index) >= array->values.size())
        return nullptr;
    return array->values[static_cast<size_t>(index)];
}

// The buffer must have room for range.length pointers, which are not retained. With a bad range it
// is left as it was.
void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values)
{
    if (!validRange(array, range) || !values)
        return;
    for (CFIndex i = 0; i < range.length; ++i)
        values[i] = array->values[static_cast<size_t>(range.location + i)];
}

CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value)
{
    if (!validRange(array, range))
        return kCFNotFound;
    // The result counts from the start of the array, not of the range: a match on the first
    // element of {2, 3} gives 2.
    for (CFIndex i = range.location; i < range.location + range.length; ++i) {
        if (CFEqual(array->values[static_cast<size_t>(i)], value))
            return i;
    }
    return kCFNotFound;
}

Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value)
{
    return CFArrayGetFirstIndexOfValue(array, range, value) != kCFNotFound;
}

void CFArrayApplyFunction(CFArrayRef array, CFRange range, CFArrayApplierFunction applier,
                          void* context)
{
    if (!validRange(array, range) || !applier)
        return;
    // The range was checked once, before the first call, so the applier must not shorten the
    // array.
    for (CFIndex i = range.location; i < range.location + range.length; ++i)
        applier(array->values[static_cast<size_t>(i)], context);
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value)
{
    if (array)
        array->values.push_back(CFRetain(value));
}

void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value)
{
    // An index equal to the count is allowed and appends.
    if (!array || index < 0 || static_cast<size_t>(index) > array->values.size())
        return;
    array->values.insert(array->values.begin() + index, CFRetain(value));
}

void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value)
{
    if (!array || index < 0 || static_cast<size_t>(index) > array->values.size())
        return;
    // Setting one past the end appends: with 3 elements index 3 adds a fourth, while 4 is ignored.
    if (static_cast<size_t>(index) == array->values.size()) {
        array->values.push_back(CFRetain(value));
        return;
    }
    CFTypeRef old = array->values[static_cast<size_t>(index)];
    // Retained before the old value is released, since both may be the same object and the array
    // may hold its last reference.
    array->values[static_cast<size_t>(index)] = CFRetain(value);
    CFRelease(old);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index)
{
    if (!array || index < 0 || static_cast<size_t>(index) >= array->values.size())
        return;
    CFTypeRef old = array->values[static_cast<size_t>(index)];
    // Taken out before the release, so the array no longer holds the pointer if the object is
    // destroyed.
    array->values.erase(array->values.begin() + index);
    CFRelease(old);
}

void CFArrayRemoveAllValues(CFMutableArrayRef array)
{
    if (!array)
        return;
    std::vector<CFTypeRef> old;
    // The array is already empty while its old elements are released, so nothing run by their
    // destruction can find them in it.
    old.swap(array->values);
    for (CFTypeRef v : old)
        CFRelease(v);
}

void CFArrayExchangeValuesAtIndices(CFMutableArrayRef array, CFIndex index1, CFIndex index2)
{
    // A null array counts 0, so the index test below refuses it as well.
    CFIndex count = CFArrayGetCount(array);
    if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count)
        return;
    std::swap(array->values[static_cast<size_t>(index1)], array->values[static_cast<size_t>(index2)]);
}

void CFArrayAppendArray(CFMutableArrayRef array, CFArrayRef other, CFRange otherRange)
{
    if (!array || !validRange(other, otherRange))
        return;
    // Copied first because other may be the array itself, and push_back can reallocate the vector
    // that is being read.
    std::vector<CFTypeRef> items(other->values.begin() + otherRange.location,
                                 other->values.begin() + otherRange.location + otherRange.length);
    for (CFTypeRef v : items)
        array->values.push_back(CFRetain(v));
}

void CFArraySortValues(CFMutableArrayRef array, CFRange range, CFComparatorFunction comparator,
                       void* context)
{
    if (!validRange(array, range) || !comparator)
        return;
    // Stable, so elements that compare as equal keep their order. The pointers only change places,
    // so no reference counts change.
    std::stable_sort(array->values.begin() + range.location,
                     array->values.begin() + range.location + range.length,
                     [&](CFTypeRef a, CFTypeRef b) {
                         return comparator(a, b, context) == kCFCompareLessThan;
                     });
}
