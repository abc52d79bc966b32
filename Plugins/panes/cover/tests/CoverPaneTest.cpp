// The Cover plug-in through the harness: loading, the bound controls of both pane variants
// and their summaries.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CoverHarnessFixture.h"

namespace {

// The buffer starts zeroed, so a null string comes back as "" and can be compared like any other
// text.
std::string sText(CFStringRef text)
{
    char buffer[256] = {};
    if (text)
        CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    return buffer;
}

// Adds one non-fatal failure per message, so a test reports all of them and runs on.
void vExpectNoFailures(const QVHarness& harness)
{
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}

} // namespace

TEST(CoverPlugin, ShippedBundleLoadsWithItsPanelKindAndKeys)
{
    CoverHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Cover"));
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    EXPECT_EQ(sText(host->panelKind()), "com.quarvovelstin.print.pde.V4620.Cover");
    // The order counts as well as the names: the loop below compares position by position.
    const char* const expected[] = {
        "FrontCoverPage",   "FrontCoverOption", "FrontCoverTray",   "BackCoverPage",
        "BackCoverOption",  "BackCoverTray",    "PIFrontCoverPage", "PIFrontCoverTray",
        "PIBackCoverPage",  "PIBackCoverTray",  "OHPInterleave",    "OHPInterOption",
        "OHPOpTray",
    };
    CFArrayRef keys = host->supportedKeys();
    // Has to be fatal, since reading a CFArray past its end is not allowed and the loop runs to 13
    // whatever the count.
    ASSERT_EQ(CFArrayGetCount(keys), 13);
    for (CFIndex i = 0; i < 13; ++i)
        EXPECT_EQ(sText(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, i))), expected[i]);
    vExpectNoFailures(harness);
}

namespace {

// One cover or interleave block of a pane: its check box, mode and tray pop-ups (0: none) and
// the choices the filter reads.
struct BindingCase
{
    const char* name;
    // Put into the fixture's activeVariants under "Main" before the harness is built from it.
    const char* variant;
    int checkID;
    // 0 for the post-inserter blocks, which have no mode pop-up; modeKey and mode are then null
    // and the test skips both steps.
    int modeID;
    int trayID;
    // The check box's option, expected as "True" after one click.
    const char* pageKey;
    const char* modeKey;
    const char* trayKey;
    // The choice's name, used twice: to pick the entry in the pop-up and, unchanged, as the value
    // expected in the exported options.
    const char* mode;
    const char* tray;
};

// The trays picked here differ from the ones an untouched pane shows in the summary test below
// (Auto Select, Upper Tray), so a pop-up whose choice never reaches its key fails its case.
const BindingCase kBindingCases[] = {
    {"1MP front cover", "1MP", 1002, 1003, 1004, "FrontCoverPage", "FrontCoverOption",
     "FrontCoverTray", "PrintedSingle", "Tray5"},
    {"1MP back cover", "1MP", 1005, 1006, 1007, "BackCoverPage", "BackCoverOption",
     "BackCoverTray", "PrintedDouble", "Tray2"},
    {"1MP post-inserter front cover", "1MP", 1008, 0, 1009, "PIFrontCoverPage", nullptr,
     "PIFrontCoverTray", nullptr, "Lower"},
    {"1MP post-inserter back cover", "1MP", 1010, 0, 1011, "PIBackCoverPage", nullptr,
     "PIBackCoverTray", nullptr, "Lower"},
    {"1MP transparency interleave", "1MP", 1202, 1203, 1204, "OHPInterleave", "OHPInterOption",
     "OHPOpTray", "BlankPrinter", "Manual"},
    {"2MP front cover", "2MP", 2002, 2003, 2004, "FrontCoverPage", "FrontCoverOption",
     "FrontCoverTray", "BlankPrinter", "Tray1"},
    {"2MP back cover", "2MP", 2005, 2006, 2007, "BackCoverPage", "BackCoverOption",
     "BackCoverTray", "PrintedSingle", "Tray4"},
    {"2MP post-inserter back cover", "2MP", 2010, 0, 2011, "PIBackCoverPage", nullptr,
     "PIBackCoverTray", nullptr, "Lower"},
};

} // namespace

TEST(CoverMain, ControlsWriteTheirKeysIntoThePrintedOptions)
{
    for (const BindingCase& c : kBindingCases) {
        SCOPED_TRACE(c.name);
        CoverHarnessFolder folder;
        QVHarnessFixture fixture = folder.fixture();
        // Has to come before the harness is built, because the harness is constructed from this
        // fixture.
        fixture.activeVariants["Main"] = c.variant;
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("Cover"));
        ASSERT_TRUE(harness.show());
        // The block is switched on before its pop-ups are used, in the order a user would work
        // through it.
        ASSERT_TRUE(harness.click(c.checkID));
        if (c.modeID) {
            ASSERT_TRUE(harness.choose(c.modeID, c.mode));
        }
        ASSERT_TRUE(harness.choose(c.trayID, c.tray));
        ASSERT_TRUE(harness.print());
        // Read after print(), so the check covers what the job carries and not just the state of
        // the controls. The first case looks for FrontCoverPage=True,
        // FrontCoverOption=PrintedSingle and FrontCoverTray=Tray5.
        const std::string options = harness.exportOptions();
        EXPECT_NE(options.find(std::string(c.pageKey) + "=True"), std::string::npos) << options;
        // Where a block has no mode, modeKey is null, and a std::string must not be built from
        // null.
        if (c.modeKey) {
            EXPECT_NE(options.find(std::string(c.modeKey) + "=" + c.mode), std::string::npos)
                << options;
        }
        EXPECT_NE(options.find(std::string(c.trayKey) + "=" + c.tray), std::string::npos)
            << options;
        vExpectNoFailures(harness);
    }
}

TEST(CoverMain, TwoMPPaneHasNoTransparencyInterleave)
{
    CoverHarnessFolder folder;
    QVHarnessFixture fixture = folder.fixture();
    fixture.activeVariants["Main"] = "2MP";
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("Cover"));
    ASSERT_TRUE(harness.show());
    // The first three are the interleave controls of the 1MP pane. 2202 is where the check box
    // would be by the pattern of the other blocks, such as 1002 and 2002.
    for (int id : {1202, 1203, 1204, 2202})
        EXPECT_FALSE(harness.click(id)) << id;
}

using SummaryLines = std::vector<std::pair<std::string, std::string>>;

// 1MP indents every label by four more spaces, its settings and trays by eight; 2MP leaves
// the labels as panekit makes them.
TEST(CoverMain, SummaryIndentsOnlyTheOneMPLabels)
{
    // Blocks that are off still give all their lines, with "Off" or the default tray as value.
    // That makes 3 + 3 + 2 + 2 + 3 = 13 lines, the post-inserter blocks having no setting line.
    const SummaryLines kOneMP = {
        {"    Front Cover", "On"},
        {"        Setting", "Printed, 1-Sided"},
        {"        Paper Tray", "Bypass Tray"},
        {"    Back Cover", "Off"},
        {"        Setting", "Off"},
        {"        Paper Tray", "Auto Select"},
        {"    Front Cover from Post Inserter", "Off"},
        {"        Paper Tray", "Upper Tray"},
        {"    Back Cover from Post Inserter", "Off"},
        {"        Paper Tray", "Upper Tray"},
        {"    Transparency Interleave", "Off"},
        {"        Setting", "Off"},
        {"        Paper Tray", "Auto Select"},
    };
    // Ten lines: the thirteen of 1MP less the three of the interleave, which this pane does not
    // have. The values are the same, only the labels differ.
    const SummaryLines kTwoMP = {
        {"Front Cover", "On"},
        {"Cover Setting", "Printed, 1-Sided"},
        {"Cover Paper Tray", "Bypass Tray"},
        {"Back Cover", "Off"},
        {"Cover Setting", "Off"},
        {"Cover Paper Tray", "Auto Select"},
        {"Front Cover from Post Inserter", "Off"},
        {"Cover Paper Tray", "Upper Tray"},
        {"Back Cover from Post Inserter", "Off"},
        {"Cover Paper Tray", "Upper Tray"},
    };
    const struct
    {
        const char* variant;
        // The front cover's check box. Its mode and tray pop-ups are found by adding 1 and 2: 1003
        // and 1004 for 1MP, 2003 and 2004 for 2MP.
        int firstID;
        const SummaryLines* expected;
    } kCases[] = {{"1MP", 1002, &kOneMP}, {"2MP", 2002, &kTwoMP}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.variant);
        CoverHarnessFolder folder;
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants["Main"] = c.variant;
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("Cover"));
        ASSERT_TRUE(harness.show());
        ASSERT_TRUE(harness.click(c.firstID));
        ASSERT_TRUE(harness.choose(c.firstID + 1, "PrintedSingle"));
        ASSERT_TRUE(harness.choose(c.firstID + 2, "Tray5"));
        EXPECT_EQ(harness.summary(), *c.expected);
        // A second summary indents afresh, never twice.
        EXPECT_EQ(harness.summary(), *c.expected);
        vExpectNoFailures(harness);
    }
}

// panekit leaves out the line of a hidden control but still calls the pane for its row: the
// line before it keeps its own indent.
TEST(CoverMain, HiddenTrayLeavesTheSettingLineIndentedOnce)
{
    CoverHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Cover"));
    ASSERT_TRUE(harness.show());
    QVPaneView* pane = harness.host()->mainPane();
    // 1004 is the front cover's tray pop-up, whose line would stand third in the summary. The view
    // is reached through the pane's control table, as the harness calls used elsewhere take only
    // an ID.
    NSView* tray = PDEControlDataControl(PDEControlDataGetByID(pane->mmCTLtableRef, 1004));
    ASSERT_NE(tray, nullptr);
    tray->setHidden(true);
    const SummaryLines lines = harness.summary();
    // Makes the three indexed reads below valid.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "    Front Cover");
    // If the pane indented whichever label came last, the call for the hidden tray would add eight
    // more spaces here and make sixteen.
    EXPECT_EQ(lines[1].first, "        Setting");
    // The next block has moved up to the place of the tray's line, which shows that the line was
    // left out and not just emptied.
    EXPECT_EQ(lines[2].first, "    Back Cover");
}

// Both variants' titles are in the bundle's strings (a missing one would show its key).
TEST(CoverMain, PaneTitlesAreLocalised)
{
    for (const char* variant : {"1MP", "2MP"}) {
        SCOPED_TRACE(variant);
        CoverHarnessFolder folder;
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants["Main"] = variant;
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("Cover"));
        // No show() is needed: the pane and its title key are there once the plug-in has loaded.
        QVPaneView* pane = harness.host()->mainPane();
        ASSERT_NE(pane, nullptr);
        CFStringRef key = pane->CMPanelName_UnLocalizedKey();
        ASSERT_NE(key, nullptr);
        NSAutoreleaseScope pool;
        EXPECT_EQ(sText(pane->SpLocalizedString(key)), "Cover");
    }
}

// A preset reaches every plug-in of the dialog once: what the Output pane refuses (secure
// print without saved secure settings) stays out of the job after the Cover pane has loaded
// the same preset.
TEST(CoverPlugin, PresetEntryAnotherPaneRefusesStaysOutOfTheJob)
{
    CoverHarnessFolder folder;
    QVHarness harness(folder.fixture());
    // Loaded ahead of Cover, so that the refusal comes first and the test can see whether Cover
    // puts the entry back.
    ASSERT_TRUE(harness.load("Output"));
    ASSERT_TRUE(harness.load("Cover"));
    // Keys and values pair up by index, and the 2 passed below has to match the length of both
    // arrays.
    const void* keys[] = {CFSTR("OutputMethod"), CFSTR("FrontCoverPage")};
    const void* values[] = {CFSTR("Secure"), CFSTR("True")};
    CFOwned<CFDictionaryRef> preset(CFDictionaryCreate(nullptr, keys, values, 2,
                                                       &kCFTypeDictionaryKeyCallBacks,
                                                       &kCFTypeDictionaryValueCallBacks));
    harness.applyPreset(preset.get());
    EXPECT_FALSE(harness.hasPrintSetting("OutputMethod"));
    // Shows that the preset did arrive; otherwise the missing "OutputMethod" would also pass for a
    // preset that was ignored.
    EXPECT_EQ(harness.printSetting("FrontCoverPage"), "True");
    vExpectNoFailures(harness);
}
