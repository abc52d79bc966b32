#pragma once
// Secure print passwords in summaries and the detail view: never shown in the clear.

#include "CoreFoundation/CoreFoundation.h"

// Replaces the value at index by panekit's password mask, unless it is empty or the "no
// setting" text (which is no password). An index out of range does nothing.
void vOutputMaskValueAtIndex(CFMutableArrayRef values, CFIndex index, CFStringRef noSetting);

// The 1P dialog's summary form of its password (+1): as many "*" as the text has characters.
CFStringRef cfOutputCreateMask(CFStringRef text);
