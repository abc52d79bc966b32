// The Tonecraft plug-in through the harness: loading, its keys and tables, the main pane
// variants, the quality adjustment dialog behind the 3M and 4M panes, loading the user's
// settings and presets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppKit/AppKit.h"
#include "ImagePlugin.h"
#include "TonecraftHarnessFixture.h"

namespace fs = std::filesystem;

namespace {

// Drives the built Tonecraft bundle through QVHarness and checks what its panes, dialogs, settings
// and files show. A test makes a TonecraftHarnessFolder, fills it if needed, then builds a
// TonecraftSession on it, which loads the plug-in at once. The folder is declared first so that it
// is destroyed last, after the harness that uses its paths. Tests check loaded before they touch
// the host or the pane, and those that go through show() do so before choosing or clicking. All
// but two finish by passing on the failures that the harness recorded.
std::string sText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : std::string();
}

// A plug-in of the bundle in a harness: the main pane variant, the quality adjustment
// dialog's ("" the first) and whether the user settings file can be written.
class TonecraftSession
{
public:
    // The fixture is complete before the harness is built from it. A failed load is only recorded
    // in loaded, since a constructor has no result to return, so a test must check that field
    // before it calls pane(), block() or qualityControlEnabled().
    TonecraftSession(const std::string& variant, TonecraftHarnessFolder& folder,
                     const std::string& quality = "", int userFileWritable = 1)
    {
        QVHarnessFixture fixture = folder.fixture(variant);
        if (!quality.empty())
            fixture.activeVariants["QualityAdjustment"] = quality;
        fixture.userFileWritable = userFileWritable;
        harness = std::make_unique<QVHarness>(fixture);
        loaded = harness->load("Tonecraft");
    }
    QVPaneView* pane() const { return harness->host()->mainPane(); }
    // The plug-in's context block (the bundle's object, of the class this test was built
    // with).
    _ImagePluginContextBlock* block() const
    {
        // The cast is unchecked and holds only while the loaded plug-in is an ImagePlugin laid out
        // as in this build. The result points into the live plug-in: changes made through it are
        // seen by the plug-in, and it must not be used after the harness is gone.
        return &static_cast<ImagePlugin*>(harness->host()->plugin())->myContext;
    }
    // Whether a control of the quality adjustment dialog is enabled.
    bool qualityControlEnabled(int id) const
    {
        // Reads the dialog's window directly, so the dialog need not have been run. A tag that is
        // absent or not a control also gives false, which is why the dialog test first expects
        // true for the same ID.
        QVSubWindow* quality = harness->host()->subWindow("QualityAdjustment");
        NSControl* control =
            dynamic_cast<NSControl*>(quality->window()->contentView()->viewWithTag(id));
        return control && control->isEnabled();
    }

    std::unique_ptr<QVHarness> harness;
    bool loaded = false;
};

// The pane's lines before and after the quality adjustment dialog's.
SummaryLines sJoin(const SummaryLines& before, const SummaryLines& dialog,
                   const SummaryLines& after)
{
    // The order of the arguments is the order of the lines, and an empty after leaves the dialog's
    // lines last, as the 3M case uses it.
    SummaryLines all = before;
    all.insert(all.end(), dialog.begin(), dialog.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

// The views of a class under a view, depth first.
template <class T>
void vCollect(NSView* view, std::vector<T*>* found)
{
    // The starting view itself counts, and subclasses of T match too. Matches are appended, so the
    // caller passes an empty vector to get this tree's views alone.
    if (T* typed = dynamic_cast<T*>(view))
        found->push_back(typed);
    for (NSView* subview : view->subviews())
        vCollect(subview, found);
}

} // namespace

// An empty variant is passed on purpose: the test then also shows which pane the bundle picks by
// itself. The keys are compared by position, so a reordered list fails as well as a missing key.
TEST(TonecraftPlugin, ShippedBundleLoadsWithItsPanelKindAndKeys)
{
    TonecraftHarnessFolder folder;
    TonecraftSession tonecraft("", folder);
    ASSERT_TRUE(tonecraft.loaded);
    QVPaneHost* host = tonecraft.harness->host();
    ASSERT_TRUE(host->bActive());
    EXPECT_EQ(sText(host->panelKind()), "com.quarvovelstin.print.pde.V4620.Tonecraft");
    const char* const expected[] = {
        "SelectColor",          "OriginalImageType",         "Smoothing",
        "PrintDensity",         "TonerSave",                 "DraftPrint",
        "GlossyMode",           "TextColorMatching",         "TextPureBlack",
        "TextScreen",           "PhotoColorMatching",        "PhotoPureBlack",
        "PhotoScreen",          "PhotoSmoothing",            "GraphicColorSetting",
        "GraphicSmoothing",     "TextSourceProfile",         "TextDestinationProfile",
        "PhotoSourceProfile",   "PhotoDestinationProfile",   "GraphicSourceProfile",
        "GraphicDestinationProfile", "SimulationProfile",    "SimGrayTreatment",
        "SimMatchPaperColor",   "ProfileList",               "ProfileLocation",
        "Point4Character",      "DiminBarcode",              "GraphicColorMatching",
        "GraphicPureBlack",     "GraphicScreen",             "AutoTrapping",
        "BlackOverPrint",       "ColorModel",                "Resolution",
    };
    CFArrayRef keys = host->supportedKeys();
    // Asserted rather than expected, because the loop below reads 36 entries of both lists.
    ASSERT_EQ(CFArrayGetCount(keys), 36);
    for (CFIndex i = 0; i < 36; ++i)
        EXPECT_EQ(sText(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, i))), expected[i]);
    // The first variant of "Main" is active, and the detail view with the preview.
    EXPECT_EQ(sText(tonecraft.pane()->mmVariant), "1MP");
    ASSERT_NE(host->detailView(), nullptr);
    EXPECT_NE(host->detailView()->className().find("ImageDetailView1"), std::string::npos);
    vExpectNoHarnessFailures(*tonecraft.harness);
}

// The counts include the terminating row: 1MP's 3 means two controls and the end, 3M's 65 means 64
// controls and the end.
TEST(TonecraftPlugin, KeyTablesHoldThePanesAndTheQualityDialogsControls)
{
    const struct
    {
        const char* variant;
        int count;
        const char* first;
    } cases[] = {
        {"1MP", 3, "SelectColor"},
        {"2M", 5, "Smoothing"},
        {"3M", 65, "SelectColor"},
        {"4M", 66, "Resolution"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TonecraftHarnessFolder folder;
        TonecraftSession tonecraft(c.variant, folder);
        ASSERT_TRUE(tonecraft.loaded);
        const QVPaneHost::Tables* tables = tonecraft.harness->host()->tablesOf(tonecraft.pane());
        ASSERT_NE(tables, nullptr);
        ASSERT_EQ(tables->keyCount, c.count);
        EXPECT_EQ(sQVKeyTableKeyword(tables->keyTable[0]), c.first);
        // The last counted row must be the terminator, with an empty keyword and control ID 0. A
        // row added to a table without a new count here fails at the size check above.
        const _KEYTABLE_UICST_PPD& end = tables->keyTable[c.count - 1];
        EXPECT_EQ(sQVKeyTableKeyword(end), "");
        EXPECT_EQ(end.controlID, 0);
        // Every row before the terminator takes its label (one ID lower; the resolution's is
        // 1521) along, except the controls that have none; the simulation profile also its
        // group box.
        int unlabelled = 0;
        for (int i = 0; i < c.count - 1; ++i) {
            const _KEYTABLE_UICST_PPD& row = tables->keyTable[i];
            SCOPED_TRACE(std::string(sQVKeyTableKeyword(row)) + " " +
                         std::to_string(row.controlID));
            if (row.related.count == 0) {
                ++unlabelled;
                continue;
            }
            // The usual label sits one ID below its control, so a labelled control 1003 would have
            // to list 1002. Control 1523 is the exception and lists 1521 instead of 1522.
            EXPECT_EQ(row.related.ids[0], row.controlID == 1523 ? 1521 : row.controlID - 1);
            if (row.related.count == 2) {
                EXPECT_EQ(row.related.ids[1], row.controlID - 2);
            }
        }
        // 3M and 4M: five check boxes of their own, and per profile dialog 2M and 3M the
        // paper-colour box and the two buttons.
        const int expectUnlabelled = c.count == 3 ? 0 : c.count == 5 ? 2 : 5 + 3 + 3;
        EXPECT_EQ(unlabelled, expectUnlabelled);
    }
}

// The small panes are compared with their untouched defaults. For 3M and 4M the same dialog lines
// are expected in different places: at the end for 3M, and between Original Type and Resolution
// for 4M.
TEST(TonecraftPlugin, SummariesHoldTheQualityDialogsLinesInTheirPlace)
{
    const struct
    {
        const char* variant;
        SummaryLines lines;
    } cases[] = {
        {"1MP", {{"Color Mode", "Auto Color"}, {"Original Type", "Document"}}},
        {"2M",
         {{"Smoothing", "Standard"},
          {"Print Density", "Normal"},
          {"Toner Save", "Off"},
          {"Draft Print", "Off"}}},
        {"3M",
         sJoin({{"Color Mode", "Grayscale"},
                {"Glossy Mode", "Off"},
                {"Toner Save", "On"},
                {"Sharp 4-Point Characters", "Off"},
                {"Original Type", "Photo"},
                {"Fine Barcodes", "Off"},
                {"Auto Trapping", "Off"},
                {"Black Overprint", "Off"}},
               kQuality1MSummary, {})},
        {"4M",
         sJoin({{"Color Mode", "Grayscale"}, {"Original Type", "Photo"}}, kQuality1MSummary,
               {{"Resolution", "600 dpi"},
                {"Glossy Mode", "Off"},
                {"Toner Save", "On"},
                {"Sharp 4-Point Characters", "Off"},
                {"Fine Barcodes", "Off"},
                {"Auto Trapping", "Off"},
                {"Black Overprint", "Off"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TonecraftHarnessFolder folder;
        TonecraftSession tonecraft(c.variant, folder);
        ASSERT_TRUE(tonecraft.loaded);
        QVHarness& harness = *tonecraft.harness;
        ASSERT_TRUE(harness.show());
        // Moves three controls off their defaults, so the expected Grayscale, Photo and Toner Save
        // On can only come from a summary that follows the controls. The dialog's lines must stay
        // at their defaults all the same.
        if (std::string(c.variant) == "3M" || std::string(c.variant) == "4M") {
            ASSERT_TRUE(harness.choose(1001, "Grayscale"));
            ASSERT_TRUE(harness.choose(1003, "Photo"));
            ASSERT_TRUE(harness.click(1010));
        }
        EXPECT_EQ(harness.summary(), c.lines);
        vExpectNoHarnessFailures(harness);
    }
}

// The session gets dialog variant 2M and a user file marked as not writable, so that the pane's
// update has a visible effect on a control of the dialog.
TEST(TonecraftPlugin, QualityButtonRunsTheDialogAndUpdatesReachIt)
{
    for (const char* variant : {"3M", "4M"}) {
        SCOPED_TRACE(variant);
        TonecraftHarnessFolder folder;
        TonecraftSession tonecraft(variant, folder, "2M", 0);
        ASSERT_TRUE(tonecraft.loaded);
        QVHarness& harness = *tonecraft.harness;
        // The dialog's own update follows the pane's: without a writable user settings file
        // its manage button is off before it was ever shown.
        EXPECT_TRUE(tonecraft.qualityControlEnabled(4502));
        ASSERT_TRUE(harness.show());
        // The same button was enabled just after loading and the dialog has not been run yet, so
        // the change must have come from showing the pane.
        EXPECT_FALSE(tonecraft.qualityControlEnabled(4502));
        ASSERT_TRUE(harness.choose(1015, "Text"));
        // Registered before the click, because the click runs the dialog and the handler is what
        // closes it.
        harness.onModal("QualityAdjustment", [](QVHarnessModal& dialog) { dialog.close(true); });
        ASSERT_TRUE(harness.click(1202));
        // Asserted, since the next lines read the first entry; it also catches a dialog that runs
        // twice.
        ASSERT_EQ(harness.modalRuns().size(), 1u);
        EXPECT_EQ(harness.modalRuns()[0].role, "QualityAdjustment");
        EXPECT_FALSE(harness.modalRuns()[0].useDontShow);
        vExpectNoHarnessFailures(harness);
    }
}

// 3M is the contrast case here: small is false for it, so most expectations turn round, and a
// check that passed whatever the pane did would be noticed.
TEST(TonecraftPlugin, OneMPAndTwoMPanesShowNeitherIconsNorAdvancedNorQualitySettings)
{
    for (const char* variant : {"1MP", "2M", "3M"}) {
        SCOPED_TRACE(variant);
        TonecraftHarnessFolder folder;
        TonecraftSession tonecraft(variant, folder, "2M", 0);
        ASSERT_TRUE(tonecraft.loaded);
        ASSERT_TRUE(tonecraft.harness->show());
        QVPaneView* pane = tonecraft.pane();
        std::vector<NSImageView*> icons;
        vCollect(pane, &icons);
        // Hidden ancestors count too, so an icon may be hidden by itself or with its enclosing
        // view. For 3M the list is empty and the count below is what is checked.
        for (NSImageView* icon : icons)
            EXPECT_TRUE(icon->isHiddenOrHasHiddenAncestor());
        ASSERT_NE(pane->viewWithTag(1201), nullptr);
        bool small = std::string(variant) != "3M";
        // The two buttons differ: 1201 exists in all three panes and is merely hidden in the small
        // ones, whereas 1202 is absent from the small panes altogether.
        EXPECT_EQ(pane->viewWithTag(1201)->isHidden(), small);
        EXPECT_EQ(pane->viewWithTag(1202) == nullptr, small);
        EXPECT_EQ(icons.size(), std::string(variant) == "1MP" ? 4u : small ? 6u : 0u);
        // No pane of these forwards its updates to a quality dialog, whose manage button
        // stays as the dialog was made.
        EXPECT_EQ(tonecraft.qualityControlEnabled(4502), small);
        vExpectNoHarnessFailures(*tonecraft.harness);
    }
}

// show() is not called, so the first tab must already be selected once the plug-in has loaded.
TEST(TonecraftPlugin, FourMPaneOpensOnItsFirstTab)
{
    TonecraftHarnessFolder folder;
    TonecraftSession tonecraft("4M", folder);
    ASSERT_TRUE(tonecraft.loaded);
    std::vector<NSTabView*> tabs;
    vCollect(tonecraft.pane(), &tabs);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0]->numberOfTabViewItems(), 2);
    // The nib leaves the second tab selected; the pane shows the first.
    EXPECT_EQ(tabs[0]->indexOfSelectedTabViewItem(), 0);
    // The controls of the other tab keep counting (the summary test lists them too).
    ASSERT_TRUE(tonecraft.harness->click(1013));
    EXPECT_EQ(tonecraft.harness->printSetting("AutoTrapping"), "True");
}

// 3M and 4M take both the colour mode and the driver profile from the file. 1MP leaves both alone,
// so Auto and an empty file name are expected although the same file is there.
TEST(TonecraftPlugin, UserFileLoadsOncePerPlugInAndBringsTheDriverProfiles)
{
    const std::string userFile =
        "<key>SelectColor</key><string>Grayscale</string>"
        "<key>IQ-ProfileList</key><dict><key>IQ-RGBColor</key><dict>"
        "<key>IQ-kind</key><array><string>2</string></array>"
        "<key>IQ-FileName</key><array><string>mine.icc</string></array>"
        "<key>IQ-ProfileName</key><array><string>Mine</string></array>"
        "<key>OQ-Location</key><array><string>Disk</string></array></dict></dict>";
    const struct
    {
        const char* variant;
        bool loads;
    } cases[] = {{"3M", true}, {"4M", true}, {"1MP", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TonecraftHarnessFolder folder;
        folder.writeUserFile(userFile);
        // Two plug-in instances, one after the other: each loads the file once.
        for (int instance = 1; instance <= 2; ++instance) {
            SCOPED_TRACE("instance " + std::to_string(instance));
            // The session ends with each pass while the folder stays, so the second plug-in starts
            // afresh on the same file. A load remembered beyond the first instance would leave the
            // second at Auto.
            TonecraftSession tonecraft(c.variant, folder);
            ASSERT_TRUE(tonecraft.loaded);
            EXPECT_EQ(tonecraft.harness->value(1001), c.loads ? "Grayscale" : "Auto");
            // Asked after loading, the pane must answer false in all three variants, including
            // 1MP, which did not take the file's values.
            EXPECT_FALSE(tonecraft.pane()->CMIsLoadPreference(nullptr));
            const _ImagePluginContextBlock* block = tonecraft.block();
            ASSERT_NE(block->ProfileTableData, nullptr);
            // Table 0 holds the profiles of the file's IQ-RGBColor table. The reference points
            // into the plug-in's own data and is good only within this pass.
            const _UserProfile& first = block->ProfileTableData->driverTables[0].entries[0];
            EXPECT_EQ(std::string(first.fileName), c.loads ? "mine.icc" : "");
            EXPECT_EQ(block->waitWindow, tonecraft.harness->host()->plugin()->SpWaitingWindow());
            vExpectNoHarnessFailures(*tonecraft.harness);
        }
    }
}

// The preset carries both SelectColor and ColorModel. All three panes must take Grayscale from it,
// but 3M and 4M have to stay at CMYK, while 1MP ends at Gray.
TEST(TonecraftPlugin, PresetsNeverSetTheCupsColourModel)
{
    const struct
    {
        const char* variant;
        const char* colourModel;
    } cases[] = {{"3M", "CMYK"}, {"4M", "CMYK"}, {"1MP", "Gray"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TonecraftHarnessFolder folder;
        TonecraftSession tonecraft(c.variant, folder);
        ASSERT_TRUE(tonecraft.loaded);
        QVHarness& harness = *tonecraft.harness;
        ASSERT_TRUE(harness.show());
        const void* keys[] = {CFSTR("SelectColor"), CFSTR("ColorModel")};
        const void* values[] = {CFSTR("Grayscale"), CFSTR("Gray")};
        // Keys and values are paired by index, so SelectColor gets Grayscale and ColorModel gets
        // Gray.
        CFOwned<CFDictionaryRef> preset(
            CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                               &kCFTypeDictionaryValueCallBacks));
        harness.applyPreset(preset.get());
        EXPECT_EQ(harness.value(1001), "Grayscale");
        EXPECT_EQ(harness.value(1006), c.colourModel);
        ASSERT_TRUE(harness.print());
        const std::string options = harness.exportOptions();
        EXPECT_NE(options.find("SelectColor=Grayscale"), std::string::npos) << options;
        // Compares two truths, so the option must be present for 1MP and absent for 3M and 4M.
        // SelectColor=Grayscale cannot match by accident, as the searched text includes the word
        // Model.
        EXPECT_EQ(options.find("ColorModel=Gray") != std::string::npos,
                  std::string(c.colourModel) == "Gray")
            << options;
        vExpectNoHarnessFailures(harness);
    }
}

// Both rounds share one folder, so the user file is written again at the start of each. It holds
// an empty profile list and an unrelated key, which show afterwards what was added and what was
// kept.
TEST(TonecraftPlugin, ProfilesThatCannotBeWrittenAreReportedAndTheFileKept)
{
    TonecraftHarnessFolder folder;
    const std::string before =
        "<key>IQ-ProfileList</key><dict/><key>Kept</key><string>yes</string>";
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "the file is written" : "the file cannot be written");
        folder.writeUserFile(before);
        TonecraftSession tonecraft("3M", folder);
        ASSERT_TRUE(tonecraft.loaded);
        QVHarness& harness = *tonecraft.harness;
        _UserProfileTable* rgb = &tonecraft.block()->ProfileTableData->driverTables[0];
        // Puts the profile straight into the plug-in's memory, so the user file does not have it
        // until the plug-in saves. Table 0 is the one stored as IQ-RGBColor.
        ASSERT_EQ(UserProfileTableAddItemWithParam(rgb, 1, "mine.icc", "Mine", "Disk"), 0);
        // A folder in the way of the new file: the write fails as a full disk's would.
        const std::string blocker = folder.path() + "/V4620.aside";
        if (!writable) {
            // Done after loading, so the plug-in has already read the real file. The folder is
            // moved away first because a plain file can take its name only when that name is free;
            // with a file there, no path below User/V4620 can be opened.
            fs::rename(folder.path() + "/User/V4620", blocker);
            fs::create_directories(folder.path() + "/User");
            std::ofstream(folder.path() + "/User/V4620") << "in the way\n";
        }
        // The handler and the alert answer are set up before willShow(), because whatever appears
        // during that call needs its reply ready.
        harness.onModal("ProfileManage", [](QVHarnessModal& dialog) { dialog.click(5404); });
        if (!writable)
            harness.queueAlertAnswer(1);
        QVSubWindow* profiles = harness.host()->subWindow("ProfileManage");
        // The window must still agree to open when saving fails; the failure is reported by the
        // alert instead.
        EXPECT_EQ(profiles->willShow(nullptr, false), kQVWillShowOK);
        ASSERT_EQ(harness.alerts().size(), writable ? 0u : 1u);
        if (!writable) {
            EXPECT_EQ(harness.alerts()[0].informativeText, "The settings could not be saved.");
            // The plain file has to go before the folder can be renamed back, and both must happen
            // before copyUserFile() so that the original file is found again.
            fs::remove(folder.path() + "/User/V4620");
            fs::rename(blocker, folder.path() + "/User/V4620");
        }
        CFOwned<CFDictionaryRef> file(harness.copyUserFile());
        ASSERT_TRUE(file);
        EXPECT_TRUE(CFDictionaryContainsKey(file.get(), CFSTR("Kept")));
        CFDictionaryRef list = static_cast<CFDictionaryRef>(
            CFDictionaryGetValue(file.get(), CFSTR("IQ-ProfileList")));
        ASSERT_NE(list, nullptr);
        // The new table reaches the file only in the writable round. In the other, the list is
        // still there but without IQ-RGBColor, just as it was written at the start.
        EXPECT_EQ(CFDictionaryContainsKey(list, CFSTR("IQ-RGBColor")), writable);
        vExpectNoHarnessFailures(harness);
    }
}
