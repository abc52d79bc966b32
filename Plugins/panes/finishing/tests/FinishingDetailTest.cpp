// The detail-settings dialog and the detail view through panekit's harness: the outline of the
// dialogs and how it opens them, the detail view's lines of the dialogs that are on, and the
// divide-output dialog, which panekit runs alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "AppKit/NSTableView.h"
#include "FinishingHarnessFixture.h"

namespace {

constexpr int kOutline = 3002;
constexpr int kChange = 3003;

bool bEnabled(QVPaneObject* object, int controlID)
{
    return PDEControlDataIsEnabled(PDEControlDataGetByID(object->mmCTLtableRef, controlID));
}

// The outline's top-level titles and the row of one of them.
std::vector<std::string> vTitles(NSOutlineView* outline)
{
    std::vector<std::string> titles;
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        if (outline->levelForRow(row) == 0)
            titles.push_back(NSStringToUTF8(outline->itemAtRow(row)->title.get()));
    }
    return titles;
}

int iRowOf(NSOutlineView* outline, const std::string& title)
{
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        if (outline->levelForRow(row) == 0 &&
            NSStringToUTF8(outline->itemAtRow(row)->title.get()) == title)
            return row;
    }
    return -1;
}

} // namespace

TEST(FinishingDetailSettings, OutlineOpensTheSelectedDialog)
{
    FinishingHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Finishing"));
    ASSERT_TRUE(harness.show());
    harness.onModal("Chapter", [](QVHarnessModal& dialog) {
        dialog.type(6002, "2,4");
        dialog.click(6201);
    });
    harness.onModal("ImageShift", [](QVHarnessModal& dialog) { dialog.click(5202); });
    harness.onModal("DetailSet", [](QVHarnessModal& dialog) {
        QVSubWindow* window = dialog.window();
        NSView* content = window->window()->contentView();
        auto* outline = dynamic_cast<NSOutlineView*>(content->viewWithTag(kOutline));
        ASSERT_NE(outline, nullptr);
        ASSERT_EQ(outline->tableColumns().size(), 2u);
        EXPECT_EQ(outline->tableColumns()[0]->identifier(), "Label");
        EXPECT_EQ(outline->tableColumns()[0]->width(), 350);
        EXPECT_EQ(outline->tableColumns()[1]->identifier(), "Value");
        EXPECT_EQ(outline->tableColumns()[1]->width(), 400);
        EXPECT_FALSE(outline->autoresizesOutlineColumn);
        EXPECT_EQ(vTitles(outline), (std::vector<std::string>{"Print Position", "Image Shift",
                                                              "Chapter", "Divide Output"}));
        // Change needs a row.
        EXPECT_FALSE(bEnabled(window, kChange));
        EXPECT_TRUE(dialog.selectRow(kOutline, iRowOf(outline, "Chapter")));
        EXPECT_TRUE(bEnabled(window, kChange));
        dialog.click(kChange);
        // The outline shows the dialog's summary as it is now.
        dialog.click(3205); // open all
        bool listed = false;
        for (int row = 0; row < outline->numberOfRows(); ++row)
            listed = listed || NSStringToUTF8(outline->itemAtRow(row)->title.get()) ==
                                   "    Chapter Start Pages: 2,4";
        EXPECT_TRUE(listed);
        dialog.click(3206); // close all
        EXPECT_EQ(vTitles(outline).size(), static_cast<size_t>(outline->numberOfRows()));
        dialog.doubleClick(kOutline, iRowOf(outline, "Image Shift"), "Label");
        dialog.click(3201);
    });
    ASSERT_TRUE(harness.click(1301));
    EXPECT_EQ(harness.modalCount("DetailSet"), 1);
    EXPECT_EQ(harness.modalCount("Chapter"), 1);
    EXPECT_EQ(harness.modalCount("ImageShift"), 1);
    EXPECT_EQ(harness.printSetting("PageNumber"), "322C34"); // "2,4"
    EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
}

// The detail view lists, in order, print position (while it is on), image shift, chapter and
// divide output while their boxes are on; its rows cannot be selected.
TEST(FinishingDetailView, ListsTheDialogsThatAreOnInOrder)
{
    FinishingHarnessFolder folder;
    QVHarness harness(folder.fixture());
    for (const auto& setting : std::vector<std::pair<const char*, const char*>>{
             {"PrintPosition", "Top"},
             {"CustomPrintPosition", "Top"},
             {"ImageShift", "True"},
             {"ShiftSettings", "Driver"},
             {"Chapter", "True"},
             {"PageNumber", "312D33"}, // "1-3"
             {"DivideOutput", "True"}})
        harness.setPrintSetting(setting.first, setting.second);
    ASSERT_TRUE(harness.load("Finishing"));
    ASSERT_TRUE(harness.show());
    const std::vector<std::string> position = {"    Print Position", "        Print Position",
                                               "            Top", "    ----------------"};
    const std::vector<std::string> shift = {"    Image Shift", "        Driver Setting",
                                            "    ----------------"};
    const std::vector<std::string> chapter = {"    Chapter", "        Chapter Start Pages",
                                              "            1-3", "    ----------------"};
    std::vector<std::string> all = position;
    all.insert(all.end(), shift.begin(), shift.end());
    all.insert(all.end(), chapter.begin(), chapter.end());
    EXPECT_EQ(harness.detailRows(), all);

    // The image-shift lines go with its box, though the dialog stays.
    ASSERT_TRUE(harness.click(1011));
    std::vector<std::string> without = position;
    without.insert(without.end(), chapter.begin(), chapter.end());
    EXPECT_EQ(harness.detailRows(), without);

    NSTableView* table = harness.host()->detailView()->detailTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowHeight, 14);
    EXPECT_FALSE(table->selectRow(0));
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(table->displayedText(0, "data"), "    Print Position");
    NSCell* cell = table->tableColumns().front()->dataCell();
    EXPECT_EQ(cell->fontSize, 11);
    EXPECT_EQ(cell->lineBreakMode, 5); // truncated in the middle
    EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
}

// The divide-output dialog has no code: its own OK and Cancel buttons close it, and the
// main pane keeps its box on OK only.
TEST(FinishingDetailView, DivideOutputDialogClosesOnItsOwnButtons)
{
    for (int button : {7201, 7202}) {
        SCOPED_TRACE(button);
        FinishingHarnessFolder folder;
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Finishing"));
        ASSERT_TRUE(harness.show());
        harness.onModal("DivideOutput", [button](QVHarnessModal& dialog) { dialog.click(button); });
        ASSERT_TRUE(harness.click(1211));
        EXPECT_EQ(harness.printSetting("DivideOutput"), button == 7201 ? "True" : "False");
        EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
    }
}
