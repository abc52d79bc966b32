// The table view's delegate: its refusals of row, column and cell choices, and the selection
// notifications for the user's clicks and for code.

#include "AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three rows; row 1 and the "name" column are refused, and every notification is logged.
class Rows : public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    using NSTableViewDelegate::tableView;
    int numberOfRowsInTableView(NSTableView*) override { return count; }
    CFTypeRef tableView(NSTableView*, NSTableColumn*, int) override { return CFSTR("cell"); }
    // While locked is set, a click that would change the selection is refused, whatever the row.
    bool selectionShouldChangeInTableView(NSTableView*) override { return !locked; }
    bool tableView_shouldSelectRow(NSTableView*, int row) override { return row != 1; }
    bool tableView_shouldSelectTableColumn(NSTableView*, NSTableColumn* column) override
    {
        return column->identifier() != "name";
    }
    bool tableView_shouldEditTableColumn_row(NSTableView*, NSTableColumn* column, int) override
    {
        return column->identifier() != "name";
    }
    void tableViewSelectionIsChanging(NSTableView* table) override
    {
        // The row is read during the callback, so "changing 0" shows that the selection already
        // has its new value when this notification arrives.
        log += "changing " + std::to_string(table->selectedRow()) + ";";
    }
    void tableViewSelectionDidChange(NSTableView* table) override
    {
        log += "changed " + std::to_string(table->selectedRow()) + ";";
    }

    // A test may lower this, but the table takes notice only at its next reloadData.
    int count = 3;
    bool locked = false;
    std::string log;
};

// A loaded table with the columns name, value and fixed at indexes 0 to 2, and counters for the
// actions it sends. The actions capture this, so a Table must stay where it was built. The
// destructor releases the view before the member rows, its data source and delegate, is destroyed.
struct Table
{
    Table()
    {
        for (const char* identifier : {"name", "value", "fixed"}) {
            NSTableColumn* column = new NSTableColumn(identifier);
            view->addTableColumn(column);
            // The table retains the column, which is why it can still be looked up by identifier
            // below.
            column->release();
        }
        // Each column stands for one case of editing: name is refused by the delegate, fixed by
        // the column itself, and value by neither.
        view->tableColumnWithIdentifier("fixed")->setEditable(false);
        view->setDataSource(&rows);
        view->setDelegate(&rows);
        view->setAction([this](NSControl*) { ++actions; });
        view->doubleAction = [this](NSControl*) { ++doubleActions; };
        view->reloadData();
    }
    ~Table() { view->release(); }
    Rows rows;
    NSTableView* view = new NSTableView();
    int actions = 0;
    int doubleActions = 0;
};

// One click and its outcome: row, allowsEmptySelection and locked are set up before it; answer,
// selected and log are expected after it. An empty log means that no notification was sent.
struct ClickStep
{
    const char* name;
    int row;
    bool allowsEmptySelection;
    bool locked;
    bool answer;
    int selected;
    const char* log;
};

// One table, clicked in this order.
const ClickStep kClicks[] = {
    {"a click selects and is reported while and after it changes", 0, true, false, true, 0,
     "changing 0;changed 0;"},
    {"a row the delegate refuses keeps the selection", 1, true, false, false, 0, ""},
    {"clicking the selected row asks nothing and reports nothing", 0, true, true, true, 0, ""},
    {"a locked selection does not change", 2, true, true, false, 0, ""},
    {"another row", 2, true, false, true, 2, "changing 2;changed 2;"},
    {"below the rows without empty selection keeps the row", -1, false, false, false, 2, ""},
    {"below the rows deselects", -1, true, false, false, -1, "changing -1;changed -1;"},
    {"past the last row is below the rows", 7, true, false, false, -1, ""},
};

} // namespace

TEST(NSTableView, ClicksHonourTheDelegatesRefusals)
{
    Table table;
    int actions = 0;
    for (const ClickStep& step : kClicks) {
        SCOPED_TRACE(step.name);
        // Cleared for each step, so the log holds this click's notifications alone, while the
        // selection carries over: the refused click on row 1 expects row 0 because the first step
        // selected it.
        table.rows.log.clear();
        table.rows.locked = step.locked;
        table.view->allowsEmptySelection = step.allowsEmptySelection;
        EXPECT_EQ(table.view->clickRow(step.row), step.answer);
        EXPECT_EQ(table.view->selectedRow(), step.selected);
        EXPECT_EQ(table.rows.log, step.log);
        // A click is a click: the action is sent whatever the delegate said.
        EXPECT_EQ(table.actions, ++actions);
    }
}

TEST(NSTableView, SelectionByCodeIsReportedOnlyAfterTheChange)
{
    Table table;
    // The delegate refuses row 1 to clicks, yet code may select it: selectRowIndexes does not ask,
    // and it sends no "changing" notification.
    table.view->selectRowIndexes(1, false);
    EXPECT_EQ(table.view->selectedRow(), 1);
    EXPECT_EQ(table.rows.log, "changed 1;");
    // Selecting the row that is already selected changes nothing, so the log does not grow.
    table.view->selectRowIndexes(1, false);
    EXPECT_EQ(table.rows.log, "changed 1;");
    // Rows that go away take the selection with them.
    table.rows.count = 1;
    // One row is left, so the selected row 1 no longer exists; the reload drops the selection to
    // -1 and reports that as a change.
    table.view->reloadData();
    EXPECT_EQ(table.view->selectedRow(), -1);
    EXPECT_EQ(table.rows.log, "changed 1;changed -1;");
    table.view->selectRowIndexes(0, false);
    table.view->allowsEmptySelection = false;
    // Without empty selection, deselectAll leaves row 0 selected.
    table.view->deselectAll();
    EXPECT_EQ(table.view->selectedRow(), 0);
    // Actions belong to clicks; no change made by code above has sent one.
    EXPECT_EQ(table.actions, 0);
}

TEST(NSTableView, ColumnSelectionNeedsTheTableAndTheDelegate)
{
    Table table;
    table.view->clickRow(0);
    // Column selection is off until the next line turns it on, so even a column the delegate
    // allows is refused.
    EXPECT_FALSE(table.view->clickTableColumn("value"));
    table.view->allowsColumnSelection = true;
    EXPECT_FALSE(table.view->clickTableColumn("name"));
    EXPECT_FALSE(table.view->clickTableColumn("missing"));
    EXPECT_EQ(table.view->selectedColumn(), -1);
    // The refused column clicks have left the row selection alone.
    EXPECT_EQ(table.view->selectedRow(), 0);
    EXPECT_TRUE(table.view->clickTableColumn("value"));
    EXPECT_EQ(table.view->selectedColumn(), 1);
    // Row and column selection exclude each other: taking column 1 has cleared row 0.
    EXPECT_EQ(table.view->selectedRow(), -1);
}

// Editing needs an editable column, the delegate's consent to the column and a row that may be
// selected. Each refused case breaks one of these; the fixed column, for example, is tried on row
// 2, which the delegate allows.
TEST(NSTableView, DoubleClickEditsOnlyWhatMayBeEdited)
{
    struct EditCase
    {
        const char* name;
        int row;
        const char* column;
        bool edits;
    };
    const EditCase cases[] = {
        {"an editable column the delegate allows", 0, "value", true},
        {"a column the delegate refuses", 0, "name", false},
        {"a column that is not editable", 2, "fixed", false},
        {"a row that cannot be selected", 1, "value", false},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so the edited row and the counters start afresh.
        Table table;
        EXPECT_EQ(table.view->doubleClickRow(c.row, c.column), c.edits);
        EXPECT_EQ(table.view->editedRow(), c.edits ? c.row : -1);
        // A double click either edits or sends the double action, not both: 0 actions when editing
        // began, 1 when it did not.
        EXPECT_EQ(table.doubleActions, c.edits ? 0 : 1);
    }
}

TEST(NSTableView, RemovedColumnTakesItsSelectionAndEditingWithIt)
{
    Table table;
    table.view->allowsColumnSelection = true;
    // Selects index 2. Removing name at index 0 must then shift the selection to 1, or it would
    // point past the two columns left.
    ASSERT_TRUE(table.view->clickTableColumn("fixed"));
    table.view->removeTableColumn(table.view->tableColumnWithIdentifier("name"));
    EXPECT_EQ(table.view->tableColumns().size(), 2u);
    EXPECT_EQ(table.view->tableColumnWithIdentifier("name"), nullptr);
    EXPECT_EQ(table.view->selectedColumn(), 1) << "the selected column moved one place left";
    EXPECT_EQ(table.view->displayedText(0, "name"), "");

    ASSERT_TRUE(table.view->doubleClickRow(0, "value"));
    // The edited cell's column goes away, so editing ends and both the row and the column read -1.
    table.view->removeTableColumn(table.view->tableColumnWithIdentifier("value"));
    EXPECT_EQ(table.view->editedRow(), -1);
    EXPECT_EQ(table.view->editedColumn(), -1);

    // Has the same identifier as the one column left in the table, so the removal has to compare
    // the objects and not their identifiers.
    NSTableColumn* stranger = new NSTableColumn("fixed");
    table.view->removeTableColumn(stranger);
    EXPECT_EQ(table.view->tableColumns().size(), 1u) << "a column of another table stays out";
    stranger->release();
}

TEST(NSTableView, DisabledRowsGreyTheirCells)
{
    Table table;
    table.view->setEnabledRow(1, false);
    table.view->setEnabledRow(1, false);
    NSCell cell;
    table.view->setCellData(&cell, 1);
    EXPECT_FALSE(cell.enabled);
    table.view->reloadData();
    EXPECT_FALSE(table.view->isEnabledRow(1)) << "a reload keeps the row's state";
    // The same cell is used again while it is still disabled from row 1, so setCellData must write
    // the enabled state in both directions.
    table.view->setCellData(&cell, 0);
    EXPECT_TRUE(cell.enabled);
    table.view->setEnabledRow(1, true);
    EXPECT_TRUE(table.view->isEnabledRow(1)) << "one enabling undoes two disablings";
}
