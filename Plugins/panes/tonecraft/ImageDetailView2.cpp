// The Tonecraft detail view with an empty list.

#include "ImageDetailView2.h"

// Sets up a list that stays empty. The object makes itself the table's data source before the
// reload, so the table asks it for rows and is told 0. Without a table view nothing is done.
void ImageDetailView2::CMInitialize(void* context)
{
    (void)context;
    if (!oInfoSettingListView)
        return;
    oInfoSettingListView->rowHeight = 14;
    oInfoSettingListView->setDataSource(this);
    oInfoSettingListView->reloadData();
}

int ImageDetailView2::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    return 0;
}

CFTypeRef ImageDetailView2::tableView(NSTableView* tableView,
                                      NSTableColumn* objectValueForTableColumn, int row)
{
    (void)tableView, (void)objectValueForTableColumn, (void)row;
    return nullptr;
}
