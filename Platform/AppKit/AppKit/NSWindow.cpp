// Windows.

#include "AppKit/NSWindow.h"

#include "AppKit/NSButton.h"

// Ties a window to its content view, first responder, sheet and key buttons. The content view is
// retained, while sheet and parent point at each other without retaining, so both links are set
// and cleared together, also on destruction. Key presses search the content tree for a button and
// run its action.
NSWindow::NSWindow()
{
    setClassName("NSWindow");
}

NSWindow::~NSWindow()
{
    if (mSheet)
        mSheet->mSheetParent = nullptr;
    if (mSheetParent)
        mSheetParent->mSheet = nullptr;
    if (mContent) {
        mContent->mWindow = nullptr;
        mContent->release();
    }
}

void NSWindow::setFrame(NSRect frame)
{
    mFrame = frame;
    // The content fills the window from its own origin: a 400 by 300 frame at (50, 60) gives it
    // (0, 0, 400, 300).
    if (mContent)
        mContent->setFrame(NSMakeRect(0, 0, frame.size.width, frame.size.height));
}

void NSWindow::setContentView(NSView* view)
{
    if (view)
        view->retain();
    if (mContent) {
        mContent->mWindow = nullptr;
        mContent->release();
    }
    mContent = view;
    if (mContent)
        mContent->mWindow = this;
}

bool NSWindow::makeFirstResponder(NSView* view)
{
    if (view == mFirstResponder)
        return true;
    if (mFirstResponder && !mFirstResponder->resignFirstResponder())
        return false;
    // The old responder has resigned, so if the new view refuses, the window is left without one.
    mFirstResponder = nullptr;
    if (view && !view->becomeFirstResponder())
        return false;
    mFirstResponder = view;
    return true;
}

bool NSWindow::beginSheet(NSWindow* sheet)
{
    // A window has at most one sheet, and a sheet at most one parent.
    if (!sheet || sheet == this || mSheet || sheet->mSheetParent)
        return false;
    mSheet = sheet;
    sheet->mSheetParent = this;
    sheet->orderFront();
    return true;
}

void NSWindow::endSheet(NSWindow* sheet)
{
    if (!sheet || sheet != mSheet)
        return;
    mSheet = nullptr;
    sheet->mSheetParent = nullptr;
    sheet->orderOut();
}

namespace {

NSButton* findKeyButton(NSView* view, const std::string& key)
{
    // A hidden view ends the search for its whole subtree.
    if (!view || view->isHidden())
        return nullptr;
    if (NSButton* button = dynamic_cast<NSButton*>(view)) {
        if (!key.empty() && button->keyEquivalent() == key && button->isEnabled())
            return button;
    }
    for (NSView* sub : view->subviews()) {
        if (NSButton* found = findKeyButton(sub, key))
            return found;
    }
    return nullptr;
}

} // namespace

bool NSWindow::performKeyEquivalent(const std::string& key)
{
    NSButton* button = findKeyButton(mContent, key);
    return button && button->sendAction();
}
