/*
 * Implements the calls that work on any CF object: reference counting, equality, hashing and
 * description. They take an untyped reference, accept null, and reach the object through cfObject;
 * type-specific work goes to CFObject's virtual methods. Immortal objects such as kCFNull skip the
 * counting.
 */
#include "CoreFoundation/CFBase.h"

#include <cstdio>

#include "CFObject_private.h"

std::string CFObject::describe() const
{
    char text[64];
    std::snprintf(text, sizeof text, "<CFType %p>", static_cast<const void*>(this));
    return text;
}

CFTypeRef CFRetain(CFTypeRef cf)
{
    if (cf) {
        const CFObject* object = cfObject(cf);
        if (!object->immortal)
            const_cast<CFObject*>(object)->refs.fetch_add(1, std::memory_order_relaxed);
    }
    return cf;
}

void CFRelease(CFTypeRef cf)
{
    if (!cf)
        return;
    CFObject* object = const_cast<CFObject*>(cfObject(cf));
    if (object->immortal)
        return;
    // fetch_sub returns the count before the subtraction, so 1 means the last reference.
    // Acquire-release order makes other owners' writes visible before the delete.
    if (object->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete object;
}

CFIndex CFGetRetainCount(CFTypeRef cf)
{
    return cf ? cfObject(cf)->refs.load() : 0;
}

CFTypeID CFGetTypeID(CFTypeRef cf)
{
    return cf ? cfObject(cf)->typeID : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const CFObject* x = cfObject(a);
    const CFObject* y = cfObject(b);
    // Overrides of equals cast their argument unchecked, so the type comparison must come first.
    return x->typeID == y->typeID && x->equals(*y);
}

CFHashCode CFHash(CFTypeRef cf)
{
    return cf ? cfObject(cf)->hash() : 0;
}

CFStringRef CFCopyDescription(CFTypeRef cf)
{
    if (!cf)
        return nullptr;
    if (CFGetTypeID(cf) == kCFTypeIDString)
        return static_cast<CFStringRef>(CFRetain(cf));
    return cfStringCreateUTF8(cfObject(cf)->describe());
}

namespace {
CFNullObject gNull;
}

const CFNullRef kCFNull = &gNull;

CFTypeID CFNullGetTypeID()
{
    return kCFTypeIDNull;
}
