// XML trees on libxml2.
#include "Network/XMLTree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

// Parses XML with libxml2 into navigable nodes, and separately produces copies with chosen
// elements masked. bCreateFromData strips blank text and gives the document to a shared_ptr that
// the nodes reached from it copy, so their raw pointers stay valid while one of them is held.
// bXMLCopyWithMaskedElements works on a document of its own, keeps the blanks, edits in place and
// serialises the result. Both walk the tree with an explicit stack instead of recursion.
bool bIsBlank(const xmlNode* node)
{
    if (node->type != XML_TEXT_NODE)
        return false;
    // Null or empty content counts as blank too.
    for (const xmlChar* c = node->content; c && *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            return false;
    }
    return true;
}

// Removes white-space-only text nodes; iterative, so depth costs no stack.
void vDropBlankText(xmlNode* root)
{
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        for (xmlNode* child = node->children; child;) {
            // Saved first, because the child may be freed below.
            xmlNode* next = child->next;
            if (bIsBlank(child)) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            } else if (child->type == XML_ELEMENT_NODE) {
                pending.push_back(child);
            }
            child = next;
        }
    }
}

} // namespace

bool XMLTree::bCreateFromData(const void* bytes, size_t length, XMLTree* out)
{
    if (!out)
        return false;
    *out = XMLTree();
    // xmlReadMemory takes the length as an int, so a larger size would be cut by the cast.
    if (!bytes || length == 0 || length > INT_MAX)
        return false;
    // No XML_PARSE_NOENT (no entity substitution), no DTDLOAD/DTDATTR, no HUGE (keeps the
    // amplification and size limits), NONET (no network even if asked).
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                        XML_PARSE_NOCDATA;
    // XML_PARSE_NOCDATA turns CDATA sections into ordinary text nodes, so callers read both alike.
    xmlDoc* doc = xmlReadMemory(static_cast<const char*>(bytes), static_cast<int>(length),
                                "reply.xml", nullptr, options);
    if (!doc)
        return false;
    // From here on the document is freed on the failure path as well.
    std::shared_ptr<_xmlDoc> shared(doc, xmlFreeDoc);
    if (!xmlDocGetRootElement(doc))
        return false;
    vDropBlankText(reinterpret_cast<xmlNode*>(doc));
    *out = XMLTree(shared, reinterpret_cast<xmlNode*>(doc));
    return true;
}

bool XMLTree::isDocument() const
{
    return node_ && node_->type == XML_DOCUMENT_NODE;
}

bool XMLTree::isElement() const
{
    return node_ && node_->type == XML_ELEMENT_NODE;
}

bool XMLTree::isText() const
{
    return node_ && (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE);
}

std::string XMLTree::name() const
{
    if (!isElement() || !node_->name)
        return std::string();
    std::string local(reinterpret_cast<const char*>(node_->name));
    // For a declared prefix libxml2 splits "m:Reply" into prefix "m" and name "Reply", joined
    // again here. For an undeclared one the name already holds "m:Reply" and ns is null.
    if (node_->ns && node_->ns->prefix)
        return std::string(reinterpret_cast<const char*>(node_->ns->prefix)) + ":" + local;
    return local;
}

std::string XMLTree::content() const
{
    if (!isText() || !node_->content)
        return std::string();
    return std::string(reinterpret_cast<const char*>(node_->content));
}

XMLTree XMLTree::firstChild() const
{
    // Other node types can use the children field differently: an entity reference's leads to the
    // entity's declaration, not to content of its own.
    if (!node_ || (node_->type != XML_ELEMENT_NODE && node_->type != XML_DOCUMENT_NODE))
        return XMLTree();
    return node_->children ? XMLTree(doc_, node_->children) : XMLTree();
}

XMLTree XMLTree::nextSibling() const
{
    if (!node_ || node_->type == XML_DOCUMENT_NODE || !node_->next)
        return XMLTree();
    return XMLTree(doc_, node_->next);
}

namespace {

bool bNamed(const xmlNode* node, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (node->name && std::strcmp(reinterpret_cast<const char*>(node->name), names[i]) == 0)
            return true;
    }
    return false;
}

} // namespace

bool bXMLCopyWithMaskedElements(const void* bytes, size_t length, const char* const* names,
                                size_t count, const char* mask, std::string* out)
{
    out->clear();
    if (!bytes || length == 0 || length > INT_MAX)
        return false;
    // Unlike bCreateFromData, this leaves out XML_PARSE_NOCDATA, so unmasked CDATA sections stay
    // CDATA in the copy.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc = xmlReadMemory(static_cast<const char*>(bytes), static_cast<int>(length),
                                "copy.xml", nullptr, options);
    if (!doc)
        return false;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> owned(doc, xmlFreeDoc);
    if (!xmlDocGetRootElement(doc))
        return false;
    // Entities declared in a DTD could carry masked content anywhere; SOAP has none.
    if (doc->intSubset || doc->extSubset)
        return false;
    std::vector<xmlNode*> pending{xmlDocGetRootElement(doc)};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        // Children are pushed only once their parent has failed this test, so no node freed by the
        // masking can still be on the stack.
        if (bNamed(node, names, count)) {
            // xmlNodeSetContent reads the mask as XML content, so an ampersand in it must already
            // be escaped; "***" goes in unchanged.
            if (node->children)
                xmlNodeSetContent(node, reinterpret_cast<const xmlChar*>(mask));
            continue;
        }
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE)
                pending.push_back(child);
        }
    }
    // Always UTF-8, whatever encoding the document declared.
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
    if (!text)
        return false;
    out->assign(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    // The buffer was allocated by libxml2, so it goes back through xmlFree.
    xmlFree(text);
    return true;
}
