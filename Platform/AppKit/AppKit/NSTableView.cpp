// Table and outline views.

#include "AppKit/NSTableView.h"

#include "AppKit/NSString.h"


NSTableColumn::NSTableColumn(const std::string& identifier) : mIdentifier(identifier)
{
    setClassName("NSTableColumn");
    mCell = new NSCell();
}

NSTableColumn::~NSTableColumn()
{
    NSReleaseAndClear(mCell);
}

void NSTableColumn::setDataCell(NSCell* cell)
{
    if (!cell)
        return;
    cell->retain();
    NSReleaseAndClear(mCell);
    mCell = cell;
}

NSTableView::NSTableView()
{
    setClassName("NSTableView");
}

NSTableView::~NSTableView()
{
    for (NSTableColumn* column : mColumns)
        column->release();
}

void NSTableView::addTableColumn(NSTableColumn* column)
{
    if (!column)
        return;
    column->retain();
    mColumns.push_back(column);
}

NSTableColumn* NSTableView::tableColumnWithIdentifier(const std::string& identifier) const
{
    for (NSTableColumn* column : mColumns) {
        if (column->identifier() == identifier)
            return column;
    }
    return nullptr;
}

int NSTableView::rowsToShow()
{
    return mDataSource ? mDataSource->numberOfRowsInTableView(this) : 0;
}

void NSTableView::reloadData()
{
    ++mReloadCount;
    int rows = rowsToShow();
    mRowCount = rows < 0 ? 0 : rows;
    if (mSelectedRow >= mRowCount)
        mSelectedRow = -1;
}

std::string NSTableView::displayedText(int row, const std::string& columnIdentifier)
{
    NSTableColumn* column = tableColumnWithIdentifier(columnIdentifier);
    if (!column || row < 0 || row >= mRowCount)
        return "";
    CFTypeRef value = rowValue(column, row);
    NSCell* cell = column->dataCell();
    cell->objectValue = CFOwned<CFTypeRef>::retain(value);
    if (mDelegate)
        mDelegate->tableView(this, cell, column, row);
    return NSDescriptionToUTF8(cell->objectValue.get());
}

CFTypeRef NSTableView::rowValue(NSTableColumn* column, int row)
{
    return mDataSource ? mDataSource->tableView(this, column, row) : nullptr;
}

bool NSTableView::selectRow(int row)
{
    if (mDelegate && !mDelegate->selectionShouldChangeInTableView(this))
        return false;
    mSelectedRow = (row >= 0 && row < mRowCount) ? row : -1;
    return true;
}

NSOutlineItem::~NSOutlineItem()
{
    for (NSOutlineItem* child : children)
        child->release();
}

NSOutlineItem* NSOutlineItem::addChild(CFStringRef childTitle, NSObject* represented)
{
    NSOutlineItem* child = new NSOutlineItem();
    child->title = CFOwned<CFStringRef>::retain(childTitle);
    child->representedObject = represented;
    children.push_back(child);
    return child;
}

NSOutlineView::NSOutlineView() : mRoot(new NSOutlineItem())
{
    setClassName("NSOutlineView");
    mRoot->expanded = true;
}

NSOutlineView::~NSOutlineView()
{
    NSReleaseAndClear(mRoot);
}

void NSOutlineView::collectRows(NSOutlineItem* item, int level)
{
    for (NSOutlineItem* child : item->children) {
        mRows.emplace_back(child, level);
        if (child->expanded)
            collectRows(child, level + 1);
    }
}

void NSOutlineView::reloadData()
{
    mRows.clear();
    collectRows(mRoot, 0);
    NSTableView::reloadData();
}

// An outline's rows are its visible items, so a reload keeps a selection that still exists.
int NSOutlineView::rowsToShow()
{
    return static_cast<int>(mRows.size());
}

CFTypeRef NSOutlineView::rowValue(NSTableColumn* column, int row)
{
    if (dataSource())
        return NSTableView::rowValue(column, row);
    NSOutlineItem* item = itemAtRow(row);
    return item ? item->title.get() : nullptr;
}

NSOutlineItem* NSOutlineView::itemAtRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(mRows.size()))
        return nullptr;
    return mRows[static_cast<size_t>(row)].first;
}

int NSOutlineView::levelForRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(mRows.size()))
        return -1;
    return mRows[static_cast<size_t>(row)].second;
}

void NSOutlineView::expandItem(NSOutlineItem* item)
{
    if (item)
        item->expanded = true;
    reloadData();
}

void NSOutlineView::collapseItem(NSOutlineItem* item)
{
    if (item && item != mRoot)
        item->expanded = false;
    reloadData();
}
