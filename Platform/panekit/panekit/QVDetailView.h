#pragma once
// The detail view: a list in the print dialog's detail area that shows the plug-in's state.

#include "AppKit/NSTableView.h"
#include "panekit/QVPaneObject.h"

class PANEKIT_API QVDetailView : public NSView, public QVPaneObject
{
public:
    QVDetailView();
    NSView* mmControlRoot() override { return this; }
    // panekit hands the plug-in's context block to initialize, the detail view's own set-up.
    void CMInitialize(void* context) override { initialize(context); }
    virtual void initialize(void* context) { (void)context; }
    // Asked whenever the main pane is shown or changed.
    virtual void CMReloadView() {}
    virtual void CMDrawRect(NSRect rect) { (void)rect; }
    // The first table view inside the detail view, NULL when there is none.
    NSTableView* detailTableView();
};
