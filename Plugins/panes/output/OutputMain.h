#pragma once
// The base of the main Output pane: the active dialog of each role, the context block and
// the session. The dialogs belong to the plug-in object; the pane only borrows them.

#include "OutputPluginContext.h"
#include "panekit/QVPaneView.h"

class OutputMain : public QVPaneView
{
public:
    QVSubWindow* oSecurePrintDlg = nullptr;
    QVSubWindow* oStoreInBoxDlg = nullptr;
    QVSubWindow* oSendEmailDlg = nullptr;
    QVSubWindow* oAuthenticationDlg = nullptr;
    QVSubWindow* oServerSetDlg = nullptr;
    QVSubWindow* oNameServerDlg = nullptr;
    QVSubWindow* oAccountTrackDlg = nullptr;
    QVSubWindow* oAdminDlg = nullptr;
    QVSubWindow* oOutputDetailSetDlg = nullptr;
    QVSubWindow* oJobNameDlg = nullptr;
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;
};
