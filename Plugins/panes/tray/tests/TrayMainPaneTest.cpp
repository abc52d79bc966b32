// The Tray main panes through panekit's harness on the bundled PPD: the paper type of the
// automatic tray and of a tray of its own, the tray list and carbon copy dialogs opened from
// 1M, presets, summaries, the pane reset and leaving the pane.

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "TrContext.h"
#include "TrUtil.h"
#include "TrayHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

bool bEnabled(QVHarness& harness, int controlID)
{
    return PDEControlDataIsEnabled(
        PDEControlDataGetByID(harness.host()->mainPane()->mmCTLtableRef, controlID));
}

CFDictionaryRef cfCreatePreset(const std::vector<std::pair<const char*, const char*>>& entries)
{
    CFMutableDictionaryRef preset = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (const auto& entry : entries) {
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8(entry.first));
        CFOwned<CFStringRef> value(NSStringCreateWithUTF8(entry.second));
        CFDictionarySetValue(preset, key.get(), value.get());
    }
    return preset;
}

using Lines = std::vector<std::pair<std::string, std::string>>;

} // namespace

// The automatic tray takes the paper type the user chooses; a tray of its own shows the paper
// type the tray list keeps for it, and the user cannot change it here.
TEST(TrayMain1M, PaperTypeIsChosenForTheAutomaticTrayOnly)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    EXPECT_TRUE(bEnabled(harness, 1004));
    ASSERT_TRUE(harness.choose(1004, "Thick1"));
    EXPECT_EQ(sTrayValue(harness, 0, kTrPropertyMediaType), "Thick1");
    EXPECT_EQ(harness.printSetting("MediaType"), "Thick1");

    vSetTrayValue(harness, 2, kTrPropertyMediaType, "Recycled");
    ASSERT_TRUE(harness.choose(1002, "Tray2"));
    EXPECT_FALSE(bEnabled(harness, 1004));
    EXPECT_FALSE(bEnabled(harness, 1003));
    EXPECT_EQ(harness.value(1004), "Recycled");
    EXPECT_EQ(harness.printSetting("QVInputSlot"), "Tray2");
    EXPECT_EQ(harness.printSetting("MediaType"), "Recycled");
    EXPECT_EQ(TrUtilGetCurrentIndex(pTrayContext(harness)), 2);
    EXPECT_FALSE(harness.choose(1004, "Plain"));

    // Back to the automatic tray: the pop-up is the user's again and keeps what it shows.
    ASSERT_TRUE(harness.choose(1002, "Auto"));
    EXPECT_TRUE(bEnabled(harness, 1004));
    EXPECT_TRUE(bEnabled(harness, 1003));
    EXPECT_EQ(harness.printSetting("QVInputSlot"), "Auto");
    EXPECT_EQ(harness.printSetting("MediaType"), sTrayValue(harness, 0, kTrPropertyMediaType));
    // The refused choice is the one failure.
    EXPECT_EQ(harness.failures().size(), 1u);
}

// The print settings name a tray of its own: the pane shows that tray's paper type when it
// loads, whatever the print settings' paper type was.
TEST(TrayMain1M, LoadingShowsTheTraysPaperType)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    harness.setPrintSetting("QVInputSlot", "Tray3");
    harness.setPrintSetting("MediaType", "Thick2");
    ASSERT_TRUE(harness.load("Tray"));
    EXPECT_EQ(TrUtilGetCurrentIndex(pTrayContext(harness)), 3);
    EXPECT_EQ(harness.value(1004), "Plain");
    ASSERT_TRUE(harness.show());
    EXPECT_EQ(harness.printSetting("MediaType"), "Plain");
}

// The paper of each tray is set in the tray list dialog; the pane's pop-up takes what the
// dialog left for the tray shown.
TEST(TrayMain1M, EachTrayButtonRunsTheTrayListForTheTrayShown)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.choose(1002, "Tray4"));
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        EXPECT_EQ(TrUtilGetCurrentIndex(pTrayContext(harness)), 4);
        EXPECT_TRUE(dialog.selectRow(3000, 3));
        EXPECT_TRUE(dialog.choose(3012, "Recycled"));
        EXPECT_TRUE(dialog.click(3101));
    });
    ASSERT_TRUE(harness.click(1005));
    EXPECT_EQ(harness.modalCount("TrayList"), 1);
    EXPECT_EQ(sTrayValue(harness, 4, kTrPropertyMediaType), "Recycled");
    EXPECT_EQ(harness.value(1004), "Recycled");
    EXPECT_EQ(harness.printSetting("MediaType"), "Recycled");
    EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
}

// Switching carbon copy on asks for its settings, honouring the do-not-show box; a Cancel
// there switches it off again. The settings button always shows the dialog.
TEST(TrayMain1M, CarbonCopyBoxCancelledGoesOffAgain)
{
    struct
    {
        const char* name;
        bool ok;
        const char* box;
    } const cases[] = {{"OK keeps it on", true, "True"}, {"Cancel switches it off", false, "False"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Tray"));
        ASSERT_TRUE(harness.show());
        harness.onModal("CarbonCopy", [&](QVHarnessModal& dialog) {
            if (dialog.value(4102) != "True")
                dialog.click(4102);
            dialog.click(c.ok ? 4501 : 4502);
        });
        ASSERT_TRUE(harness.click(1015));
        EXPECT_EQ(harness.value(1015), c.box);
        EXPECT_EQ(harness.printSetting("CarbonCopySet"), c.box);
        ASSERT_TRUE(harness.click(1016));
        ASSERT_EQ(harness.modalRuns().size(), 2u);
        EXPECT_TRUE(harness.modalRuns()[0].useDontShow);
        EXPECT_FALSE(harness.modalRuns()[1].useDontShow);
        EXPECT_EQ(harness.value(1015), c.box);
        EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
    }
}

TEST(TrayMain1M, PresetSetsPaperTypeAndCarbonCopyOnlyWhereTheyBelong)
{
    struct
    {
        const char* name;
        const char* tray;
        bool keepsCarbonCopy; // the user file keeps the carbon copy settings
        const char* mediaType;
        const char* carbonCopy;
    } const cases[] = {
        {"the automatic tray takes the preset's paper type", "Auto", false, "Thick2", "False"},
        {"a tray of its own keeps its paper type", "Tray2", false, "Plain", "False"},
        {"carbon copy loads for a user who keeps its settings", "Auto", true, "Thick2", "True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        if (c.keepsCarbonCopy)
            folder.writeUserFile("<key>CarbonCopySaveSettings</key><true/>");
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Tray"));
        // A tray's paper set earlier goes back to the PPD's: the preset is no customised one.
        vSetTrayValue(harness, 2, kTrPropertyMediaType, "Recycled");
        ASSERT_TRUE(harness.show());
        CFOwned<CFDictionaryRef> preset(cfCreatePreset(
            {{"QVInputSlot", c.tray}, {"MediaType", "Thick2"}, {"CarbonCopySet", "True"}}));
        harness.applyPreset(preset.get());
        EXPECT_EQ(harness.value(1002), c.tray);
        EXPECT_EQ(harness.value(1004), c.mediaType);
        EXPECT_EQ(harness.printSetting("MediaType"), c.mediaType);
        EXPECT_EQ(harness.value(1015), c.carbonCopy);
        // A refused entry leaves the print settings as they were: without the key.
        EXPECT_EQ(harness.printSetting("CarbonCopySet"), c.keepsCarbonCopy ? "True" : "");
        EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Plain");
    }
}

// A customised preset keeps the trays' paper it does not name.
TEST(TrayMain1M, CustomisedPresetKeepsTheTraysPaper)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    vSetTrayValue(harness, 2, kTrPropertyMediaType, "Recycled");
    ASSERT_TRUE(harness.show());
    CFOwned<CFDictionaryRef> preset(
        cfCreatePreset({{"QVInputSlot", "Auto"}, {"IsPresetCustom", "True"}}));
    harness.applyPreset(preset.get());
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Recycled");
}

TEST(TrayMain1M, SummaryNamesTheTraysPaperAndTheCarbonCopySettings)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    vSetTrayValue(harness, 2, kTrPropertyMediaColor, "Blue");
    ASSERT_TRUE(harness.choose(1002, "Tray2"));
    const Lines paper = {
        {"    Paper Tray", "Tray 2"},
        {"        Paper Type", "Plain"},
        {"        Paper Colour", "Blue"},
        {"        Pre-punched Paper", "Off"},
        {"        Paper Weight", "64-90 g/m2"},
        {"Output Tray", "Auto Select"},
        {"Output Order", "Face Down"},
    };
    Lines off = paper;
    off.push_back({"    Carbon Copy", "Off"});
    EXPECT_EQ(harness.summary(), off);
    // Carbon copy on: the dialog's own lines follow, indented.
    harness.onModal("CarbonCopy", [](QVHarnessModal& dialog) {
        dialog.click(4102);
        dialog.click(4501);
    });
    ASSERT_TRUE(harness.click(1015));
    Lines on = paper;
    on.insert(on.end(), {
                            {"    Carbon Copy", "On"},
                            {"    Body Tray", "Tray 2"},
                            {"    Output Order", "Page by Page"},
                            {"    Copy to Tray 1", "Off"},
                            {"    Copy to Tray 2", "On"},
                            {"    Copy to Tray 3", "Off"},
                            {"    Copy to Tray 4", "Off"},
                            {"    Copy to the Bypass Tray", "Off"},
                            {"    Copy to Tray 6", "Off"},
                        });
    EXPECT_EQ(harness.summary(), on);
}

// The print dialog resets the pane: its controls go back to the PPD's defaults, in the print
// settings too, and the paper size support follows the paper size.
TEST(TrayMain1M, ResetPaneRestoresDefaultsAndFollowsThePaperSize)
{
    struct
    {
        const char* pageSize;
        const char* support;
    } const cases[] = {{"A5", "A5"}, {"Letter", "Off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageSize);
        TrayHarnessFolder folder;
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Tray"));
        ASSERT_TRUE(harness.show());
        ASSERT_TRUE(harness.choose(1012, "Upper"));
        ASSERT_TRUE(harness.choose(1002, "Tray2"));
        harness.setPrintSetting("PageSize", c.pageSize);
        ASSERT_TRUE(harness.resetPane());
        EXPECT_EQ(harness.value(1012), "Auto");
        EXPECT_EQ(harness.printSetting("OutputBin"), "Auto");
        EXPECT_EQ(harness.value(1002), "Auto");
        EXPECT_EQ(harness.printSetting("QVInputSlot"), "Auto");
        EXPECT_EQ(harness.printSetting("SupportPageSize"), c.support);
        EXPECT_EQ(harness.value(1100), c.support);
    }
}

// Leaving the pane keeps the Cover pane's interleave allowed with the paper type, and its mode
// and tray allowed with the interleave.
TEST(TrayMainPane, LeavingThePaneKeepsTheInterleaveAllowed)
{
    struct
    {
        const char* variant;
        const char* mediaType;
        const char* interleave;
        const char* option;
        const char* tray;
    } const cases[] = {
        {"1M", "Plain", "False", "Off", "Tray2"},
        {"1P", "Plain", "False", "Off", "Tray2"},
        {"1M", "Transparency", "True", "Printed", "Tray1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.mediaType);
        TrayHarnessFolder folder;
        QVHarness harness(folder.fixture(c.variant, "paper-check.ppd"));
        harness.setPrintSetting("MediaType", c.mediaType);
        ASSERT_TRUE(harness.load("Tray"));
        ASSERT_TRUE(harness.show());
        // The Cover pane of the same dialog asked for interleave sheets meanwhile.
        harness.setPrintSetting("OHPInterleave", "True");
        harness.setPrintSetting("OHPInterOption", "Printed");
        harness.setPrintSetting("OHPOpTray", "Tray1");
        EXPECT_TRUE(harness.hide());
        EXPECT_EQ(harness.printSetting("OHPInterleave"), c.interleave);
        EXPECT_EQ(harness.printSetting("OHPInterOption"), c.option);
        EXPECT_EQ(harness.printSetting("OHPOpTray"), c.tray);
    }
}

TEST(TrayMain1P, BoundOptionsAndTheTraysPaperInTheSummary)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture("1P"));
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.click(1005));
    ASSERT_TRUE(harness.click(1006));
    ASSERT_TRUE(harness.choose(1014, "FaceUp"));
    EXPECT_EQ(harness.printSetting("PrintBackside"), "True");
    EXPECT_EQ(harness.printSetting("TrayChain"), "False");
    EXPECT_EQ(harness.printSetting("OutputFaceup"), "FaceUp");
    Lines lines = harness.summary();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Paper Tray", "Auto Select"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"    Paper Type", "Plain"}));
    EXPECT_EQ(lines[4], (std::pair<std::string, std::string>{"    Paper Weight", "64-90 g/m2"}));
    EXPECT_EQ(lines.back(), (std::pair<std::string, std::string>{"Tray Chaining", "Off"}));
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("PrintBackside"), "True");
}

// 2M loads the trays as 1M does: a plain preset puts trays 1 up back to the PPD's paper.
TEST(TrayMain2M, PlainPresetResetsTheTraysPaper)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture("2M"));
    harness.setPrintSetting("QVInputSlot", "Tray5");
    ASSERT_TRUE(harness.load("Tray"));
    EXPECT_EQ(TrUtilGetCurrentIndex(pTrayContext(harness)), 5);
    vSetTrayValue(harness, 2, kTrPropertyMediaType, "Recycled");
    CFOwned<CFDictionaryRef> preset(cfCreatePreset({{"QVInputSlot", "Tray1"}}));
    harness.applyPreset(preset.get());
    EXPECT_EQ(TrUtilGetCurrentIndex(pTrayContext(harness)), 1);
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Plain");
    EXPECT_TRUE(harness.print());
}
