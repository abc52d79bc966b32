#pragma once
// The Tonecraft detail view of the other models: an empty list. Main thread.

#include "AppKit/NSTableView.h"
#include "panekit/QVDetailView.h"

class ImageDetailView2 : public QVDetailView, public NSTableViewDataSource
{
public:
    NSTableView* oInfoSettingListView = nullptr;

    // Rows of 14 points; the list is reloaded.
    void CMInitialize(void* context) override;
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
};
