#pragma once
// The Output detail view: a text list of the active dialogs' settings in the print dialog's
// detail area, rebuilt on every row query. Main thread.

#include "AppKit/NSTableView.h"
#include "OutputPluginContext.h"
#include "panekit/QVDetailView.h"

class OutputDetailView : public QVDetailView, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    OutputDetailView();
    ~OutputDetailView() override;

    NSTableView* oDetailInfoListView = nullptr;
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    CFMutableArrayRef mViewList = nullptr; // owned
    QVSubWindow* oSecurePrintDlg = nullptr;
    QVSubWindow* oStoreInBoxDlg = nullptr;
    QVSubWindow* oSendEmailDlg = nullptr;
    QVSubWindow* oAuthenticationDlg = nullptr;
    QVSubWindow* oServerSetDlg = nullptr;
    QVSubWindow* oNameServerDlg = nullptr;
    QVSubWindow* oAccountTrackDlg = nullptr;
    QVSubWindow* oAdminDlg = nullptr;
    QVSubWindow* oJobNameDlg = nullptr;

    void CMInitialize(void* context) override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    void CMReloadView() override;

    // The first query creates the list and answers 0; later ones rebuild it.
    int numberOfRowsInTableView(NSTableView* tableView) override;
    // The line of the row in the "data" column; NULL for any other column.
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;

    void mMakeViewInfo();
};

// Assigns the object of a role to the matching member of a detail list (the detail view and
// the detail-settings dialog keep the same roles). Other roles are ignored.
struct OutputDialogRefs
{
    QVSubWindow** securePrint;
    QVSubWindow** storeInBox;
    QVSubWindow** sendEmail;
    QVSubWindow** authentication;
    QVSubWindow** serverSet;
    QVSubWindow** nameServer;
    QVSubWindow** accountTrack;
    QVSubWindow** admin;
    QVSubWindow** jobName;
};
void vOutputKeepDialogOfRole(const OutputDialogRefs& refs, CFStringRef role, QVSubWindow* window);
