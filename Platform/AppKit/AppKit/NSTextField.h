#pragma once
// Text fields: static labels and editable texts. A secure text field holds a password; its
// text is never shown in a summary or logged (panekit asks isSecure()).

#include "AppKit/NSView.h"

class APPKIT_API NSTextField : public NSControl
{
public:
    NSTextField();
    bool isEditable() const { return mEditable; }
    void setEditable(bool editable) { mEditable = editable; }
    virtual bool isSecure() const { return false; }
    // Text limits from the nib: the longest and shortest acceptable text, in characters
    // (0: no limit).
    int maxLength() const { return mMaxLength; }
    int minLength() const { return mMinLength; }
    void setTextLimits(int minLength, int maxLength);
    // The placeholder shown while the field is empty (borrowed or NULL).
    CFStringRef placeholderString() const { return mPlaceholder.get(); }
    void setPlaceholderString(CFStringRef text) { mPlaceholder = CFOwned<CFStringRef>::retain(text); }

private:
    bool mEditable = false;
    int mMaxLength = 0;
    int mMinLength = 0;
    CFOwned<CFStringRef> mPlaceholder;
};

class APPKIT_API NSSecureTextField : public NSTextField
{
public:
    NSSecureTextField();
    bool isSecure() const override { return true; }
};
