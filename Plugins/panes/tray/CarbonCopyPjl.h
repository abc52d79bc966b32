#pragma once
// The carbon copy's print-time value: the trays the user chose, as the comma-joined PJL
// arguments that the product's entry dictionary ("PjlArgument") gives their values. Main
// thread.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// Whether the job's print settings hold "CarbonCopySet" equal to "True" exactly.
bool IsCarbonCopySetArgument(QVSession session);
// "CarbonCopyTrayPJL" := the arguments of "CarbonCopyTray1" to "CarbonCopyTray6", in that
// order, joined by ","; trays without a non-empty argument add nothing. When none adds one the
// key is removed, so an earlier job's trays never reach this one. 0, or -1 when the text
// cannot be made. Without print settings, 0 and nothing changes.
int SetCarbonCopyPpdToPjlArgument(QVSession session);
// The PJL argument of a print-settings key's value: "PjlArgument" -> key -> value, a text. 1
// with a copy in *argument (+1; a text the place held is released first), else 0 and the
// place is left alone. Every level must have its type; a missing entry dictionary gives 0.
int TrayPpdToPjlArgument(CFStringRef key, CFStringRef value, CFStringRef* argument,
                         QVSession session);
