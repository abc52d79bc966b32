#pragma once
// The base of the e-mail dialogs: the address that receives the printer's e-mail notice
// ("EmailAddress", encoded). Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class SendEmailDlg : public QVSubWindow
{
public:
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
    PDEControlTableRef mCTLtableRef = nullptr;
};
