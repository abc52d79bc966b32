#pragma once
// Readers of the "Tray" section's values, inside the Tray plug-in.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// A number's signed 32-bit value, a text's leading integer; -1 for anything else, a missing
// entry or a NULL dictionary.
int32_t MyCFDictionaryGetIntValue(CFDictionaryRef dictionary, CFStringRef key);
// The key up to its first blank (+1); the whole key (retained) when it has none; NULL for NULL.
CFStringRef CopyRemovedSuffixKey(CFStringRef key);
// The device index a "TrayIndex" or "CMIndex" entry gives a tray or paper: true with the index
// for a number as it stands, for a conditions array -1 when it picks none below 1, and -1 for
// an index above INT32_MAX either way; false for any other entry (the index stays 0).
bool bTrIndexFromEntry(CFTypeRef entry, QVSession session, int64_t* index);
