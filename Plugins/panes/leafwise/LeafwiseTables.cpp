// The Leafwise plug-in's keywords, key table and summary tables.

#include "LeafwiseTables.h"

#include <cstring>
#include <vector>

// Holds the plug-in's keyword, key and summary tables as constants, in rows short enough to read
// at a glance. The key table takes one more step: vBuild expands the compact rows into panekit's
// entry layout on the first request, and later requests get the same array.
const char* const kLeafwiseSupportedKeys[] = {
    "PP-PrintType",   "PP-InputSlot",   "PP-PunchSet",    "PP-PunchOption",    "PP-PunchOptOff",
    "PP-IndexPrint",  "PP-TabPosition", "PP-TextOnTab",   "PP-StapleSet",      "PP-StapleOption",
    "PP-StapleOptOff", "PP-FinishStapling", "LeafwiseSetting",
};
// Other units see the array without its size and rely on the header's count, so a keyword added
// here needs the count raised too.
static_assert(sizeof kLeafwiseSupportedKeys / sizeof kLeafwiseSupportedKeys[0] ==
              kLeafwiseSupportedKeyCount);

namespace {

struct KeyRow
{
    const char* keyword;
    int32_t id;
    int32_t related[2];
};

// The main pane's check box and list options, the list-edit dialog's controls (3000 to 3217),
// the staple dialog's (4000 to 4005) and the punch dialog's (5000 to 5005).
const KeyRow kMain1MRows[] = {
    {"LeafwiseSetting", 1000, {}},        {"PP-PunchOption", 1200, {}},
    {"PP-StapleOption", 1201, {}},        {"PP-ListName", 3001, {3000}},
    {"PP-PageNumber", 3202, {3201, 3203}}, {"PP-PrintType", 3205, {3204}},
    {"PP-InputSlot", 3207, {3206}},       {"PP-PunchSet", 3209, {3208}},
    {"PP-IndexPrint", 3210, {}},          {"PP-TabPosition", 3211, {}},
    {"PP-TextOnTab", 3212, {3213}},       {"PP-StapleSet", 3215, {3214}},
    {"PP-FinishStapling", 3216, {3214}},  {"PP-StapleOption", 4001, {4000}},
    {"PP-StapleOptOff", 4005, {}},        {"PP-PunchOption", 5001, {5000}},
    {"PP-PunchOptOff", 5005, {}},
};

std::vector<_KEYTABLE_UICST_PPD> vBuild()
{
    std::vector<_KEYTABLE_UICST_PPD> table;
    for (const KeyRow& row : kMain1MRows) {
        _KEYTABLE_UICST_PPD entry{};
        // The entry starts zeroed and the last byte is never written, so even a keyword cut short
        // stays terminated.
        std::strncpy(entry.keyword, row.keyword, sizeof entry.keyword - 1);
        entry.controlID = row.id;
        for (int32_t related : row.related) {
            // Zero marks a free slot: {3201, 3203} gives a count of 2, {3000} a count of 1.
            if (related != 0)
                entry.related.ids[entry.related.count++] = related;
        }
        table.push_back(entry);
    }
    // The terminator counts too: 17 rows make a size of 18.
    table.push_back(_KEYTABLE_UICST_PPD{});
    return table;
}

} // namespace

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableLeafwiseMain1M(int* outCount)
{
    static const std::vector<_KEYTABLE_UICST_PPD> table = vBuild();
    if (outCount)
        *outCount = static_cast<int>(table.size());
    return table.data();
}

const _SummaryKeyTable kLeafwiseMain1MSummaryTable[] = {
    {1000, "Leafwise_LeafwiseSetting", 0},
    {1007, "Leafwise_ListName", 1},
    {0, nullptr, 0},
};

const _SummaryKeyTable kListEditDlg1MSummaryTable[] = {
    {0, nullptr, 0},
};
