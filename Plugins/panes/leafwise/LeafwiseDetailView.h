#pragma once
// The Leafwise detail view: the job's tray with its paper type when it is the automatic one,
// then each listed tray with the paper it holds, in the print dialog's detail area. Its tray
// record is the one the per-page keys take the trays' paper from. Rows cannot be selected.
// Main thread.

#include <cstdint>

#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTableView.h"
#include "LeafwisePluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVTrayViewInfo.h"

class LeafwiseDetailView : public QVDetailView,
                           public NSTableViewDataSource,
                           public NSTableViewDelegate
{
public:
    using NSTableViewDelegate::tableView;

    LeafwiseDetailView();
    ~LeafwiseDetailView() override;

    NSTableView* oInfoDetailInfoListView = nullptr;
    NSPopUpButton* oInfoInputSlotPopupList = nullptr; // the trays, for panekit

    // Puts the tray record into the context block and fills it.
    void CMInitialize(void* context) override;
    // Rebuilds the record from the PPD, refreshes it and reloads the rows.
    void CMReloadView() override;
    // Frees the record; the context block no longer points at it.
    void CMTerminate() override;

    // 4 rows per listed tray after the job's tray (4 rows, 6 for the automatic tray).
    int numberOfRowsInTableView(NSTableView* tableView) override;
    // The text of a row in the "data" column (autoreleased), "-" in any other.
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;

    _LeafWisePluginContextBlock* mDialogData = nullptr;
    TrayViewInfo mTrayViewInfo;
    int32_t mTrayCnt = 0;
    int32_t mInfoCnt = 4;
    int32_t mCurTrayCnt = 4;
    uint8_t mCurTrayAuto = 0;

private:
    // The label of a "Core" key indented by 4, a translation indented by 8 (+1, or NULL).
    CFStringRef cfCopyLabel(CFStringRef key);
    CFStringRef cfCopyChoice(_PPDUIOption* option, CFStringRef key);
};
