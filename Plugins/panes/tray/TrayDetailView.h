#pragma once
// The Tray detail view: for every tray the printer offers (panekit's shared tray list), its
// name, the paper type label and the paper type the tray context keeps for it, then a
// separator; read-only. Main thread.

#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTableView.h"
#include "TrayPluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVTrayViewInfo.h"

class TrayDetailView : public QVDetailView, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    TrayDetailView();
    ~TrayDetailView() override;

    // Keeps the block; unless the "Tray" section lacks "PaperTypeSet" or "TrayList" (the view
    // then stays empty), fills the tray list and copies its enable flags into the trays of
    // the tray context (entry i to tray i + 1).
    void CMInitialize(void* context) override;
    void CMTerminate() override;
    void CMReloadView() override;

    // Four rows per listed tray.
    int numberOfRowsInTableView(NSTableView* tableView) override;
    // Rows of the column "data" (borrowed or autoreleased); no value in other columns.
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    // No row can be selected.
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;

    NSTableView* outTableView = nullptr;
    NSPopUpButton* outPop = nullptr;
    _TrayPluginContextBlock* mPluginContext = nullptr;
    TrContext* mTrayContext = nullptr;
    TrayViewInfo mTrayViewInfo;

private:
    // The tray of the k-th listed entry, -1 past the last.
    int64_t iListedTray(int k) const;
};
