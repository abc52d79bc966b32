#pragma once
// The Finishing detail view: a one-column list ("data") of the detail lines of the dialogs
// that are on in the print settings (print position, image shift, chapter, divide output),
// rebuilt whenever the list asks for its row count. Rows cannot be selected. Main thread.

#include "AppKit/NSTableView.h"
#include "FinishingPluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVSubWindow.h"

class FinishingDetailView : public QVDetailView,
                            public NSTableViewDataSource,
                            public NSTableViewDelegate
{
public:
    FinishingDetailView();
    ~FinishingDetailView() override;

    _FinishingPluginContextBlock* mDialogData = nullptr;
    CFMutableArrayRef mViewList = nullptr; // owned
    NSTableView* oConfigListView = nullptr;
    QVSubWindow* oPrintPositionWindow = nullptr;
    QVSubWindow* oImageShiftWindow = nullptr;
    QVSubWindow* oChapterWindow = nullptr;
    QVSubWindow* oDivideOutputWindow = nullptr;

    // Keeps the context block; the list's column becomes "data", rows 14 points high, and
    // the view its data source and delegate.
    void initialize(void* context) override;
    // The window of a role; a later one replaces an earlier one.
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    void CMReloadView() override;
    void CMTerminate() override;

    // The first query makes the empty list and answers 0; later ones rebuild it.
    int numberOfRowsInTableView(NSTableView* tableView) override;
    // The row's line for the column "data"; NULL for any other.
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    // System font of size 11, truncated in the middle.
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;

    void mMakeViewInfo();
    // Whether the print settings' value of the key is "True", in any case.
    bool mTicketIsTrue(CFStringRef key);
};
