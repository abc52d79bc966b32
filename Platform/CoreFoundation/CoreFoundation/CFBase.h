#pragma once
// Our stand-in for the base of Core Foundation: the object model every other CF type uses.
// Ownership follows the create/copy rule: a function named Create or Copy gives the caller a
// reference (+1) to release with CFRelease; a Get function lends one. Reference counts are
// atomic, so objects can be shared between threads; the contents of a mutable object are not
// synchronised, as on the platform.

#include <cstddef>
#include <cstdint>

typedef unsigned char Boolean;
typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef float Float32;
typedef double Float64;
typedef uint16_t UniChar;
typedef SInt32 OSStatus;
typedef SInt16 OSErr;

typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFHashCode;
typedef unsigned long CFOptionFlags;
typedef const void* CFTypeRef;
typedef CFTypeRef CFPropertyListRef;

// The object types; their layouts are private to this library.
struct CFStringObject;
struct CFArrayObject;
struct CFDictionaryObject;
struct CFNumberObject;
struct CFBooleanObject;
struct CFDataObject;
struct CFURLObject;
struct CFDateObject;
struct CFLocaleObject;
struct CFErrorObject;
typedef const CFStringObject* CFStringRef;
typedef CFStringObject* CFMutableStringRef;
typedef const CFArrayObject* CFArrayRef;
typedef CFArrayObject* CFMutableArrayRef;
typedef const CFDictionaryObject* CFDictionaryRef;
typedef CFDictionaryObject* CFMutableDictionaryRef;
typedef const CFNumberObject* CFNumberRef;
typedef const CFBooleanObject* CFBooleanRef;
typedef const CFDataObject* CFDataRef;
typedef CFDataObject* CFMutableDataRef;
typedef const CFURLObject* CFURLRef;
typedef const CFDateObject* CFDateRef;
typedef const CFLocaleObject* CFLocaleRef;
typedef CFErrorObject* CFErrorRef;

// Allocators are accepted for signature compatibility; there is only the default one.
typedef const struct CFAllocatorObject* CFAllocatorRef;
#define kCFAllocatorDefault static_cast<CFAllocatorRef>(nullptr)

struct CFRange
{
    CFIndex location;
    CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length)
{
    return CFRange{location, length};
}

enum : CFIndex { kCFNotFound = -1 };

typedef CFIndex CFComparisonResult;
enum : CFIndex {
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1,
};
typedef CFComparisonResult (*CFComparatorFunction)(const void* a, const void* b, void* context);

// Type identifiers, fixed so they can be compared across plug-ins.
enum : CFTypeID {
    kCFTypeIDString = 7,
    kCFTypeIDArray = 19,
    kCFTypeIDDictionary = 18,
    kCFTypeIDNumber = 22,
    kCFTypeIDBoolean = 21,
    kCFTypeIDData = 20,
    kCFTypeIDURL = 29,
    kCFTypeIDDate = 42,
    kCFTypeIDLocale = 43,
    kCFTypeIDError = 44,
    kCFTypeIDNull = 16,
};

CFTypeRef CFRetain(CFTypeRef cf);
void CFRelease(CFTypeRef cf);
CFIndex CFGetRetainCount(CFTypeRef cf);
CFTypeID CFGetTypeID(CFTypeRef cf);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef cf);
// The text "%@" shows: a string itself, a number's value, "true"/"false" for booleans.
CFStringRef CFCopyDescription(CFTypeRef cf);

// The null object, for arrays and dictionaries that must hold "nothing".
typedef const struct CFNullObject* CFNullRef;
extern const CFNullRef kCFNull;
CFTypeID CFNullGetTypeID();
