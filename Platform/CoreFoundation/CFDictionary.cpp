/*
 * Keeps dictionaries as a vector of key-value pairs in insertion order, with a parallel vector of
 * key hashes. Lookups go through find, a linear scan, and the create, set, add and replace calls
 * share put, told apart by two flags. The dictionary owns one reference to each key and value,
 * while getters lend pointers without retaining them. Each change must keep entries and hashes
 * equal in length and order.
 */
#include "CoreFoundation/CFDictionary.h"

#include "CFObject_private.h"
#include "CoreFoundation/CFString.h"

// The creation functions ignore the callback tables they are given: keys are matched with CFEqual
// and values retained whichever table is passed.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0};
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0};

CFDictionaryObject::~CFDictionaryObject()
{
    for (auto& entry : entries) {
        CFRelease(entry.first);
        CFRelease(entry.second);
    }
}

long CFDictionaryObject::find(CFTypeRef key) const
{
    if (!key)
        return -1;
    CFHashCode h = CFHash(key);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Pointer identity settles a match at once; otherwise the hashes must agree before the
        // costlier CFEqual runs. This relies on equal keys having equal hashes.
        if (entries[i].first == key || (hashes[i] == h && CFEqual(entries[i].first, key)))
            return static_cast<long>(i);
    }
    return -1;
}

bool CFDictionaryObject::equals(const CFObject& other) const
{
    const CFDictionaryObject& o = static_cast<const CFDictionaryObject&>(other);
    // Keys are unique within a dictionary, so with equal counts, finding each pair of this one in
    // the other proves equality both ways. Order does not matter.
    if (entries.size() != o.entries.size())
        return false;
    for (const auto& entry : entries) {
        long at = o.find(entry.first);
        if (at < 0 || !CFEqual(entry.second, o.entries[static_cast<size_t>(at)].second))
            return false;
    }
    return true;
}

std::string CFDictionaryObject::describe() const
{
    std::string text = "{";
    for (size_t i = 0; i < entries.size(); ++i) {
        text += i ? "; " : "";
        text += cfObject(entries[i].first)->describe() + " = ";
        text += entries[i].second ? cfObject(entries[i].second)->describe() : "(null)";
    }
    return text + "}";
}

namespace {

// Mutable string keys are copied, so a later change of the caller's string cannot break the
// dictionary.
CFTypeRef keepKey(CFTypeRef key)
{
    if (CFGetTypeID(key) == kCFTypeIDString)
        return CFStringCreateCopy(nullptr, static_cast<CFStringRef>(key));
    return CFRetain(key);
}

// The add flag permits a new key, and replace permits a new value for an existing key. A null key
// is ignored, while a null value is stored, as CFRetain and CFRelease accept null.
void put(CFDictionaryObject* dict, CFTypeRef key, CFTypeRef value, bool add, bool replace)
{
    if (!dict || !key)
        return;
    long at = dict->find(key);
    if (at >= 0) {
        if (!replace)
            return;
        auto& entry = dict->entries[static_cast<size_t>(at)];
        CFTypeRef old = entry.second;
        // Retain before release: if value is the object already stored, releasing first could
        // destroy it.
        entry.second = CFRetain(value);
        CFRelease(old);
        return;
    }
    if (add) {
        dict->entries.emplace_back(keepKey(key), CFRetain(value));
        dict->hashes.push_back(CFHash(key));
    }
}

}  // namespace

CFTypeID CFDictionaryGetTypeID()
{
    return kCFTypeIDDictionary;
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks*,
                                   const CFDictionaryValueCallBacks*)
{
    CFDictionaryObject* dict = new CFDictionaryObject();
    // A repeated key keeps its first position but takes the last value: keys a, b, a with values
    // 1, 2, 3 give a = 3, b = 2. Null keys are skipped, so the count can be below numValues.
    for (CFIndex i = 0; keys && values && i < numValues; ++i)
        put(dict, keys[i], values[i], true, true);
    return dict;
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef dict)
{
    return CFDictionaryCreateMutableCopy(nullptr, 0, dict);
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex,
                                                 const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*)
{
    return new CFDictionaryObject();
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex, CFDictionaryRef dict)
{
    CFDictionaryObject* copy = new CFDictionaryObject();
    if (dict) {
        for (const auto& entry : dict->entries)
            copy->entries.emplace_back(CFRetain(entry.first), CFRetain(entry.second));
        copy->hashes = dict->hashes;
    }
    return copy;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dict)
{
    return dict ? static_cast<CFIndex>(dict->entries.size()) : 0;
}

// A null result means either a missing key or a stored null; CFDictionaryGetValueIfPresent tells
// the two apart. The result is borrowed.
const void* CFDictionaryGetValue(CFDictionaryRef dict, const void* key)
{
    if (!dict)
        return nullptr;
    long at = dict->find(key);
    return at >= 0 ? dict->entries[static_cast<size_t>(at)].second : nullptr;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void* key, const void** value)
{
    if (!dict)
        return false;
    long at = dict->find(key);
    if (at < 0)
        return false;
    if (value)
        *value = dict->entries[static_cast<size_t>(at)].second;
    return true;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void* key)
{
    return dict && dict->find(key) >= 0;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void** keys, const void** values)
{
    if (!dict)
        return;
    // Each array that is not null needs room for CFDictionaryGetCount pointers.
    for (size_t i = 0; i < dict->entries.size(); ++i) {
        if (keys)
            keys[i] = dict->entries[i].first;
        if (values)
            values[i] = dict->entries[i].second;
    }
}

void CFDictionaryApplyFunction(CFDictionaryRef dict, CFDictionaryApplierFunction applier,
                               void* context)
{
    if (!dict || !applier)
        return;
    std::vector<std::pair<CFTypeRef, CFTypeRef>> snapshot = dict->entries;
    for (const auto& entry : snapshot)
        applier(entry.first, entry.second, context);
}

void CFDictionarySetValue(CFMutableDictionaryRef dict, const void* key, const void* value)
{
    put(dict, key, value, true, true);
}

void CFDictionaryAddValue(CFMutableDictionaryRef dict, const void* key, const void* value)
{
    put(dict, key, value, true, false);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, const void* key, const void* value)
{
    put(dict, key, value, false, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void* key)
{
    if (!dict)
        return;
    long at = dict->find(key);
    if (at < 0)
        return;
    // The pair is saved first, as erase drops the pointers without releasing them. The releases
    // come last, so a destructor they trigger finds both vectors already consistent.
    auto entry = dict->entries[static_cast<size_t>(at)];
    dict->entries.erase(dict->entries.begin() + at);
    dict->hashes.erase(dict->hashes.begin() + at);
    CFRelease(entry.first);
    CFRelease(entry.second);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict)
{
    if (!dict)
        return;
    // Emptied before the releases, for the same reason as in CFDictionaryRemoveValue.
    auto old = std::move(dict->entries);
    dict->entries.clear();
    dict->hashes.clear();
    for (auto& entry : old) {
        CFRelease(entry.first);
        CFRelease(entry.second);
    }
}
