/*
 * Defines the objects behind the CF references. CFObject carries the count, the type id and the
 * virtual equals, hash and describe; the derived structs add the data, and typed references point
 * straight at them. A new object starts with one reference owned by its creator, and CFRelease
 * deletes it through the virtual destructor.
 */
#pragma once
// Layouts of the CF objects, private to this library.

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"

struct CFObject
{
    explicit CFObject(CFTypeID type, bool immortal = false) : typeID(type), immortal(immortal) {}
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;
    virtual ~CFObject() = default;
    // CFEqual calls this only for a different object with the same typeID, so an override may cast
    // other to its own type.
    virtual bool equals(const CFObject& other) const { return this == &other; }
    // Equal objects must return equal hashes, since CFDictionaryObject::find skips entries whose
    // hash differs. The address fits the identity comparison above.
    virtual CFHashCode hash() const { return reinterpret_cast<CFHashCode>(this); }
    // UTF-8 text that "%@" shows.
    virtual std::string describe() const;

    std::atomic<long> refs{1};
    const CFTypeID typeID;
    // CFRetain and CFRelease leave refs alone when this is set, which suits static objects that
    // must never reach delete.
    const bool immortal;
};

// The cast from an untyped pointer adjusts no address, so CFObject must stay the first and only
// base of the object structs. Null comes back as null.
inline const CFObject* cfObject(CFTypeRef ref)
{
    return static_cast<const CFObject*>(ref);
}

struct CFStringObject : CFObject
{
    explicit CFStringObject(std::u16string text, bool isMutable = false, bool immortal = false);
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;
    std::string describe() const override;
    // The UTF-8 form, cached for immutable strings so CFStringGetCStringPtr can lend it.
    const std::string& utf8() const;

    std::u16string text;
    const bool isMutable;
    // Mutable so that the const utf8() can fill the cache.
    mutable std::string utf8Cache;
    mutable bool utf8Valid = false;
};

struct CFArrayObject : CFObject
{
    CFArrayObject() : CFObject(kCFTypeIDArray) {}
    ~CFArrayObject() override;
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override { return values.size(); }
    std::string describe() const override;

    std::vector<CFTypeRef> values;  // each retained
};

struct CFDictionaryObject : CFObject
{
    CFDictionaryObject() : CFObject(kCFTypeIDDictionary) {}
    ~CFDictionaryObject() override;
    bool equals(const CFObject& other) const override;
    // The count does not depend on order, and neither does equals: hashing the entries in sequence
    // would give equal dictionaries different hashes when they were filled in another order.
    CFHashCode hash() const override { return entries.size(); }
    std::string describe() const override;
    // Index of the entry with an equal key, or -1.
    long find(CFTypeRef key) const;

    std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;  // insertion order, each retained
    // hashes[i] belongs to entries[i]; code that inserts or erases in one must do the same in the
    // other.
    std::vector<CFHashCode> hashes;                         // CFHash of each key
};

struct CFNumberObject : CFObject
{
    CFNumberObject(CFNumberType type, bool isFloat, int64_t i, double d)
        : CFObject(kCFTypeIDNumber), type(type), isFloat(isFloat), intValue(i), floatValue(d)
    {
    }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;
    std::string describe() const override;

    const CFNumberType type;
    const bool isFloat;
    // Only one of the two values is meaningful, chosen by isFloat; CFNumberCreate sets the other
    // to 0.
    const int64_t intValue;
    const double floatValue;
};

struct CFBooleanObject : CFObject
{
    explicit CFBooleanObject(bool v) : CFObject(kCFTypeIDBoolean, true), value(v) {}
    std::string describe() const override { return value ? "true" : "false"; }
    const bool value;
};

struct CFDataObject : CFObject
{
    CFDataObject() : CFObject(kCFTypeIDData) {}
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override { return bytes.size(); }
    std::string describe() const override;
    std::vector<UInt8> bytes;
};

struct CFURLObject : CFObject
{
    explicit CFURLObject(std::string urlText);
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;
    std::string describe() const override { return text; }

    std::string text;      // the whole URL, percent-encoded
    std::string scheme;    // lower case
    std::string host;
    int port = -1;
    std::string path;      // still percent-encoded
    CFStringRef string = nullptr;  // text as a CFString, made on demand
    ~CFURLObject() override;
};

struct CFDateObject : CFObject
{
    explicit CFDateObject(double at) : CFObject(kCFTypeIDDate), at(at) {}
    bool equals(const CFObject& other) const override;
    std::string describe() const override;
    const double at;
};

struct CFNullObject : CFObject
{
    CFNullObject() : CFObject(kCFTypeIDNull, true) {}
    std::string describe() const override { return "<null>"; }
};

// UTF-8 <-> UTF-16 without loss; false on malformed input.
bool cfUTF8ToUTF16(const char* bytes, size_t length, std::u16string* out);
std::string cfUTF16ToUTF8(const std::u16string& text);
CFStringRef cfStringCreateUTF16(std::u16string text);
// The caller owns the returned reference.
CFStringRef cfStringCreateUTF8(const std::string& text);
