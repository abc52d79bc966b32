// XML property lists read with libxml2: no network, no DTD loading, no entity expansion (an
// entity reference in a value makes the list malformed), and libxml2's own size limits.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "CFObject_private.h"
#include "CFPropertyListRead_private.h"
#include "CoreFoundation/CoreFoundation.h"

namespace {

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool named(const xmlNode* node, const char* name)
{
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool isBlank(const xmlChar* text)
{
    for (; text && *text; ++text) {
        if (!std::strchr(" \t\r\n", *text))
            return false;
    }
    return true;
}

// The text of a leaf element; false when it holds anything but text.
bool leafText(const xmlNode* element, std::string* out)
{
    out->clear();
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            out->append(reinterpret_cast<const char*>(child->content));
        else if (child->type != XML_COMMENT_NODE)
            return false;
    }
    return true;
}

// The next element among siblings, skipping blanks and comments; false on other content.
bool nextElement(const xmlNode* node, const xmlNode** out)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            *out = node;
            return true;
        }
        if (node->type == XML_COMMENT_NODE || (node->type == XML_TEXT_NODE && isBlank(node->content)))
            continue;
        return false;
    }
    *out = nullptr;
    return true;
}

bool parseInteger(const std::string& text, int64_t* out)
{
    std::string t = text;
    while (!t.empty() && std::strchr(" \t\r\n", t.back()))
        t.pop_back();
    size_t start = t.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return false;
    t = t.substr(start);
    errno = 0;
    char* end = nullptr;
    bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    long long v = std::strtoll(t.c_str(), &end, hex ? 16 : 10);
    if (errno == ERANGE && !hex && t[0] != '-') {
        // Unsigned 64-bit values are kept bit for bit, as the platform does.
        errno = 0;
        v = static_cast<long long>(std::strtoull(t.c_str(), &end, 10));
    }
    if (errno != 0 || end == t.c_str() || *end != '\0')
        return false;
    *out = v;
    return true;
}

bool parseReal(const std::string& text, double* out)
{
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    locale_t old = uselocale(c);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    bool ok = end != text.c_str();
    while (ok && *end && std::strchr(" \t\r\n", *end))
        ++end;
    uselocale(old);
    freelocale(c);
    if (!ok || *end != '\0')
        return false;
    *out = v;
    return true;
}

bool parseDate(const std::string& text, double* out)
{
    struct tm t = {};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return false;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    *out = static_cast<double>(timegm(&t)) - kCFAbsoluteTimeIntervalSince1970;
    return true;
}

bool decodeBase64(const std::string& text, std::string* out)
{
    out->clear();
    uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (unsigned char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ++padding;
            continue;
        } else if (std::strchr(" \t\r\n", c))
            continue;
        else
            return false;
        if (padding)
            return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out->push_back(static_cast<char>(bits >> 16));
            out->push_back(static_cast<char>(bits >> 8));
            out->push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1)
        return false;
    if (count == 2)
        out->push_back(static_cast<char>(bits >> 4));
    if (count == 3) {
        out->push_back(static_cast<char>(bits >> 10));
        out->push_back(static_cast<char>(bits >> 2));
    }
    return true;
}

CFTypeRef readValue(const xmlNode* element, int depth);

CFTypeRef readDict(const xmlNode* element, int depth)
{
    CFOwned<CFMutableDictionaryRef> dict(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    const xmlNode* node = element->children;
    for (;;) {
        const xmlNode* key = nullptr;
        if (!nextElement(node, &key))
            return nullptr;
        if (!key)
            return dict.release();
        std::string keyText;
        const xmlNode* value = nullptr;
        if (!named(key, "key") || !leafText(key, &keyText) || !nextElement(key->next, &value) ||
            !value)
            return nullptr;
        CFOwned<CFStringRef> cfKey(cfStringCreateUTF8(keyText));
        CFOwned<CFTypeRef> cfValue(readValue(value, depth + 1));
        if (!cfKey || !cfValue)
            return nullptr;
        CFDictionarySetValue(dict.get(), cfKey.get(), cfValue.get());
        node = value->next;
    }
}

CFTypeRef readArray(const xmlNode* element, int depth)
{
    CFOwned<CFMutableArrayRef> array(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    const xmlNode* node = element->children;
    for (;;) {
        const xmlNode* item = nullptr;
        if (!nextElement(node, &item))
            return nullptr;
        if (!item)
            return array.release();
        CFOwned<CFTypeRef> value(readValue(item, depth + 1));
        if (!value)
            return nullptr;
        CFArrayAppendValue(array.get(), value.get());
        node = item->next;
    }
}

CFTypeRef readValue(const xmlNode* element, int depth)
{
    if (depth > kCFPropertyListMaxDepth)
        return nullptr;
    if (named(element, "dict"))
        return readDict(element, depth);
    if (named(element, "array"))
        return readArray(element, depth);
    if (named(element, "true") || named(element, "false")) {
        const xmlNode* inner = nullptr;
        if (!nextElement(element->children, &inner) || inner)
            return nullptr;
        return named(element, "true") ? kCFBooleanTrue : kCFBooleanFalse;
    }
    std::string text;
    if (!leafText(element, &text))
        return nullptr;
    if (named(element, "string"))
        return cfStringCreateUTF8(text);
    if (named(element, "integer")) {
        int64_t v;
        return parseInteger(text, &v) ? CFNumberCreate(nullptr, kCFNumberSInt64Type, &v) : nullptr;
    }
    if (named(element, "real")) {
        double v;
        return parseReal(text, &v) ? CFNumberCreate(nullptr, kCFNumberFloat64Type, &v) : nullptr;
    }
    if (named(element, "date")) {
        double at;
        return parseDate(text, &at) ? CFDateCreate(nullptr, at) : nullptr;
    }
    if (named(element, "data")) {
        std::string bytes;
        if (!decodeBase64(text, &bytes))
            return nullptr;
        return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                            static_cast<CFIndex>(bytes.size()));
    }
    return nullptr;
}

}  // namespace

CFTypeRef cfPropertyListReadXML(const unsigned char* bytes, size_t length)
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    if (length > static_cast<size_t>(INT32_MAX))
        return nullptr;
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(reinterpret_cast<const char*>(bytes),
                                                       static_cast<int>(length), nullptr, nullptr,
                                                       options));
    if (!doc)
        return nullptr;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        return nullptr;
    if (!named(root, "plist"))
        return readValue(root, 0);
    const xmlNode* value = nullptr;
    if (!nextElement(root->children, &value) || !value)
        return nullptr;
    const xmlNode* extra = nullptr;
    if (!nextElement(value->next, &extra) || extra)
        return nullptr;
    return readValue(value, 0);
}
