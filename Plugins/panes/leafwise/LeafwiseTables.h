#pragma once
// The Leafwise plug-in's fixed tables: the PPD keywords it owns, the main pane's key table
// (which also carries the list-edit dialog's and the option dialogs' bound controls with their
// labels) and the summary tables. The control tables need the outlets and are built by the
// panes themselves. Every table is static and borrowed.

#include "panekit/PaneTypes.h"

// 13 keywords in the order panekit receives them.
extern const char* const kLeafwiseSupportedKeys[];
inline constexpr int kLeafwiseSupportedKeyCount = 13;

// SetupPPDKeyTableLeafwiseMain1M: *outCount gets the rows with the empty terminator (18).
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableLeafwiseMain1M(int* outCount);

// The main pane's summary: the check box, then the list's name (its own lines); ended by
// {0, NULL, 0}. The list-edit dialog's table holds the terminator only.
extern const _SummaryKeyTable kLeafwiseMain1MSummaryTable[];
extern const _SummaryKeyTable kListEditDlg1MSummaryTable[];
