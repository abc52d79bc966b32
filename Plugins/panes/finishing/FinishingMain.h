#pragma once
// The base of the Finishing main panes: the dialog of each role (borrowed from panekit,
// which hands them over in CMSetSubWindow) and the plug-in's context block.

#include "FinishingPluginContext.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVSubWindow.h"

class FinishingMain : public QVPaneView
{
public:
    QVSubWindow* oChapterWindow = nullptr;
    QVSubWindow* oImageShiftWindow = nullptr;
    QVSubWindow* oDetailViewWindow = nullptr; // role "DetailSet"
    QVSubWindow* oDivideOutputWindow = nullptr;
    QVSubWindow* oPrintPositionWindow = nullptr;
    _FinishingPluginContextBlock* mDialogData = nullptr;
};
