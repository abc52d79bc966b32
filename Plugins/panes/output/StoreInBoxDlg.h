#pragma once
// The base of the box dialogs: the file name and the box number under which the printer keeps
// a job that is stored ("Store") or stored and printed ("StorePrint"). Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class StoreInBoxDlg : public QVSubWindow
{
public:
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
};
