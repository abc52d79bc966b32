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
    // Stores every control of the table that has a key, that the PPD left enabled at set-up
    // and that has a value, edit texts with the edit-text flag (encoded); the controls with
    // the IDs skipA and skipB (0: none) are left out.
    void vStoreControls(PMPrintSettings container, int containerType, int skipA, int skipB);
    // Puts the container's texts, decoded, into the edit texts the PPD left enabled at set-up.
    // An empty text gives a field its default, and so does a missing one in the user settings
    // file; a job that holds none of a field's text leaves it as it is. While the
    // administrator keeps the credentials in the user file, its user name and password are
    // not loaded from there.
    void vLoadEditTexts(PMPrintSettings container, int containerType);
};
