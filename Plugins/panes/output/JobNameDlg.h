#pragma once
// The base of the job name dialogs: a job name chosen automatically or typed by the user
// ("JobNameType", "JobName", the latter encoded). Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class JobNameDlg : public QVSubWindow
{
public:
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
    PDEControlTableRef mCTLtableRef = nullptr;
};
