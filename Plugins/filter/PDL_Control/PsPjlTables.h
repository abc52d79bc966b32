#pragma once
// The filter-customisation tables in memory (the global ctrl1st): plain C records built from
// FilterCustomize.plist once per job, so the line pass, the option reader and the header
// generator never touch Core Foundation. Built and freed by ossFilterCreatePsPjlTables /
// ossFilterFreePsPjlTables; everything else only reads them.

#include <cstdint>

enum : int {
    kPdlNameSlotSize = 1025,   // one option or category name: 1024 bytes and a NUL
    kPdlValueSize = 1028,      // a syntax entry's "Value" (up to 1024 bytes used)
    kPdlComplexValueSize = 1031,
    kPdlTemplateMaxBytes = 2048,
};

typedef char PdlNameSlot[kPdlNameSlotSize];

// One "Complex" sub-entry of a syntax entry.
struct ComplexEntry
{
    PdlNameSlot item;                  // the option whose value selects this sub-entry
    char value[kPdlComplexValueSize];
    PdlNameSlot* arguments;            // argumentCount slots
    int32_t argumentCount;
    char* templateText;                // heap, NUL-terminated, or NULL
};

// One element of an item's "Syntax" array, linked in array order.
struct SyntaxEntry
{
    SyntaxEntry* next;
    SyntaxEntry* previous;
    SyntaxEntry* self;
    int32_t count;                     // argument count, or sub-entry count of a Complex entry
    char value[kPdlValueSize];
    PdlNameSlot* arguments;
    char* templateText;                // heap, NUL-terminated, or NULL
    ComplexEntry* complex;             // count entries when the entry is a Complex one
};

// One "PJL" or "PS" item of a category.
struct PdlEntry
{
    int32_t serial;
    PdlNameSlot optionName;
    PdlNameSlot psKeyword;             // "PS_DSC", PS entries only
    int32_t syntaxCount;
    SyntaxEntry* syntax;               // first of syntaxCount linked entries
};

struct PsPjlTables
{
    int32_t psCount;
    PdlEntry* psEntries;
    int32_t pjlCount;
    PdlEntry* pjlEntries;
    int32_t encodeCount;               // "JobTicketEncodeType"
    PdlNameSlot* encodeNames;
    int32_t desCount;                  // "JobTicketDesType"
    PdlNameSlot* desNames;
    int32_t aesCount;                  // "JobTicketAesType"
    PdlNameSlot* aesNames;
    uint8_t embedFlag;                 // "PJLEmbedEnable"; read, not used
};
