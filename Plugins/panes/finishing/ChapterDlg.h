#pragma once
// The base of the chapter dialogs: the plug-in's context block and the control table. Main
// thread.

#include "FinishingPluginContext.h"
#include "panekit/QVSubWindow.h"

class ChapterDlg : public QVSubWindow
{
public:
    _FinishingPluginContextBlock* mDialogData = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;
};
