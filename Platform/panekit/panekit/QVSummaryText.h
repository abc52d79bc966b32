#pragma once
// Texts of the summary and the detail lists: labels indented by spaces, and passwords masked.
// Main thread (they fill the arrays a pane is handed).

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// The text with indent spaces in front (+1; a negative indent counts as 0, more than 64 as
// 64); flag nonzero trims the text's own surrounding white space first. NULL for a NULL text.
PANEKIT_API CFStringRef MyCopyCFStringWithIndent(CFStringRef text, int indent, int flag);

// Appends the label, indented as MyCopyCFStringWithIndent does, to a summary's labels. False,
// and nothing appended, for a NULL array or a NULL label (a translation that is missing): the
// caller then adds no value either, so labels and values stay in step.
PANEKIT_API bool MakeSummaryLabelWithIndent(CFMutableArrayRef labels, CFStringRef label,
                                            int indent, int flag);

// What a summary shows for a password (+1): eight "*", whatever the text, so that neither the
// password nor its length shows; an empty text is masked the same way. NULL for a NULL text.
PANEKIT_API CFStringRef QVChangePasswordMaskString(CFStringRef text);
