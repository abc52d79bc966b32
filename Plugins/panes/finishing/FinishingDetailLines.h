#pragma once
// Lines of the Finishing detail view: a dialog's lines, each indented by spaces, and the
// separator that ends a dialog's block. Main thread.

#include "CoreFoundation/CoreFoundation.h"

// Ends each dialog's block.
inline const CFStringRef kFinishingDetailSeparator = CFSTR("----------------");

// Appends the text with indent spaces in front (flag 1 trims its own white space first); a
// NULL text (a missing translation or value) adds no line.
void vFinishingAddDetailLine(CFMutableArrayRef lines, CFStringRef text, int indent, int flag = 0);

// A dialog that lists its settings in the detail view (image shift, chapter, print position);
// the detail view asks a dialog for it with dynamic_cast.
class FinishingDetailSource
{
public:
    virtual ~FinishingDetailSource() = default;
    // Appends the dialog's lines; nothing for NULL.
    virtual void detailView(CFMutableArrayRef lines) = 0;
};
