#pragma once
// The current locale, taken from LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8" -> "ja_JP").

#include "CoreFoundation/CFBase.h"

extern const CFStringRef kCFLocaleLanguageCode;
extern const CFStringRef kCFLocaleCountryCode;

CFTypeID CFLocaleGetTypeID();
CFLocaleRef CFLocaleCopyCurrent();
CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale);
// kCFLocaleLanguageCode or kCFLocaleCountryCode as a string; NULL when unknown.
CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key);
// The user's languages, most preferred first ("en" when nothing is set).
CFArrayRef CFLocaleCopyPreferredLanguages();
