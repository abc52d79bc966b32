#pragma once
// The DevAPI reply reader: XML tree look-ups and GetStructFromRes, which fills a fixed record
// from a reply by walking static tag tables. No call keeps state; any thread may call.

#include <cstddef>
#include <cstdint>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "Network/XMLTree.h"

// Value types of the tag tables.
enum : int32_t {
    kXMLValueText = 1,    // NUL-terminated UTF-8, cut at a character boundary to fit
    kXMLValueNone = 2,    // nothing stored; the field keeps zero
    kXMLValueUInt8 = 3,   // decimal, "0x" hexadecimal or leading-"0" octal; low 8 bits
    kXMLValueUInt16 = 4,  // decimal; low 16 bits
    kXMLValueSInt64 = 6,  // decimal
    kXMLValueBool = 10,   // 1 for exactly "true", else 0
    kXMLValueRecord = 11, // a nested record filled by the row's sub-table
};

// One row of a tag table: an element and where its value goes. field is the offset in the
// record being filled, stride the width of one occurrence (the whole field for a single
// value), maxCount the number of occurrences held (-1: one value, the first occurrence).
struct XMLToStructTable
{
    const char* name;
    size_t field;
    size_t stride;
    int32_t maxCount;
    int32_t valueType;
    const XMLToStructTable* subTable;
    int32_t subTableCount;
};

// Reader failures.
enum : int32_t {
    kXMLReplyNotXML = -1,
    kXMLReplyNoRoot = -2,
    kXMLReplyParamErr = -50,
};

// Parses the reply, finds the first element named rootName (qualified name, depth first in
// document order), zeroes the record and fills it with the tag table of the resTable row of
// that root and requestItem (-1 for the three replies in use). record must point to the row's
// record (_AuthCapability, _MiddleServerSetting or _PrinterEncryptionSetting). Returns 0,
// kXMLReplyParamErr for a missing argument, kXMLReplyNotXML, or kXMLReplyNoRoot. A root
// without any known child succeeds with the record zeroed.
int32_t GetStructFromRes(CFDataRef reply, const char* rootName, int32_t requestItem, void* record);

// Fills the record at recordPosition (recordSize bytes) from the children of element; every
// store stays inside the record. Returns 0.
int32_t GetStructFromResRecursive(const XMLTree& element, const XMLToStructTable* table,
                                  int32_t rowCount, unsigned char* recordPosition,
                                  size_t recordSize);

// The index-th (from 0) element named name anywhere below node, depth first in document
// order. False and *result empty when there is none.
bool getXmlTreeChildFromTree(const XMLTree& node, const char* name, int index, XMLTree* result);

// The text of the index-th element named name anywhere in the tree (+1), or NULL.
CFStringRef getXmlValueFromTree(const XMLTree& tree, const char* name, int index);

// An element's text: its first child when that child is text, else the empty string.
std::string getXmlTagTextFromTree(const XMLTree& element);

// Stores the element's text by value type into field (fieldSize bytes). False for an unknown
// value type.
bool getXmlTagValueFromTree(const XMLTree& element, int32_t valueType, void* field,
                            size_t fieldSize);
