#pragma once
// The Finishing plug-in's fixed tables: the PPD keywords it owns, the PPD key tables and
// summary tables of the three main panes. The control tables need the panes' outlets and
// are built by the panes themselves.

#include <array>

#include "panekit/PaneTypes.h"

// 40 keywords in the order panekit receives them; five stand twice (borrowed, static).
inline constexpr int kFinishingSupportedKeyCount = 40;
extern const char* const kFinishingSupportedKeys[kFinishingSupportedKeyCount];

// Each main pane's own rows, then the rows of every dialog it opens, then the empty
// terminator row; the sizes include the terminator (borrowed, static).
extern const std::array<_KEYTABLE_UICST_PPD, 64> SetupPPDKeyTableFinishingMain1M;
extern const std::array<_KEYTABLE_UICST_PPD, 59> SetupPPDKeyTableFinishingMain2M;
extern const std::array<_KEYTABLE_UICST_PPD, 51> SetupPPDKeyTableFinishingMain1P;

// Summary rows, each table ended by {0, NULL, 0} (borrowed, static). The row {0, NULL, 1}
// before the end is where the print-position dialog adds its lines.
extern const _SummaryKeyTable kSummaryKeyTable1M[];
extern const _SummaryKeyTable kSummaryKeyTable2M[];
extern const _SummaryKeyTable kSummaryKeyTable1P[];
