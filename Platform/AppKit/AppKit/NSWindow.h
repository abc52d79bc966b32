#pragma once
// Windows: a title, a frame, a content view (retained), the close button's state, the first
// responder and the Return/Escape keys, which press the button bound to them.

#include <string>

#include "AppKit/NSView.h"

class NSButton;

class APPKIT_API NSWindow : public NSResponder
{
public:
    NSWindow();
    ~NSWindow() override;

    CFStringRef title() const { return mTitle.get() ? mTitle.get() : CFSTR(""); }
    void setTitle(CFStringRef title) { mTitle = CFOwned<CFStringRef>::retain(title); }
    NSRect frame() const { return mFrame; }
    // The content view fills the window: it takes the frame's size at the origin. A window
    // resized with its old origin keeps its bottom edge, and the views inside keep their
    // distance from the bottom.
    void setFrame(NSRect frame);
    // setFrame:display:animate:, for windows that change their size: a headless window is
    // never drawn, so only the frame is kept.
    void setFrame(NSRect frame, bool display, bool animate)
    {
        (void)display, (void)animate;
        setFrame(frame);
    }
    NSView* contentView() const { return mContent; }
    // Retains the view and makes this its window.
    void setContentView(NSView* view);

    bool isVisible() const { return mVisible; }
    void orderFront() { mVisible = true; }
    void orderOut() { mVisible = false; }
    // Centring only counts; a headless window has no screen.
    void center() { ++mCenterCount; }
    int centerCount() const { return mCenterCount; }
    bool isCloseButtonEnabled() const { return mCloseEnabled; }
    void setCloseButtonEnabled(bool enabled) { mCloseEnabled = enabled; }

    NSView* firstResponder() const { return mFirstResponder; }
    // Borrowed; NULL ends editing. The current responder is asked to resign and the view to
    // become first responder (a text field tells its delegate); nothing is asked when the view
    // already is the first responder. False, with the first responder unchanged, when the old
    // one does not resign; false, with no first responder, when the view refuses.
    bool makeFirstResponder(NSView* view);

    // Sheets: a window shown attached to this one (the waiting window on a dialog). Both
    // links are borrowed; beginSheet shows the sheet, endSheet hides it again. A window holds
    // one sheet at a time: false when another is attached, or for NULL.
    bool beginSheet(NSWindow* sheet);
    void endSheet(NSWindow* sheet);
    NSWindow* attachedSheet() const { return mSheet; }
    NSWindow* sheetParent() const { return mSheetParent; }
    // Hides the window; it is never released by closing.
    virtual void close() { orderOut(); }

    // A key press: "\r" or "\x1b" presses the enabled button bound to the key. False when no
    // enabled, visible button has that key equivalent.
    bool performKeyEquivalent(const std::string& key);

private:
    CFOwned<CFStringRef> mTitle;
    NSRect mFrame;
    NSView* mContent = nullptr;
    NSView* mFirstResponder = nullptr;
    NSWindow* mSheet = nullptr;
    NSWindow* mSheetParent = nullptr;
    bool mVisible = false;
    bool mCloseEnabled = true;
    int mCenterCount = 0;
};
