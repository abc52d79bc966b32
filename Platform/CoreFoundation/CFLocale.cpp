/*
 * Derives the user's locale and language from environment variables. CFLocaleCopyCurrent and
 * CFLocaleCopyPreferredLanguages read the environment afresh on each call, while an existing
 * locale object keeps the identifier it was made with. CFLocaleGetValue splits that identifier
 * into language and country.
 */
#include "CoreFoundation/CFLocale.h"

#include <cstdlib>

#include "CFObject_private.h"
#include "CoreFoundation/CFArray.h"
#include "CoreFoundation/CFString.h"

struct CFLocaleObject : CFObject
{
    explicit CFLocaleObject(std::string id) : CFObject(kCFTypeIDLocale), identifier(std::move(id))
    {
    }
    ~CFLocaleObject() override
    {
        if (identifierString)
            CFRelease(identifierString);
    }
    std::string describe() const override { return identifier; }
    std::string identifier;  // "ja_JP", "en", or "" when unknown
    CFStringRef identifierString = nullptr;
};

const CFStringRef kCFLocaleLanguageCode = CFSTR("kCFLocaleLanguageCodeKey");
const CFStringRef kCFLocaleCountryCode = CFSTR("kCFLocaleCountryCodeKey");

namespace {

// "ja_JP.UTF-8@x" -> "ja_JP"; "C" and "POSIX" say nothing about a language.
std::string environmentLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset or empty variable passes the decision on, but the first one with text settles
        // it: LC_ALL=C returns "" even when LANG is ja_JP.UTF-8.
        if (!value || !*value)
            continue;
        std::string id = value;
        id = id.substr(0, id.find_first_of(".@"));
        if (id == "C" || id == "POSIX")
            return "";
        return id;
    }
    return "";
}

}  // namespace

CFTypeID CFLocaleGetTypeID()
{
    return kCFTypeIDLocale;
}

CFLocaleRef CFLocaleCopyCurrent()
{
    CFLocaleObject* locale = new CFLocaleObject(environmentLocale());
    // Made here so that CFLocaleGetIdentifier can lend a string that the locale owns and its
    // destructor releases.
    locale->identifierString = cfStringCreateUTF8(locale->identifier);
    return locale;
}

CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale)
{
    return locale ? locale->identifierString : nullptr;
}

CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key)
{
    if (!locale || locale->identifier.empty())
        return nullptr;
    // With "ja_JP" the cut is 2, giving "ja" and "JP". With "en" it is npos: substr then takes the
    // whole text as the language, and a request for the country returns null.
    size_t cut = locale->identifier.find('_');
    std::string part;
    if (CFEqual(key, kCFLocaleLanguageCode))
        part = locale->identifier.substr(0, cut);
    else if (CFEqual(key, kCFLocaleCountryCode) && cut != std::string::npos)
        part = locale->identifier.substr(cut + 1);
    if (part.empty())
        return nullptr;
    // Handed out as Get: the value lives as long as the process, like CFSTR's constants.
    return CFStringMakeConstant(part.c_str());
}

CFArrayRef CFLocaleCopyPreferredLanguages()
{
    std::string id = environmentLocale();
    std::string language = id.empty() ? "en" : id.substr(0, id.find('_'));
    CFStringRef value = CFStringMakeConstant(language.c_str());
    const void* values[] = {value};
    return CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
}
