// Table and outline views.

#include "AppKit/NSTableView.h"

#include <algorithm>

#include "AppKit/NSString.h"

// Keeps a table's state without drawing: columns, the row count of the last reload, one selected
// row or column, one edited cell and the disabled rows. User clicks question the delegate first
// and selection by code does not, but both end in vSetSelection, which reports row changes. The
// outline view flattens its item tree into a row list and feeds the same table code by overriding
// rowsToShow and rowValue. Rows are checked against the stored count, so added rows need a
// reloadData before they can be selected or shown.
NSTableColumn::NSTableColumn(const std::string& identifier) : mIdentifier(identifier)
{
    setClassName("NSTableColumn");
    mCell = new NSCell();
    mHeaderCell = new NSCell();
}

NSTableColumn::~NSTableColumn()
{
    NSReleaseAndClear(mCell);
    NSReleaseAndClear(mHeaderCell);
}

void NSTableColumn::setDataCell(NSCell* cell)
{
    if (!cell)
        return;
    // Retained before the old cell is released, because setting the same cell again could
    // otherwise destroy it.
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

void NSTableView::removeTableColumn(NSTableColumn* column)
{
    int index = iColumnIndex(column);
    if (index < 0)
        return;
    mColumns.erase(mColumns.begin() + index);
    // The columns after it move one place to the left.
    for (int* shown : {&mSelectedColumn, &mEditedColumn}) {
        // With columns 0 to 3 and column 1 removed, a selected index 3 becomes 2, while index 0
        // stays.
        if (*shown == index)
            *shown = -1;
        else if (*shown > index)
            --*shown;
    }
    if (mEditedColumn < 0)
        mEditedRow = -1;
    column->release();
}

void NSTableView::setEnabledRow(int row, bool Enable)
{
    auto found = std::find(mDisabledRows.begin(), mDisabledRows.end(), row);
    if (Enable && found != mDisabledRows.end())
        mDisabledRows.erase(found);
    else if (!Enable && found == mDisabledRows.end())
        mDisabledRows.push_back(row);
}

bool NSTableView::isEnabledRow(int row) const
{
    return std::find(mDisabledRows.begin(), mDisabledRows.end(), row) == mDisabledRows.end();
}

void NSTableView::setCellData(NSCell* cell, int Row)
{
    if (cell)
        cell->enabled = isEnabledRow(Row);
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
    mEditedRow = -1;
    mEditedColumn = -1;
    // The new count is already stored, so a delegate told of the lost selection reads the current
    // one. With row 4 selected and 3 rows left, 4 >= 3 clears it.
    if (mSelectedRow >= mRowCount)
        vSetSelection(-1, mSelectedColumn, false);
}

std::string NSTableView::displayedText(int row, const std::string& columnIdentifier)
{
    NSTableColumn* column = tableColumnWithIdentifier(columnIdentifier);
    if (!column || row < 0 || row >= mRowCount)
        return "";
    CFTypeRef value = rowValue(column, row);
    NSCell* cell = column->dataCell();
    // One cell serves every row of the column, so the value is set afresh first; the delegate may
    // then replace it, and the text is read from the cell afterwards.
    cell->objectValue = CFOwned<CFTypeRef>::retain(value);
    if (mDelegate)
        mDelegate->tableView(this, cell, column, row);
    return NSDescriptionToUTF8(cell->objectValue.get());
}

CFTypeRef NSTableView::rowValue(NSTableColumn* column, int row)
{
    return mDataSource ? mDataSource->tableView(this, column, row) : nullptr;
}

// The one place the selection changes; the delegate hears of every change of the row, a
// user's change while it is being made as well.
void NSTableView::vSetSelection(int row, int column, bool byUser)
{
    bool rowChanged = row != mSelectedRow;
    // Stored before the delegate is called, so both callbacks read the new selection. A change of
    // the column alone is not reported.
    mSelectedRow = row;
    mSelectedColumn = column;
    if (!rowChanged || !mDelegate)
        return;
    if (byUser)
        mDelegate->tableViewSelectionIsChanging(this);
    mDelegate->tableViewSelectionDidChange(this);
}

bool NSTableView::selectRow(int row)
{
    // With 5 rows, a click on row 7 or row -1 gives -1, the empty area.
    int target = (row >= 0 && row < mRowCount) ? row : -1;
    // While a column is selected, even a click on the empty area goes on, so that the column can
    // be deselected.
    if (target == mSelectedRow && mSelectedColumn < 0)
        return target >= 0;
    if (target < 0 && !allowsEmptySelection)
        return false;
    if (mDelegate && !mDelegate->selectionShouldChangeInTableView(this))
        return false;
    if (target >= 0 && mDelegate && !mDelegate->tableView_shouldSelectRow(this, target))
        return false;
    vSetSelection(target, -1, true);
    return target >= 0;
}

bool NSTableView::clickRow(int row)
{
    bool selected = selectRow(row);
    sendAction();
    return selected;
}

void NSTableView::selectRowIndexes(int row, bool byExtendingSelection)
{
    (void)byExtendingSelection;
    vSetSelection((row >= 0 && row < mRowCount) ? row : -1, -1, false);
}

void NSTableView::deselectAll()
{
    if (allowsEmptySelection)
        vSetSelection(-1, -1, false);
}

int NSTableView::iColumnIndex(const NSTableColumn* column) const
{
    for (size_t i = 0; i < mColumns.size(); ++i) {
        if (mColumns[i] == column)
            return static_cast<int>(i);
    }
    return -1;
}

bool NSTableView::clickTableColumn(const std::string& identifier)
{
    NSTableColumn* column = tableColumnWithIdentifier(identifier);
    if (!column || !allowsColumnSelection)
        return false;
    if (mDelegate && (!mDelegate->selectionShouldChangeInTableView(this) ||
                      !mDelegate->tableView_shouldSelectTableColumn(this, column)))
        return false;
    vSetSelection(-1, iColumnIndex(column), true);
    return true;
}

bool NSTableView::doubleClickRow(int row, const std::string& identifier)
{
    // The actions may close the window that holds the last reference to the table.
    retain();
    clickRow(row);
    NSTableColumn* column = tableColumnWithIdentifier(identifier);
    // The comparison with mSelectedRow catches a click the delegate refused, and row >= 0 keeps
    // the empty area from matching a selection of -1.
    bool edit = column && row >= 0 && row == mSelectedRow && column->isEditable() &&
                (!mDelegate || mDelegate->tableView_shouldEditTableColumn_row(this, column, row));
    if (edit) {
        mEditedRow = row;
        mEditedColumn = iColumnIndex(column);
    } else if (doubleAction && isEnabled()) {
        // Called through a copy, so the action may replace doubleAction while it runs.
        Action action = doubleAction;
        action(this);
    }
    release();
    return edit;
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
    // The list takes over the reference from new, which the destructor releases; the returned
    // pointer is borrowed. An outline shows the child only after a reloadData.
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
        // Parents come before their children: an expanded A with child A1, then B, gives (A, 0),
        // (A1, 1), (B, 0). Items below a collapsed one are skipped whatever their own flags say.
        mRows.emplace_back(child, level);
        if (child->expanded)
            collectRows(child, level + 1);
    }
}

void NSOutlineView::reloadData()
{
    // The rows must be rebuilt first, since the base reload takes its count from mRows through
    // rowsToShow. Their item pointers are borrowed from the tree.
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
    // Only this item's flag is cleared, so expanded items below it show again when it is reopened.
    if (item && item != mRoot)
        item->expanded = false;
    reloadData();
}
