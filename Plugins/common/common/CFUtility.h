#pragma once
// The Core Foundation utility family: small plain functions over CF objects and the
// print-settings object, shared by the filter and (through panekit) the panes. None of them
// retains or releases what it returns, except MyPListCreateDictionaryFromPath (+1).

#include "CoreFoundation/CoreFoundation.h"
#include "PrintCore/PrintCore.h"

// Type codes of the typed getters; any other code accepts every type.
enum : int {
    kQVTypeDictionary = 1,
    kQVTypeArray = 2,
    kQVTypeString = 3,
    kQVTypeURL = 4,
    kQVTypeNumber = 5,
    kQVTypeBoolean = 6,
};

bool CFTypeIsValid(CFTypeRef object, CFTypeID typeID);

CFTypeRef QVDictionaryGetValue(PMPrintSettings settings, CFStringRef key);
void QVDictionarySetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef value);
void QVDictionaryRemoveValue(PMPrintSettings settings, CFStringRef key);
bool QVDictionaryContainsKey(PMPrintSettings settings, CFStringRef key);
bool QVDictionaryGetValueIfPresent(PMPrintSettings settings, CFStringRef key, CFTypeRef* out);

CFTypeRef CFDictionaryGetValueWithType(CFDictionaryRef dict, CFTypeRef key, int typeCode);
bool CFDictionaryGetValueIfPresentWithType(CFDictionaryRef dict, CFTypeRef key, CFTypeRef* out,
                                           int typeCode);
bool CFDictionaryGetBooleanIfPresent(CFDictionaryRef dict, CFTypeRef key, Boolean* out);
bool CFDictionaryGetBoolean(CFDictionaryRef dict, CFTypeRef key);
CFTypeRef CFArrayGetValueAtIndexWithType(CFArrayRef array, CFIndex index, int typeCode);

bool CFStringIsEmpty(CFStringRef str);
// exact: only its low byte counts; non-zero compares exactly, 0 ignores case.
bool CFStringEqualTo(CFStringRef a, CFStringRef b, Boolean exact);

// Upper-case hexadecimal text, two digits a byte, NUL-terminated; output holds 2*count+1.
int QVCStringEncode(const void* bytes, char* output, int count);
// One byte per two digits and a NUL; output holds length/2+1.
int QVCStringDecode(const char* text, char* output, int length);

// The property list in the file at a POSIX path (+1), or NULL.
CFPropertyListRef MyPListCreateDictionaryFromPath(CFStringRef path);

int32_t str2num(const char* text);
