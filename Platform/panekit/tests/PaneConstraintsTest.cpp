// Constraints in the update cycle: a dialog's static table and the PPD's UIConstraints.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "panekit/PDEControlData.h"

namespace {

bool bEnabled(QVPaneObject* object, int controlID)
{
    return PDEControlDataIsEnabled(PDEControlDataGetByID(object->mmCTLtableRef, controlID));
}

bool bItemEnabled(QVPaneObject* object, int controlID, int item)
{
    return PDEControlDataItemIsEnabled(PDEControlDataGetByID(object->mmCTLtableRef, controlID), item);
}

} // namespace

TEST(PaneConstraints, SaveBoxOffClearsAndDisablesItsDoNotShowBox)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        QVSubWindow* window = dialog.window();
        EXPECT_TRUE(bEnabled(window, 2005));
        dialog.click(2005);
        EXPECT_EQ(dialog.value(2005), "True");
        dialog.click(2004);
        EXPECT_EQ(dialog.value(2005), "False");
        EXPECT_FALSE(bEnabled(window, 2005));
        EXPECT_FALSE(dialog.click(2005));
        dialog.click(2004);
        EXPECT_TRUE(bEnabled(window, 2005));
        EXPECT_EQ(dialog.value(2005), "False");
        dialog.click(2202);
    });
    harness.click(1020);
    ASSERT_EQ(harness.failures().size(), 1u);
    EXPECT_NE(harness.failures()[0].find("click 2005"), std::string::npos);
}

TEST(PaneConstraints, PPDConstraintDisablesConflictingChoicesAndMovesTheChoice)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    harness.setPrintSetting("QVDuplex", "DuplexTumble");
    ASSERT_TRUE(harness.load("TestPane"));
    harness.show();
    QVPaneView* pane = harness.host()->mainPane();
    // Two-sided printing forbids transparencies.
    EXPECT_FALSE(bItemEnabled(pane, 1002, 3));
    EXPECT_TRUE(bItemEnabled(pane, 1002, 2));
    EXPECT_FALSE(harness.choose(1002, "Transparency"));

    ASSERT_TRUE(harness.choose(1001, "None"));
    EXPECT_TRUE(bItemEnabled(pane, 1002, 3));
    ASSERT_TRUE(harness.choose(1002, "Transparency"));
    EXPECT_FALSE(bItemEnabled(pane, 1001, 2));
    EXPECT_FALSE(bItemEnabled(pane, 1001, 3));
    EXPECT_TRUE(bItemEnabled(pane, 1001, 1));
    EXPECT_EQ(harness.printSetting("MediaType"), "Transparency");
    EXPECT_EQ(harness.failures().size(), 1u);
}

TEST(PaneConstraints, ConflictingChoiceFromThePrintSettingsMovesToTheFirstChoiceLeft)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    harness.setPrintSetting("MediaType", "Transparency");
    harness.setPrintSetting("QVDuplex", "DuplexNoTumble");
    ASSERT_TRUE(harness.load("TestPane"));
    harness.show();
    // The first control in the table gives way: duplex moves to "None" in the print settings.
    EXPECT_EQ(harness.value(1001), "None");
    EXPECT_EQ(harness.printSetting("QVDuplex"), "None");
    EXPECT_EQ(harness.value(1002), "Transparency");
}

// A check box's state meets the condition's number, a radio group's choice the condition's
// value; the related controls come from the main pane's key table.
TEST(PaneConstraints, BoxStateMeetsTheNumberAndAChoiceItsValue)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    harness.onModal("Own", [](QVHarnessModal& dialog) {
        QVSubWindow* window = dialog.window();
        // The PPD's collate default is on.
        EXPECT_TRUE(bEnabled(window, 6001));
        dialog.click(6002);
        EXPECT_FALSE(bEnabled(window, 6001));
        dialog.click(6002);
        EXPECT_TRUE(bEnabled(window, 6001));

        // "Right" is the choice at the condition's number; only "Top" holds.
        dialog.choose(6003, "Right");
        EXPECT_TRUE(bEnabled(window, 6005));
        dialog.choose(6003, "Top");
        EXPECT_FALSE(bEnabled(window, 6005));
        EXPECT_FALSE(bEnabled(window, 6006));
        dialog.choose(6003, "Left");
        EXPECT_TRUE(bEnabled(window, 6005));
        EXPECT_TRUE(bEnabled(window, 6006));
        dialog.click(6202);
    });
    harness.host()->subWindow("Own")->willShow(nullptr, false);
    EXPECT_TRUE(harness.failures().empty());
}

// A control whose every choice a constraint takes away is disabled, and its label with it.
TEST(PaneConstraints, ControlLeftWithNoChoiceTakesItsLabelAlong)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSubWindow* own = harness.host()->subWindow("Own");
    ASSERT_NE(own, nullptr);
    for (bool locked : {false, true, false}) {
        SCOPED_TRACE(locked ? "every choice taken" : "choices left");
        harness.setPrintSetting("TestLock", locked ? "All" : "None");
        harness.onModal("Own", [&](QVHarnessModal& dialog) {
            EXPECT_EQ(bEnabled(own, 6003), !locked);
            EXPECT_EQ(bEnabled(own, 6007), !locked);
            EXPECT_TRUE(bEnabled(own, 6006));
            dialog.click(6202);
        });
        own->willShow(nullptr, false);
    }
    EXPECT_TRUE(harness.failures().empty());
}
