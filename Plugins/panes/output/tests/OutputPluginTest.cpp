// The Output plug-in object through the harness: loading, the pane table, the supported keys
// and the print-time pop-up sequence.

#include <gtest/gtest.h>

#include "OutputHarnessFixture.h"

TEST(OutputPlugin, ShippedBundleLoadsWithItsPanelKindAndKeys)
{
    OutputHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Output"));
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    char kind[128] = {};
    CFStringGetCString(host->panelKind(), kind, sizeof kind, kCFStringEncodingUTF8);
    EXPECT_STREQ(kind, "com.quarvovelstin.print.pde.V4620.Output");
    ASSERT_EQ(CFArrayGetCount(host->supportedKeys()), 29);
    EXPECT_TRUE(harness.failures().empty());
}

TEST(OutputPlugin, ScriptedBundleLoadsEveryScriptedRole)
{
    OutputHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("OutputScripted"));
    for (const char* role : {"SecurePrint", "StoreInBox", "JobName", "SendEmail", "Authentication",
                             "AccountTrack", "NameServer", "Admin", "Popup", "DetailSet"})
        EXPECT_NE(harness.host()->subWindow(role), nullptr) << role;
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}
