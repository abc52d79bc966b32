#pragma once
// The Cover panes' fixed tables: the PPD key tables and summary tables of the 1MP and 2MP
// main panes, and the PPD keywords the plug-in owns. The control tables need the panes'
// outlets and are built by the panes themselves.

#include "panekit/PaneTypes.h"

// 13 keywords in the order panekit receives them (borrowed, static).
extern const char* const kCoverSupportedKeys[];
inline constexpr int kCoverSupportedKeyCount = 13;

// Thirteen rows and the empty terminator row; ten rows and the terminator (borrowed, static).
extern const _KEYTABLE_UICST_PPD kSetupPPDKeyTableCoverMain1MP[];
inline constexpr int kSetupPPDKeyTableCoverMain1MPCount = 14;
extern const _KEYTABLE_UICST_PPD kSetupPPDKeyTableCoverMain2MP[];
inline constexpr int kSetupPPDKeyTableCoverMain2MPCount = 11;

// Summary rows, each ended by {0, NULL, 0} (borrowed, static).
extern const _SummaryKeyTable kCoverMain1MPSummaryTable[];
extern const _SummaryKeyTable kCoverMain2MPSummaryTable[];
