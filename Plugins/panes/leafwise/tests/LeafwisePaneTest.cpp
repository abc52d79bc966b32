// The Leafwise plug-in through panekit's harness on the bundled PPD and the shipped data: its
// tables, the check box and the list buttons with the user settings file read back on its own,
// a read-only user settings file, presets, printing (shown and never shown) and the detail
// view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppKit/NSString.h"
#include "AppKit/NSTableView.h"
#include "LeafwiseHarnessFixture.h"
#include "panekit/QVConstraintHelp.h"

namespace {

// A null array gives an empty vector, so a missing key table shows up as a mismatch in the
// comparison and not as a crash in CFArrayGetCount.
std::vector<std::string> vKeys(CFArrayRef keys)
{
    std::vector<std::string> out;
    for (CFIndex i = 0; keys && i < CFArrayGetCount(keys); ++i)
        out.push_back(sLeafwiseText(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, i))));
    return out;
}

} // namespace

TEST(LeafwisePane, LoadsByNameWithItsTables)
{
    // The harness is built from the folder's fixture, and locals are destroyed in reverse order,
    // so the folder outlives the harness that works on it.
    LeafwiseHarnessFolder folder;
    QVHarness harness(folder.fixture());
    // ASSERT, because the host and block pointers used below mean nothing after a failed load.
    ASSERT_TRUE(harness.load("Leafwise"));
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    EXPECT_EQ(sLeafwiseText(host->panelKind()), "com.quarvovelstin.print.pde.V4620.Leafwise");
    // Comparing vectors checks the order as well as the names, so moving a key in the pane's table
    // also fails here.
    EXPECT_EQ(vKeys(host->supportedKeys()),
              (std::vector<std::string>{
                  "PP-PrintType", "PP-InputSlot", "PP-PunchSet", "PP-PunchOption", "PP-PunchOptOff",
                  "PP-IndexPrint", "PP-TabPosition", "PP-TextOnTab", "PP-StapleSet",
                  "PP-StapleOption", "PP-StapleOptOff", "PP-FinishStapling", "LeafwiseSetting"}));
    // "ListEdit" is also the role under which the later tests register their dialog handlers.
    // EXPECT with the role in the message reports each missing window by itself.
    for (const char* role : {"ListEdit", "Punch", "Staple"})
        EXPECT_NE(host->subWindow(role), nullptr) << role;
    ASSERT_NE(host->detailView(), nullptr);
    const QVPaneHost::Tables* tables = host->tablesOf(host->mainPane());
    ASSERT_NE(tables, nullptr);
    // This count belongs to the main pane's own table and is separate from the 13 keys that
    // supportedKeys() returns, so one can change without the other.
    EXPECT_EQ(tables->keyCount, 18);
    _LeafWisePluginContextBlock& block = LeafwiseBlock(harness);
    // This is the limit on page rows. The two body rows come on top, so a full list has 32
    // records.
    EXPECT_EQ(block.maxDetailCount, 30);
    EXPECT_NE(block.listEditCtlTable, nullptr);
    EXPECT_EQ(sLeafwiseText(block.okButtonString), "OK");
    EXPECT_EQ(sLeafwiseText(block.canselButtonString), "Cancel");
    EXPECT_EQ(block.detailView != nullptr, true);
    // Comes last so that failures the harness recorded during the steps above are included.
    vExpectNoHarnessFailures(harness);
}

namespace {

// The fields are page text, print type, staple and punch. The first and last rows are the two body
// rows, stored with an empty page text and read back as "Body (first)" and "Body (last)". The rows
// between them are the page rows, here page 1 and pages 3-4. A stored list of two page rows
// therefore has four records.
const std::vector<StoredRow> kTwoPages = {{"", "Single", "None", "False"},
                                          {"1", "Single", "Same", "Same"},
                                          {"3-4", "Double", "Same", "Same"},
                                          {"", "Single", "None", "False"}};
// Page 2 is a blank sheet that staples, which the bundled PPD forbids.
const std::vector<StoredRow> kClash = {{"", "Single", "None", "False"},
                                       {"1", "Single", "Same", "Same"},
                                       {"2", "Blank", "On", "Off"},
                                       {"", "Single", "None", "False"}};

// Holds a loaded pane together with the folder it works on. An arrow on the session reaches the
// harness (click, show, value), while a dot reaches the helpers here (enabled, selected). Tests
// with two sessions give each its own folder and harness.
struct PaneSession
{
    // The order matters: the user file is written first, then the writable flag goes into the
    // fixture, then the harness is built from that fixture, and load() comes last so that the pane
    // starts with the lists in place.
    explicit PaneSession(const std::vector<std::string>& lists, int writable = 1)
    {
        // With no lists the constructor writes no user file, so the pane starts from nothing
        // stored and not from a file with zero lists.
        if (!lists.empty())
            folder.writeUserFile(sStoredLists(lists));
        QVHarnessFixture fixture = folder.fixture();
        // Read-only is simulated by this fixture flag. The harness is constructed from the
        // fixture, so the flag has to be set before that.
        fixture.userFileWritable = writable;
        harness = std::make_unique<QVHarness>(fixture);
        // The ASSERT macros of googletest return from the function and cannot be used in a
        // constructor. A failed load is therefore recorded here, and the test goes on to its own
        // ASSERT on show() or print().
        EXPECT_TRUE(harness->load("Leafwise"));
    }
    QVHarness& operator*() { return *harness; }
    QVHarness* operator->() { return harness.get(); }
    // Looks the control up in the main pane's table, so it works for the 1000 range of IDs and not
    // for the 3000 range of the "ListEdit" dialog.
    bool enabled(int controlID) const
    {
        return PDEControlDataIsEnabled(
            PDEControlDataGetByID(harness->host()->mainPane()->mmCTLtableRef, controlID));
    }
    int selected() const
    {
        // Control 1001 is the table of lists. The result -2 means that the control is no table
        // view, which keeps it apart from -1, AppKit's value for no selected row.
        auto* table = dynamic_cast<NSTableView*>(PDEControlDataControl(
            PDEControlDataGetByID(harness->host()->mainPane()->mmCTLtableRef, 1001)));
        return table ? table->selectedRow() : -2;
    }
    // Declared before the harness because members are destroyed in reverse order: the harness goes
    // first, while its folder still exists.
    LeafwiseHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

} // namespace

// Ticking the box with no stored list opens the "ListEdit" dialog to make one. If the dialog is
// cancelled, the box falls back to off. With a list already stored, the box goes on without a
// dialog.
TEST(LeafwisePane, CheckBoxMakesTheFirstListOnlyWhenThereIsNone)
{
    PaneSession empty({});
    ASSERT_TRUE(empty->show());
    EXPECT_FALSE(empty.enabled(1006)) << "everything waits for the box";
    // The dialog runs inside the click on the box, so its handler must be registered beforehand.
    // Button 3301 leaves the dialog without making a list, and 3300 accepts it.
    empty->onModal("ListEdit", [](QVHarnessModal& dialog) { dialog.click(3301); });
    ASSERT_TRUE(empty->click(1000));
    EXPECT_EQ(empty->value(1000), "False");
    // The names come from the user settings file and not from the pane's memory, so this shows
    // that the cancelled dialog stored nothing.
    EXPECT_EQ(stReadStoredLists(*empty).names, (std::vector<std::string>{}));
    empty->onModal("ListEdit", [](QVHarnessModal& dialog) { dialog.click(3300); });
    ASSERT_TRUE(empty->click(1000));
    EXPECT_EQ(empty->value(1000), "True");
    // The dialog was accepted without typing a name, so the list carries the default name it was
    // offered.
    EXPECT_EQ(stReadStoredLists(*empty).names, (std::vector<std::string>{"List 01"}));
    EXPECT_EQ(empty.selected(), 0);
    // The cancelled dialog counts too. The second one opened because the first left no list
    // behind.
    EXPECT_EQ(empty->modalCount("ListEdit"), 2);

    PaneSession lists({sStoredList("A", kTwoPages)});
    ASSERT_TRUE(lists->show());
    // No handler is registered for this session, as the stored list "A" makes the dialog
    // unnecessary.
    ASSERT_TRUE(lists->click(1000));
    EXPECT_EQ(lists->modalCount("ListEdit"), 0);
    EXPECT_TRUE(lists.enabled(1006));
    EXPECT_TRUE(lists.enabled(1004));
    vExpectNoHarnessFailures(*empty);
    vExpectNoHarnessFailures(*lists);
}

// Follows three lists through the buttons: 1002 moves a list up, 1003 moves it down, 1005 deletes
// after a question, 1006 edits the selected list and 1004 makes a new one. The file goes from A,
// B, C to A, C, B, then C, A, B, then C, A, then C, A2 and last C, A2, List 01. Each step relies
// on the selection and order the step before left.
TEST(LeafwisePane, ListButtonsRewriteTheUserFile)
{
    PaneSession session(
        {sStoredList("A", kTwoPages), sStoredList("B", kTwoPages), sStoredList("C", kClash)});
    QVHarness& harness = *session;
    // The block gives the lists as the pane holds them in memory, to be compared with what the
    // file says.
    _LeafWisePluginContextBlock& block = LeafwiseBlock(harness);
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.click(1000));

    ASSERT_TRUE(harness.selectRow(1001, 2));
    ASSERT_TRUE(harness.click(1002));
    EXPECT_EQ(stReadStoredLists(harness).names, (std::vector<std::string>{"A", "C", "B"}));
    // The selection follows the moved list from index 2 to 1, so a second click would move the
    // same list again.
    EXPECT_EQ(session.selected(), 1);
    // The count alone proves little, since the lists that changed places have four records each.
    // The page text below decides: record 2 is "2" in list C but "3-4" in list B.
    EXPECT_EQ(block.listEditDialogDetailListCount[1], 4);
    EXPECT_EQ(sLeafwiseText(block.listEditDialogDetailListTable[1][2].pageText), "2")
        << "the rows moved with their list";

    ASSERT_TRUE(harness.selectRow(1001, 0));
    // The first list has nowhere to go up, so the up button is off while it is selected.
    EXPECT_FALSE(session.enabled(1002));
    ASSERT_TRUE(harness.click(1003));
    EXPECT_EQ(stReadStoredLists(harness).names, (std::vector<std::string>{"C", "A", "B"}));

    ASSERT_TRUE(harness.selectRow(1001, 2));
    // The question appears during the click, so its answer is queued first. Answer 0 keeps the
    // list, and answer 1 deletes it.
    harness.queueAlertAnswer(0);
    ASSERT_TRUE(harness.click(1005));
    EXPECT_EQ(stReadStoredLists(harness).names, (std::vector<std::string>{"C", "A", "B"}));
    harness.queueAlertAnswer(1);
    ASSERT_TRUE(harness.click(1005));
    // The refused question was recorded as well, so the one that led to the deletion has index 1.
    // ASSERT guards that index.
    ASSERT_EQ(harness.alerts().size(), 2u);
    EXPECT_EQ(harness.alerts()[1].informativeText, "Delete the list \"B\"?");
    EXPECT_EQ(stReadStoredLists(harness).names, (std::vector<std::string>{"C", "A"}));
    // Index 2 was the last of three. The selection moves to index 1, which is list A, and the edit
    // below works on that list.
    EXPECT_EQ(session.selected(), 1) << "deleting the last list selects the one before";

    // Typing into 3001 renames the list. It keeps its place in the file, so "A2" stands where "A"
    // stood.
    harness.onModal("ListEdit", [](QVHarnessModal& dialog) {
        dialog.type(3001, "A2");
        dialog.click(3300);
    });
    ASSERT_TRUE(harness.click(1006));
    // Registered again without typing, so that the new list keeps its default name and does not
    // become another "A2".
    harness.onModal("ListEdit", [](QVHarnessModal& dialog) { dialog.click(3300); });
    ASSERT_TRUE(harness.click(1004));
    StoredLists stored = stReadStoredLists(harness);
    EXPECT_EQ(stored.names, (std::vector<std::string>{"C", "A2", "List 01"}));
    // The renamed list still has the rows of "A": a rename through the dialog leaves the pages
    // alone.
    EXPECT_EQ(stored.pages[1],
              (std::vector<std::string>{"Body (first)", "1", "3-4", "Body (last)"}));
    // A new list goes to the end and is selected at once.
    EXPECT_EQ(session.selected(), 2);
    vExpectNoHarnessFailures(harness);
}

// Covers both ends of the number of lists: with ten the button for a new list is off, and deleting
// the only one switches the box off.
TEST(LeafwisePane, TenListsTakeNoMoreAndTheLastDeleteTurnsTheBoxOff)
{
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(sStoredList("L" + std::to_string(i), kTwoPages));
    PaneSession full(ten);
    ASSERT_TRUE(full->show());
    ASSERT_TRUE(full->click(1000));
    // Checked with the box on. While the box is off the button might be disabled for that reason,
    // and the test would say nothing about the limit.
    EXPECT_FALSE(full.enabled(1004));

    PaneSession one({sStoredList("Only", kTwoPages)});
    ASSERT_TRUE(one->show());
    ASSERT_TRUE(one->click(1000));
    ASSERT_TRUE(one->selectRow(1001, 0));
    one->queueAlertAnswer(1);
    ASSERT_TRUE(one->click(1005));
    // The box cannot stay on without a list to print, the same rule as when the first dialog is
    // cancelled.
    EXPECT_EQ(one->value(1000), "False");
    EXPECT_TRUE(stReadStoredLists(*one).names.empty());
    vExpectNoHarnessFailures(*full);
    vExpectNoHarnessFailures(*one);
}

// With a read-only file the lists can be chosen and used, but the controls that would rewrite the
// file are off.
TEST(LeafwisePane, ReadOnlyUserFileKeepsItsListsAsTheyAre)
{
    PaneSession lists({sStoredList("A", kTwoPages), sStoredList("B", kTwoPages)}, 0);
    ASSERT_TRUE(lists->show());
    ASSERT_TRUE(lists->click(1000));
    // These are the buttons for moving, making, deleting and editing a list. The box 1000 is left
    // out because it may still be ticked when lists exist.
    for (int controlID : {1002, 1003, 1004, 1005, 1006})
        EXPECT_FALSE(lists.enabled(controlID)) << controlID;
    EXPECT_TRUE(lists->selectRow(1001, 1)) << "the lists can still be chosen";
    EXPECT_EQ(LeafwiseBlock(*lists).listEditDialogListIndex, 1);

    PaneSession none({}, 0);
    ASSERT_TRUE(none->show());
    // Without a list, ticking the box would mean storing a first one. That is impossible in a
    // read-only file, so here the box itself is off.
    EXPECT_FALSE(none.enabled(1000));
    vExpectNoHarnessFailures(*lists);
}

TEST(LeafwisePane, SummaryNamesTheListWhileTheBoxIsOn)
{
    PaneSession session({sStoredList("A", kTwoPages), sStoredList("B", kTwoPages)});
    ASSERT_TRUE(session->show());
    using Lines = std::vector<std::pair<std::string, std::string>>;
    // While the box is off the summary has one line, even though two lists are stored and could be
    // named.
    EXPECT_EQ(session->summary(), (Lines{{"Per-Page Settings", "Off"}}));
    ASSERT_TRUE(session->click(1000));
    ASSERT_TRUE(session->selectRow(1001, 1));
    // The four leading blanks are part of the label and indent the list's name under the heading.
    // Row 1 is the second list, hence "B".
    EXPECT_EQ(session->summary(), (Lines{{"Per-Page Settings", "On"}, {"    List", "B"}}));
}

// Prints the same conflicting list twice, first refusing the question and then accepting it, and
// then a list without conflicts, which must print without a question.
TEST(LeafwisePane, PrintingAConflictingListAsksOnce)
{
    PaneSession session({sStoredList("Clash", kClash), sStoredList("Fine", kTwoPages)});
    QVHarness& harness = *session;
    // Sets up the constraint help table in the session before the pane is shown. The tests that
    // expect a conflict to be found do this first; 0 means success.
    ASSERT_EQ(PDECoreCreateCSTHelpTableArgument(harness.session(), 1), 0);
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.click(1000));
    ASSERT_TRUE(harness.selectRow(1001, 0));
    // One forbidden row, page 2, is enough to flag the whole list, and the flag is there on
    // selection, before anything is printed.
    EXPECT_EQ(LeafwiseBlock(harness).mainDialogListNameTable[0].conflict, 1);

    // Answers are not positions in the button list: 0 acts as Cancel and stops the print, while 1
    // acts as OK, although OK is the first button.
    harness.queueAlertAnswer(0);
    EXPECT_FALSE(harness.print());
    ASSERT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.alerts()[0].informativeText,
              "Some pages of the list break the printer's restrictions. Print anyway? Those "
              "pages are printed with the job's own settings.");
    EXPECT_EQ(harness.alerts()[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));

    harness.queueAlertAnswer(1);
    EXPECT_TRUE(harness.print());
    // alerts() keeps counting over the whole session, so 2 means one question for the refused
    // print and one for this print.
    EXPECT_EQ(harness.alerts().size(), 2u) << "asked once per print";
    EXPECT_EQ(harness.printSetting("LeafwiseSetting"), "True");
    EXPECT_EQ(harness.printSetting("LeafwiseListName"), "Clash");
    // The numbered settings count the page rows from 01 and pass over the body rows. Page 1 is row
    // 01 and goes into the job, although row 02 of the same list is kept out.
    EXPECT_EQ(harness.printSetting("PP-Enable_01"), "true");
    EXPECT_EQ(harness.printSetting("PP-Enable_02"), "false") << "the conflicting row stays out";
    // Page texts are written as the hex codes of their characters: "2" is 32. The text is there
    // even for a row that is switched off.
    EXPECT_EQ(harness.printSetting("PP-PageNumber_02"), "32");

    ASSERT_TRUE(harness.selectRow(1001, 1));
    EXPECT_TRUE(harness.print());
    EXPECT_EQ(harness.alerts().size(), 2u);
    // The hex codes of "3-4": 33 for the 3, 2D for the hyphen and 34 for the 4. Row 02 now holds
    // this list's pages and switch, with nothing left from the list printed before.
    EXPECT_EQ(harness.printSetting("PP-PageNumber_02"), "332D34");
    EXPECT_EQ(harness.printSetting("PP-Enable_02"), "true");
    vExpectNoHarnessFailures(harness);
}

// show() is not called here, so the pane has no user choice to print from and must read the box
// and the list name from the print settings.
TEST(LeafwisePane, NeverShownPaneTakesItsBoxAndListFromThePrintSettings)
{
    // The printed list is the one "LeafwiseListName" names, also for the question.
    PaneSession named({sStoredList("Fine", kTwoPages), sStoredList("Clash", kClash)});
    QVHarness& harness = *named;
    ASSERT_EQ(PDECoreCreateCSTHelpTableArgument(harness.session(), 1), 0);
    // "Clash" is the second list on purpose. A pane that fell back to the first list would ask
    // nothing and would write 332D34 for row 02.
    harness.setPrintSetting("LeafwiseSetting", "True");
    harness.setPrintSetting("LeafwiseListName", "Clash");
    harness.queueAlertAnswer(1);
    EXPECT_TRUE(harness.print());
    // The question about the conflict also comes up for a pane the user has not opened.
    EXPECT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.printSetting("PP-PageNumber_02"), "32");
    EXPECT_EQ(harness.printSetting("PP-Enable_02"), "false");
    EXPECT_EQ(harness.printSetting("LeafwiseListName"), "Clash");

    // Without "LeafwiseSetting" nothing of the lists goes into the job.
    PaneSession unset({sStoredList("Fine", kTwoPages)});
    EXPECT_TRUE(unset->print());
    // The key must be absent altogether. A value of "false" would mean that the pane had written
    // its rows switched off.
    EXPECT_FALSE(unset->hasPrintSetting("PP-Enable_01"));
    vExpectNoHarnessFailures(harness);
    vExpectNoHarnessFailures(*unset);
}

// A preset restores which list is selected, but its "LeafwiseSetting" does not tick the box in the
// pane.
TEST(LeafwisePane, PresetSelectsItsListAndLeavesTheBox)
{
    PaneSession session({sStoredList("A", kTwoPages), sStoredList("B", kTwoPages)});
    QVHarness& harness = *session;
    ASSERT_TRUE(harness.show());
    auto preset = [&](const char* list) {
        const void* keys[] = {CFSTR("LeafwiseSetting"), CFSTR("LeafwiseListName")};
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(list));
        const void* values[] = {CFSTR("True"), name.get()};
        // The standard CF callbacks make the dictionary retain its keys and values, so it does not
        // depend on the local name staying alive.
        CFOwned<CFDictionaryRef> dictionary(CFDictionaryCreate(nullptr, keys, values, 2,
                                                               &kCFTypeDictionaryKeyCallBacks,
                                                               &kCFTypeDictionaryValueCallBacks));
        harness.applyPreset(dictionary.get());
    };
    preset("B");
    EXPECT_EQ(session.selected(), 1);
    // The preset carried "True", yet the box stays as it was before.
    EXPECT_EQ(harness.value(1000), "False");
    // Runs while "B" is selected, so the fall back to index 0 is a visible change and not the
    // state the pane started in.
    preset("Gone");
    EXPECT_EQ(session.selected(), 0) << "a name no list has takes the first list";
    vExpectNoHarnessFailures(harness);
}

// The detail view is a flat list of rows. The job's block comes first, then a block of four rows
// for each tray: its name, a heading, the paper and a line of hyphens.
TEST(LeafwisePane, DetailViewListsTheJobsTrayAndEachTrayWithItsPaper)
{
    PaneSession session({});
    QVHarness& harness = *session;
    ASSERT_TRUE(harness.show());
    std::vector<std::string> rows = harness.detailRows();
    // Guards the iterators below, which reach six rows into the vector.
    ASSERT_GE(rows.size(), 6u);
    // With automatic tray choice the job's block shows a paper type of its own, which makes it six
    // rows long.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
              (std::vector<std::string>{"Body Paper", "    Paper Tray", "        Auto Select",
                                        "    Paper Type", "        Plain", "----------------"}));
    // What follows the job's block must divide into whole tray blocks of four rows.
    EXPECT_EQ((rows.size() - 6) % 4, 0u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 6, rows.begin() + 10),
              (std::vector<std::string>{"Tray 1", "    Paper Type", "        Plain",
                                        "----------------"}));

    harness.setPrintSetting("QVInputSlot", "Tray2");
    // The rows are asked for again after a reload, so that the new print setting is taken into
    // account.
    harness.host()->detailView()->CMReloadView();
    rows = harness.detailRows();
    // With a named tray the job's block drops its two paper type rows and shrinks from six rows to
    // four.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"Body Paper", "    Paper Tray", "        Tray 2",
                                        "----------------"}));
    auto* table = harness.host()->detailView()->detailTableView();
    EXPECT_FALSE(table->selectRow(1)) << "rows cannot be selected";
    vExpectNoHarnessFailures(harness);
}

// Without a detail view the print still goes through, but the page rows are switched off.
TEST(LeafwisePane, PrintWithoutATrayRecordSwitchesThePagesOff)
{
    PaneSession session({sStoredList("Fine", kTwoPages)});
    QVHarness& harness = *session;
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.click(1000));
    ASSERT_TRUE(harness.selectRow(1001, 0));
    // As with a detail view that was never set up.
    LeafwiseBlock(harness).detailView = nullptr;
    // The list "Fine" has no conflict and prints with its rows on elsewhere in these tests, so the
    // missing detail view is what switches them off here.
    EXPECT_TRUE(harness.print());
    // The setting is written with the value "false", unlike a job without "LeafwiseSetting", where
    // the key is missing.
    EXPECT_EQ(harness.printSetting("PP-Enable_01"), "false");
    vExpectNoHarnessFailures(harness);
}
