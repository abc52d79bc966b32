// The shipped Tray bundle loaded by name: its answers to panekit, and a plug-in that stays
// inactive without its data.

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "TrayHarnessFixture.h"
#include "TrayPluginContext.h"
#include "panekit/QVConstraintHelp.h"

// Loads the bundle through the harness and checks what the host sees: the kind string, the key
// list, the main pane's title key, the detail view, the paper type sub-window and the context
// block. The checks that later lines depend on are ASSERTs, so a failed load ends the test instead
// of dereferencing null.
TEST(TrayPlugin, ShippedBundleAnswersWithItsKindKeysAndPanes)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray")) << harness.failures().front();
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    EXPECT_EQ(sTrayText(host->panelKind()), "com.quarvovelstin.print.pde.V4620.Tray");
    // The order counts as well as the names, since the loop below compares entry i of the host's
    // array with entry i here. A key added to the plug-in needs its place here and a new count in
    // both the ASSERT and the loop.
    const char* const keys[] = {
        "QVInputSlot",     "MediaType",       "OutputBin",       "OutputFaceup",
        "PileMode",        "Tandem",          "QVMediaColor",    "QVMediaWeight",
        "Prepunched",      "PrintBackside",   "TrayChain",       "SupportPageSize",
        "CarbonCopySet",   "CarbonCopyBoby",  "CarbonCopyTray1", "CarbonCopyTray2",
        "CarbonCopyTray3", "CarbonCopyTray4", "CarbonCopyTray5", "CarbonCopyTray6",
        "CarbonCopyOrder",
    };
    CFArrayRef supported = host->supportedKeys();
    // Must stop the test on a mismatch: CFArrayGetValueAtIndex may not be called with an index
    // past the end.
    ASSERT_EQ(CFArrayGetCount(supported), 21);
    for (CFIndex i = 0; i < 21; ++i)
        EXPECT_EQ(sTrayText(CFArrayGetValueAtIndex(supported, i)), keys[i]) << i;
    EXPECT_EQ(sTrayText(host->mainPane()->CMPanelName_UnLocalizedKey()), "Tray1M_Title");
    EXPECT_NE(host->detailView(), nullptr);
    EXPECT_NE(host->subWindow("PaperTypeSet"), nullptr);
    // The block holds the session and the trays of the PPD.
    _TrayPluginContextBlock* block = pTrayBlock(harness);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->QVSession, harness.session());
    // Seven entries: the automatic tray at index 0 and trays 1 to 6.
    EXPECT_EQ(block->trayContext.trayCount, 7);
    EXPECT_NE(block->waitWindow, nullptr);
    EXPECT_TRUE(harness.failures().empty());
}

TEST(TrayPlugin, VariantsTakeTheirTablesAndTitles)
{
    struct
    {
        const char* variant;
        const char* title; // "" none
        // Rows in the main pane's own key table, which differ by variant and need not match the 21
        // keys the host supports.
        int keyRows;
    } const cases[] = {{"1M", "Tray1M_Title", 19}, {"2M", "", 7}, {"1P", "Tray1P_Title", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TrayHarnessFolder folder;
        QVHarness harness(folder.fixture(c.variant));
        ASSERT_TRUE(harness.load("Tray"));
        QVPaneView* pane = harness.host()->mainPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(sTrayText(pane->CMPanelName_UnLocalizedKey()), c.title);
        EXPECT_EQ(harness.host()->tablesOf(pane)->keyCount, c.keyRows);
        // Showing and printing must work for each variant without adding a harness failure; a
        // table row that could not be bound would go unnoticed by the count alone.
        EXPECT_TRUE(harness.show());
        EXPECT_TRUE(harness.print());
        EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
    }
}

// Without the product's name or its "Tray" section there are no trays: the plug-in answers no
// block and stays inactive, and the dialog goes on without it.
TEST(TrayPlugin, NoBlockWithoutProductNameOrTraySection)
{
    struct
    {
        const char* name;
        const char* ppd;          // "" the bundled PPD
        const char* customInfo;   // NULL the shipped file
    } const cases[] = {
        {"no \"Tray\" section", "", "<key>Output</key><dict/>"},
        {"a custom-information file that cannot be read", "", "<key>Tray</key>"},
        {"a PPD without product and model name", "no-product-name.ppd", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        // Written before the harness is built on the folder; a null customInfo leaves the shipped
        // file in place.
        if (c.customInfo)
            folder.writeCustomInfo(c.customInfo);
        QVHarness harness(folder.fixture("1M", c.ppd));
        // Loading still succeeds: having no block makes the plug-in inactive, which is not a load
        // error.
        ASSERT_TRUE(harness.load("Tray"));
        EXPECT_FALSE(harness.host()->bActive());
        EXPECT_EQ(pTrayBlock(harness), nullptr);
        // Set after loading so that the last check can tell whether printing with the inactive
        // plug-in leaves another party's tray choice alone.
        harness.setPrintSetting("QVInputSlot", "Tray2");
        EXPECT_TRUE(harness.print());
        EXPECT_TRUE(harness.detailRows().empty());
        EXPECT_EQ(harness.printSetting("QVInputSlot"), "Tray2");
    }
}

// Printing with the dialog shown builds the dialog's constraint help table.
TEST(TrayPlugin, PrintBuildsTheConstraintHelpTable)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    // Null before printing, so the table found afterwards was built by the print and not by the
    // load.
    EXPECT_EQ(PDECoreGetCSTHelpTablePtrArgument(harness.session(), 0), nullptr);
    ASSERT_TRUE(harness.print());
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(harness.session(), 0);
    ASSERT_NE(table, nullptr);
    EXPECT_GT(table->constraintCount, 0);
}
