// The static constraint tables of the Tray panes and dialogs.

#include "TrayCstTables.h"

namespace {

// Readers find the end of a record list by this record's kind, not by a count, so each table
// closes with it and a table without constraints holds nothing else.
constexpr CstDefinition kEndRecord = {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr};

// The closing kCstOpEnd entry is not part of the condition count: the record that uses this list
// gives 1, not 2.
constexpr CstCondition kCarbonCopySaveOff[] = {
    {"CarbonCopySaveSettings", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstOption kDisable[] = {{kCstActionDisable, 0}};

} // namespace

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header are what make these tables linkable from elsewhere.
const CstDefinition cstDefinitionTrayMain1M[] = {kEndRecord};
const CstDefinition cstDefinitionTrayMain1P[] = {kEndRecord};
const CstDefinition cstDefinitionTrayList1M[] = {kEndRecord};
const CstDefinition cstDefinitionTrayList2M[] = {kEndRecord};
const CstDefinition cstDefinitionPaperType2M[] = {kEndRecord};

// The token list names these conditions by position, so inserting or reordering a row means
// renumbering conditions2ndTrayMain2M_0000 too.
const CstCondition conditionsTrayMain2M_0000[] = {
    {"QVInputSlot", "Tray1", 2, kCstOpEqual}, {"QVInputSlot", "Tray2", 3, kCstOpEqual},
    {"QVInputSlot", "Tray3", 4, kCstOpEqual}, {"QVInputSlot", "Tray4", 5, kCstOpEqual},
    {"QVInputSlot", "Tray5", 6, kCstOpEqual}, {"QVInputSlot", "Manual", 7, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};

// Any of the six trays.
const int32_t conditions2ndTrayMain2M_0000[] = {
    0, 1, kCstTokenOr, 2, kCstTokenOr, 3, kCstTokenOr, 4, kCstTokenOr, 5, kCstTokenOr,
    kCstTokenEnd,
};

const CstOption optionsTrayMain2M_0000[] = {{kCstActionDisable, 0}};

// The counts differ in kind: 6 conditions leave out the end entry, while 12 tokens include
// kCstTokenEnd. The tokens are postfix: with "Tray3" chosen only condition 2 is true, so 0 or 1
// gives false, or 2 gives true, and the remaining ors keep it true.
const CstDefinition cstDefinitionTrayMain2M[] = {
    {kCstKindValueChange, 0, 6, conditionsTrayMain2M_0000, 12, conditions2ndTrayMain2M_0000,
     {"QVMediaTypeButton", "", 0, kCstOpSetValue}, {"QVMediaTypeButton", "", 0, kCstOpSetValue},
     1, optionsTrayMain2M_0000},
    kEndRecord,
};

const CstDefinition cstDefinitionCarbonCopy1M[] = {
    {kCstKindValueChange, 0, 1, kCarbonCopySaveOff, 0, nullptr,
     {"CarbonCopyDoNotShowDialog", "UnChecked", 0, kCstOpSetValue},
     {"CarbonCopyDoNotShowDialog", "UnChecked", 0, kCstOpSetValue}, 1, kDisable},
    kEndRecord,
};
