// XML property lists read with libxml2: no network, no DTD loading, no entity expansion (an
// entity reference in a value makes the list malformed), and libxml2's own size limits. The
// objects are built from the parser's events, without a document tree in between.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "CFObject_private.h"
#include "CFPropertyListRead_private.h"
#include "CoreFoundation/CoreFoundation.h"
#include "CoreFoundation/QVCNumericLocale.h"

namespace {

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
    QVCNumericLocale numbers;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    bool ok = end != text.c_str();
    while (ok && *end && std::strchr(" \t\r\n", *end))
        ++end;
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

// The reader follows the parser's events and builds the objects as it goes, without a
// document tree. Where each element may hold what:
//  - the root "plist" (when the root is one), dicts, arrays, true and false: elements,
//    comments and blank text only, where dicts alternate "key" and value elements and the
//    root "plist" holds exactly one value;
//  - keys, strings, numbers, dates and data: text and CDATA only (comments are skipped).
// An entity reference, a processing instruction or an unknown element inside the root makes
// the list malformed; the DTD and anything outside the root element are not looked at.
enum class Kind { kPlist, kDict, kArray, kBoolean, kKey, kLeaf };

enum class Element {
    kPlist, kDict, kArray, kTrue, kFalse, kKey, kString, kInteger, kReal, kDate, kData, kOther
};

// One comparison per element, picked by the name's first letter.
Element eElement(const char* name)
{
    auto is = [name](const char* text, Element element) {
        return std::strcmp(name, text) == 0 ? element : Element::kOther;
    };
    switch (name[0]) {
    case 'a':
        return is("array", Element::kArray);
    case 'd':
        if (std::strcmp(name, "dict") == 0)
            return Element::kDict;
        return std::strcmp(name, "date") == 0 ? Element::kDate : is("data", Element::kData);
    case 'f':
        return is("false", Element::kFalse);
    case 'i':
        return is("integer", Element::kInteger);
    case 'k':
        return is("key", Element::kKey);
    case 'p':
        return is("plist", Element::kPlist);
    case 'r':
        return is("real", Element::kReal);
    case 's':
        return is("string", Element::kString);
    case 't':
        return is("true", Element::kTrue);
    default:
        return Element::kOther;
    }
}

struct Frame
{
    Kind kind;
    Element element;
    CFOwned<CFTypeRef> container; // kDict, kArray
    CFOwned<CFStringRef> key;     // kDict: the key waiting for its value
    int values = 0;               // kPlist: values seen
};

struct Reader
{
    std::vector<Frame> frames;
    std::string text;           // the text of the leaf or key in hand
    CFOwned<CFTypeRef> result;  // the root value
    bool failed = false;
    xmlParserCtxtPtr parser = nullptr;
    // Keys repeat throughout a list; equal keys share one immutable string.
    std::unordered_map<std::string, CFOwned<CFStringRef>> keys;

    void vFail()
    {
        if (!failed)
            xmlStopParser(parser);
        failed = true;
    }
};

// The parser's own handlers take the parser as their context, so ours do too.
Reader* rReader(void* context)
{
    return static_cast<Reader*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

bool isBlankText(const xmlChar* text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            return false;
    }
    return true;
}

CFTypeRef leafValue(Element element, const std::string& text)
{
    switch (element) {
    case Element::kString:
        return cfStringCreateUTF8(text);
    case Element::kInteger: {
        int64_t v;
        return parseInteger(text, &v) ? CFNumberCreate(nullptr, kCFNumberSInt64Type, &v) : nullptr;
    }
    case Element::kReal: {
        double v;
        return parseReal(text, &v) ? CFNumberCreate(nullptr, kCFNumberFloat64Type, &v) : nullptr;
    }
    case Element::kDate: {
        double at;
        return parseDate(text, &at) ? CFDateCreate(nullptr, at) : nullptr;
    }
    case Element::kData: {
        std::string bytes;
        if (!decodeBase64(text, &bytes))
            return nullptr;
        return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                            static_cast<CFIndex>(bytes.size()));
    }
    default:
        return nullptr;
    }
}

// A finished value goes into the element around it; false when it may not stand there.
bool bPlaceValue(Reader* r, CFOwned<CFTypeRef> value)
{
    if (!value)
        return false;
    if (r->frames.empty()) {
        r->result = std::move(value);
        return true;
    }
    Frame& outer = r->frames.back();
    switch (outer.kind) {
    case Kind::kPlist:
        r->result = std::move(value);
        return ++outer.values == 1;
    case Kind::kArray:
        CFArrayAppendValue(static_cast<CFMutableArrayRef>(const_cast<void*>(outer.container.get())),
                           value.get());
        return true;
    case Kind::kDict:
        if (!outer.key)
            return false;
        CFDictionarySetValue(
            static_cast<CFMutableDictionaryRef>(const_cast<void*>(outer.container.get())),
            outer.key.get(), value.get());
        outer.key.reset();
        return true;
    default:
        return false;
    }
}

CFStringRef cfKey(Reader* r)
{
    auto found = r->keys.find(r->text);
    if (found != r->keys.end())
        return static_cast<CFStringRef>(CFRetain(found->second.get()));
    CFStringRef key = cfStringCreateUTF8(r->text);
    if (key)
        r->keys.emplace(r->text, CFOwned<CFStringRef>::retain(key));
    return key;
}

void onStart(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int,
             const xmlChar**, int, int, const xmlChar**)
{
    Reader* r = rReader(context);
    if (r->failed)
        return;
    const char* name = reinterpret_cast<const char*>(localName);
    const bool isRoot = r->frames.empty();
    if (!isRoot) {
        const Frame& outer = r->frames.back();
        const bool keyPosition = outer.kind == Kind::kDict && !outer.key;
        const bool holdsElements = outer.kind == Kind::kPlist || outer.kind == Kind::kDict ||
                                   outer.kind == Kind::kArray;
        // The new element's depth as a value: the elements around it, but the root "plist".
        const size_t depth = r->frames.size() - (r->frames.front().kind == Kind::kPlist ? 1 : 0);
        if (!holdsElements || keyPosition != (std::strcmp(name, "key") == 0) ||
            depth > static_cast<size_t>(kCFPropertyListMaxDepth)) {
            r->vFail();
            return;
        }
    }
    const Element element = eElement(name);
    Frame frame{Kind::kLeaf, element, {}, {}, 0};
    switch (element) {
    case Element::kPlist:
        if (!isRoot) {
            r->vFail();
            return;
        }
        frame.kind = Kind::kPlist;
        break;
    case Element::kDict:
        frame.kind = Kind::kDict;
        frame.container.reset(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        break;
    case Element::kArray:
        frame.kind = Kind::kArray;
        frame.container.reset(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        break;
    case Element::kTrue:
    case Element::kFalse:
        frame.kind = Kind::kBoolean;
        break;
    case Element::kKey:
        if (isRoot) {
            r->vFail();
            return;
        }
        frame.kind = Kind::kKey;
        break;
    case Element::kString:
    case Element::kInteger:
    case Element::kReal:
    case Element::kDate:
    case Element::kData:
        break;
    case Element::kOther:
        r->vFail();
        return;
    }
    r->text.clear();
    r->frames.push_back(std::move(frame));
}

void onEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Reader* r = rReader(context);
    if (r->failed || r->frames.empty())
        return;
    Frame frame = std::move(r->frames.back());
    r->frames.pop_back();
    CFOwned<CFTypeRef> value;
    switch (frame.kind) {
    case Kind::kPlist:
        if (frame.values != 1)
            r->vFail();
        return;
    case Kind::kKey:
        r->frames.back().key.reset(cfKey(r));
        if (!r->frames.back().key)
            r->vFail();
        return;
    case Kind::kDict:
        if (frame.key) {  // a key without its value
            r->vFail();
            return;
        }
        value = std::move(frame.container);
        break;
    case Kind::kArray:
        value = std::move(frame.container);
        break;
    case Kind::kBoolean:
        value = CFOwned<CFTypeRef>::retain(frame.element == Element::kTrue ? kCFBooleanTrue
                                                                           : kCFBooleanFalse);
        break;
    case Kind::kLeaf:
        value.reset(leafValue(frame.element, r->text));
        break;
    }
    if (!bPlaceValue(r, std::move(value)))
        r->vFail();
}

// Text and CDATA are kept in keys and leaves; elsewhere inside the root only blank text may
// stand.
void vTakeText(void* context, const xmlChar* text, int length, bool isCData)
{
    Reader* r = rReader(context);
    if (r->failed || r->frames.empty())
        return;
    const Kind kind = r->frames.back().kind;
    if (kind == Kind::kKey || kind == Kind::kLeaf)
        r->text.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    else if (isCData || !isBlankText(text, length))
        r->vFail();
}

void onText(void* context, const xmlChar* text, int length)
{
    vTakeText(context, text, length, false);
}

void onCData(void* context, const xmlChar* text, int length)
{
    vTakeText(context, text, length, true);
}

void onComment(void*, const xmlChar*)
{
}

// Inside the root, an entity reference or a processing instruction is not a property list.
void onForbidden(void* context)
{
    Reader* r = rReader(context);
    if (!r->frames.empty())
        r->vFail();
}

void onReference(void* context, const xmlChar*)
{
    onForbidden(context);
}

void onInstruction(void* context, const xmlChar*, const xmlChar*)
{
    onForbidden(context);
}

struct ParserFree
{
    void operator()(xmlParserCtxt* parser) const
    {
        if (parser->myDoc)  // the DTD that the parser kept for entity declarations
            xmlFreeDoc(parser->myDoc);
        parser->myDoc = nullptr;
        xmlFreeParserCtxt(parser);
    }
};

}  // namespace

CFTypeRef cfPropertyListReadXML(const unsigned char* bytes, size_t length)
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    if (length > static_cast<size_t>(INT32_MAX))
        return nullptr;
    std::unique_ptr<xmlParserCtxt, ParserFree> parser(
        xmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(bytes), static_cast<int>(length)));
    if (!parser)
        return nullptr;
    // The parser's own handlers keep the DTD (so entity declarations are known and their
    // references reported); ours take the content. The parser frees the handler block.
    xmlSAXHandler* handler = parser->sax;
    xmlSAXVersion(handler, 2);
    handler->startElementNs = onStart;
    handler->endElementNs = onEnd;
    handler->characters = onText;
    handler->ignorableWhitespace = onText;
    handler->cdataBlock = onCData;
    handler->comment = onComment;
    handler->reference = onReference;
    handler->processingInstruction = onInstruction;
    Reader reader;
    reader.parser = parser.get();
    parser->_private = &reader;
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const int status = xmlParseDocument(parser.get());
    if (status != 0 || !parser->wellFormed || reader.failed || !reader.frames.empty())
        return nullptr;
    return reader.result.release();
}
