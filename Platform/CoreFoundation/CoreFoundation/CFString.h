/*
 * Declares text objects: conversion from and to encoded bytes, formatting, comparison, search and
 * in-place editing. Bytes are decoded on creation, work then happens on UTF-16 units, and an
 * encoding matters again only when text is taken out as bytes or C strings. Editing functions take
 * the non-const CFMutableStringRef, which also converts to CFStringRef for reading. Ranges and
 * indices refer to the text as it stands, so work them out again after an edit that changes the
 * length.
 */
#pragma once
// Strings: immutable and mutable, held as UTF-16 like the platform's, so lengths and ranges
// count UTF-16 units.

#include <cstdarg>

#include "CoreFoundation/CFBase.h"

typedef UInt32 CFStringEncoding;
enum : CFStringEncoding {
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingWindowsLatin1 = 0x0500,
    kCFStringEncodingISOLatin1 = 0x0201,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUnicode = 0x0100,
    // UTF-8 and the UTF-16 forms share the low half 0x0100 and differ only in the high bits. Keep
    // all 32 bits: cut to 16, 0x08000100 becomes 0x0100, which means UTF-16.
    kCFStringEncodingUTF8 = 0x08000100,
    // Same value as kCFStringEncodingUnicode, so a switch cannot have a case for both.
    kCFStringEncodingUTF16 = 0x0100,
    kCFStringEncodingUTF16BE = 0x10000100,
    kCFStringEncodingUTF16LE = 0x14000100,
    kCFStringEncodingShiftJIS = 0x0A01,
    kCFStringEncodingDOSJapanese = 0x0421,
    kCFStringEncodingEUC_JP = 0x0920,
    kCFStringEncodingInvalidId = 0xffffffffU,
};

typedef CFOptionFlags CFStringCompareFlags;
// Separate bits, to be joined with |: backwards and anchored give 4 | 8 = 12, which matches only
// at the end of the searched range.
enum : CFOptionFlags {
    kCFCompareCaseInsensitive = 1,
    kCFCompareBackwards = 4,
    kCFCompareAnchored = 8,
    kCFCompareNonliteral = 16,
    kCFCompareLocalized = 32,
    kCFCompareNumerically = 64,
};

typedef CFIndex CFStringNormalizationForm;
// These are consecutive values, not bits, and 0 is a real form. Form D splits U+00E9 into U+0065
// U+0301, so the length grows from 1 to 2; form C joins them again.
enum : CFIndex {
    kCFStringNormalizationFormD = 0,
    kCFStringNormalizationFormKD = 1,
    kCFStringNormalizationFormC = 2,
    kCFStringNormalizationFormKC = 3,
};

CFTypeID CFStringGetTypeID();

// CFSTR("text"): a constant string, never freed; retaining and releasing it is harmless.
CFStringRef CFStringMakeConstant(const char* cStr);
// The empty literals on both sides join only with another string literal, so passing a char
// pointer variable fails to compile.
#define CFSTR(cStr) CFStringMakeConstant("" cStr "")

// Creation. Bytes that are not valid in the given encoding give NULL.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                      CFStringEncoding encoding);
CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars,
                                         CFIndex numChars);
CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef str);
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef alloc, CFStringRef str, CFRange range);
// printf formats plus %@ (CFCopyDescription of an object argument; NULL shows "(null)").
CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                     CFStringRef format, ...);
// The caller keeps charge of va_start and va_end, and must not read further arguments from the
// list after this call.
CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc,
                                                 CFDictionaryRef formatOptions,
                                                 CFStringRef format, va_list arguments);
// Neighbouring separators give an empty string between them: "a,,b" split at "," has three
// elements, and combining them with "," restores the text.
CFArrayRef CFStringCreateArrayBySeparatingStrings(CFAllocatorRef alloc, CFStringRef str,
                                                  CFStringRef separator);
CFStringRef CFStringCreateByCombiningStrings(CFAllocatorRef alloc, CFArrayRef array,
                                             CFStringRef separator);

CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength);
CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef alloc, CFIndex maxLength,
                                             CFStringRef str);

// Access.
CFIndex CFStringGetLength(CFStringRef str);
// Gives one unit, which may be half a character: U+1F600 is stored as D83D DE00 and takes two
// indices.
UniChar CFStringGetCharacterAtIndex(CFStringRef str, CFIndex index);
void CFStringGetCharacters(CFStringRef str, CFRange range, UniChar* buffer);
// Fails (false) when the text does not fit in bufferSize bytes with its NUL, or cannot be
// expressed in the encoding; it never truncates.
Boolean CFStringGetCString(CFStringRef str, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);
// A pointer into an immutable string's UTF-8 or ASCII text, or NULL (always allowed).
const char* CFStringGetCStringPtr(CFStringRef str, CFStringEncoding encoding);
CFIndex CFStringGetBytes(CFStringRef str, CFRange range, CFStringEncoding encoding,
                         UInt8 lossByte, Boolean isExternalRepresentation, UInt8* buffer,
                         CFIndex maxBufLen, CFIndex* usedBufLen);
// The size leaves out the terminating NUL, so add 1 for CFStringGetCString. In UTF-8 a unit needs
// at most 3 bytes, so 10 units can need 30, plus 1.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
CFStringEncoding CFStringGetSystemEncoding();
SInt32 CFStringGetIntValue(CFStringRef str);
double CFStringGetDoubleValue(CFStringRef str);

// Comparison and search.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options);
// The range applies to the first string only; the second is compared whole.
CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeToCompare,
                                              CFStringCompareFlags options);
// A failed search is told by a location of kCFNotFound; check it before using the range.
CFRange CFStringFind(CFStringRef str, CFStringRef find, CFStringCompareFlags options);
Boolean CFStringFindWithOptions(CFStringRef str, CFStringRef find, CFRange rangeToSearch,
                                CFStringCompareFlags options, CFRange* result);
Boolean CFStringHasPrefix(CFStringRef str, CFStringRef prefix);
Boolean CFStringHasSuffix(CFStringRef str, CFStringRef suffix);

// Mutation of a mutable string.
void CFStringAppend(CFMutableStringRef str, CFStringRef appended);
void CFStringAppendCString(CFMutableStringRef str, const char* cStr, CFStringEncoding encoding);
void CFStringAppendCharacters(CFMutableStringRef str, const UniChar* chars, CFIndex numChars);
void CFStringAppendFormat(CFMutableStringRef str, CFDictionaryRef formatOptions,
                          CFStringRef format, ...);
void CFStringInsert(CFMutableStringRef str, CFIndex index, CFStringRef inserted);
void CFStringDelete(CFMutableStringRef str, CFRange range);
void CFStringReplace(CFMutableStringRef str, CFRange range, CFStringRef replacement);
void CFStringReplaceAll(CFMutableStringRef str, CFStringRef replacement);
CFIndex CFStringFindAndReplace(CFMutableStringRef str, CFStringRef find, CFStringRef replace,
                               CFRange rangeToSearch, CFStringCompareFlags options);
void CFStringTrimWhitespace(CFMutableStringRef str);
void CFStringUppercase(CFMutableStringRef str, CFLocaleRef locale);
void CFStringLowercase(CFMutableStringRef str, CFLocaleRef locale);
void CFStringNormalize(CFMutableStringRef str, CFStringNormalizationForm form);
