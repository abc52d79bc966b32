// Indented labels and password masks.

#include "panekit/QVSummaryText.h"

#include <algorithm>
#include <string>

namespace {

// Builds the label texts and password masks of summaries, where each text handed back is a new
// string that the caller must release.
constexpr int kMostIndent = 64;

} // namespace

CFStringRef MyCopyCFStringWithIndent(CFStringRef text, int indent, int flag)
{
    if (!text)
        return nullptr;
    CFMutableStringRef result = CFStringCreateMutable(nullptr, 0);
    std::string spaces(static_cast<size_t>(std::clamp(indent, 0, kMostIndent)), ' ');
    CFStringAppendCString(result, spaces.c_str(), kCFStringEncodingUTF8);
    CFOwned<CFMutableStringRef> body(CFStringCreateMutableCopy(nullptr, 0, text));
    // Only the copy is trimmed, before it is joined to the spaces, so the indent survives: "  Tray
    // " with indent 4 and the flag set becomes four spaces and "Tray".
    if (flag)
        CFStringTrimWhitespace(body.get());
    CFStringAppend(result, body.get());
    return result;
}

bool MakeSummaryLabelWithIndent(CFMutableArrayRef labels, CFStringRef label, int indent, int flag)
{
    if (!labels || !label)
        return false;
    CFOwned<CFStringRef> indented(MyCopyCFStringWithIndent(label, indent, flag));
    CFArrayAppendValue(labels, indented.get());
    return true;
}

CFStringRef QVChangePasswordMaskString(CFStringRef text)
{
    return text ? CFStringCreateCopy(nullptr, CFSTR("********")) : nullptr;
}
