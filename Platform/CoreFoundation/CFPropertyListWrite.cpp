// Property lists written with libplist, and the check that an object can be written.
#include "CoreFoundation/CFPropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CFObject_private.h"
#include "CFPropertyListRead_private.h"
#include "CoreFoundation/CoreFoundation.h"

namespace {

// Deleter that lets PlistHolder free a half-built tree on an early return. plist_free also frees
// the children, so only the top node of a tree may sit in a holder.
struct PlistFree
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

// Declared ahead because toDict and toNode call each other, once per level of nesting.
plist_t toNode(CFTypeRef object, int depth);

// Gives a new dict node that the caller owns, or nullptr if a key is not a string or some value,
// at any level below, cannot be written.
plist_t toDict(CFDictionaryRef dict, int depth)
{
    CFIndex count = CFDictionaryGetCount(dict);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    std::vector<std::pair<std::string, CFTypeRef>> entries;
    for (CFIndex i = 0; i < count; ++i) {
        if (CFGetTypeID(keys[i]) != kCFTypeIDString)
            return nullptr;
        entries.emplace_back(static_cast<CFStringRef>(keys[i])->utf8(), values[i]);
    }
    // Sorted by the UTF-8 bytes of the keys, so the output doesn't depend on the order in which
    // the dictionary hands out its entries.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    PlistHolder node(plist_new_dict());
    for (const auto& entry : entries) {
        plist_t item = toNode(entry.second, depth + 1);
        if (!item)
            return nullptr;
        // The dict node takes ownership of the item here, so the item needs no holder of its own
        // and must not be freed separately.
        plist_dict_set_item(node.get(), entry.first.c_str(), item);
    }
    return node.release();
}

// Converts an object and all it contains into a tree the caller owns. One value that cannot be
// written makes the whole result nullptr; nothing is skipped.
plist_t toNode(CFTypeRef object, int depth)
{
    // The root has depth 0, so 256 levels below it pass and the next fails. This is also what ends
    // the recursion for a container that holds itself.
    if (!object || depth > kCFPropertyListMaxDepth)
        return nullptr;
    switch (CFGetTypeID(object)) {
    case kCFTypeIDDictionary:
        return toDict(static_cast<CFDictionaryRef>(object), depth);
    case kCFTypeIDArray: {
        CFArrayRef array = static_cast<CFArrayRef>(object);
        PlistHolder node(plist_new_array());
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
            plist_t item = toNode(CFArrayGetValueAtIndex(array, i), depth + 1);
            if (!item)
                return nullptr;
            plist_array_append_item(node.get(), item);
        }
        return node.release();
    }
    case kCFTypeIDString:
        return plist_new_string(static_cast<CFStringRef>(object)->utf8().c_str());
    case kCFTypeIDBoolean:
        return plist_new_bool(CFBooleanGetValue(static_cast<CFBooleanRef>(object)));
    case kCFTypeIDNumber: {
        CFNumberRef number = static_cast<CFNumberRef>(object);
        if (CFNumberIsFloatType(number))
            return plist_new_real(number->floatValue);
        return plist_new_uint(static_cast<uint64_t>(number->intValue));
    }
    case kCFTypeIDData: {
        CFDataRef data = static_cast<CFDataRef>(object);
        return plist_new_data(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                              static_cast<uint64_t>(CFDataGetLength(data)));
    }
    case kCFTypeIDDate: {
        // libplist takes 32-bit seconds: a date beyond them is clamped, never cast out of range.
        double at = CFDateGetAbsoluteTime(static_cast<CFDateRef>(object));
        // NaN passes through std::clamp unchanged, and converting it to an integer is undefined,
        // so it must be refused first.
        if (std::isnan(at))
            return nullptr;
        at = std::clamp(at, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
        // Rounding down keeps the microseconds from going negative: -1.5 becomes -2 seconds and
        // 500000 microseconds.
        double seconds = std::floor(at);
        return plist_new_date(static_cast<int32_t>(seconds),
                              static_cast<int32_t>((at - seconds) * 1e6));
    }
    default:
        return nullptr;
    }
}

}  // namespace

// Returns data the caller owns. An object that cannot be written, a format other than XML or
// binary, and a failed libplist write all end as NULL with the same error code.
CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags, CFErrorRef* error)
{
    if (error)
        *error = nullptr;
    PlistHolder root(toNode(propertyList, 0));
    CFDataRef result = nullptr;
    if (root && format == kCFPropertyListXMLFormat_v1_0) {
        char* text = nullptr;
        uint32_t length = 0;
        plist_to_xml(root.get(), &text, &length);
        if (text)
            result = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text), length);
        // The buffer belongs to libplist, so it goes back through the library's own function once
        // CFDataCreate has run.
        plist_to_xml_free(text);
    } else if (root && format == kCFPropertyListBinaryFormat_v1_0) {
        char* bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(root.get(), &bytes, &length);
        if (bytes)
            result = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), length);
        plist_to_bin_free(bytes);
    }
    if (!result && error)
        *error = CFErrorCreate(nullptr, kCFErrorDomainCocoa, kCFPropertyListWriteStreamError,
                               nullptr);
    return result;
}

CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList)
{
    return CFPropertyListCreateData(alloc, propertyList, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
}

// Validity is tested by building the full tree and dropping it, so it costs about as much as a
// conversion. The format plays no part in the answer.
Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat)
{
    PlistHolder root(toNode(plist, 0));
    return root != nullptr;
}
