// The Tray plug-in's static tables.

#include "TrayTables.h"

namespace {

// Holds the constant tables that tie PPD keywords to control ids and select the summary rows of
// each main pane. The key tables are private and reached through the SetupPPDKeyTable functions,
// which all use pKeyTable to return the rows and their count; the keyword list and the summary
// tables are read directly. All of it is static, so callers never free anything. Ids belong to one
// pane: 1015 is CarbonCopySet in 1M but PileMode in 2M.
template <size_t N>
const _KEYTABLE_UICST_PPD* pKeyTable(const _KEYTABLE_UICST_PPD (&rows)[N], int* outCount)
{
    if (outCount)
        *outCount = static_cast<int>(N);
    return rows;
}

// A row gives the keyword, its control and a counted list of linked ids: QVInputSlot drives 1002
// and links 1001. MediaType has two rows, for 1004 and 3012, so a search by keyword alone is
// ambiguous. The count returned is 19, 18 keywords and the empty row.
const _KEYTABLE_UICST_PPD kKeyTableTrayMain1M[] = {
    {"QVInputSlot", 1002, {1, {1001}}},
    {"MediaType", 1004, {1, {1003}}},
    {"OutputBin", 1012, {1, {1011}}},
    {"OutputFaceup", 1014, {1, {1013}}},
    {"CarbonCopySet", 1015, {1, {1016}}},
    {"SupportPageSize", 1100, {0, {}}},
    {"MediaType", 3012, {0, {}}},
    {"CarbonCopyBoby", 4002, {1, {4001}}},
    {"CarbonCopyHintMessage", 4004, {1, {4003}}},
    {"CarbonCopyOrder", 4201, {1, {4200}}},
    {"CarbonCopyTray1", 4101, {2, {4100, 0}}},
    {"CarbonCopyTray2", 4102, {2, {4100, 0}}},
    {"CarbonCopyTray3", 4103, {2, {4100, 0}}},
    {"CarbonCopyTray4", 4104, {2, {4100, 0}}},
    {"CarbonCopyTray5", 4105, {2, {4100, 0}}},
    {"CarbonCopyTray6", 4106, {2, {4100, 0}}},
    {"CarbonCopySaveSettings", 4301, {0, {}}},
    {"CarbonCopyDoNotShowDialog", 4303, {0, {}}},
    {"", 0, {0, {}}},
};

const _KEYTABLE_UICST_PPD kKeyTableTrayMain2M[] = {
    {"QVInputSlot", 1002, {1, {1001}}},
    {"QVMediaTypeButton", 1003, {0, {}}},
    {"OutputBin", 1012, {1, {1011}}},
    {"OutputFaceup", 1014, {1, {1013}}},
    {"PileMode", 1015, {0, {}}},
    {"Tandem", 1016, {0, {}}},
    {"", 0, {0, {}}},
};

// The linked ids are the title texts in TrayMain1P::CMMakeCTLtable, such as 1003 for popup 1004.
// The check boxes 1005 and 1006 have no separate title, hence their empty lists.
const _KEYTABLE_UICST_PPD kKeyTableTrayMain1P[] = {
    {"QVInputSlot", 1002, {1, {1001}}},
    {"MediaType", 1004, {1, {1003}}},
    {"PrintBackside", 1005, {0, {}}},
    {"TrayChain", 1006, {0, {}}},
    {"OutputBin", 1012, {1, {1011}}},
    {"OutputFaceup", 1014, {1, {1013}}},
    {"", 0, {0, {}}},
};

} // namespace

// Keep the size equal to the number of strings: a spare element would be null and reach
// CFStringCreateWithCString in CMSupportedPPDOptionKeys. The list is not the sum of the key
// tables; QVMediaTypeButton, for instance, is absent.
const char* const kTraySupportedKeys[21] = {
    "QVInputSlot",     "MediaType",       "OutputBin",       "OutputFaceup",
    "PileMode",        "Tandem",          "QVMediaColor",    "QVMediaWeight",
    "Prepunched",      "PrintBackside",   "TrayChain",       "SupportPageSize",
    "CarbonCopySet",   "CarbonCopyBoby",  "CarbonCopyTray1", "CarbonCopyTray2",
    "CarbonCopyTray3", "CarbonCopyTray4", "CarbonCopyTray5", "CarbonCopyTray6",
    "CarbonCopyOrder",
};

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableTrayMain1M(int* outCount)
{
    return pKeyTable(kKeyTableTrayMain1M, outCount);
}

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableTrayMain2M(int* outCount)
{
    return pKeyTable(kKeyTableTrayMain2M, outCount);
}

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableTrayMain1P(int* outCount)
{
    return pKeyTable(kKeyTableTrayMain1P, outCount);
}

const _SummaryKeyTable kSummaryKeyTableTrayMain1M[] = {
    {1002, "InputSlot", 1},
    {1012, "OutputBin", 0},
    {1014, "OutputFaceup", 0},
    {1015, "CarbonCopy", 1},
    {0, nullptr, 0},
};

const _SummaryKeyTable kSummaryKeyTableTrayMain2M[] = {
    {1002, "InputSlot", 0},
    {1012, "OutputBin", 0},
    {1014, "OutputFaceup", 0},
    {1015, "PileMode", 0},
    {1016, "Tandem", 0},
    {0, nullptr, 0},
};

// The row for 1002 is the one TrayMain1P::CMSummary acts on. Output tray 1012 and output order
// 1014 have no row in this variant.
const _SummaryKeyTable kSummaryKeyTableTrayMain1P[] = {
    {1002, "InputSlot", 0},
    {1004, "MediaType", 0},
    {1005, "PrintBackside", 0},
    {1006, "TrayChain", 0},
    {0, nullptr, 0},
};
