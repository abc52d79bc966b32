#pragma once
// Group boxes and separators (a box without a title).

#include "AppKit/NSView.h"

class APPKIT_API NSBox : public NSView
{
public:
    NSBox() { setClassName("NSBox"); }
    CFStringRef title() const { return mTitle.get() ? mTitle.get() : CFSTR(""); }
    void setTitle(CFStringRef title) { mTitle = CFOwned<CFStringRef>::retain(title); }

private:
    CFOwned<CFStringRef> mTitle;
};
