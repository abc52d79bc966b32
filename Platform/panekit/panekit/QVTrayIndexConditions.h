#pragma once
// Device indexes chosen by conditions: a tray's or custom paper's place in the printer's MIB
// tables can depend on the model and its installed options, so the custom-information file
// may give a "TrayIndex" or "CMIndex" entry as an array of items instead of a number. Each item
// is a dictionary {"Index": number, "Conditions": dictionary of PPD keyword to choice key}.
// Main thread.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// The index of the first item whose conditions all hold: a condition holds when the keyword's
// value (the print settings' value, else the PPD's default choice, which is where the installed
// options live) is the choice exactly; an item without "Conditions" always holds. Items that
// are no dictionary, lack a numeric "Index" or name a choice that is no text are passed over.
// 0 with the index; -30897 when no item holds (the index is -1); -50 for a NULL or non-array
// list or a NULL index (left as it was). selectorFlag is accepted for the platform's signature
// (the panes pass 0).
PANEKIT_API OSStatus MyCSTItemConditionsArrayGetTrayIndex(CFArrayRef conditions,
                                                          QVSession session, int selectorFlag,
                                                          int64_t* index);
