// The Tray detail view through panekit's harness: four rows per tray that the installed
// options leave, nothing without the tray list's sections, no selection.

#include <gtest/gtest.h>

#include "AppKit/NSTableView.h"
#include "TrContext.h"
#include "TrUtil.h"
#include "TrayHarnessFixture.h"

// Tray 4 sits in a paper feed unit that is not installed: trays 1, 2 and the bypass tray
// are listed, and tray 4 leaves the tray lists too.
TEST(TrayDetailView, FourRowsPerListedTray)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture("1M", "paper-check.ppd"));
    ASSERT_TRUE(harness.load("Tray"));
    vSetTrayValue(harness, 2, kTrPropertyMediaType, "Thick");
    ASSERT_TRUE(harness.show());
    const std::vector<std::string> expected = {
        "Tray 1",      "    Paper Type", "        Plain", "----------------",
        "Tray 2",      "    Paper Type", "        Thick", "----------------",
        "Bypass Tray", "    Paper Type", "        Plain", "----------------",
    };
    EXPECT_EQ(harness.detailRows(), expected);
    TrContext* trays = pTrayContext(harness);
    EXPECT_TRUE(TrUtilGetTrayIsEnabled(trays, 2));
    EXPECT_FALSE(TrUtilGetTrayIsEnabled(trays, 3));
    EXPECT_TRUE(TrUtilGetTrayIsEnabled(trays, 4));

    // Rows cannot be selected, and only the column "data" shows values.
    NSTableView* table = harness.host()->detailView()->detailTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->selectRow(1));
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(table->displayedText(0, "name"), "");
}

TEST(TrayDetailView, EmptyWithoutTheTrayListSections)
{
    struct
    {
        const char* name;
        const char* lists; // what the "Tray" section holds besides "MIB"
    } const cases[] = {
        {"no \"PaperTypeSet\"", "<key>TrayList</key><dict/>"},
        {"no \"TrayList\"", "<key>PaperTypeSet</key><dict/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        folder.writeCustomInfo(std::string("<key>Tray</key><dict><key>MIB</key><dict/>") + c.lists +
                               "</dict>");
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Tray"));
        ASSERT_TRUE(harness.host()->bActive());
        ASSERT_TRUE(harness.show());
        EXPECT_TRUE(harness.detailRows().empty());
        EXPECT_TRUE(harness.print());
    }
}
