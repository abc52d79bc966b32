// Windows.

#include "AppKit/NSWindow.h"

#include "AppKit/NSButton.h"

NSWindow::NSWindow()
{
    setClassName("NSWindow");
}

NSWindow::~NSWindow()
{
    if (mContent) {
        mContent->mWindow = nullptr;
        mContent->release();
    }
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
    mFirstResponder = view;
    return true;
}

namespace {

NSButton* findKeyButton(NSView* view, const std::string& key)
{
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
