#pragma once
// The PPD key table of the whole Output plug-in: the keyword-to-control binding of every
// Output dialog, handed to panekit by the main pane.

#include "panekit/PaneTypes.h"

// 85 rows and an empty terminator row (borrowed, static).
extern const _KEYTABLE_UICST_PPD kOutputPPDKeyTable[];
inline constexpr int kOutputPPDKeyTableCount = 86;
