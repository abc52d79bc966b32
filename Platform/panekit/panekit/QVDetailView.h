#pragma once
// The detail view: a list in the print dialog's detail area that shows the plug-in's state.

#include "AppKit/NSTableView.h"
#include "panekit/QVPaneObject.h"

class PANEKIT_API QVDetailView : public NSView, public QVPaneObject
{
public:
    QVDetailView();
    NSView* mmControlRoot() override { return this; }
    // Asked whenever the main pane is shown or changed.
    virtual void CMReloadView() {}
    virtual void CMDrawRect(NSRect rect) { (void)rect; }
    // The first table view inside the detail view, NULL when there is none.
    NSTableView* detailTableView();
};
