#pragma once
// Checks of typed texts against what their field takes (ControlTextInfo: the kind of text and
// its lengths). Any thread; they read only their arguments.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PaneTypes.h"

// 0 when the first length characters of *text (-1: all of it) are characters the field's kind
// takes: never a control character, and in a numeric field only digits, at most one leading
// sign and at most one decimal point ("1-2", "5--", "+-3" and "1.2.3" are refused). -50 for
// an illegal character, and for a NULL text or address. A NULL info checks as kind 0. The
// text is not changed.
PANEKIT_API OSStatus MyValidateCFString(CFStringRef* text, const ControlTextInfo* info,
                                        CFIndex length);

// The text's size in bytes as it travels (UTF-8); 0 for NULL.
PANEKIT_API CFIndex MyGetCFStringTextByteSize(CFStringRef text);
