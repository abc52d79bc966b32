#pragma once
// Secure print passwords in summaries and the detail view: shown as one "*" per character,
// never in the clear.

#include "CoreFoundation/CoreFoundation.h"

// Replaces the value at index by its mask, unless it is empty or the "no setting" text
// (which is no password). An index out of range does nothing.
void vOutputMaskValueAtIndex(CFMutableArrayRef values, CFIndex index, CFStringRef noSetting);

// The mask of a text (+1): as many "*" as the text has characters.
CFStringRef cfOutputCreateMask(CFStringRef text);
