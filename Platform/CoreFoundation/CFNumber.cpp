/*
 * Holds numbers as either a 64-bit integer or a double, whatever width they were created from, and
 * defines the two boolean objects. CFNumberCreate widens the caller's value; CFNumberGetValue
 * converts it back, storing a result even when it does not fit and reporting the loss through its
 * return value. Equality and comparison work across both forms, so integer 3 and double 3.0 match.
 */
#include "CoreFoundation/CFNumber.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "CFObject_private.h"
#include "CoreFoundation/QVCNumericLocale.h"

namespace {

// Both boolean objects are immortal and shared, so the pointer equality inherited from CFObject is
// enough for them.
CFBooleanObject gTrue(true);
CFBooleanObject gFalse(false);

bool isFloatType(CFNumberType type)
{
    return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type ||
           type == kCFNumberFloatType || type == kCFNumberDoubleType ||
           type == kCFNumberCGFloatType;
}

// Width in bytes of an integer type, 0 for float types and unknown codes.
size_t intWidth(CFNumberType type)
{
    switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
        return 1;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
        return 2;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
        return 4;
    case kCFNumberSInt64Type:
    case kCFNumberLongLongType:
        return 8;
    case kCFNumberLongType:
    case kCFNumberCFIndexType:
    case kCFNumberNSIntegerType:
        return sizeof(long);
    default:
        return 0;
    }
}

// Stores v narrowed to T and returns whether the value survived: 300 as int8_t stores 44 and
// returns false. memcpy allows an unaligned out.
template <typename T>
bool storeInt(int64_t v, void* out)
{
    T t = static_cast<T>(v);
    std::memcpy(out, &t, sizeof t);
    return static_cast<int64_t>(t) == v;
}

}  // namespace

bool CFNumberObject::equals(const CFObject& other) const
{
    const CFNumberObject& o = static_cast<const CFNumberObject&>(other);
    // Two integers are compared as integers: as doubles, 9007199254740993 and 9007199254740992
    // would look equal.
    if (!isFloat && !o.isFloat)
        return intValue == o.intValue;
    double a = isFloat ? floatValue : static_cast<double>(intValue);
    double b = o.isFloat ? o.floatValue : static_cast<double>(o.intValue);
    return a == b;
}

CFHashCode CFNumberObject::hash() const
{
    if (!isFloat)
        return static_cast<CFHashCode>(intValue);
    // A whole double hashes as its integer, so 3.0 finds a dictionary key stored as 3. The limit
    // sits just below 2^63 (about 9.223e18), where the cast would leave the range of int64_t; NaN
    // and infinity fail the test and use std::hash.
    if (floatValue == std::floor(floatValue) && std::fabs(floatValue) < 9.2e18)
        return static_cast<CFHashCode>(static_cast<int64_t>(floatValue));
    return std::hash<double>()(floatValue);
}

std::string CFNumberObject::describe() const
{
    char text[64];
    QVCNumericLocale numbers;
    // Seventeen significant digits are enough to restore any double exactly, at the cost of
    // showing 0.1 as 0.10000000000000001.
    if (isFloat)
        std::snprintf(text, sizeof text, "%.17g", floatValue);
    else
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(intValue));
    return text;
}

CFTypeID CFNumberGetTypeID()
{
    return kCFTypeIDNumber;
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valuePtr)
{
    if (!valuePtr)
        return nullptr;
    // valuePtr must point to as many bytes as the type implies: a float for the two float codes, a
    // double for the other floating types, intWidth(type) bytes for integers.
    if (isFloatType(type)) {
        double d;
        if (type == kCFNumberFloat32Type || type == kCFNumberFloatType) {
            float f;
            std::memcpy(&f, valuePtr, sizeof f);
            d = f;
        } else {
            std::memcpy(&d, valuePtr, sizeof d);
        }
        return new CFNumberObject(type, true, 0, d);
    }
    int64_t v;
    // Reading through signed types extends the sign, so the byte 0xFF becomes -1. A width of 0
    // marks an unknown type.
    switch (intWidth(type)) {
    case 1: {
        int8_t x;
        std::memcpy(&x, valuePtr, 1);
        v = x;
        break;
    }
    case 2: {
        int16_t x;
        std::memcpy(&x, valuePtr, 2);
        v = x;
        break;
    }
    case 4: {
        int32_t x;
        std::memcpy(&x, valuePtr, 4);
        v = x;
        break;
    }
    case 8: {
        int64_t x;
        std::memcpy(&x, valuePtr, 8);
        v = x;
        break;
    }
    default:
        return nullptr;
    }
    return new CFNumberObject(type, false, v, 0);
}

CFNumberType CFNumberGetType(CFNumberRef number)
{
    return number ? number->type : 0;
}

Boolean CFNumberIsFloatType(CFNumberRef number)
{
    return number && number->isFloat;
}

// Returns true only if the value was converted without loss. On false the buffer may still have
// been written, except for a null argument or an unknown type.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr)
{
    if (!number || !valuePtr)
        return false;
    if (isFloatType(type)) {
        double d = number->isFloat ? number->floatValue : static_cast<double>(number->intValue);
        // An integer near the top rounds up to 2^63, which no int64_t holds: inexact, and never
        // cast back.
        bool exact = number->isFloat ||
                     (d < 9.2233720368547758e18 && static_cast<int64_t>(d) == number->intValue);
        if (type == kCFNumberFloat32Type || type == kCFNumberFloatType) {
            float f = static_cast<float>(d);
            std::memcpy(valuePtr, &f, sizeof f);
            // NaN never equals itself, so it is let through explicitly. A double 0.1 gives false,
            // because a float holds a slightly different value.
            return exact && (std::isnan(d) || static_cast<double>(f) == d);
        }
        std::memcpy(valuePtr, &d, sizeof d);
        return exact;
    }
    int64_t v = number->intValue;
    bool exact = true;
    if (number->isFloat) {
        double d = number->floatValue;
        // Casting NaN or a double beyond the range of int64_t is undefined, so NaN becomes 0 and
        // large values are clamped to the 64-bit limits. Otherwise the fraction is cut: 2.5 gives
        // 2 and false.
        if (std::isnan(d)) {
            v = 0;
            exact = false;
        } else if (d >= 9.2233720368547758e18) {
            v = std::numeric_limits<int64_t>::max();
            exact = false;
        } else if (d <= -9.2233720368547758e18) {
            v = std::numeric_limits<int64_t>::min();
            exact = false;
        } else {
            v = static_cast<int64_t>(d);
            exact = static_cast<double>(v) == d;
        }
    }
    switch (intWidth(type)) {
    case 1:
        return storeInt<int8_t>(v, valuePtr) && exact;
    case 2:
        return storeInt<int16_t>(v, valuePtr) && exact;
    case 4:
        return storeInt<int32_t>(v, valuePtr) && exact;
    case 8:
        return storeInt<int64_t>(v, valuePtr) && exact;
    default:
        return false;
    }
}

CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void*)
{
    // Null sorts before any number, and two nulls are equal.
    if (!a || !b)
        return a ? kCFCompareGreaterThan : (b ? kCFCompareLessThan : kCFCompareEqualTo);
    if (!a->isFloat && !b->isFloat) {
        if (a->intValue == b->intValue)
            return kCFCompareEqualTo;
        return a->intValue < b->intValue ? kCFCompareLessThan : kCFCompareGreaterThan;
    }
    double x = a->isFloat ? a->floatValue : static_cast<double>(a->intValue);
    double y = b->isFloat ? b->floatValue : static_cast<double>(b->intValue);
    if (x == y)
        return kCFCompareEqualTo;
    return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
}

CFTypeID CFBooleanGetTypeID()
{
    return kCFTypeIDBoolean;
}

const CFBooleanRef kCFBooleanTrue = &gTrue;
const CFBooleanRef kCFBooleanFalse = &gFalse;

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    return boolean && boolean->value;
}
