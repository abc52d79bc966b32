#pragma once
// The base of the print position dialogs: the plug-in's context block and the control table.
// Main thread.

#include "FinishingPluginContext.h"
#include "panekit/QVSubWindow.h"

class PrintPositionDlg : public QVSubWindow
{
public:
    _FinishingPluginContextBlock* mDialogData = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;
};

// Whether print position is off: no print settings, no "PrintPosition" or an empty one, or
// exactly "Off".
bool IsPrintPositionOff(QVSession session);
