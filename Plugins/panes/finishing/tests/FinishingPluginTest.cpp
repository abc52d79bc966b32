// The Finishing bundle through panekit's harness: its names, keywords and tables per main
// pane variant, the back-side rules it reads at start, and a PPD constraint that takes a
// control's label along.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "AppKit/NSString.h"
#include "AppKit/NSTabView.h"
#include "FinishingHarnessFixture.h"
#include "FinishingPluginContext.h"

namespace {

// What one main pane variant is expected to show. The three control numbers are kept per variant
// because 1P numbers its controls differently from 1M and 2M.
struct Variant
{
    const char* name;
    int keyRows;          // CMPPDKeyTable's count, terminator included
    const char* titleKey;
    int printType;
    int printTypeLabel;
    int poster;
    bool tabs;
};

// The row counts include the terminator, so 1M has 63 real rows, 2M 58 and 1P 50. Adding or
// removing a keyword row in a pane or in one of its dialogs means changing the count here.
const Variant kVariants[] = {
    {"1M", 64, "Finishing_Title", 1006, 1005, 1003, true},
    {"2M", 59, "Finishing2M_Title", 1006, 1005, 1003, true},
    {"1P", 51, "FinishingP_Title", 2005, 2004, 2002, false},
};

// Gives null both for an unknown control and for one that is not an NSControl, so the tests can
// use it to check that a label exists.
NSControl* pControl(QVPaneObject* pane, int controlID)
{
    return dynamic_cast<NSControl*>(
        PDEControlDataControl(PDEControlDataGetByID(pane->mmCTLtableRef, controlID)));
}

} // namespace

// Loads the plug-in afresh for each variant. The bundle's names and the supported keywords must be
// the same every time, while the pane's class, title key and table follow the variant.
TEST(FinishingPlugin, NamesKeywordsAndTablesOfEachVariant)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        FinishingHarnessFolder folder;
        QVHarness harness(folder.fixture(v.name));
        ASSERT_TRUE(harness.load("Finishing")) << harness.failures().front();
        QVPaneHost* host = harness.host();
        ASSERT_TRUE(host->bActive());
        EXPECT_EQ(NSStringToUTF8(host->panelKind()), "com.quarvovelstin.print.pde.V4620.Finishing");
        EXPECT_EQ(host->plugin()->className(), "FinishingPlugin7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
        EXPECT_EQ(NSStringToUTF8(host->plugin()->CMNibName()), "Finishing");
        EXPECT_EQ(NSStringToUTF8(host->plugin()->CMPluginName()), "Finishing");

        // 40 keywords, five of the image-shift and chapter ones twice.
        CFArrayRef keys = host->supportedKeys();
        // Five keywords stand in the list twice, so the 40 entries are 35 different keywords. The
        // count is fatal on failure because index 39 is read below.
        ASSERT_EQ(CFArrayGetCount(keys), 40);
        std::map<std::string, int> seen;
        for (CFIndex i = 0; i < CFArrayGetCount(keys); ++i)
            ++seen[NSStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, i)))];
        // Holds only the repeated keywords, so a failed comparison prints the wrong ones and not
        // the whole list.
        std::map<std::string, int> twice;
        for (const auto& key : seen)
            if (key.second > 1)
                twice.insert(key);
        EXPECT_EQ(twice, (std::map<std::string, int>{{"BackCreap", 2}, {"BackPage", 2},
                                                     {"FrontCreap", 2}, {"FrontPage", 2},
                                                     {"ShiftSettings", 2}}));
        EXPECT_EQ(NSStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, 0))), "QVDuplex");
        EXPECT_EQ(NSStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, 39))),
                  "PrintPosition");

        QVPaneView* pane = host->mainPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->className(),
                  std::string("FinishingMain") + v.name + "7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
        EXPECT_EQ(NSStringToUTF8(pane->CMPanelName_UnLocalizedKey()), v.titleKey);
        int rows = 0;
        const _KEYTABLE_UICST_PPD* table = pane->CMPPDKeyTable(&rows);
        // Must stop the test on a mismatch, since the lines below index the table by this count.
        ASSERT_EQ(rows, v.keyRows);
        // The last row ends the table: it has an empty keyword and control number 0. The loop
        // below therefore stops one row earlier.
        EXPECT_EQ(sQVKeyTableKeyword(table[rows - 1]), "");
        EXPECT_EQ(table[rows - 1].controlID, 0);
        // The pane's own rows name its bound controls and their labels; the dialogs' rows
        // follow, with their label ranges written out.
        for (int i = 0; i < rows - 1; ++i) {
            const _KEYTABLE_UICST_PPD& row = table[i];
            SCOPED_TRACE(sQVKeyTableKeyword(row));
            // The related labels are 5101 and then 5103 to 5121, which leaves out the row's own
            // number: 1 + 19 = 20. The count is asserted first because entry 19 is read.
            if (row.controlID == 5102) {
                ASSERT_EQ(row.related.count, 20);
                EXPECT_EQ(row.related.ids[0], 5101);
                EXPECT_EQ(row.related.ids[1], 5103);
                EXPECT_EQ(row.related.ids[19], 5121);
            }
            // Numbers from 5000 up belong to the dialogs and are not looked up in the main pane's
            // control table.
            if (row.controlID >= 5000)
                continue;
            PDEControlDataRef control = PDEControlDataGetByID(pane->mmCTLtableRef, row.controlID);
            ASSERT_NE(control, nullptr);
            // The keyword bound to the control must equal the one in its row; otherwise the table
            // would tie a setting to the wrong control.
            EXPECT_EQ(NSStringToUTF8(PDEControlDataKey(control)), sQVKeyTableKeyword(row));
            for (int r = 0; r < row.related.count; ++r)
                EXPECT_NE(pControl(pane, row.related.ids[r]), nullptr) << row.related.ids[r];
        }

        // The nib shows the second tab; the pane starts on the first.
        NSTabView* tabs = pane->subviews().empty()
                              ? nullptr
                              : dynamic_cast<NSTabView*>(pane->subviews().front());
        EXPECT_EQ(tabs != nullptr, v.tabs);
        if (tabs) {
            EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), 0);
        }
        EXPECT_TRUE(harness.failures().empty());
    }
}

// The rules are read while the plug-in loads, so each case prepares its files and PPD first and
// then looks at the context block. Whatever is missing, the load must succeed and leave the rules
// at zero.
TEST(FinishingPlugin, BackSideRulesComeFromTheFinishingSection)
{
    struct Case
    {
        const char* name;
        bool customInfo;
        const char* otherSection; // a file holding only this section, or NULL
        const char* ppd;          // a fixture PPD, or NULL for the bundled one
        int useCustom;
        int udCount;
        int lrCount;
    };
    // The last case keeps the shipped file and takes away only the product name, so the file's
    // presence alone is not enough to turn the custom rules on.
    const Case cases[] = {
        {"shipped custom-information file", true, nullptr, nullptr, 1, 2, 2},
        {"no custom-information file", false, nullptr, nullptr, 0, 0, 0},
        {"no Finishing section", false, "<key>Tray</key><dict/>", nullptr, 0, 0, 0},
        {"no product name", true, nullptr, "no-product-name.ppd", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishingHarnessFolder folder(c.customInfo);
        // Needs a folder made without the shipped file, so that the written section is the only
        // content. The constructor has already created the Plist folder.
        if (c.otherSection)
            std::ofstream(folder.modelFile("CustomInfo.plist"))
                << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << c.otherSection
                << "</dict></plist>\n";
        // An empty path makes fixture() fall back to the bundled PPD.
        QVHarness harness(
            folder.fixture("1M", c.ppd ? sFinishingFixturePath(c.ppd) : std::string()));
        ASSERT_TRUE(harness.load("Finishing")) << harness.failures().front();
        _FinishingPluginContextBlock* block = pFinishingContext(harness);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->QVSession, harness.session());
        EXPECT_EQ(block->Bundle, harness.host()->bundle());
        EXPECT_EQ(block->backSettings.isUseCustomSettings, c.useCustom);
        EXPECT_EQ(block->backSettings.UDShiftCount, c.udCount);
        EXPECT_EQ(block->backSettings.LRShiftCount, c.lrCount);
        // The binding key is read only when custom rules are in use, as the other cases expect
        // none to have been loaded.
        if (c.useCustom) {
            EXPECT_EQ(NSStringToUTF8(block->backSettings.bindingKey), "Binding");
        }
    }
}

// With the fixture PPD the poster control stands at "2x2", and that choice rules out the print
// type. The print type must be disabled together with its label, while the poster control stays
// enabled so that the user can still change the choice.
TEST(FinishingPlugin, PPDConstraintDisablesPrintTypeWithItsLabel)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        FinishingHarnessFolder folder;
        QVHarness harness(folder.fixture(v.name, sFinishingFixturePath("poster-excludes-print-type.ppd")));
        ASSERT_TRUE(harness.load("Finishing")) << harness.failures().front();
        // The control states are read only after the pane has been shown.
        ASSERT_TRUE(harness.show());
        QVPaneView* pane = harness.host()->mainPane();
        EXPECT_FALSE(pControl(pane, v.printType)->isEnabled());
        EXPECT_FALSE(pControl(pane, v.printTypeLabel)->isEnabled());
        EXPECT_TRUE(pControl(pane, v.poster)->isEnabled());
        EXPECT_EQ(harness.value(v.poster), "2x2");
        EXPECT_TRUE(harness.failures().empty());
    }
}
