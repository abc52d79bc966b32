#pragma once
// Table views with a data source and a delegate, their columns and cells, and outline views
// over a tree of items. Rows are asked from the data source on every reload, as the platform
// does; nothing is drawn.

#include <string>
#include <vector>

#include "AppKit/NSView.h"

class NSTableView;
class NSTableColumn;

// A cell: the text attributes a delegate may set before a row is shown.
class APPKIT_API NSCell : public NSObject
{
public:
    NSCell() { setClassName("NSCell"); }
    double fontSize = 13.0;
    int lineBreakMode = 0;
    // Greyed when false (a disabled row's cell, setCellData).
    bool enabled = true;
    CFOwned<CFTypeRef> objectValue;
};

class APPKIT_API NSTableColumn : public NSObject
{
public:
    explicit NSTableColumn(const std::string& identifier);
    ~NSTableColumn() override;
    const std::string& identifier() const { return mIdentifier; }
    void setIdentifier(const std::string& identifier) { mIdentifier = identifier; }
    // The width in points (a nib's "ColumnWidths"; 100 unless set); a headless column only
    // keeps it.
    double width() const { return mWidth; }
    void setWidth(double width) { mWidth = width < 0 ? 0 : width; }
    NSCell* dataCell() const { return mCell; }
    // Retains the cell that shows this column's rows.
    void setDataCell(NSCell* cell);
    // The cell of the column's header: the text attributes its title is shown with.
    NSCell* headerCell() const { return mHeaderCell; }
    // The text of the column's header (its header cell's), "" until set.
    CFStringRef title() const { return mTitle.get() ? mTitle.get() : CFSTR(""); }
    void setTitle(CFStringRef title) { mTitle = CFOwned<CFStringRef>::retain(title); }
    // Whether the user may edit the column's cells (as on the platform, yes until set).
    bool isEditable() const { return mEditable; }
    void setEditable(bool editable) { mEditable = editable; }

private:
    std::string mIdentifier;
    CFOwned<CFStringRef> mTitle;
    NSCell* mCell = nullptr;
    NSCell* mHeaderCell = nullptr;
    bool mEditable = true;
    double mWidth = 100;
};

// The data source, named as on the platform.
class APPKIT_API NSTableViewDataSource
{
public:
    virtual ~NSTableViewDataSource() = default;
    virtual int numberOfRowsInTableView(NSTableView* tableView) = 0;
    // tableView:objectValueForTableColumn:row: -> the value shown (borrowed or NULL).
    virtual CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                                int row) = 0;
};

// The delegate. Every call has the platform's answer when it is not overridden. Selectors
// that share their first keyword and arity join their keywords: the two two-argument
// questions, and the edit question, which a pane that is data source and delegate at once
// would otherwise confuse with the data source's tableView:objectValueForTableColumn:row:.
// The selection notifications carry the table (the platform's notification object).
class APPKIT_API NSTableViewDelegate
{
public:
    virtual ~NSTableViewDelegate() = default;
    // tableView:willDisplayCell:forTableColumn:row:
    virtual void tableView(NSTableView* tableView, NSCell* willDisplayCell,
                           NSTableColumn* forTableColumn, int row)
    {
        (void)tableView, (void)willDisplayCell, (void)forTableColumn, (void)row;
    }
    virtual bool selectionShouldChangeInTableView(NSTableView* tableView)
    {
        (void)tableView;
        return true;
    }
    // tableView:shouldSelectRow:
    virtual bool tableView_shouldSelectRow(NSTableView* tableView, int row)
    {
        (void)tableView, (void)row;
        return true;
    }
    // tableView:shouldSelectTableColumn:
    virtual bool tableView_shouldSelectTableColumn(NSTableView* tableView, NSTableColumn* column)
    {
        (void)tableView, (void)column;
        return true;
    }
    // tableView:shouldEditTableColumn:row:
    virtual bool tableView_shouldEditTableColumn_row(NSTableView* tableView,
                                                     NSTableColumn* column, int row)
    {
        (void)tableView, (void)column, (void)row;
        return true;
    }
    // While the user's click changes the selection, and once it has changed (also when code
    // changed it).
    virtual void tableViewSelectionIsChanging(NSTableView* tableView) { (void)tableView; }
    virtual void tableViewSelectionDidChange(NSTableView* tableView) { (void)tableView; }
};

// The optional setCellData:Row: of tables whose rows can be greyed: a pane sends it from its
// willDisplayCell when the table answers it (a dynamic_cast), and the cell takes the row's
// enabled state.
class APPKIT_API NSTableViewCellData
{
public:
    virtual ~NSTableViewCellData() = default;
    virtual void setCellData(NSCell* cell, int Row) = 0;
};

class APPKIT_API NSTableView : public NSControl, public NSTableViewCellData
{
public:
    NSTableView();
    ~NSTableView() override;

    void addTableColumn(NSTableColumn* column);
    // Takes the column out of the table and releases it; a selected or edited column is no
    // longer selected or edited. Nothing for a column of another table.
    void removeTableColumn(NSTableColumn* column);
    const std::vector<NSTableColumn*>& tableColumns() const { return mColumns; }
    NSTableColumn* tableColumnWithIdentifier(const std::string& identifier) const;

    // Borrowed: the data source and delegate outlive the table (they are its pane).
    void setDataSource(NSTableViewDataSource* source) { mDataSource = source; }
    NSTableViewDataSource* dataSource() const { return mDataSource; }
    void setDelegate(NSTableViewDelegate* delegate) { mDelegate = delegate; }
    NSTableViewDelegate* delegate() const { return mDelegate; }

    // Asks the data source for the row count again and counts the reload. A selected row that
    // no longer exists is deselected (tableViewSelectionDidChange); editing ends.
    virtual void reloadData();
    int numberOfRows() const { return mRowCount; }
    int reloadCount() const { return mReloadCount; }
    // The text of a cell as the user would see it, after the delegate's willDisplayCell; ""
    // for a row or column that does not exist.
    std::string displayedText(int row, const std::string& columnIdentifier);

    int selectedRow() const { return mSelectedRow; }
    // A user's click on a row, without the table's action (row -1 or past the end: the empty
    // area below the rows). The delegate may refuse: selectionShouldChangeInTableView, then
    // tableView_shouldSelectRow for a row; the empty area deselects only while an empty
    // selection is allowed. A change is reported with tableViewSelectionIsChanging and
    // tableViewSelectionDidChange. Clicking the selected row changes nothing and asks nothing.
    // True when the row is selected afterwards (for the empty area: nothing is).
    bool selectRow(int row);
    // The click as the user makes it: selectRow, then the table's action, which a click
    // sends whether or not the selection changed. Answers selectRow's answer.
    bool clickRow(int row);
    // Selection by code (selectRowIndexes:byExtendingSelection: with one row; the tables are
    // single-selection): no delegate question, tableViewSelectionDidChange when it changed.
    // A row out of range selects nothing.
    void selectRowIndexes(int row, bool byExtendingSelection);
    // Deselects by code, unless an empty selection is not allowed.
    void deselectAll();
    // A click on a column's header: selects the column (and no row) while column selection is
    // allowed and tableView_shouldSelectTableColumn agrees. True when it was selected.
    bool clickTableColumn(const std::string& identifier);
    int selectedColumn() const { return mSelectedColumn; }
    // A double click on a cell: a click on its row, then editing of the cell when the row is
    // selected, the column is editable and tableView_shouldEditTableColumn_row agrees;
    // otherwise the double action. True when editing began (editedRow, editedColumn).
    bool doubleClickRow(int row, const std::string& identifier);
    int editedRow() const { return mEditedRow; }
    int editedColumn() const { return mEditedColumn; }
    // Greys a row or shows it normally again (setEnabledRow:Enable:); rows are enabled until
    // set. The state stays with the row number across reloads.
    void setEnabledRow(int row, bool Enable);
    bool isEnabledRow(int row) const;
    // The cell takes the row's enabled state.
    void setCellData(NSCell* cell, int Row) override;
    bool allowsMultipleSelection = false;
    bool allowsEmptySelection = true;
    bool allowsColumnSelection = false;
    double rowHeight = 17.0;
    Action doubleAction;

protected:
    // The value of one cell: the data source's answer.
    virtual CFTypeRef rowValue(NSTableColumn* column, int row);
    // How many rows there are to show: the data source's answer.
    virtual int rowsToShow();
    int mRowCount = 0;

private:
    std::vector<NSTableColumn*> mColumns;
    NSTableViewDataSource* mDataSource = nullptr;
    NSTableViewDelegate* mDelegate = nullptr;
    void vSetSelection(int row, int column, bool byUser);
    int iColumnIndex(const NSTableColumn* column) const;
    std::vector<int> mDisabledRows;
    int mReloadCount = 0;
    int mSelectedRow = -1;
    int mSelectedColumn = -1;
    int mEditedRow = -1;
    int mEditedColumn = -1;
};

// An outline: a tree of items shown as rows, children below expanded items.
class APPKIT_API NSOutlineItem : public NSObject
{
public:
    NSOutlineItem() { setClassName("NSOutlineItem"); }
    ~NSOutlineItem() override;
    CFOwned<CFStringRef> title;
    // The object the item stands for (borrowed), e.g. a sub-window.
    NSObject* representedObject = nullptr;
    bool expanded = false;
    std::vector<NSOutlineItem*> children;
    // Adds and owns a child.
    NSOutlineItem* addChild(CFStringRef childTitle, NSObject* represented);
};

class APPKIT_API NSOutlineView : public NSTableView
{
public:
    NSOutlineView();
    ~NSOutlineView() override;
    // The invisible root whose children are the top-level rows.
    NSOutlineItem* rootItem() const { return mRoot; }
    void reloadData() override;
    // The item shown at a row (borrowed), NULL out of range.
    NSOutlineItem* itemAtRow(int row) const;
    int levelForRow(int row) const;
    void expandItem(NSOutlineItem* item);
    void collapseItem(NSOutlineItem* item);
    // Whether the outline column takes the width the other columns leave (only kept).
    bool autoresizesOutlineColumn = true;

protected:
    int rowsToShow() override;
    // Without a data source an outline shows its items' titles.
    CFTypeRef rowValue(NSTableColumn* column, int row) override;

private:
    void collectRows(NSOutlineItem* item, int level);
    NSOutlineItem* mRoot;
    std::vector<std::pair<NSOutlineItem*, int>> mRows;
};
