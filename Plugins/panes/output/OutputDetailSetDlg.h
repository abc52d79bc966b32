#pragma once
// The detail-settings dialog: an outline of the Output dialogs' summaries, from which each
// dialog can be opened. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "OutputPluginContext.h"
#include "panekit/QVOutlineView.h"
#include "panekit/QVSubWindow.h"

class OutputDetailSetDlg : public QVSubWindow
{
public:
    OutputDetailSetDlg();
    ~OutputDetailSetDlg() override;

    NSTextField* oStatusLabelText = nullptr;
    NSOutlineView* oStatusListView = nullptr;
    NSButton* oChangeButton = nullptr;
    NSButton* oOpenAllButton = nullptr;
    NSButton* oCloseAllButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oOKButton = nullptr;
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    uint8_t mWillShowFlag = 0;            // the outline has been built
    QVOutlineView* mQVOutlineView = nullptr; // owned
    QVSubWindow* oSecurePrintDlg = nullptr;
    QVSubWindow* oStoreInBoxDlg = nullptr;
    QVSubWindow* oSendEmailDlg = nullptr;
    QVSubWindow* oAuthenticationDlg = nullptr;
    QVSubWindow* oServerSetDlg = nullptr;
    QVSubWindow* oNameServerDlg = nullptr;
    QVSubWindow* oAccountTrackDlg = nullptr;
    QVSubWindow* oAdminDlg = nullptr;
    QVSubWindow* oJobNameDlg = nullptr;

    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // The first show builds the outline: 8 dialogs, or 7 without the box dialog when the PPD
    // has no box output method (or cannot be opened).
    void CMWillShow() override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void mDoubleAction();
    // The account-track dialogs cannot be opened while the name server is on.
    bool CMPerformDoubleAction(QVSubWindow* subWindow) override;
    void CMTerminate() override;
};
