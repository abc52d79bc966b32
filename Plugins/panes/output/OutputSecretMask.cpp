// Secure print passwords in summaries and the detail view.

#include "OutputSecretMask.h"

#include <string>

#include "common/CFUtility.h"
#include "panekit/QVSummaryText.h"

// Hides passwords in two ways: one function builds a row of asterisks as long as the text, or an
// empty string for NULL, and the other swaps a string in an array for panekit's mask.
CFStringRef cfOutputCreateMask(CFStringRef text)
{
    CFIndex length = text ? CFStringGetLength(text) : 0;
    std::string stars(static_cast<size_t>(length), '*');
    return CFStringCreateWithCString(nullptr, stars.c_str(), kCFStringEncodingUTF8);
}

void vOutputMaskValueAtIndex(CFMutableArrayRef values, CFIndex index, CFStringRef noSetting)
{
    if (!values || index < 0 || index >= CFArrayGetCount(values))
        return;
    CFTypeRef value = CFArrayGetValueAtIndex(values, index);
    // A value of another type is left alone, since the string calls below need a CFString.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return;
    CFStringRef text = static_cast<CFStringRef>(value);
    if (CFStringGetLength(text) == 0 || (noSetting && CFStringEqualTo(text, noSetting, 1)))
        return;
    CFOwned<CFStringRef> mask(QVChangePasswordMaskString(text));
    CFArraySetValueAtIndex(values, index, mask.get());
}
