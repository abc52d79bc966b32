#pragma once
// The base of the authentication server dialogs: the server type and number with which the
// printer checks a user ("CertServerType", "CertServerNum"). Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class ServerSetDlg : public QVSubWindow
{
public:
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
};
