// Lines of the Finishing detail view.

#include "FinishingDetailLines.h"

#include "panekit/QVSummaryText.h"

// Turns one text into an indented copy and appends it to the caller's array, unless either is
// NULL.
void vFinishingAddDetailLine(CFMutableArrayRef lines, CFStringRef text, int indent, int flag)
{
    CFOwned<CFStringRef> line(MyCopyCFStringWithIndent(text, indent, flag));
    if (lines && line)
        CFArrayAppendValue(lines, line.get());
}
