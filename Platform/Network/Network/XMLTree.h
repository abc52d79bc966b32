#pragma once
// XML trees on libxml2, for replies from the network. Parsing never loads a DTD or an external
// entity, never touches the network and keeps libxml2's limits on depth, sizes and entity
// amplification. Text nodes of white space only are dropped, so an element's first child is
// its text whether the peer indents or not. Element names are the qualified names as written
// ("m:AppResGetAuthCapability"), whether or not the prefix is declared.

#include <cstddef>
#include <memory>
#include <string>

struct _xmlDoc;
struct _xmlNode;

// A node of a parsed document. Copies share the document, which lives as long as any of its
// nodes is held (the platform's retained tree nodes). An empty XMLTree stands for "none".
class XMLTree
{
public:
    XMLTree() = default;

    // Parses bytes into a tree; the result is the document node. False (and *out empty) when
    // the bytes are not well-formed XML or exceed the limits.
    static bool bCreateFromData(const void* bytes, size_t length, XMLTree* out);

    explicit operator bool() const { return node_ != nullptr; }
    bool isDocument() const;
    bool isElement() const;
    // Text and CDATA nodes.
    bool isText() const;

    // Element: the qualified name. Other nodes: empty.
    std::string name() const;
    // Text node: its text, entities decoded. Other nodes: empty.
    std::string content() const;

    XMLTree firstChild() const;
    XMLTree nextSibling() const;

private:
    XMLTree(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}
    std::shared_ptr<_xmlDoc> doc_;
    _xmlNode* node_ = nullptr;
};

// A copy of an XML document for a diagnostic file, in which the whole content of every
// element whose local name (any prefix) is one of names[0..count) is replaced by mask: text,
// CDATA, comments and child elements alike (an empty element stays empty). Parsed with the
// limits above. False (*out empty) when the bytes are not well-formed XML, or declare a DTD,
// whose entities could carry such content anywhere.
bool bXMLCopyWithMaskedElements(const void* bytes, size_t length, const char* const* names,
                                size_t count, const char* mask, std::string* out);
