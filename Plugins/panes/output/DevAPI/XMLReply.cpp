// The DevAPI reply reader.
#include "XMLReply.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Network/SecureZero.h"
#include "ReplyTables_private.h"

namespace {

// Reads XML replies, either value by value or into a whole record laid out by the static tag
// tables. GetStructFromRes parses the bytes, finds the reply root, clears the record and lets
// GetStructFromResRecursive walk the children, which calls itself for nested records and
// getXmlTagValueFromTree for plain values. The lookup by name and index searches at any depth in
// document order, whereas the table walk looks only at direct children. Extracted texts are wiped
// after conversion, since they may be secret.
bool bFindNth(const XMLTree& node, const char* name, int* remaining, XMLTree* result)
{
    for (XMLTree child = node.firstChild(); child; child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        // The count drops only on a name match and is shared through the pointer by all levels.
        // With index 2 it goes 2, 1, 0, and the third match is taken.
        if (child.name() == name && (*remaining)-- == 0) {
            *result = child;
            return true;
        }
        // libxml2 caps the depth of a document, so this recursion is bounded.
        if (bFindNth(child, name, remaining, result))
            return true;
    }
    return false;
}

// strtoll with the given base; garbage reads as 0, as the printer's own readers do, and an
// out-of-range number is clamped.
long long iReadInteger(const std::string& text, int base)
{
    errno = 0;
    return std::strtoll(text.c_str(), nullptr, base);
}

void vStoreText(const std::string& text, char* field, size_t fieldSize)
{
    if (fieldSize == 0)
        return;
    size_t take = std::min(text.size(), fieldSize - 1);
    // Cut long texts at a character boundary, never inside a UTF-8 sequence.
    while (take > 0 && take < text.size() &&
           (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
        --take;
    std::memcpy(field, text.data(), take);
    field[take] = '\0';
}

} // namespace

// The result is reset before the other checks, so after a failure it holds an empty tree, not an
// older node.
bool getXmlTreeChildFromTree(const XMLTree& node, const char* name, int index, XMLTree* result)
{
    if (!result)
        return false;
    *result = XMLTree();
    if (!node || !name || index < 0)
        return false;
    int remaining = index;
    return bFindNth(node, name, &remaining, result);
}

// Only a leading text node counts; text that follows a child element is ignored.
std::string getXmlTagTextFromTree(const XMLTree& element)
{
    XMLTree first = element.firstChild();
    return first.isText() ? first.content() : std::string();
}

// The caller releases the string. A missing element gives NULL, as does text that is not valid
// UTF-8, while an element without text gives an empty string.
CFStringRef getXmlValueFromTree(const XMLTree& tree, const char* name, int index)
{
    XMLTree element;
    if (!getXmlTreeChildFromTree(tree, name, index, &element))
        return nullptr;
    std::string text = getXmlTagTextFromTree(element);
    CFStringRef value = CFStringCreateWithBytes(
        nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()),
        kCFStringEncodingUTF8, false);
    vSecureClear(&text);
    return value;
}

// False means a missing field or an unknown type. A field too small for its number is left alone
// and still reported as true.
bool getXmlTagValueFromTree(const XMLTree& element, int32_t valueType, void* field,
                            size_t fieldSize)
{
    if (!field)
        return false;
    std::string text = getXmlTagTextFromTree(element);
    bool ok = true;
    switch (valueType) {
    case kXMLValueText:
        vStoreText(text, static_cast<char*>(field), fieldSize);
        break;
    case kXMLValueNone:
        break;
    // Base 0 also takes hexadecimal and octal: "0x1F" gives 31 and "010" gives 8. Only the low
    // byte is kept, so "300" gives 44.
    case kXMLValueUInt8:
        if (fieldSize >= 1)
            *static_cast<uint8_t*>(field) = static_cast<uint8_t>(iReadInteger(text, 0) & 0xFF);
        break;
    // Always decimal, low 16 bits kept: "70000" gives 4464. memcpy avoids any demand on the
    // field's alignment.
    case kXMLValueUInt16:
        if (fieldSize >= 2) {
            uint16_t value = static_cast<uint16_t>(iReadInteger(text, 10) & 0xFFFF);
            std::memcpy(field, &value, sizeof value);
        }
        break;
    case kXMLValueSInt64:
        if (fieldSize >= 8) {
            int64_t value = static_cast<int64_t>(iReadInteger(text, 10));
            std::memcpy(field, &value, sizeof value);
        }
        break;
    case kXMLValueBool:
        if (fieldSize >= 1)
            *static_cast<uint8_t*>(field) = text == "true" ? 1 : 0;
        break;
    default:
        ok = false;
        break;
    }
    // Texts may be the encryption word or a key.
    vSecureClear(&text);
    return ok;
}

// Does not clear the record, so members without an element keep their content. Unknown elements
// are ignored.
int32_t GetStructFromResRecursive(const XMLTree& element, const XMLToStructTable* table,
                                  int32_t rowCount, unsigned char* recordPosition,
                                  size_t recordSize)
{
    if (!table || !recordPosition)
        return kXMLReplyParamErr;
    int32_t result = 0;
    std::string previousName;
    int occurrence = 0;
    for (XMLTree child = element.firstChild(); child; child = child.nextSibling()) {
        // A sibling of another name (text included) starts the count again.
        std::string name = child.name();
        // For children V, V, X, V the counts are 0, 1, 0, 0, so the last V goes to the first slot
        // again.
        occurrence = (child.isElement() && name == previousName) ? occurrence + 1 : 0;
        previousName = child.isElement() ? name : std::string();
        if (!child.isElement())
            continue;
        for (int32_t r = 0; r < rowCount; ++r) {
            const XMLToStructTable& row = table[r];
            if (name != row.name)
                continue;
            // A single value keeps its first occurrence; a list keeps at most maxCount.
            int32_t held = row.maxCount < 0 ? 1 : row.maxCount;
            if (occurrence >= held)
                continue;
            size_t offset = row.field + static_cast<size_t>(occurrence) * row.stride;
            // Subtracting avoids overflow in the sum. With a 100-byte record, offset 96 and stride
            // 8, only 4 bytes are left and the value is skipped.
            if (offset > recordSize || row.stride > recordSize - offset)
                continue;
            unsigned char* destination = recordPosition + offset;
            if (row.valueType == kXMLValueRecord) {
                // The stride becomes the nested record's size, which keeps its writes inside this
                // one slot.
                if (row.subTable)
                    result = GetStructFromResRecursive(child, row.subTable, row.subTableCount,
                                                       destination, row.stride);
            } else if (!getXmlTagValueFromTree(child, row.valueType, destination, row.stride)) {
                result = kXMLReplyParamErr;
            }
        }
    }
    return result;
}

// The record must be at least as large as the matching row's recordSize. If no row matches, the
// result is 0 and the record is untouched.
int32_t GetStructFromRes(CFDataRef reply, const char* rootName, int32_t requestItem, void* record)
{
    if (!reply || !rootName || !record)
        return kXMLReplyParamErr;
    XMLTree doc;
    if (!XMLTree::bCreateFromData(CFDataGetBytePtr(reply),
                                  static_cast<size_t>(CFDataGetLength(reply)), &doc))
        return kXMLReplyNotXML;
    XMLTree root;
    // The search goes to any depth, so the SOAP envelope and body around the root need no
    // handling.
    if (!getXmlTreeChildFromTree(doc, rootName, 0, &root))
        return kXMLReplyNoRoot;

    int32_t result = 0;
    for (int32_t r = 0; r < resTableCount; ++r) {
        const ResTableRow& row = resTable[r];
        if (std::strcmp(row.rootName, rootName) != 0 || row.requestItem != requestItem)
            continue;
        // Elements missing from the reply therefore read as zero or empty text. The earlier error
        // returns leave the record as it was.
        std::memset(record, 0, row.recordSize);
        result = GetStructFromResRecursive(root, row.table, row.tableCount,
                                           static_cast<unsigned char*>(record), row.recordSize);
    }
    return result;
}
