// Text fields.

#include "AppKit/NSTextField.h"

// Passes the user's edits and focus on to the delegate, if one is set, and stores text limits
// without applying them.
NSTextField::NSTextField()
{
    setClassName("NSTextField");
}

void NSTextField::textDidChange()
{
    if (mDelegate)
        mDelegate->controlTextDidChange(this);
}

bool NSTextField::becomeFirstResponder()
{
    if (mDelegate)
        mDelegate->controlTextDidBecomeFirstResponder(this);
    return true;
}

void NSTextField::setTextLimits(int minLength, int maxLength)
{
    // A negative limit becomes 0, which means no limit.
    mMinLength = minLength < 0 ? 0 : minLength;
    mMaxLength = maxLength < 0 ? 0 : maxLength;
}

NSSecureTextField::NSSecureTextField()
{
    setClassName("NSSecureTextField");
    setEditable(true);
}
