#pragma once
// Tab views: each subview is one tab's view, in order, and one tab is selected. State only:
// every tab's view stays in the view tree, so the controls on a tab that is not selected keep
// their values and actions, as they do on the platform.

#include "AppKit/NSView.h"

class APPKIT_API NSTabView : public NSView
{
public:
    NSTabView() { setClassName("NSTabView"); }
    int numberOfTabViewItems() const { return static_cast<int>(subviews().size()); }
    // The selected tab's index, -1 while the view has no tabs. A new tab view selects its
    // first tab.
    int indexOfSelectedTabViewItem() const
    {
        return mSelected < numberOfTabViewItems() ? mSelected : -1;
    }
    // An index out of range changes nothing.
    void selectTabViewItemAtIndex(int index)
    {
        if (index >= 0 && index < numberOfTabViewItems())
            mSelected = index;
    }
    void selectFirstTabViewItem() { selectTabViewItemAtIndex(0); }

private:
    int mSelected = 0;
};
