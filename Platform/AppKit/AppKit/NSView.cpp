// The view tree and the control base.

#include "AppKit/NSView.h"

#include <algorithm>

#include "AppKit/NSFont.h"
#include "AppKit/NSWindow.h"

// Maintains the view tree and the value, font and action of controls. A parent holds one reference
// to each subview, and the link back up is a plain pointer, so adding, removing and destroying
// must keep both sides in step. Only a window's content view stores the window; other views find
// it by climbing to the top.
NSView::NSView()
{
    setClassName("NSView");
}

NSView::~NSView()
{
    for (NSView* view : mSubviews) {
        view->mSuperview = nullptr;
        view->release();
    }
}

bool NSView::isHiddenOrHasHiddenAncestor() const
{
    for (const NSView* view = this; view; view = view->mSuperview) {
        if (view->mHidden)
            return true;
    }
    return false;
}

void NSView::addSubview(NSView* view)
{
    if (!view || view == this)
        return;
    // Retained first, because the old parent may hold the only reference and removeFromSuperview
    // gives it up. This reference then belongs to the new parent; adding a view to its own parent
    // again moves it to the end.
    view->retain();
    view->removeFromSuperview();
    view->mSuperview = this;
    mSubviews.push_back(view);
}

void NSView::removeFromSuperview()
{
    NSView* parent = mSuperview;
    if (!parent)
        return;
    auto it = std::find(parent->mSubviews.begin(), parent->mSubviews.end(), this);
    // Cleared before the release below, which may destroy this view.
    mSuperview = nullptr;
    if (it != parent->mSubviews.end()) {
        parent->mSubviews.erase(it);
        release();
    }
}

NSWindow* NSView::window() const
{
    const NSView* top = this;
    while (top->mSuperview)
        top = top->mSuperview;
    return top->mWindow;
}

NSView* NSView::viewWithTag(int tag)
{
    if (mTag == tag)
        return this;
    for (NSView* view : mSubviews) {
        if (NSView* found = view->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void NSView::setNeedsDisplay(bool flag)
{
    if (flag)
        ++mDisplayCount;
}

NSControl::NSControl()
{
    setClassName("NSControl");
}

NSControl::~NSControl()
{
    if (mString)
        CFRelease(mString);
    NSReleaseAndClear(mFont);
}

void NSControl::setFont(NSFont* font)
{
    if (font)
        font->retain();
    NSReleaseAndClear(mFont);
    mFont = font;
}

CFStringRef NSControl::stringValue() const
{
    return mString ? mString : CFSTR("");
}

void NSControl::setStringValue(CFStringRef value)
{
    if (value)
        CFRetain(value);
    // The new value is retained by now, so setting the same string again cannot free it.
    if (mString)
        CFRelease(mString);
    mString = value;
}

int NSControl::intValue() const
{
    return mString ? static_cast<int>(CFStringGetIntValue(mString)) : 0;
}

void NSControl::setIntValue(int value)
{
    CFOwned<CFStringRef> text(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d"), value));
    setStringValue(text.get());
}

bool NSControl::sendAction()
{
    if (!mEnabled || !mAction)
        return false;
    // The action may release the last outside reference (a window closing); keep the sender.
    retain();
    // A copy keeps the callback alive if it installs another action while running.
    Action action = mAction;
    action(this);
    release();
    return true;
}
