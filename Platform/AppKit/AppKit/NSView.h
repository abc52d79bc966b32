#pragma once
// Views and controls: state only, never drawn. A view retains its subviews; the superview
// and window links are borrowed.

#include <functional>
#include <vector>

#include "AppKit/NSGeometry.h"
#include "AppKit/NSObject.h"

class NSFont;
class NSWindow;

// What a window's first responder is. A window asks the old responder to resign and the new
// one to become first responder (NSWindow::makeFirstResponder); a view that refuses stays as
// it was.
class APPKIT_API NSResponder : public NSObject
{
public:
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }
};

class APPKIT_API NSView : public NSResponder
{
public:
    NSView();
    ~NSView() override;

    NSRect frame() const { return mFrame; }
    void setFrame(NSRect frame) { mFrame = frame; }
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    bool isHidden() const { return mHidden; }
    void setHidden(bool hidden) { mHidden = hidden; }
    // True when this view or one of its superviews is hidden.
    bool isHiddenOrHasHiddenAncestor() const;

    // Adds and retains a subview; a view already elsewhere is moved.
    void addSubview(NSView* view);
    void removeFromSuperview();
    const std::vector<NSView*>& subviews() const { return mSubviews; }
    NSView* superview() const { return mSuperview; }
    // The window of the outermost superview, or NULL.
    NSWindow* window() const;
    // This view or the first descendant (depth first) with the tag, or NULL.
    NSView* viewWithTag(int tag);

    // Counts reloads and redisplays, so a test can see that a view was asked to refresh.
    void setNeedsDisplay(bool flag);
    int displayCount() const { return mDisplayCount; }

private:
    friend class NSWindow;
    NSRect mFrame;
    int mTag = 0;
    bool mHidden = false;
    int mDisplayCount = 0;
    std::vector<NSView*> mSubviews;
    NSView* mSuperview = nullptr;
    NSWindow* mWindow = nullptr;
};

// A control: enabled state, a value and a target-action callback. The action stands for the
// platform's target/action pair; panekit installs it when it builds a control table.
class APPKIT_API NSControl : public NSView
{
public:
    NSControl();
    ~NSControl() override;

    bool isEnabled() const { return mEnabled; }
    virtual void setEnabled(bool enabled) { mEnabled = enabled; }

    // The value as text (borrowed; never NULL, "" when empty) and as an integer.
    virtual CFStringRef stringValue() const;
    virtual void setStringValue(CFStringRef value);
    virtual int intValue() const;
    virtual void setIntValue(int value);

    using Action = std::function<void(NSControl* sender)>;
    void setAction(Action action) { mAction = std::move(action); }
    bool hasAction() const { return static_cast<bool>(mAction); }
    // Runs the action as a user's click or edit would; nothing when disabled or without one.
    bool sendAction();

    // The font of the control's text (borrowed; NULL: the system font). setFont retains it.
    NSFont* font() const { return mFont; }
    void setFont(NSFont* font);

private:
    bool mEnabled = true;
    CFStringRef mString = nullptr;
    Action mAction;
    NSFont* mFont = nullptr;
};
