#pragma once
// The base of the name-server login dialogs. When the administrator has switched the printer's
// name server on, jobs authenticate through it: with a server name, a user name and password
// and a project code and password, or as the public user. The variants 1M and 3M are fixed
// forms; the 2M lays out the login screen the printer describes. Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class NameServerDlg : public QVSubWindow
{
public:
    _OutputPluginContextBlock* mPluginContext = nullptr; // its first field gives the session
    PDEControlTableRef mCTLtableRef = nullptr;
    QVSubWindow* mWindAuthentication = nullptr; // the "Authentication" sub-window, borrowed
    _SubWindowData mSubWindowData{};

protected:
    QVSession session() const { return mPluginContext ? mPluginContext->QVSession : nullptr; }
};
