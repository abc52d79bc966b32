#pragma once
// A main pane: the view the print dialog shows for the plug-in.

#include "AppKit/NSView.h"
#include "panekit/QVPaneObject.h"

class PANEKIT_API QVPaneView : public NSView, public QVPaneObject
{
public:
    QVPaneView();
    NSView* mmControlRoot() override { return this; }
    // The pane's view once the print dialog has shown it; NULL while it never was.
    NSView* mmPaneCustomView = nullptr;
};
