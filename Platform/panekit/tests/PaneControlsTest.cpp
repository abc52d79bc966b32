// Bound controls of every kind: defaults from the PPD and the nib, values from the print
// settings and the user settings file, and what the user's changes write back.

#include <gtest/gtest.h>

#include <algorithm>

#include "HarnessFixture.h"
#include "panekit/PDEControlData.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSettingsFiles.h"

namespace {

struct ControlCase
{
    const char* name;
    int controlID;
    const char* key;
    const char* stored; // in the print settings before loading ("" none)
    const char* shown;  // the control's value after loading
};

const ControlCase kLoadCases[] = {
    {"pop-up from the PPD default", 1001, "QVDuplex", "", "None"},
    {"pop-up from the print settings", 1001, "QVDuplex", "DuplexTumble", "DuplexTumble"},
    {"pop-up keeps its default for an unknown choice", 1002, "MediaType", "Glossy", "Plain"},
    {"Boolean check box from the PPD default", 1003, "QVCollate", "", "True"},
    {"check box from the print settings", 1003, "QVCollate", "False", "False"},
    {"radio group from the print settings", 1004, "Binding", "Right", "Right"},
    {"edit text decoded from hexadecimal", 1005, "JobName", "5265706F7274", "Report"},
    {"edit text keeps its text for a value that does not decode", 1005, "JobName", "XYZ", ""},
    {"stepper from a number", 1006, "TestCopies", "5", "5"},
    {"stepper default from the nib", 1006, "TestCopies", "", "1"},
    {"non-PPD pop-up from the nib's selection", 1014, "TestColor", "", "Green"},
    {"non-PPD pop-up by item title", 1014, "TestColor", "Blue", "Blue"},
};

} // namespace

TEST(PaneControls, LoadEachKindFromDefaultsAndPrintSettings)
{
    for (const ControlCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        QVHarness harness(TestPaneFixture(folder));
        if (*c.stored)
            harness.setPrintSetting(c.key, c.stored);
        ASSERT_TRUE(harness.load("TestPane"));
        EXPECT_EQ(harness.value(c.controlID), c.shown);
        EXPECT_TRUE(harness.failures().empty());
    }
}

TEST(PaneControls, UserChangesGoIntoThePrintSettings)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    harness.show();
    EXPECT_TRUE(harness.choose(1001, "DuplexTumble"));
    EXPECT_TRUE(harness.click(1003));
    EXPECT_TRUE(harness.choose(1004, "Top"));
    EXPECT_TRUE(harness.type(1005, "Report"));
    EXPECT_TRUE(harness.click(1006));
    EXPECT_TRUE(harness.choose(1014, "Blue"));
    EXPECT_EQ(harness.printSetting("QVDuplex"), "DuplexTumble");
    EXPECT_EQ(harness.printSetting("QVCollate"), "False");
    EXPECT_EQ(harness.printSetting("Binding"), "Top");
    EXPECT_EQ(harness.printSetting("JobName"), "5265706F7274");
    EXPECT_EQ(harness.printSetting("TestCopies"), "2");
    EXPECT_EQ(harness.printSetting("TestColor"), "Blue");
    // Controls without a key write nothing, and the user's pop-up choice is a choice key.
    EXPECT_FALSE(harness.hasPrintSetting("MediaType"));
    EXPECT_TRUE(harness.failures().empty());
}

TEST(PaneControls, PrintSavesEveryBoundControlAndThePanesOwnValues)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("QVDuplex"), "None");
    EXPECT_EQ(harness.printSetting("MediaType"), "Plain");
    EXPECT_EQ(harness.printSetting("QVCollate"), "True");
    EXPECT_EQ(harness.printSetting("Binding"), "Left");
    EXPECT_EQ(harness.printSetting("TestColor"), "Green");
    // CMSaveValues stored its edit text through MyTicketSetKeyValueArgument: hexadecimal.
    EXPECT_EQ(harness.printSetting("SecureName"), "4D61696E204E616D65");
    // The main pane does not ask to be saved into the user settings file; the options dialog,
    // whose save box is on, does.
    CFOwned<CFDictionaryRef> user(harness.copyUserFile());
    ASSERT_TRUE(user);
    EXPECT_FALSE(CFDictionaryContainsKey(user.get(), CFSTR("QVDuplex")));
    EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("OptionsSaveSettings")), kCFBooleanTrue);
    EXPECT_EQ(sCF(CFDictionaryGetValue(user.get(), CFSTR("OptionName"))), "default name");
}

TEST(PaneControls, UserFileLoadsWhenThePaneAsks)
{
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    // The file of product V4620 (from the PPD) and the fixture's queue.
    std::string path = fixture.userRoot + "/V4620/TestQueue.plist";
    ASSERT_EQ(system(("mkdir -p " + fixture.userRoot + "/V4620").c_str()), 0);
    vWriteFile(path, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                     "<key>TestColor</key><string>Red</string>"
                     "<key>QVDuplex</key><string>DuplexNoTumble</string></dict></plist>");
    QVHarness harness(fixture);
    harness.setPrintSetting("QVDuplex", "DuplexTumble");
    ASSERT_TRUE(harness.load("TestPane"));
    EXPECT_EQ(harness.value(1014), "Red");
    // The print settings load after the user file and win.
    EXPECT_EQ(harness.value(1001), "DuplexTumble");
}

TEST(PaneControls, PPDInstalledOptionsDisableAControlAtSetUp)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    PDEControlTableRef table = harness.host()->mainPane()->mmCTLtableRef;
    EXPECT_FALSE(PDEControlDataInitEnable(PDEControlDataGetByID(table, 1013)));
    EXPECT_FALSE(PDEControlDataIsEnabled(PDEControlDataGetByID(table, 1013)));
    // The related control of its key-table row goes with it.
    EXPECT_FALSE(PDEControlDataInitEnable(PDEControlDataGetByID(table, 1010)));
    EXPECT_TRUE(PDEControlDataInitEnable(PDEControlDataGetByID(table, 1001)));
    EXPECT_FALSE(harness.click(1013));
    ASSERT_EQ(harness.failures().size(), 1u);
    EXPECT_NE(harness.failures()[0].find("disabled"), std::string::npos);
}

TEST(PaneControls, PopupsAndRadiosShowThePPDTranslations)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    PDEControlTableRef table = harness.host()->mainPane()->mmCTLtableRef;
    PDEControlDataRef duplex = PDEControlDataGetByID(table, 1001);
    EXPECT_EQ(PDEControlDataItemGetCount(duplex), 3);
    EXPECT_EQ(PDEControlDataGetPPDItemCount(duplex), 3);
    EXPECT_EQ(sCF(PDEControlDataGetPPDValueString(duplex, 1)), "Off");
    EXPECT_EQ(PDEControlDataGetIntValue(duplex, 1), 1);
    PDEControlDataSetIntValue(duplex, 3, 1);
    EXPECT_EQ(harness.printSetting("QVDuplex"), "DuplexTumble");
    PDEControlDataRef binding = PDEControlDataGetByID(table, 1004);
    EXPECT_EQ(PDEControlDataGetIntValue(binding, 1), 0);
    EXPECT_EQ(sCF(PDEControlDataGetPPDValueString(binding, 1)), "Left Edge");
    EXPECT_EQ(sCF(PDEControlDataGetPPDDefaultString(binding, 0)), "Left");
    // Any choice's translation, whatever the control shows.
    EXPECT_EQ(sCF(PDEControlDataGetPPDAliasKey(duplex, CFSTR("DuplexNoTumble"))), "Long Edge");
    EXPECT_EQ(PDEControlDataGetPPDAliasKey(duplex, CFSTR("Sideways")), nullptr);
    EXPECT_EQ(PDEControlDataGetPPDAliasKey(PDEControlDataGetByID(table, 1005), CFSTR("None")),
              nullptr)
        << "a control without a PPD option has no translations";
}

TEST(PaneControls, SummaryDeliversRowsUpToTheEndRow)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    harness.type(1005, "Report");
    TestPaneTraceClear(harness);
    auto rows = harness.summary();
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Two-Sided", "Off"},
        {"Collate", "On"},
        {"    ", "Report"},             // no translation: the label shows nothing
        {"    Name", "default name"},   // added by the pane at the {0, none, 1} row
        {"    Tray", "A"},
    };
    EXPECT_EQ(rows, expected);
    // The row after the end row is never delivered.
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Main1M.CMSummary:1001", "Main1M.CMSummary:1003",
                                        "Main1M.CMSummary:1005 indent", "Main1M.CMSummary:0 indent"}));
}

TEST(PaneControls, PresetLoadsOnlyTheControlsThePaneAllows)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    harness.type(1005, "Mine");
    const void* keys[] = {CFSTR("QVDuplex"), CFSTR("JobName")};
    const void* values[] = {CFSTR("DuplexNoTumble"), CFSTR("507265736574")};
    CFOwned<CFDictionaryRef> preset(CFDictionaryCreate(nullptr, keys, values, 2,
                                                       &kCFTypeDictionaryKeyCallBacks,
                                                       &kCFTypeDictionaryValueCallBacks));
    TestPaneTraceClear(harness);
    harness.applyPreset(preset.get());
    // The pane hears of the restore once its controls hold the preset, before it updates.
    std::vector<std::string> trace = TestPaneTrace(harness);
    auto restored =
        std::find(trace.begin(), trace.end(), "Main1M.postRestoreValues:DuplexNoTumble");
    ASSERT_NE(restored, trace.end());
    EXPECT_NE(std::find(restored, trace.end(), "Main1M.CMUIUpdate:NO"), trace.end());
    EXPECT_EQ(harness.value(1001), "DuplexNoTumble");
    EXPECT_EQ(harness.printSetting("QVDuplex"), "DuplexNoTumble");
    // The refused value goes out of the print settings again: they agree with the control.
    EXPECT_EQ(harness.value(1005), "Mine");
    EXPECT_EQ(harness.printSetting("JobName"), "4D696E65");
}

TEST(PaneControls, PresetRefusedByOnePlugInStaysOutWhenTheNextLoadsIt)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    ASSERT_TRUE(harness.load("TestPane"));
    const void* keys[] = {CFSTR("JobName")};
    const void* values[] = {CFSTR("507265736574")};
    CFOwned<CFDictionaryRef> preset(CFDictionaryCreate(nullptr, keys, values, 1,
                                                       &kCFTypeDictionaryKeyCallBacks,
                                                       &kCFTypeDictionaryValueCallBacks));
    harness.applyPreset(preset.get());
    EXPECT_FALSE(harness.hasPrintSetting("JobName"));
}

TEST(PaneControls, ValueSetByCodeReachesThePrintSettingsOnlyWhenKept)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVPaneView* pane = harness.host()->mainPane();
    PDEControlDataRef binding = PDEControlDataGetByID(pane->mmCTLtableRef, 1004);
    PDEControlDataSetIntValue(binding, 2, 0);
    EXPECT_EQ(harness.value(1004), "Top");
    EXPECT_FALSE(harness.hasPrintSetting("Binding"));
    PDEControlDataUpdateSetting(binding);
    EXPECT_EQ(harness.printSetting("Binding"), "Top");

    // A rebuilt pop-up keeps its choice; SpSetDefault puts every control back.
    harness.choose(1001, "DuplexNoTumble");
    pane->SpCTLRebuildPopup(1001);
    EXPECT_EQ(harness.value(1001), "DuplexNoTumble");
    EXPECT_EQ(PDEControlDataItemGetCount(PDEControlDataGetByID(pane->mmCTLtableRef, 1001)), 3);
    pane->SpSetDefault();
    EXPECT_EQ(harness.value(1001), "None");
    EXPECT_EQ(harness.value(1004), "Left");
    // A main pane's defaults reach the print settings as the user's changes do.
    EXPECT_EQ(harness.printSetting("QVDuplex"), "None");
    EXPECT_EQ(harness.printSetting("Binding"), "Left");

    // The pane's encoder gives what its decoder reads back.
    CFOwned<CFStringRef> encoded(pane->SpEncode(CFSTR("FrontUDValue"), CFSTR("2.5")));
    EXPECT_EQ(sCF(encoded.get()), "322E35");
    CFOwned<CFStringRef> decoded(pane->SpDecode(CFSTR("FrontUDValue"), encoded.get()));
    EXPECT_EQ(sCF(decoded.get()), "2.5");
}

TEST(PaneControls, ChoiceListSetByThePaneActsAsItsOptions)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVPaneView* pane = harness.host()->mainPane();
    PDEControlDataRef colour = PDEControlDataGetByID(pane->mmCTLtableRef, 1014);
    const void* keys[] = {CFSTR("Cyan"), CFSTR("Magenta")};
    const void* titles[] = {CFSTR("Light Blue"), CFSTR("Purple Red")};
    CFOwned<CFArrayRef> keyList(CFArrayCreate(nullptr, keys, 2, &kCFTypeArrayCallBacks));
    CFOwned<CFArrayRef> titleList(CFArrayCreate(nullptr, titles, 2, &kCFTypeArrayCallBacks));
    CFOwned<CFArrayRef> shortList(CFArrayCreate(nullptr, titles, 1, &kCFTypeArrayCallBacks));
    CFOwned<CFArrayRef> empty(CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks));
    EXPECT_EQ(CreatePPDUIOptionWithChoices(CFSTR("TestColor"), keyList.get(), shortList.get()),
              nullptr);
    EXPECT_EQ(CreatePPDUIOptionWithChoices(CFSTR("TestColor"), empty.get(), empty.get()), nullptr);
    EXPECT_EQ(CreatePPDUIOptionWithChoices(nullptr, keyList.get(), titleList.get()), nullptr);

    // Twice: the second list takes the first one's place (the sanitizer pass sees a leak).
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(PDEControlDataSetPPDInfo(
            colour, CreatePPDUIOptionWithChoices(CFSTR("TestColor"), keyList.get(),
                                                 titleList.get())));
    }
    ASSERT_EQ(PDEControlDataItemGetCount(colour), 2);
    EXPECT_EQ(PDEControlDataGetPPDItemCount(colour), 2);
    EXPECT_EQ(harness.value(1014), "Cyan");
    EXPECT_EQ(sCF(PDEControlDataGetPPDValueString(colour, 1)), "Light Blue");
    // The user picks a title, the print settings get its key; a key loads the choice again.
    ASSERT_TRUE(harness.choose(1014, "Purple Red"));
    EXPECT_EQ(harness.printSetting("TestColor"), "Magenta");
    EXPECT_FALSE(PDEControlDataSetPPDValueString(colour, CFSTR("Purple Red")));
    ASSERT_TRUE(PDEControlDataSetPPDValueString(colour, CFSTR("Cyan")));
    EXPECT_EQ(harness.value(1014), "Cyan");
    // Without a PPD option to rebuild from, the pane's list stays.
    pane->SpCTLRebuildPopup(1014);
    EXPECT_EQ(PDEControlDataItemGetCount(colour), 2);
    PDEControlDataSetDefault(colour);
    EXPECT_EQ(harness.value(1014), "Cyan");

    // A control that takes no choices refuses the list and frees it.
    EXPECT_FALSE(PDEControlDataSetPPDInfo(
        PDEControlDataGetByID(pane->mmCTLtableRef, 1003),
        CreatePPDUIOptionWithChoices(CFSTR("TestColor"), keyList.get(), titleList.get())));
    EXPECT_FALSE(PDEControlDataSetPPDInfo(colour, nullptr));
    EXPECT_EQ(PDEControlDataItemGetCount(colour), 2);
}

TEST(PaneControls, DefaultSetByCodeWinsOverThePPDsOnReset)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVPaneView* pane = harness.host()->mainPane();
    PDEControlDataSetDefValue(PDEControlDataGetByID(pane->mmCTLtableRef, 1004), 2);
    PDEControlDataSetDefValue(PDEControlDataGetByID(pane->mmCTLtableRef, 1001), 2);
    PDEControlDataSetDefValue(PDEControlDataGetByID(pane->mmCTLtableRef, 1003), 0);
    PDEControlDataSetDefValue(nullptr, 1);
    // The values shown stay until the defaults are asked for.
    EXPECT_EQ(harness.value(1004), "Left");
    EXPECT_EQ(harness.value(1001), "None");
    pane->SpSetDefault();
    EXPECT_EQ(harness.value(1004), "Top");          // radio cell from 0
    EXPECT_EQ(harness.value(1001), "DuplexNoTumble"); // pop-up item from 1
    EXPECT_EQ(harness.value(1003), "False");
    EXPECT_EQ(harness.value(1002), "Plain");        // untouched: the PPD's default
}

// A PPD that describes a window's typed-in options: a field whose option it lacks is not
// offered, the fields it describes and fields bound to keys of the pane's own are.
TEST(PaneControls, FieldForAnOptionThePPDLacksIsNotOffered)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    PDEControlTableRef table = harness.host()->subWindow("Own")->mmCTLtableRef;
    EXPECT_FALSE(PDEControlDataInitEnableByTblID(table, 6004));
    EXPECT_FALSE(PDEControlDataIsEnabled(PDEControlDataGetByID(table, 6004)));
    EXPECT_TRUE(PDEControlDataInitEnableByTblID(table, 6005));
    EXPECT_TRUE(PDEControlDataInitEnableByTblID(table, 6001));
    // The main pane's job name is no printer option.
    EXPECT_TRUE(PDEControlDataInitEnableByTblID(harness.host()->mainPane()->mmCTLtableRef, 1005));
}
