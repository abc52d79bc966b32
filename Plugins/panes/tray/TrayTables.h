#pragma once
// The Tray plug-in's static tables: the PPD keywords it owns, the main panes' PPD key tables
// and summary tables.

#include "panekit/PaneTypes.h"

// The 21 keys of CMSupportedPPDOptionKeys, in order.
extern const char* const kTraySupportedKeys[21];

// The main panes' PPD key tables (borrowed, static); *outCount (may be NULL) receives the row
// count with the empty last row. 1M's names the carbon copy dialog's and the tray list
// dialog's controls as well, whose own windows have no key table.
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableTrayMain1M(int* outCount);
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableTrayMain2M(int* outCount);
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableTrayMain1P(int* outCount);

// The main panes' summary tables, each ended by {0, NULL, 0}.
extern const _SummaryKeyTable kSummaryKeyTableTrayMain1M[];
extern const _SummaryKeyTable kSummaryKeyTableTrayMain2M[];
extern const _SummaryKeyTable kSummaryKeyTableTrayMain1P[];
