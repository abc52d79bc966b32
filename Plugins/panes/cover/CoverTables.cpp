// The Cover panes' key tables, summary tables and supported keywords.

#include "CoverTables.h"

// These are the keywords of the 1MP key table in the same order; the 2MP pane binds the first ten.
// A keyword added to a pane belongs here as well.
const char* const kCoverSupportedKeys[] = {
    "FrontCoverPage",   "FrontCoverOption", "FrontCoverTray", "BackCoverPage",  "BackCoverOption",
    "BackCoverTray",    "PIFrontCoverPage", "PIFrontCoverTray", "PIBackCoverPage", "PIBackCoverTray",
    "OHPInterleave",    "OHPInterOption",   "OHPOpTray",
};
// CMSupportedPPDOptionKeys loops up to the header's count. If the two differed, it would read past
// the end or drop a keyword, so the build stops instead.
static_assert(sizeof kCoverSupportedKeys / sizeof kCoverSupportedKeys[0] ==
              kCoverSupportedKeyCount);

// Each row ties a keyword to the number its control has in CMMakeCTLtable, so FrontCoverPage leads
// to 1002 and its check box. The row with the empty keyword and number 0 ends the table.
const _KEYTABLE_UICST_PPD kSetupPPDKeyTableCoverMain1MP[] = {
    {"FrontCoverPage", 1002, {0, {}}},   {"FrontCoverOption", 1003, {0, {}}},
    {"FrontCoverTray", 1004, {0, {}}},   {"BackCoverPage", 1005, {0, {}}},
    {"BackCoverOption", 1006, {0, {}}},  {"BackCoverTray", 1007, {0, {}}},
    {"PIFrontCoverPage", 1008, {0, {}}}, {"PIFrontCoverTray", 1009, {0, {}}},
    {"PIBackCoverPage", 1010, {0, {}}},  {"PIBackCoverTray", 1011, {0, {}}},
    {"OHPInterleave", 1202, {0, {}}},    {"OHPInterOption", 1203, {0, {}}},
    {"OHPOpTray", 1204, {0, {}}},        {"", 0, {0, {}}},
};
// The count includes the terminator: 13 + 1 = 14. A new row means raising the constant in the
// header.
static_assert(sizeof kSetupPPDKeyTableCoverMain1MP / sizeof kSetupPPDKeyTableCoverMain1MP[0] ==
              kSetupPPDKeyTableCoverMain1MPCount);

// The keywords repeat those of the 1MP table, but the numbers start at 2002 and belong to the 2MP
// controls.
const _KEYTABLE_UICST_PPD kSetupPPDKeyTableCoverMain2MP[] = {
    {"FrontCoverPage", 2002, {0, {}}},   {"FrontCoverOption", 2003, {0, {}}},
    {"FrontCoverTray", 2004, {0, {}}},   {"BackCoverPage", 2005, {0, {}}},
    {"BackCoverOption", 2006, {0, {}}},  {"BackCoverTray", 2007, {0, {}}},
    {"PIFrontCoverPage", 2008, {0, {}}}, {"PIFrontCoverTray", 2009, {0, {}}},
    {"PIBackCoverPage", 2010, {0, {}}},  {"PIBackCoverTray", 2011, {0, {}}},
    {"", 0, {0, {}}},
};
static_assert(sizeof kSetupPPDKeyTableCoverMain2MP / sizeof kSetupPPDKeyTableCoverMain2MP[0] ==
              kSetupPPDKeyTableCoverMain2MPCount);

// Label keys repeat, so the number tells the rows apart: "CoverMP_Tray" serves five rows, from
// 1004 to 1204. CMSummary uses the label key to recognise the label added for a row.
const _SummaryKeyTable kCoverMain1MPSummaryTable[] = {
    {1002, "CoverMP_FrontCoverPage", 0}, {1003, "CoverMP_Setting", 1},
    {1004, "CoverMP_Tray", 1},           {1005, "CoverMP_BackCoverPage", 0},
    {1006, "CoverMP_Setting", 1},        {1007, "CoverMP_Tray", 1},
    {1008, "CoverMP_PIFrontCover", 0},   {1009, "CoverMP_Tray", 1},
    {1010, "CoverMP_PIbackCover", 0},    {1011, "CoverMP_Tray", 1},
    {1202, "CoverMP_Transparency", 0},   {1203, "CoverMP_Setting", 1},
    {1204, "CoverMP_Tray", 1},           {0, nullptr, 0},
};

// No count is exported for the summary tables, so the closing zero row must stay last.
const _SummaryKeyTable kCoverMain2MPSummaryTable[] = {
    {2002, "Cover2MP_FrontCoverPage", 0}, {2003, "Cover2MP_Setting", 0},
    {2004, "Cover2MP_Tray", 0},           {2005, "Cover2MP_BackCoverPage", 0},
    {2006, "Cover2MP_Setting", 0},        {2007, "Cover2MP_Tray", 0},
    {2008, "Cover2MP_PIFrontCover", 0},   {2009, "Cover2MP_Tray", 0},
    {2010, "Cover2MP_PIbackCover", 0},    {2011, "Cover2MP_Tray", 0},
    {0, nullptr, 0},
};
