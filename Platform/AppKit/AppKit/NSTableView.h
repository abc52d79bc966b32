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
    CFOwned<CFTypeRef> objectValue;
};

class APPKIT_API NSTableColumn : public NSObject
{
public:
    explicit NSTableColumn(const std::string& identifier);
    ~NSTableColumn() override;
    const std::string& identifier() const { return mIdentifier; }
    NSCell* dataCell() const { return mCell; }
    // Retains the cell that shows this column's rows.
    void setDataCell(NSCell* cell);

private:
    std::string mIdentifier;
    NSCell* mCell = nullptr;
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
};

class APPKIT_API NSTableView : public NSControl
{
public:
    NSTableView();
    ~NSTableView() override;

    void addTableColumn(NSTableColumn* column);
    const std::vector<NSTableColumn*>& tableColumns() const { return mColumns; }
    NSTableColumn* tableColumnWithIdentifier(const std::string& identifier) const;

    // Borrowed: the data source and delegate outlive the table (they are its pane).
    void setDataSource(NSTableViewDataSource* source) { mDataSource = source; }
    NSTableViewDataSource* dataSource() const { return mDataSource; }
    void setDelegate(NSTableViewDelegate* delegate) { mDelegate = delegate; }
    NSTableViewDelegate* delegate() const { return mDelegate; }

    // Asks the data source for the row count again and counts the reload.
    virtual void reloadData();
    int numberOfRows() const { return mRowCount; }
    int reloadCount() const { return mReloadCount; }
    // The text of a cell as the user would see it, after the delegate's willDisplayCell; ""
    // for a row or column that does not exist.
    std::string displayedText(int row, const std::string& columnIdentifier);

    int selectedRow() const { return mSelectedRow; }
    // A user's selection: refused (false) when the delegate says the selection may not change.
    bool selectRow(int row);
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
    int mReloadCount = 0;
    int mSelectedRow = -1;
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

protected:
    int rowsToShow() override;
    // Without a data source an outline shows its items' titles.
    CFTypeRef rowValue(NSTableColumn* column, int row) override;

private:
    void collectRows(NSOutlineItem* item, int level);
    NSOutlineItem* mRoot;
    std::vector<std::pair<NSOutlineItem*, int>> mRows;
};
