// The Finishing main panes through panekit's harness, with scripted dialogs in the roles
// they open and a recording detail view: the dialog boxes and their answers, the detail
// buttons, the summary lines of the open dialogs, the forwarded updates and the preset rule
// for chapters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSString.h"
#include "FinishingHarnessFixture.h"
#include "FinishingPluginContext.h"

namespace {

// What a test puts into the plug-in's roles and context block. It outlives the harness.
struct Dialogs
{
    Dialogs(bool dontShowOn = false)
        : imageShift(new ScriptedWindow("Image Shift", dontShowOn)),
          chapter(new ScriptedWindow("Chapter", dontShowOn)),
          divideOutput(new ScriptedWindow("Divide Output", dontShowOn)),
          printPosition(new ScriptedWindow("Print Position")),
          detailSet(new ScriptedWindow("Detail Settings")), detail(new RecordingDetailView())
    {
        imageShift->summaryLines = {{"Front Up/Down", "3.0 mm"}};
        chapter->summaryLines = {{"Chapter Pages", "1,5"}};
        divideOutput->summaryLines = {{"Divide Pages", "2"}};
        printPosition->summaryLines = {{"Print Position", "Center"}};
    }
    ~Dialogs()
    {
        for (NSObject* object : std::vector<NSObject*>{imageShift, chapter, divideOutput,
                                                       printPosition, detailSet, detail})
            object->release();
    }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    QVHarnessFixture fixture(const FinishingHarnessFolder& folder, const std::string& variant,
                             bool withDetailSet = true)
    {
        QVHarnessFixture fixture = folder.fixture(variant);
        fixture.standInSubWindows = {{"ImageShift", imageShift},
                                     {"Chapter", chapter},
                                     {"DivideOutput", divideOutput},
                                     {"PrintPosition", printPosition}};
        if (withDetailSet)
            fixture.standInSubWindows.push_back({"DetailSet", detailSet});
        return fixture;
    }
    // Loads the plug-in and puts the recording view into the context block.
    void load(QVHarness& harness)
    {
        ASSERT_TRUE(harness.load("Finishing")) << harness.failures().front();
        _FinishingPluginContextBlock* block = pFinishingContext(harness);
        ASSERT_NE(block, nullptr);
        block->DetailView = detail;
    }

    ScriptedWindow* imageShift;
    ScriptedWindow* chapter;
    ScriptedWindow* divideOutput;
    ScriptedWindow* printPosition;
    ScriptedWindow* detailSet;
    RecordingDetailView* detail;
};

NSButton* pButton(QVHarness& harness, int controlID)
{
    return dynamic_cast<NSButton*>(PDEControlDataControl(
        PDEControlDataGetByID(harness.host()->mainPane()->mmCTLtableRef, controlID)));
}

std::vector<std::string> vLabels(const std::vector<std::pair<std::string, std::string>>& lines)
{
    std::vector<std::string> labels;
    for (const auto& line : lines) {
        std::string label = line.first;
        label.erase(0, label.find_first_not_of(' '));
        labels.push_back(label);
    }
    return labels;
}

} // namespace

TEST(FinishingMainPane, BoxesOpenTheirDialogsAndCancelTakesTheBoxBack)
{
    enum Answer { kSuppressed = 0, kOK = 1, kCancel = 2, kNoDialog = 3 };
    struct Case
    {
        const char* variant;
        int box;
        const char* role;
        const char* key;
        Answer answer;
    };
    const Case cases[] = {
        {"1M", 1011, "ImageShift", "ImageShift", kOK},
        {"1M", 1011, "ImageShift", "ImageShift", kCancel},
        {"1M", 1011, "ImageShift", "ImageShift", kSuppressed},
        {"1M", 1011, "ImageShift", "ImageShift", kNoDialog},
        {"1M", 1012, "Chapter", "Chapter", kOK},
        {"1M", 1012, "Chapter", "Chapter", kCancel},
        {"1M", 1211, "DivideOutput", "DivideOutput", kOK},
        {"1M", 1211, "DivideOutput", "DivideOutput", kCancel},
        {"2M", 1011, "ImageShift", "ImageShift", kCancel},
        {"2M", 1012, "Chapter", "Chapter", kSuppressed},
        {"1P", 2009, "ImageShift", "ImageShift", kCancel},
        {"1P", 2011, "Chapter", "Chapter", kOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.role + " answer " + std::to_string(c.answer));
        Dialogs dialogs(c.answer == kSuppressed);
        FinishingHarnessFolder folder;
        QVHarnessFixture fixture = dialogs.fixture(folder, c.variant);
        if (c.answer == kNoDialog)
            fixture.standInSubWindows.clear();
        QVHarness harness(fixture);
        dialogs.load(harness);
        ASSERT_TRUE(harness.show());
        harness.onModal(c.role, [&](QVHarnessModal& dialog) { dialog.close(c.answer == kOK); });
        const int reloads = dialogs.detail->reloads;
        const size_t updates = dialogs.imageShift->updates.size();

        ASSERT_TRUE(harness.click(c.box));
        const bool shown = c.answer == kOK || c.answer == kCancel;
        EXPECT_EQ(harness.modalCount(c.role), shown ? 1 : 0);
        if (shown) {
            EXPECT_TRUE(harness.modalRuns().back().useDontShow);
        }
        const bool on = c.answer != kCancel;
        EXPECT_EQ(pButton(harness, c.box)->state(), on ? 1 : 0);
        EXPECT_EQ(harness.printSetting(c.key), on ? "True" : "False");
        // Cancel asks for no update: the image-shift dialog is not updated with the pane, and
        // only the event reloads the detail view.
        const bool updated = c.answer != kCancel && c.answer != kNoDialog;
        EXPECT_EQ(dialogs.detail->reloads - reloads, c.answer == kCancel ? 1 : 2);
        if (std::string(c.role) != "ImageShift" || c.answer == kSuppressed) {
            EXPECT_EQ(dialogs.imageShift->updates.size() - updates, updated ? 1u : 0u);
        }

        // Turning the box off opens nothing.
        if (on) {
            ASSERT_TRUE(harness.click(c.box));
            EXPECT_EQ(harness.modalCount(c.role), shown ? 1 : 0);
            EXPECT_EQ(harness.printSetting(c.key), "False");
        }
        EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
    }
}

TEST(FinishingMainPane, DetailButtonsOpenTheDetailSettings)
{
    const struct
    {
        const char* variant;
        int button;
    } cases[] = {{"1M", 1101}, {"1M", 1301}, {"2M", 1101}, {"2M", 1301}, {"1P", 2101}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + std::to_string(c.button));
        Dialogs dialogs;
        FinishingHarnessFolder folder;
        QVHarness harness(dialogs.fixture(folder, c.variant));
        dialogs.load(harness);
        ASSERT_TRUE(harness.show());
        harness.onModal("DetailSet", [](QVHarnessModal& dialog) { dialog.close(true); });
        pButton(harness, c.button)->setState(1);
        const int reloads = dialogs.detail->reloads;
        ASSERT_TRUE(harness.click(c.button));
        ASSERT_EQ(harness.modalCount("DetailSet"), 1);
        EXPECT_FALSE(harness.modalRuns().back().useDontShow);
        EXPECT_EQ(pButton(harness, c.button)->state(), 0);
        EXPECT_EQ(dialogs.detail->reloads - reloads, 2);
        EXPECT_TRUE(harness.failures().empty());
    }

    // Without a detail-settings dialog the button opens nothing.
    Dialogs dialogs;
    FinishingHarnessFolder folder;
    QVHarness harness(dialogs.fixture(folder, "1M", false));
    dialogs.load(harness);
    ASSERT_TRUE(harness.click(1301));
    EXPECT_EQ(harness.modalCount("DetailSet"), 0);
    EXPECT_TRUE(harness.failures().empty());
}

TEST(FinishingMainPane, ARoleKeepsTheFirstDialogHandedOver)
{
    Dialogs dialogs;
    FinishingHarnessFolder folder;
    QVHarness harness(dialogs.fixture(folder, "1M"));
    dialogs.load(harness);
    // A second window for a role changes nothing: the dialogs panekit made active stay.
    ScriptedWindow* late = new ScriptedWindow("Late");
    for (CFStringRef role : {CFSTR("Chapter"), CFSTR("DetailSet")})
        harness.host()->mainPane()->CMSetSubWindow(role, late);
    harness.onModal("Chapter", [](QVHarnessModal& dialog) { dialog.close(true); });
    harness.onModal("DetailSet", [](QVHarnessModal& dialog) { dialog.close(true); });
    ASSERT_TRUE(harness.click(1012));
    ASSERT_TRUE(harness.click(1301));
    EXPECT_EQ(harness.modalCount("Chapter"), 1);
    EXPECT_EQ(harness.modalCount("DetailSet"), 1);
    EXPECT_EQ(harness.printSetting("Chapter"), "True");
    EXPECT_TRUE(harness.failures().empty());
    late->release();
}

TEST(FinishingMainPane, TwoMFoldsPagesAndDividesNoOutput)
{
    Dialogs dialogs;
    FinishingHarnessFolder folder;
    QVHarness harness(dialogs.fixture(folder, "2M"));
    dialogs.load(harness);
    ASSERT_TRUE(harness.show());
    // 1211 and 1213 are the labels of fold page and edge matching here.
    EXPECT_FALSE(harness.click(1211));
    EXPECT_FALSE(harness.click(1213));
    EXPECT_EQ(harness.failures().size(), 2u);
    EXPECT_EQ(harness.modalCount("DivideOutput"), 0);
    ASSERT_TRUE(harness.choose(1212, "EachSheet"));
    ASSERT_TRUE(harness.choose(1214, "Top"));
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("FDPage"), "EachSheet");
    EXPECT_EQ(harness.printSetting("EdgeMatching"), "Top");
    for (const char* key : {"DivideOutput", "AdhesiveBinding", "Trim"})
        EXPECT_FALSE(harness.hasPrintSetting(key)) << key;
}

TEST(FinishingMainPane, SummaryTakesTheLinesOfTheOpenDialogs)
{
    struct Case
    {
        const char* variant;
        std::vector<int> boxes; // turned on with OK
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"1M", {},
         {"Print Type", "Binding Position", "Poster", "Poster Cut Lines", "Rotate 180 Degrees",
          "Image Shift", "Chapter", "Staple", "Hole Punch", "Center Staple and Fold",
          "Center Erase", "Edge Matching", "Adhesive Binding", "Trim", "Divide Output",
          "Print Position"}},
        {"1M", {1011, 1012, 1211},
         {"Print Type", "Binding Position", "Poster", "Poster Cut Lines", "Rotate 180 Degrees",
          "Image Shift", "Front Up/Down", "Chapter", "Chapter Pages", "Staple", "Hole Punch",
          "Center Staple and Fold", "Center Erase", "Edge Matching", "Adhesive Binding", "Trim",
          "Divide Output", "Divide Pages", "Print Position"}},
        {"2M", {1012},
         {"Print Type", "Binding Position", "Poster", "Poster Cut Lines", "Rotate 180 Degrees",
          "Image Shift", "Chapter", "Chapter Pages", "Staple", "Hole Punch",
          "Center Staple and Fold", "Center Erase", "Fold Page", "Edge Matching",
          "Print Position"}},
        {"1P", {2009},
         {"Print Type", "Binding Position", "Poster", "Poster Cut Lines", "Rotate 180 Degrees",
          "Image Shift", "Front Up/Down", "Chapter", "Print Position"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " with " + std::to_string(c.boxes.size()) + " boxes");
        Dialogs dialogs;
        FinishingHarnessFolder folder;
        QVHarness harness(dialogs.fixture(folder, c.variant));
        dialogs.load(harness);
        ASSERT_TRUE(harness.show());
        for (const char* role : {"ImageShift", "Chapter", "DivideOutput"})
            harness.onModal(role, [](QVHarnessModal& dialog) { dialog.close(true); });
        for (int box : c.boxes)
            ASSERT_TRUE(harness.click(box));
        EXPECT_EQ(vLabels(harness.summary()), c.labels);
        // A box turned off again takes its dialog's lines away.
        if (!c.boxes.empty()) {
            ASSERT_TRUE(harness.click(c.boxes.front()));
            const std::vector<std::string> labels = vLabels(harness.summary());
            EXPECT_EQ(labels.size(), c.labels.size() - 1);
        }
        EXPECT_TRUE(harness.failures().empty());
    }
}

TEST(FinishingMainPane, UpdatesReachTheImageShiftDialogAndReloadTheDetailView)
{
    Dialogs dialogs;
    FinishingHarnessFolder folder;
    QVHarness harness(dialogs.fixture(folder, "1M"));
    dialogs.load(harness);
    const int reloads = dialogs.detail->reloads;
    ASSERT_TRUE(harness.show());
    EXPECT_EQ(dialogs.imageShift->updates, (std::vector<bool>{true}));
    // CMWillShow and CMPostUIUpdate.
    EXPECT_EQ(dialogs.detail->reloads - reloads, 2);
    ASSERT_TRUE(harness.click(1010));
    EXPECT_EQ(dialogs.imageShift->updates, (std::vector<bool>{true, false}));
    EXPECT_EQ(harness.printSetting("Rotate180"), "True");
    // Printing works on a pane that saves nothing of its own.
    ASSERT_TRUE(harness.print());
    EXPECT_TRUE(harness.failures().empty());
}

TEST(FinishingMainPane, PresetSetsChaptersOnlyForUsersWhoKeepChapterSettings)
{
    struct Case
    {
        const char* name;
        const char* variant;
        const char* userFile; // NULL: no file
        bool chapter;
    };
    const Case cases[] = {
        {"kept", "1M", "<key>ChapterSaveSettings</key><true/>", true},
        {"kept, 1P", "1P", "<key>ChapterSaveSettings</key><true/>", true},
        {"not kept", "1M", "<key>ChapterSaveSettings</key><false/>", false},
        {"a text is not the true value", "2M", "<key>ChapterSaveSettings</key><string>True</string>",
         false},
        {"no key", "1M", "<key>ImageShiftSaveSettings</key><true/>", false},
        {"no file", "1M", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs dialogs;
        FinishingHarnessFolder folder;
        if (c.userFile)
            folder.writeUserFile(c.userFile);
        QVHarness harness(dialogs.fixture(folder, c.variant));
        dialogs.load(harness);
        ASSERT_TRUE(harness.show());
        const void* keys[] = {CFSTR("Chapter"), CFSTR("Rotate180")};
        const void* values[] = {CFSTR("True"), CFSTR("True")};
        CFOwned<CFDictionaryRef> preset(CFDictionaryCreate(nullptr, keys, values, 2,
                                                           &kCFTypeDictionaryKeyCallBacks,
                                                           &kCFTypeDictionaryValueCallBacks));
        harness.applyPreset(preset.get());
        const int chapterBox = std::string(c.variant) == "1P" ? 2011 : 1012;
        const int rotateBox = std::string(c.variant) == "1P" ? 2010 : 1010;
        EXPECT_EQ(pButton(harness, chapterBox)->state(), c.chapter ? 1 : 0);
        // A refused entry leaves the print settings as they were: without the key.
        EXPECT_EQ(harness.printSetting("Chapter"), c.chapter ? "True" : "");
        EXPECT_EQ(pButton(harness, rotateBox)->state(), 1);
        EXPECT_EQ(harness.modalCount("Chapter"), 0);
        EXPECT_TRUE(harness.failures().empty());
    }
}
