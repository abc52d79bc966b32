// The view tree's ownership and the controls' state rules.

#include "AppKit/AppKit.h"

#include <gtest/gtest.h>

TEST(NSView, SuperviewKeepsItsSubviewsAlive)
{
    NSView* root = new NSView();
    NSButton* box = new NSButton();
    box->setTag(1004);
    root->addSubview(box);
    box->release();
    // The count went from 1 at creation to 2 in addSubview and back to 1 with the release; the one
    // left is the superview's.
    EXPECT_EQ(box->retainCount(), 1);
    EXPECT_EQ(root->viewWithTag(1004), box);
    EXPECT_EQ(root->viewWithTag(9), nullptr);
    root->setHidden(true);
    // The button itself was never hidden; the answer comes from its superview.
    EXPECT_TRUE(box->isHiddenOrHasHiddenAncestor());
    // Gives up the last reference to the root and with it the one to the button, so box must not
    // be used after this.
    root->release();
}

TEST(NSControl, DisabledControlSendsNoAction)
{
    NSButton button;
    button.retain(); // a stack object must never reach a zero count
    int sent = 0;
    button.setAction([&](NSControl*) { ++sent; });
    EXPECT_TRUE(button.sendAction());
    button.setEnabled(false);
    // False says that nothing was sent, and the count of 1 confirms that the action did not run.
    EXPECT_FALSE(button.sendAction());
    EXPECT_EQ(sent, 1);
}

TEST(NSPopUpButton, SelectionStaysWithinItsItems)
{
    NSPopUpButton* popup = new NSPopUpButton();
    EXPECT_EQ(popup->indexOfSelectedItem(), -1);
    popup->addItemWithTitle(CFSTR("Auto"));
    popup->addItemWithTitle(CFSTR("Tray1"));
    // The first item added to an empty popup becomes the selected one, and adding the second does
    // not move the selection.
    EXPECT_EQ(popup->indexOfSelectedItem(), 0);
    popup->selectItemAtIndex(1);
    EXPECT_EQ(NSStringToUTF8(popup->stringValue()), "Tray1");
    // An index past the two items clears the selection, so the title reads as empty; a tab view,
    // by contrast, ignores such an index.
    popup->selectItemAtIndex(5);
    EXPECT_EQ(popup->indexOfSelectedItem(), -1);
    EXPECT_EQ(NSStringToUTF8(popup->stringValue()), "");
    popup->setItemEnabled(1, false);
    EXPECT_FALSE(popup->isItemEnabled(1));
    // An index without an item counts as not enabled.
    EXPECT_FALSE(popup->isItemEnabled(7));
    popup->release();
}

TEST(NSMatrix, OneRadioCellIsOnAtATime)
{
    NSMatrix* group = new NSMatrix();
    group->addCell(CFSTR("Top"), 0);
    group->addCell(CFSTR("Center"), 1);
    group->selectCellAtRow(1);
    EXPECT_EQ(group->cellAtRow(0)->state(), 0);
    EXPECT_EQ(group->cellAtRow(1)->state(), 1);
    // A negative value reads back as -1, not as the -3 that was set.
    group->setIntValue(-3);
    EXPECT_EQ(group->intValue(), -1);
    group->setEnabled(false);
    // Disabling the group reaches its cells.
    EXPECT_FALSE(group->cellAtRow(0)->isEnabled());
    // The cells share the group's height.
    group->setFrame(NSMakeRect(10, 20, 120, 36));
    EXPECT_EQ(group->cellSize().width, 120);
    // Two cells share the height, 36 / 2 = 18, and each takes the whole width of 120.
    EXPECT_EQ(group->cellSize().height, 18);
    group->release();
}

TEST(NSWindow, ContentViewFillsTheResizedWindow)
{
    NSWindow* window = new NSWindow();
    NSView* content = new NSView();
    window->setContentView(content);
    // The window has retained the view, which therefore stays valid for the checks below.
    content->release();
    window->setFrame(NSMakeRect(30, 40, 450, 300));
    NSButton* box = new NSButton();
    // Placed when the content is already 300 high: the top edge at 250 + 18 = 268 is 32 below the
    // content's top. At a height of 400 the gap grows to 132, while y stays 250.
    box->setFrame(NSMakeRect(20, 250, 200, 18));
    content->addSubview(box);
    box->release();
    // Grown with its origin kept: the bottom edge stays, and so do the views inside.
    window->setFrame(NSMakeRect(30, 40, 450, 400), true, false);
    // The content view sits at the origin of the window, not at the window's own 30, 40.
    EXPECT_EQ(content->frame().origin.y, 0);
    EXPECT_EQ(content->frame().size.height, 400);
    EXPECT_EQ(content->frame().size.width, 450);
    EXPECT_EQ(box->frame().origin.y, 250);
    window->release();
}

TEST(NSStepper, ValueIsKeptWithinItsLimits)
{
    NSStepper* stepper = new NSStepper();
    // Least value, greatest value and step. So 42 is cut to 10, one step down gives 10 - 5 = 5,
    // and -99 is raised to -10.
    stepper->setLimits(-10, 10, 5);
    stepper->setIntValue(42);
    EXPECT_EQ(stepper->intValue(), 10);
    stepper->stepDown();
    EXPECT_EQ(stepper->intValue(), 5);
    stepper->setDoubleValue(-99);
    EXPECT_EQ(stepper->intValue(), -10);
    stepper->release();
}

TEST(NSTabView, SelectionStaysWithinItsTabs)
{
    NSTabView* tabs = new NSTabView();
    EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), -1);
    for (int tag : {1, 2}) {
        NSView* page = new NSView();
        NSButton* box = new NSButton();
        box->setTag(tag);
        page->addSubview(box);
        box->release();
        // A subview of a tab view is a tab; the first one added becomes the selected one.
        tabs->addSubview(page);
        page->release();
    }
    EXPECT_EQ(tabs->numberOfTabViewItems(), 2);
    EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), 0);
    tabs->selectTabViewItemAtIndex(1);
    // Two tabs have the indexes 0 and 1, so 2 and -1 are ignored and tab 1 stays selected.
    tabs->selectTabViewItemAtIndex(2);
    tabs->selectTabViewItemAtIndex(-1);
    EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), 1);
    // The first tab's controls stay reachable while the second one is shown.
    EXPECT_FALSE(tabs->viewWithTag(1)->isHiddenOrHasHiddenAncestor());
    tabs->selectFirstTabViewItem();
    EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), 0);
    tabs->release();
}

namespace {

// Two rows with text in the data column only, and a delegate that refuses every change of
// selection.
class Lines : public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    using NSTableViewDelegate::tableView;
    int numberOfRowsInTableView(NSTableView*) override { return 2; }
    CFTypeRef tableView(NSTableView*, NSTableColumn* column, int row) override
    {
        if (column->identifier() != "data")
            return nullptr;
        return row == 0 ? CFSTR("first") : CFSTR("second");
    }
    bool selectionShouldChangeInTableView(NSTableView*) override { return false; }
};

} // namespace

TEST(NSTableView, RowsComeFromTheDataSourceOnReload)
{
    Lines lines;
    NSTableView* table = new NSTableView();
    NSTableColumn* column = new NSTableColumn("data");
    table->addTableColumn(column);
    column->release();
    table->setDataSource(&lines);
    table->setDelegate(&lines);
    // Setting the data source does not read it; the row count stays 0 until reloadData.
    EXPECT_EQ(table->numberOfRows(), 0);
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(table->displayedText(1, "data"), "second");
    // Row 2 is one past the last, and its text is empty.
    EXPECT_EQ(table->displayedText(2, "data"), "");
    // selectRow asks the delegate, whose refusal gives false and leaves nothing selected.
    EXPECT_FALSE(table->selectRow(0));
    EXPECT_EQ(table->selectedRow(), -1);
    table->release();
}

TEST(NSOutlineView, CollapsedItemsHideTheirChildren)
{
    NSOutlineView* outline = new NSOutlineView();
    // The root item is not shown as a row: its two children make rows 0 and 1 while both are
    // collapsed.
    NSOutlineItem* secure = outline->rootItem()->addChild(CFSTR("Secure Print"), nullptr);
    secure->addChild(CFSTR("ID: 12"), nullptr);
    outline->rootItem()->addChild(CFSTR("Box"), nullptr);
    outline->reloadData();
    EXPECT_EQ(outline->numberOfRows(), 2);
    outline->expandItem(secure);
    EXPECT_EQ(outline->numberOfRows(), 3);
    // Expanding has put the child at row 1, one level below the top, and moved Box from row 1 to
    // row 2.
    EXPECT_EQ(outline->levelForRow(1), 1);
    EXPECT_TRUE(outline->selectRow(2));
    outline->reloadData();
    EXPECT_EQ(outline->selectedRow(), 2);  // a reload keeps a row that is still there
    outline->collapseItem(secure);
    EXPECT_EQ(outline->numberOfRows(), 2);
    // Row 2 is gone after the collapse, so the selection is dropped; it does not follow Box back
    // to row 1.
    EXPECT_EQ(outline->selectedRow(), -1);
    outline->release();
}

TEST(CFAutorelease, PoolReleasesWhatWasPutIntoIt)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, "kept for the event", kCFStringEncodingUTF8);
    // A second reference, so that the string outlives the pool and its count can still be read
    // afterwards.
    CFRetain(text);
    {
        NSAutoreleaseScope pool;
        CFAutorelease(text);
        // CFAutorelease only puts the release off: the count stays 2 until the pool's scope ends
        // and takes it to 1.
        EXPECT_EQ(CFGetRetainCount(text), 2);
    }
    EXPECT_EQ(CFGetRetainCount(text), 1);
    CFRelease(text);
}

namespace {

// Logs what a field tells its delegate; can refuse to give up the focus.
class Editing : public NSTextFieldDelegate
{
public:
    void controlTextDidChange(NSTextField* field) override
    {
        log += "text " + NSStringToUTF8(field->stringValue()) + ";";
    }
    void controlTextDidBecomeFirstResponder(NSTextField* field) override
    {
        log += "focus " + std::to_string(field->tag()) + ";";
    }
    std::string log;
};

// Never gives up the focus, which brings about the case where makeFirstResponder fails on the old
// responder.
class StickyField : public NSTextField
{
public:
    bool resignFirstResponder() override { return false; }
};

} // namespace

TEST(NSWindow, FirstResponderChangesAreTheFieldsToRefuseAndReport)
{
    Editing editing;
    NSWindow* window = new NSWindow();
    NSView* content = new NSView();
    window->setContentView(content);
    content->release();
    NSTextField* name = new NSTextField();
    StickyField* sticky = new StickyField();
    name->setTag(1);
    sticky->setTag(2);
    // The cast gives both entries one type; without it the element type of the braced list could
    // not be deduced.
    for (NSTextField* field : {name, static_cast<NSTextField*>(sticky)}) {
        field->setDelegate(&editing);
        content->addSubview(field);
        field->release();
    }
    EXPECT_TRUE(window->makeFirstResponder(name));
    // The field already is the first responder, so the call succeeds without asking it, and the
    // log shows "focus 1" once.
    EXPECT_TRUE(window->makeFirstResponder(name));
    name->setStringValue(CFSTR("set by code"));
    // Setting the value by code tells the delegate nothing; this call does, which is why the log
    // holds a single text entry.
    name->textDidChange();
    EXPECT_EQ(editing.log, "focus 1;text set by code;");
    EXPECT_TRUE(window->makeFirstResponder(sticky));
    // The sticky field refuses to resign, so it stays first responder and name is not asked: no
    // further "focus 1" is logged.
    EXPECT_FALSE(window->makeFirstResponder(name));
    EXPECT_EQ(window->firstResponder(), sticky);
    EXPECT_EQ(editing.log, "focus 1;text set by code;focus 2;");
    window->release();
}

TEST(NSWindow, OneSheetAtATime)
{
    NSWindow* dialog = new NSWindow();
    NSWindow* waiting = new NSWindow();
    NSWindow* other = new NSWindow();
    EXPECT_TRUE(dialog->beginSheet(waiting));
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(waiting->sheetParent(), dialog);
    EXPECT_FALSE(dialog->beginSheet(other));
    // A sheet has one parent at a time: waiting is still attached to dialog, so another window
    // cannot take it.
    EXPECT_FALSE(other->beginSheet(waiting));
    // Ending a sheet that is not attached here changes nothing.
    dialog->endSheet(other);
    EXPECT_EQ(dialog->attachedSheet(), waiting);
    dialog->endSheet(waiting);
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ(waiting->sheetParent(), nullptr);
    // A sheet outliving its parent forgets it.
    EXPECT_TRUE(dialog->beginSheet(other));
    // The links are borrowed, so a window that goes away must clear its sheet's link to it, or
    // sheetParent would return a dangling pointer.
    dialog->release();
    EXPECT_EQ(other->sheetParent(), nullptr);
    waiting->release();
    other->release();
}
