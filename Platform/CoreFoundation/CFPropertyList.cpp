// Property lists on libplist: XML and binary in, XML and binary out.
#include "CoreFoundation/CFPropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CFObject_private.h"
#include "CoreFoundation/CoreFoundation.h"

namespace {

// Deeper nesting than any of our files has is taken as malformed: it would only cost stack.
const int kMaxDepth = 256;

struct PlistFree
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

CFTypeRef fromNode(plist_t node, int depth);

CFTypeRef fromDict(plist_t node, int depth)
{
    CFOwned<CFMutableDictionaryRef> dict(
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                  &kCFTypeDictionaryValueCallBacks));
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter)
        return nullptr;
    bool ok = true;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!value) {
            std::free(key);
            break;
        }
        CFOwned<CFStringRef> cfKey(key ? cfStringCreateUTF8(key) : nullptr);
        std::free(key);
        CFOwned<CFTypeRef> cfValue(fromNode(value, depth + 1));
        if (!cfKey || !cfValue) {
            ok = false;
            break;
        }
        CFDictionarySetValue(dict.get(), cfKey.get(), cfValue.get());
    }
    std::free(iter);
    return ok ? dict.release() : nullptr;
}

CFTypeRef fromArray(plist_t node, int depth)
{
    CFOwned<CFMutableArrayRef> array(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i) {
        CFOwned<CFTypeRef> item(fromNode(plist_array_get_item(node, i), depth + 1));
        if (!item)
            return nullptr;
        CFArrayAppendValue(array.get(), item.get());
    }
    return array.release();
}

CFTypeRef fromNode(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return nullptr;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return fromDict(node, depth);
    case PLIST_ARRAY:
        return fromArray(node, depth);
    case PLIST_STRING: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        CFStringRef str = text ? cfStringCreateUTF8(text) : nullptr;
        std::free(text);
        return str;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_UINT:
    case PLIST_UID: {
        uint64_t value = 0;
        if (plist_get_node_type(node) == PLIST_UINT)
            plist_get_uint_val(node, &value);
        else
            plist_get_uid_val(node, &value);
        int64_t signedValue = static_cast<int64_t>(value);
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &signedValue);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes),
                                      bytes ? static_cast<CFIndex>(length) : 0);
        std::free(bytes);
        return data;
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return CFDateCreate(nullptr, sec + usec / 1e6);
    }
    default:
        return nullptr;
    }
}

plist_t toNode(CFTypeRef object, int depth);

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
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    PlistHolder node(plist_new_dict());
    for (const auto& entry : entries) {
        plist_t item = toNode(entry.second, depth + 1);
        if (!item)
            return nullptr;
        plist_dict_set_item(node.get(), entry.first.c_str(), item);
    }
    return node.release();
}

plist_t toNode(CFTypeRef object, int depth)
{
    if (!object || depth > kMaxDepth)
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
        double at = CFDateGetAbsoluteTime(static_cast<CFDateRef>(object));
        int32_t sec = static_cast<int32_t>(at);
        return plist_new_date(sec, static_cast<int32_t>((at - sec) * 1e6));
    }
    default:
        return nullptr;
    }
}

bool isBinary(const UInt8* bytes, CFIndex length)
{
    return length >= 8 && std::memcmp(bytes, "bplist00", 8) == 0;
}

}  // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags,
                                               CFPropertyListFormat* format, CFErrorRef* error)
{
    if (error)
        *error = nullptr;
    const UInt8* bytes = CFDataGetBytePtr(data);
    CFIndex length = CFDataGetLength(data);
    CFTypeRef result = nullptr;
    if (bytes && length > 0 && length <= UINT32_MAX) {
        plist_t root = nullptr;
        bool binary = isBinary(bytes, length);
        if (binary)
            plist_from_bin(reinterpret_cast<const char*>(bytes), static_cast<uint32_t>(length),
                           &root);
        else
            plist_from_xml(reinterpret_cast<const char*>(bytes), static_cast<uint32_t>(length),
                           &root);
        PlistHolder hold(root);
        result = fromNode(root, 0);
        if (result && format)
            *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
    }
    if (!result && error)
        *error = CFErrorCreate(nullptr, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError,
                               nullptr);
    return result;
}

CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef alloc, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption,
                                                  CFStringRef* errorString)
{
    CFPropertyListRef result =
        CFPropertyListCreateWithData(alloc, xmlData, mutabilityOption, nullptr, nullptr);
    if (errorString)
        *errorString = result ? nullptr : cfStringCreateUTF8("Malformed property list");
    return result;
}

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

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef propertyList,
                                               CFOptionFlags)
{
    PlistHolder root(toNode(propertyList, 0));
    return root ? fromNode(root.get(), 0) : nullptr;
}

Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat)
{
    PlistHolder root(toNode(plist, 0));
    return root != nullptr;
}
