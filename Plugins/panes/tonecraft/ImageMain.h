#pragma once
// The base of the Tonecraft main panes: the context block and the quality adjustment dialog,
// to which a pane forwards its interface updates. Main thread.

#include "ProfileContext.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVSubWindow.h"

class ImageMain : public QVPaneView
{
public:
    // Keeps the context block.
    void CMInitialize(void* context) override;
    // Runs the quality adjustment dialog's update cycle with the same flag, when there is one.
    void CMUIUpdate(bool flag) override;
    const CstDefinition* CMCstTableSOLID() override;

    // The quality adjustment dialog (the plug-in's, borrowed), NULL without one.
    QVSubWindow* oQualityWindow = nullptr;
    _ImagePluginContextBlock* mPluginContext = nullptr;
};
