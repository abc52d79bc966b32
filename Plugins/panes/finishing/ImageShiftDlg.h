#pragma once
// The base of the image-shift dialogs: the plug-in's context block, the control table and the
// steppers' values as they were when the dialog was shown (for Cancel). Main thread.

#include "FinishingPluginContext.h"
#include "panekit/QVSubWindow.h"

class ImageShiftDlg : public QVSubWindow
{
public:
    _FinishingPluginContextBlock* mDialogData = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;
    // 3M and 2M use the first four (front up/down, front left/right, back up/down, back
    // left/right), 1M all eight (front up/down, left/right, page, creep, then the back's).
    double mArrowValBackup[8] = {};
};
