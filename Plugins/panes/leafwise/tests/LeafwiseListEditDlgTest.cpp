// The list-edit dialog through panekit's harness on the bundled PPD, its help table and the
// shipped data: a new list's body rows, typing pages, overlaps and refused selections, what
// is enabled, the conflict alert, columns, OK's checks with the user settings file and the
// print settings after it, Cancel, Return and Escape, and the options each list keeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "AppKit/NSTableView.h"
#include "LeafwiseHarnessFixture.h"
#include "TestHelpTable.h"
#include "panekit/QVConstraintHelp.h"

namespace {

// Finds control 3006 in the dialog's control table and casts it to the table view. The cast gives
// null when the control is of another kind. vShown checks for that, while the tests that call the
// table directly rely on it being there.
NSTableView* pRows(QVHarnessModal& dialog)
{
    return dynamic_cast<NSTableView*>(
        PDEControlDataControl(PDEControlDataGetByID(dialog.window()->mmCTLtableRef, 3006)));
}

// The rows table as the user sees it: one line per row, the given columns joined by "|".
std::vector<std::string> vShown(QVHarnessModal& dialog, std::vector<std::string> columns = {"page"})
{
    // A dialog without the rows table gives an empty list instead of a crash, so the mismatch
    // shows up in the caller's comparison.
    std::vector<std::string> lines;
    NSTableView* table = pRows(dialog);
    for (int row = 0; table && row < table->numberOfRows(); ++row) {
        std::string line;
        // The bar is added only once the line has text, so an empty cell further on still leaves
        // its place: "2 Staples", "" and "Off" give "2 Staples||Off". An empty first cell would
        // leave no bar before the second.
        for (const std::string& column : columns)
            line += (line.empty() ? "" : "|") + table->displayedText(row, column);
        lines.push_back(line);
    }
    return lines;
}

// Looks the control up afresh on each call, so the answer is its state at that moment of the
// script, after whatever selection or typing came before.
bool bEnabled(QVHarnessModal& dialog, int controlID)
{
    return PDEControlDataIsEnabled(
        PDEControlDataGetByID(dialog.window()->mmCTLtableRef, controlID));
}

} // namespace

TEST(LeafwiseListEdit, NewListOpensWithTwoBodyRowsFromTheJob)
{
    // Declared before the harness, so that it is destroyed after it: the harness works on the
    // fixture this folder supplies.
    LeafwiseHarnessFolder folder;
    QVHarness harness(folder.fixture());
    // The job's choices have to be in the print settings before the pane is loaded and shown,
    // because the body rows of the new list are expected to mirror them.
    harness.setPrintSetting("QVDuplex", "Double");
    harness.setPrintSetting("QVInputSlot", "Tray2");
    harness.setPrintSetting("StapleSet", "True");
    harness.setPrintSetting("StapleOption", "2Staples");
    harness.setPrintSetting("PunchSet", "False");
    ASSERT_TRUE(harness.load("Leafwise"));
    ASSERT_TRUE(harness.show());
    // The script only collects what it sees. The comparisons run after the click has returned and
    // the dialog is gone.
    std::vector<std::string> shown;
    std::string name;
    // Registered before the click below, since that click runs the dialog modally and returns only
    // once the script has ended it.
    harness.onModal("ListEdit", [&](QVHarnessModal& dialog) {
        shown = vShown(dialog, {"page", "type", "sour", "stpl", "fini", "hole"});
        name = dialog.value(3001);
        dialog.click(3301);
    });
    // No list is stored yet, so turning the box on goes straight to editing a new list.
    ASSERT_TRUE(harness.click(1000));
    EXPECT_EQ(name, "List 01");
    // Each cell shows the display text of a job setting: Double reads "2-Sided", Tray2 reads "Tray
    // 2", and 2Staples reads "2 Staples". The punch that is switched off reads "Off", and the
    // "fini" cell stays empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"Body (first)|2-Sided|Tray 2|2 Staples||Off",
                                               "Body (last)|2-Sided|Tray 2|2 Staples||Off"}));
    EXPECT_EQ(harness.value(1000), "False") << "Cancel turns the box off again";
    vExpectNoHarnessFailures(harness);
}

namespace {

// A harness on a user settings file with the given lists, shown, the box on and list `list`
// selected; the list-edit dialog's runs go through script.
struct EditSession
{
    // The order matters: the lists must be in the user file before the harness loads the pane.
    // With a list stored, the click on 1000 opens no list-edit dialog, so no script is registered
    // for it. The checks are EXPECT because googletest's ASSERT returns from the function, which a
    // constructor does not allow.
    explicit EditSession(const std::vector<std::string>& lists, int list = 0)
    {
        folder.writeUserFile(sStoredLists(lists));
        harness = std::make_unique<QVHarness>(folder.fixture());
        EXPECT_TRUE(harness->load("Leafwise"));
        EXPECT_TRUE(harness->show());
        EXPECT_TRUE(harness->click(1000));
        EXPECT_TRUE(harness->selectRow(1001, list));
    }
    // Runs Edit with the script inside the dialog; the script must end the dialog.
    void edit(const QVModalScript& script)
    {
        // Replaces the script for the next run of the dialog and must come before the click on
        // Edit, which blocks until the dialog ends.
        harness->onModal("ListEdit", script);
        EXPECT_TRUE(harness->click(1006));
    }
    // Members are destroyed in reverse order, so the harness goes before the folder it works on.
    // The harness is held by pointer because it can be built only after the user file has been
    // written.
    LeafwiseHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

// Five rows as a list keeps them: body rows with an empty page text at both ends, and three page
// rows between them. Page 1 is printed, page 2 is printed on both sides and page 3 is a blank
// sheet. The overlap test depends on that mix, and other tests pick single rows out by index.
const std::vector<StoredRow> kThreePages = {{"", "Single", "None", "False"},
                                            {"1", "Single", "Same", "Same"},
                                            {"2", "Double", "Same", "Same"},
                                            {"3", "Blank", "Off", "Off"},
                                            {"", "Single", "None", "False"}};

// One selection and the state it should bring. The flags up, down, add and remove stand for
// buttons 3007 to 3010, and area stands for the page field together with the settings controls,
// which go on and off as a group.
struct EnableCase
{
    const char* name;
    int row;
    bool up, down, add, remove, area;
};

} // namespace

TEST(LeafwiseListEdit, ButtonsAndSettingsFollowTheSelectedRow)
{
    // The body rows are fixed at the two ends, so a page row moves only past another page row. Row
    // 1 has a body row above it and cannot go up, row 3 has one below it and cannot go down, and
    // row 2 can do both. Add stays available even with nothing selected.
    const EnableCase fivRows[] = {
        {"first body row", 0, false, false, true, false, false},
        {"first page row", 1, false, true, true, true, true},
        {"middle page row", 2, true, true, true, true, true},
        {"last page row", 3, true, false, true, true, true},
        {"last body row", 4, false, false, true, false, false},
        {"no row", -1, false, false, true, false, false},
    };
    // The second list has one page row between its body rows, the case where neither direction has
    // a page row to swap with.
    EditSession session({sStoredList("Five", kThreePages),
                         sStoredList("Three", {kThreePages[0], kThreePages[1], kThreePages[4]})});
    session.edit([&](QVHarnessModal& dialog) {
        for (const EnableCase& c : fivRows) {
            SCOPED_TRACE(c.name);
            // Row -1 clears the selection. The cases share one open dialog, so each also checks
            // the change from the state the previous one left.
            dialog.selectRow(3006, c.row);
            EXPECT_EQ(bEnabled(dialog, 3007), c.up);
            EXPECT_EQ(bEnabled(dialog, 3008), c.down);
            EXPECT_EQ(bEnabled(dialog, 3009), c.add);
            EXPECT_EQ(bEnabled(dialog, 3010), c.remove);
            for (int controlID : {3202, 3205, 3207, 3209, 3215, 3216})
                EXPECT_EQ(bEnabled(dialog, controlID), c.area) << controlID;
        }
        dialog.click(3301);
    });
    // Edit opens the list selected in the main dialog, so the second list has to be selected
    // before the next run.
    ASSERT_TRUE(session.harness->selectRow(1001, 1));
    session.edit([&](QVHarnessModal& dialog) {
        dialog.selectRow(3006, 1);
        EXPECT_FALSE(bEnabled(dialog, 3007)) << "one page row moves nowhere";
        EXPECT_FALSE(bEnabled(dialog, 3008));
        EXPECT_TRUE(bEnabled(dialog, 3010));
        dialog.click(3301);
    });
    vExpectNoHarnessFailures(*session.harness);
}

TEST(LeafwiseListEdit, TypingPagesUpdatesTheRowAndThePreviewText)
{
    LeafwiseHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Leafwise"));
    ASSERT_TRUE(harness.show());
    std::vector<std::string> rows, previews;
    harness.onModal("ListEdit", [&](QVHarnessModal& dialog) {
        // Adding to a new list puts the page row between the two body rows, at index 1, and
        // selects it. The page field then edits that row.
        ASSERT_TRUE(dialog.click(3009));
        NSTableView* table = pRows(dialog);
        ASSERT_EQ(table->selectedRow(), 1);
        PDEControlDataRef field = PDEControlDataGetByID(dialog.window()->mmCTLtableRef, 3202);
        auto* text = dynamic_cast<NSTextField*>(PDEControlDataControl(field));
        // Each step sets the whole text and sends the change notice by hand. The row must follow
        // every intermediate text, including "5," and "5,1-", which do not parse yet because
        // something is missing after the comma or the dash.
        for (const char* typed : {"5", "5,", "5,1", "5,1-", "5,1-3"}) {
            text->setStringValue(CFOwned<CFStringRef>(NSStringCreateWithUTF8(typed)).get());
            text->textDidChange();
            rows.push_back(table->displayedText(1, "page"));
            previews.push_back(dialog.value(3101));
        }
        // As the user types it, character by character.
        ASSERT_TRUE(dialog.type(3202, "9-7"));
        rows.push_back(table->displayedText(1, "page"));
        ASSERT_TRUE(dialog.type(3202, "7-9"));
        rows.push_back(table->displayedText(1, "page"));
        previews.push_back(dialog.value(3101));
        dialog.click(3301);
    });
    ASSERT_TRUE(harness.click(1000));
    // A text that parses is kept normalised at once; one that does not, as typed.
    EXPECT_EQ(rows, (std::vector<std::string>{"5", "5,", "1,5", "5,1-", "1-3,5", "9-7", "7-9"}));
    // One entry fewer than the rows, because no preview is taken after "9-7". Otherwise the
    // preview matches the row's text at each step.
    EXPECT_EQ(previews, (std::vector<std::string>{"5", "5,", "1,5", "5,1-", "1-3,5", "7-9"}));
    vExpectNoHarnessFailures(harness);
}

TEST(LeafwiseListEdit, OverlappingPagesAreRefusedAndTheRowCannotBeLeft)
{
    EditSession session({sStoredList("Five", kThreePages)});
    QVHarness& harness = *session.harness;
    std::vector<int> selected;
    session.edit([&](QVHarnessModal& dialog) {
        NSTableView* table = pRows(dialog);
        // Row 1 holds page 1 when it is selected. The texts typed below replace that page and set
        // it against rows 2 and 3.
        dialog.selectRow(3006, 1);
        // Page 2 is printed by row 2 already.
        dialog.type(3202, "2");
        // The answer is queued before the action that raises the alert, as the alert is answered
        // while selectRow is still running.
        harness.queueAlertAnswer(1);
        EXPECT_FALSE(dialog.selectRow(3006, 3));
        selected.push_back(table->selectedRow());
        // Moving the row down is checked like leaving it, so the button raises the same alert and
        // the selection stays on row 1.
        harness.queueAlertAnswer(1);
        dialog.click(3008);
        selected.push_back(table->selectedRow());
        EXPECT_EQ(vShown(dialog)[2], "2") << "nor moved";
        // Page 3 is a blank sheet in row 3: a printed row may share it.
        dialog.type(3202, "3");
        EXPECT_TRUE(dialog.selectRow(3006, 3));
        // Blank pages may repeat printed ones, not other blank ones.
        dialog.type(3202, "1-3");
        EXPECT_TRUE(dialog.selectRow(3006, 2));
        selected.push_back(table->selectedRow());
        dialog.click(3301);
    });
    // The two refused steps leave row 1 selected, and the last entry is the accepted move to row
    // 2.
    EXPECT_EQ(selected, (std::vector<int>{1, 1, 2}));
    ASSERT_GE(harness.alerts().size(), 2u);
    // Every alert raised must carry this text, so a different complaint from one of the accepted
    // steps would fail here too.
    for (const QVHarnessAlert& alert : harness.alerts())
        EXPECT_EQ(alert.informativeText,
                  "These pages are in another row of the same kind already. Each page may be "
                  "printed once and left blank once.");
}

TEST(LeafwiseListEdit, ConflictAlertOffersTheConstraintsValues)
{
    // Page 2 is a blank sheet that staples: the bundled PPD forbids it.
    std::vector<StoredRow> rows = {
        kThreePages[0], kThreePages[1], {"2", "Blank", "On", "Off"}, kThreePages[4]};
    EditSession session({sStoredList("Clash", rows)});
    QVHarness& harness = *session.harness;
    QVSession leafwise = harness.session();
    ASSERT_EQ(PDECoreCreateCSTHelpTableArgument(leafwise, 1), 0);
    // The PPD's records, and a value change that takes the staple off such a sheet.
    TestHelpTable table(leafwise);
    // The PPD's own records are copied in first, so its constraints still apply once this table is
    // installed. The added record only supplies the way out of the conflict.
    table.addRecordsOf(PDECoreGetCSTHelpTablePtrArgument(leafwise, 0));
    // Both conditions have to hold, a blank sheet and the staple on, before the record proposes to
    // set the staple to Off. Row 2 of the list meets both.
    table.add(kCstKindValueChange,
              {CstMakeCondition("PP-PrintType", "Blank", -1, 1005),
               CstMakeCondition("PP-StapleSet", "On", -1, 1005)},
              CstMakeCondition("PP-StapleSet", "Off", -1, 1008), {{1032, 0}}, {0, 1, 1003});
    table.install();

    _LeafWisePluginContextBlock& block = LeafwiseBlock(harness);
    std::vector<std::string> afterCancel, afterOK;
    session.edit([&](QVHarnessModal& dialog) {
        // The row is marked as conflicting as soon as the dialog opens, before it is selected. The
        // indices are the list and then the row, with the first body row counted as 0.
        EXPECT_EQ(block.listEditDialogDetailListTable[0][2].conflict, 1);
        // Answer 0 is the alert's Cancel and answer 1 its OK.
        harness.queueAlertAnswer(0);
        ASSERT_TRUE(dialog.selectRow(3006, 2));
        // Cancel: the row stays as it is, its settings reset and out of reach.
        afterCancel = {dialog.value(3202), dialog.value(3205), dialog.value(3215),
                       bEnabled(dialog, 3205) ? "enabled" : "disabled",
                       vShown(dialog, {"stpl"})[2]};
        EXPECT_EQ(block.listEditDialogDetailListTable[0][2].conflict, 1);
        // Going to another row and back makes row 2 newly selected, which raises the alert a
        // second time, now to be answered with OK.
        dialog.selectRow(3006, 1);
        harness.queueAlertAnswer(1);
        ASSERT_TRUE(dialog.selectRow(3006, 2));
        afterOK = {dialog.value(3202), dialog.value(3205), dialog.value(3215),
                   bEnabled(dialog, 3205) ? "enabled" : "disabled", vShown(dialog, {"stpl"})[2]};
        // Accepting the proposal clears the mark, and the row's staple becomes Off in the table as
        // well as in the control.
        EXPECT_EQ(block.listEditDialogDetailListTable[0][2].conflict, 0);
        dialog.click(3301);
    });
    // After Cancel the controls show an empty page field and "Same", while the table still shows
    // the row's own "On". The controls do not speak for the row in this state, which is why they
    // are disabled.
    EXPECT_EQ(afterCancel, (std::vector<std::string>{"", "Same", "Same", "disabled", "On"}));
    EXPECT_EQ(afterOK, (std::vector<std::string>{"2", "Blank", "Off", "enabled", "Off"}));
    // One alert for each time row 2 was selected. Opening the dialog raised none, although the row
    // was marked already.
    ASSERT_EQ(harness.alerts().size(), 2u);
    const char* text = "The settings of this page row cannot be used together. Change them as "
                       "follows?\n\n[Per-Page Staple] On => Off";
    EXPECT_EQ(harness.alerts()[0].informativeText, text);
    EXPECT_EQ(harness.alerts()[0].buttons.size(), 2u);
    EXPECT_EQ(harness.alerts()[1].informativeText, text);
    vExpectNoHarnessFailures(harness);
}

TEST(LeafwiseListEdit, ColumnsTheCustomInformationSwitchesOffAreRemoved)
{
    // Loads a fresh harness on the given folder and returns the identifiers of the remaining
    // columns in table order. The dialog is never run, so the columns must be gone by the end of
    // loading. The cell checks apply to each column that remains.
    auto columns = [](LeafwiseHarnessFolder& folder) {
        QVHarness harness(folder.fixture());
        EXPECT_TRUE(harness.load("Leafwise"));
        auto* dialog = harness.host()->subWindow("ListEdit");
        auto* table = dynamic_cast<NSTableView*>(
            PDEControlDataControl(PDEControlDataGetByID(dialog->mmCTLtableRef, 3006)));
        std::vector<std::string> shown;
        for (NSTableColumn* column : table->tableColumns()) {
            shown.push_back(column->identifier());
            EXPECT_FALSE(column->isEditable()) << column->identifier();
            EXPECT_EQ(column->headerCell()->lineBreakMode, 5) << column->identifier();
        }
        return shown;
    };
    LeafwiseHarnessFolder shipped;
    EXPECT_EQ(columns(shipped),
              (std::vector<std::string>{"page", "type", "sour", "stpl", "fini", "hole"}));
    // With this information in place "type" goes, and "text" and "posi", which the shipped data
    // leaves out, are there. The result is therefore not simply the shipped columns less one.
    LeafwiseHarnessFolder printType;
    printType.writeCustomInfoLeafwise("<key>ListEdit</key><dict><key>PP-PrintType</key><dict>"
                                      "<key>Enable</key><false/></dict></dict>");
    EXPECT_EQ(columns(printType),
              (std::vector<std::string>{"page", "sour", "stpl", "fini", "hole", "text", "posi"}));
}

TEST(LeafwiseListEdit, OKRefusesBadNamesAndRowsWithoutPagesThenStoresTheList)
{
    EditSession session({sStoredList("List A", kThreePages)});
    QVHarness& harness = *session.harness;
    harness.onModal("ListEdit", [&](QVHarnessModal& dialog) {
        NSTableView* table = pRows(dialog);
        // An empty name is the first refusal. The dialog stays open after each refused OK, so the
        // script can go on to the next case.
        dialog.type(3001, "");
        harness.queueAlertAnswer(1);
        dialog.click(3300);
        // Differs from the stored "List A" only in case, so the comparison of names has to ignore
        // case. The alert quotes the name as typed here.
        dialog.type(3001, "list a");
        harness.queueAlertAnswer(1);
        dialog.click(3300);
        // A name that passes, so that the next OK gets as far as the check of the rows.
        dialog.type(3001, "Mine");
        // A page row left without pages, while a body row is selected.
        ASSERT_TRUE(dialog.click(3009));
        // Clears the selection first. Either a successful call or an empty selection will do,
        // since the next line selects the body row anyway. A page row that is still empty may be
        // left, unlike one whose pages overlap.
        ASSERT_TRUE(dialog.selectRow(3006, -1) || table->selectedRow() < 0);
        ASSERT_TRUE(dialog.selectRow(3006, 0));
        harness.queueAlertAnswer(1);
        dialog.click(3300);
        EXPECT_EQ(table->selectedRow(), 1) << "the row without pages is selected";
        ASSERT_TRUE(dialog.type(3202, "4"));
        dialog.click(3300);
        // Closes the dialog if the last OK was refused, so that the modal run ends and the checks
        // below report the failure.
        if (!dialog.window()->mmClosed)
            dialog.close(false);
    });
    ASSERT_TRUE(harness.click(1004));
    // One alert each for the empty name, the duplicate name and the row without pages. The final
    // OK must add none.
    ASSERT_EQ(harness.alerts().size(), 3u);
    EXPECT_EQ(harness.alerts()[1].informativeText,
              "A list named \"list a\" exists already. Enter another name.");
    EXPECT_EQ(harness.modalRuns().back().role, "ListEdit");

    StoredLists stored = stReadStoredLists(harness);
    EXPECT_EQ(stored.names, (std::vector<std::string>{"List A", "Mine"}));
    ASSERT_EQ(stored.pages.size(), 2u);
    // The new list is stored after the existing one. Its body rows are written with their labels,
    // whereas the body rows set up in "List A" had an empty text.
    EXPECT_EQ(stored.pages[1], (std::vector<std::string>{"Body (first)", "4", "Body (last)"}));
    EXPECT_EQ(stored.punchOptions[1], "2holes") << "a new list takes the PPD's positions";
    EXPECT_EQ(stored.stapleOptions[1], "1StapleLeft");
    // The save of the print settings wrote the new list's per-page keys.
    EXPECT_EQ(harness.printSetting("PP-Enable_01"), "true");
    EXPECT_EQ(harness.printSetting("PP-PageNumber_01"), "34");
    // The new list has a single page row, so the second set of keys is off. "List A" has three
    // page rows, so this also shows that the settings come from the list just stored.
    EXPECT_EQ(harness.printSetting("PP-Enable_02"), "false");
    vExpectNoHarnessFailures(harness);
}

TEST(LeafwiseListEdit, CancelTakesTheListBackFromTheUserFile)
{
    EditSession session({sStoredList("Five", kThreePages)});
    std::vector<std::string> reopened;
    session.edit([&](QVHarnessModal& dialog) {
        // Two edits, a changed page text and then the removal of that row, so that Cancel has both
        // a value and a row to restore.
        dialog.selectRow(3006, 1);
        dialog.type(3202, "7");
        dialog.click(3010);
        dialog.click(3301);
    });
    session.edit([&](QVHarnessModal& dialog) {
        reopened = vShown(dialog);
        dialog.click(3301);
    });
    // The dialog shows labels for the body rows, while the file below still has their empty texts.
    // This shows that Cancel wrote nothing back.
    EXPECT_EQ(reopened, (std::vector<std::string>{"Body (first)", "1", "2", "3", "Body (last)"}));
    EXPECT_EQ(stReadStoredLists(*session.harness).pages[0],
              (std::vector<std::string>{"", "1", "2", "3", ""}));
    vExpectNoHarnessFailures(*session.harness);
}

TEST(LeafwiseListEdit, ReturnIsOKAndEscapeIsCancel)
{
    EditSession session({sStoredList("Five", kThreePages)});
    QVHarness& harness = *session.harness;
    session.edit([&](QVHarnessModal& dialog) {
        dialog.type(3001, "Renamed");
        // The key press takes the place of a click on 3300 and has to end the dialog by itself, as
        // the script does nothing after it.
        EXPECT_TRUE(dialog.pressReturn());
    });
    // The list is renamed in place: a single name is stored, not the old one beside the new one.
    EXPECT_EQ(stReadStoredLists(harness).names, (std::vector<std::string>{"Renamed"}));
    session.edit([&](QVHarnessModal& dialog) {
        dialog.type(3001, "Not kept");
        EXPECT_TRUE(dialog.pressEscape());
    });
    EXPECT_EQ(stReadStoredLists(harness).names, (std::vector<std::string>{"Renamed"}));
    // Only the two edits ran the dialog. Turning the box on during the session's setup did not.
    EXPECT_EQ(harness.modalCount("ListEdit"), 2);
    vExpectNoHarnessFailures(harness);
}

TEST(LeafwiseListEdit, EachListIsStoredWithItsOwnOptions)
{
    // A and B differ in both options. B is given no staple option and ends up with "1StapleLeft".
    EditSession session({sStoredList("A", kThreePages, "3holes", "2Staples"),
                         sStoredList("B", kThreePages, "4holes")});
    QVHarness& harness = *session.harness;
    auto ok = [](QVHarnessModal& dialog) { dialog.click(3300); };
    session.edit(ok);
    // A new list right after A: the PPD's positions, not A's.
    harness.onModal("ListEdit", ok);
    ASSERT_TRUE(harness.click(1004));
    // B is confirmed last, after A and the new list have each been open, so options carried over
    // from the list edited before would show up in its stored values.
    ASSERT_TRUE(harness.selectRow(1001, 1));
    session.edit(ok);
    StoredLists stored = stReadStoredLists(harness);
    // The new list goes to the end, although it was made while A was selected.
    EXPECT_EQ(stored.names, (std::vector<std::string>{"A", "B", "List 01"}));
    EXPECT_EQ(stored.punchOptions, (std::vector<std::string>{"3holes", "4holes", "2holes"}));
    EXPECT_EQ(stored.stapleOptions,
              (std::vector<std::string>{"2Staples", "1StapleLeft", "1StapleLeft"}));
    vExpectNoHarnessFailures(harness);
}

TEST(LeafwiseListEdit, PunchAndStapleDialogsChooseTheListsPositions)
{
    EditSession session({sStoredList("A", kThreePages, "3holes", "2Staples")});
    QVHarness& harness = *session.harness;
    std::vector<std::string> shown;
    session.edit([&](QVHarnessModal& dialog) {
        // Control 3003 shows the display text "3 Holes", while the choice inside the punch dialog
        // has the PPD's key "3holes".
        shown.push_back(dialog.value(3003));
        // Registered from inside the running script, because the click on 3002 opens the punch
        // dialog on top of this one and returns only when it has ended.
        harness.onModal("Punch", [&](QVHarnessModal& punch) {
            shown.push_back(punch.value(5001));
            punch.choose(5001, "4holes");
            punch.click(5201);
        });
        dialog.click(3002);
        shown.push_back(dialog.value(3003));
        harness.onModal("Staple", [&](QVHarnessModal& staple) {
            shown.push_back(staple.value(4001));
            staple.choose(4001, "1StapleRight");
            staple.click(4202);
        });
        dialog.click(3004);
        shown.push_back(dialog.value(3005));
        // The chosen holes reach the user file and the print settings through this OK; closing the
        // punch dialog only updates the list being edited.
        dialog.click(3300);
    });
    // The punch dialog opened on the list's holes; its OK chose new ones, the staple dialog's
    // Cancel kept the staples.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"3 Holes", "3holes", "4 Holes", "2Staples", "2 Staples"}));
    StoredLists stored = stReadStoredLists(harness);
    EXPECT_EQ(stored.punchOptions, (std::vector<std::string>{"4holes"}));
    EXPECT_EQ(stored.stapleOptions, (std::vector<std::string>{"2Staples"}));
    EXPECT_EQ(harness.printSetting("PP-PunchOption"), "4holes");
    vExpectNoHarnessFailures(harness);
}
