#pragma once
// Text fields: static labels and editable texts. A secure text field holds a password; its
// text is never shown in a summary or logged (panekit asks isSecure()).

#include "AppKit/NSView.h"

class NSTextField;

// Told about the user's editing of a field. Only edits by the user arrive (typing, taking the
// focus), never a value set by code. Main thread.
class APPKIT_API NSTextFieldDelegate
{
public:
    virtual ~NSTextFieldDelegate() = default;
    // The text changed: once per edit, the field already holds the new text.
    virtual void controlTextDidChange(NSTextField* field) { (void)field; }
    // The field became its window's first responder. The platform's field learns this by
    // overriding becomeFirstResponder; the headless one tells its delegate.
    virtual void controlTextDidBecomeFirstResponder(NSTextField* field) { (void)field; }
};

class APPKIT_API NSTextField : public NSControl
{
public:
    NSTextField();
    // Borrowed: the delegate outlives the field's use, or clears itself (NULL).
    void setDelegate(NSTextFieldDelegate* delegate) { mDelegate = delegate; }
    NSTextFieldDelegate* delegate() const { return mDelegate; }
    // What the field editor does after each of the user's edits: tells the delegate.
    void textDidChange();
    bool becomeFirstResponder() override;
    bool isEditable() const { return mEditable; }
    void setEditable(bool editable) { mEditable = editable; }
    virtual bool isSecure() const { return false; }
    // Text limits from the nib: the longest and shortest acceptable text, in characters
    // (0: no limit).
    int maxLength() const { return mMaxLength; }
    int minLength() const { return mMinLength; }
    void setTextLimits(int minLength, int maxLength);
    // The kind of text the field takes (panekit's text kinds; 0 any text) and, for a number
    // field, the smallest and largest number it accepts (both 0: no range), as its formatter
    // would hold them.
    int textKind() const { return mTextKind; }
    void setTextKind(int kind) { mTextKind = kind < 0 ? 0 : kind; }
    double minValue() const { return mMinValue; }
    double maxValue() const { return mMaxValue; }
    void setValueLimits(double minValue, double maxValue)
    {
        mMinValue = minValue;
        mMaxValue = maxValue < minValue ? minValue : maxValue;
    }
    // The placeholder shown while the field is empty (borrowed or NULL).
    CFStringRef placeholderString() const { return mPlaceholder.get(); }
    void setPlaceholderString(CFStringRef text) { mPlaceholder = CFOwned<CFStringRef>::retain(text); }

private:
    NSTextFieldDelegate* mDelegate = nullptr;
    bool mEditable = false;
    int mMaxLength = 0;
    int mMinLength = 0;
    int mTextKind = 0;
    double mMinValue = 0;
    double mMaxValue = 0;
    CFOwned<CFStringRef> mPlaceholder;
};

class APPKIT_API NSSecureTextField : public NSTextField
{
public:
    NSSecureTextField();
    bool isSecure() const override { return true; }
};
