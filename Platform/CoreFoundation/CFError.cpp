/*
 * Represents an error as a retained domain string plus a code, and renders both into a fixed
 * English sentence. CFErrorCreate returns null without a domain and does not keep the dictionary
 * it is given. Equality is inherited from CFObject, so two errors with the same domain and code
 * are still unequal.
 */
#include "CoreFoundation/CFError.h"

#include "CFObject_private.h"
#include "CoreFoundation/CFString.h"

struct CFErrorObject : CFObject
{
    CFErrorObject(CFStringRef d, CFIndex c)
        : CFObject(kCFTypeIDError), domain(static_cast<CFStringRef>(CFRetain(d))), code(c)
    {
    }
    ~CFErrorObject() override
    {
        if (domain)
            CFRelease(domain);
    }
    std::string describe() const override;
    CFStringRef domain;
    CFIndex code;
};

const CFStringRef kCFErrorDomainCocoa = CFSTR("NSCocoaErrorDomain");

std::string CFErrorObject::describe() const
{
    std::string what = domain ? domain->utf8() : "error";
    return "The operation couldn't be completed. (" + what + " error " + std::to_string(code) + ".)";
}

CFTypeID CFErrorGetTypeID()
{
    return kCFTypeIDError;
}

CFErrorRef CFErrorCreate(CFAllocatorRef, CFStringRef domain, CFIndex code, CFDictionaryRef)
{
    return domain ? new CFErrorObject(domain, code) : nullptr;
}

// Borrowed: valid while err lives, and not to be released by the caller.
CFStringRef CFErrorGetDomain(CFErrorRef err)
{
    return err ? err->domain : nullptr;
}

CFIndex CFErrorGetCode(CFErrorRef err)
{
    return err ? err->code : 0;
}

CFStringRef CFErrorCopyDescription(CFErrorRef err)
{
    return err ? cfStringCreateUTF8(err->describe()) : nullptr;
}
