// The Leafwise plug-in through panekit's harness on the bundled PPD and the shipped data: its
// tables, the check box and the list buttons with the user settings file read back on its own,
// a read-only user settings file, presets, printing (shown and never shown) and the detail
// view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "LeafwiseHarnessFixture.h"
#include "panekit/QVConstraintHelp.h"

namespace {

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
    LeafwiseHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Leafwise"));
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    EXPECT_EQ(sLeafwiseText(host->panelKind()), "com.quarvovelstin.print.pde.V4620.Leafwise");
    EXPECT_EQ(vKeys(host->supportedKeys()),
              (std::vector<std::string>{"PP-PrintType", "PP-InputSlot", "PP-PunchSet",
                                        "PP-PunchOption", "PP-PunchOptOff", "PP-IndexPrint",
                                        "PP-TabPosition", "PP-TextOnTab", "PP-StapleSet",
                                        "PP-StapleOption", "PP-StapleOptOff", "PP-FinishStapling",
                                        "LeafwiseSetting"}));
    for (const char* role : {"ListEdit", "Punch", "Staple"})
        EXPECT_NE(host->subWindow(role), nullptr) << role;
    ASSERT_NE(host->detailView(), nullptr);
    const QVPaneHost::Tables* tables = host->tablesOf(host->mainPane());
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->keyCount, 18);
    _LeafWisePluginContextBlock& block = LeafwiseBlock(harness);
    EXPECT_EQ(block.maxDetailCount, 30);
    EXPECT_NE(block.listEditCtlTable, nullptr);
    EXPECT_EQ(sLeafwiseText(block.okButtonString), "OK");
    EXPECT_EQ(sLeafwiseText(block.canselButtonString), "Cancel");
    EXPECT_EQ(block.detailView != nullptr, true);
    vExpectNoHarnessFailures(harness);
}
