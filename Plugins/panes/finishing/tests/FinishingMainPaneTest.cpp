// The Finishing main panes through panekit's harness with the plug-in's own dialogs and a
// recording detail view: the dialog boxes and their answers, the detail buttons, the summary
// lines of the open dialogs, the updates that reach the image-shift dialog and the preset rule
// for chapters.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSString.h"
#include "FinishingHarnessFixture.h"
#include "FinishingPluginContext.h"

namespace {

// A harness on the Finishing plug-in whose context block holds a recording detail view (it
// outlives the harness).
struct Session
{
    // before runs on the harness before the plug-in loads (print settings the job holds).
    explicit Session(const FinishingHarnessFolder& folder, const std::string& variant = "1M",
                     const std::string& shiftVariant = "1M",
                     const std::function<void(QVHarness&)>& before = nullptr)
        : detail(new RecordingDetailView()), harness(folder.fixture(variant, "", shiftVariant))
    {
        // Calling an empty std::function throws, and the default argument makes an empty one.
        if (before)
            before(harness);
        // A fatal gtest assertion cannot be used in a constructor, so the result is kept and each
        // test asserts it before using the harness.
        loaded = harness.load("Finishing");
        // The block pointer stays null when the load failed or the plug-in has no context, and
        // then no detail view is put in.
        if (_FinishingPluginContextBlock* block = loaded ? pFinishingContext(harness) : nullptr)
            block->DetailView = detail;
    }
    ~Session() { detail->release(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    RecordingDetailView* detail;
    QVHarness harness;
    bool loaded = false;
};

// Finds the control through the main pane's control table. The cast gives null for a control that
// is no button, and callers use the result unchecked, so the ID must be that of a button in the
// variant under test.
NSButton* pButton(QVHarness& harness, int controlID)
{
    return dynamic_cast<NSButton*>(PDEControlDataControl(
        PDEControlDataGetByID(harness.host()->mainPane()->mmCTLtableRef, controlID)));
}

// Keeps the first half of each summary line, without the spaces around it, and drops the value.
// Order and repeated labels survive, which matters because "Up/Down" stands once for the front
// side and once for the back.
std::vector<std::string> vLabels(const std::vector<std::pair<std::string, std::string>>& lines)
{
    std::vector<std::string> labels;
    for (const auto& line : lines) {
        std::string label = line.first;
        label.erase(0, label.find_first_not_of(' '));
        // For a label of spaces only, the line above has already emptied the string. The search
        // then returns npos, adding 1 wraps it to 0, and erasing from 0 on an empty string is
        // valid.
        label.erase(label.find_last_not_of(' ') + 1);
        labels.push_back(label);
    }
    return labels;
}

} // namespace

// Clicks each box once per answer and compares four results: whether a dialog ran, the box's
// state, the print setting and the number of detail view reloads. Boxes left on are clicked again
// to see that turning them off asks nothing.
TEST(FinishingMainPane, BoxesOpenTheirDialogsAndCancelTakesTheBoxBack)
{
    // kSuppressed is no answer given in a dialog: the user file keeps the dialog from opening at
    // all. The number appears in the trace, so "1M Chapter answer 2" is the cancelled chapter
    // case.
    enum Answer { kSuppressed = 0, kOK = 1, kCancel = 2 };
    struct Case
    {
        const char* variant;
        int box;
        const char* role;
        const char* key;
        Answer answer;
    };
    // The 1P pane numbers its controls differently: 2009 and 2011 there do the work of 1011 and
    // 1012 on the other two panes.
    const Case cases[] = {
        {"1M", 1011, "ImageShift", "ImageShift", kOK},
        {"1M", 1011, "ImageShift", "ImageShift", kCancel},
        {"1M", 1011, "ImageShift", "ImageShift", kSuppressed},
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
        FinishingHarnessFolder folder;
        // A dialog whose user keeps its settings with the do-not-show box on is not shown.
        if (c.answer == kSuppressed)
            folder.writeUserFile("<key>" + std::string(c.role) + "SaveSettings</key><true/><key>" +
                                 c.role + "SaveSettingsDontShow</key><true/>");
        // The user file has to be written before the session, because the session's constructor
        // loads the plug-in.
        Session session(folder, c.variant);
        ASSERT_TRUE(session.loaded);
        QVHarness& harness = session.harness;
        ASSERT_TRUE(harness.show());
        // The handler is registered in the suppressed case too. If the dialog opened after all, it
        // would be closed and counted, and the count of 0 expected below would fail.
        harness.onModal(c.role, [&](QVHarnessModal& dialog) { dialog.close(c.answer == kOK); });
        // Taken after show(), which reloads the detail view itself, so that the difference below
        // counts the click alone.
        const int reloads = session.detail->reloads;

        ASSERT_TRUE(harness.click(c.box));
        const bool shown = c.answer != kSuppressed;
        EXPECT_EQ(harness.modalCount(c.role), shown ? 1 : 0);
        // With no dialog run there may be no last entry to read, so back() is reached only when
        // one was shown.
        if (shown) {
            EXPECT_TRUE(harness.modalRuns().back().useDontShow);
        }
        // A suppressed dialog counts as accepted: the box stays on and the setting becomes "True",
        // just as after OK. Only Cancel puts both back.
        const bool on = c.answer != kCancel;
        EXPECT_EQ(pButton(harness, c.box)->state(), on ? 1 : 0);
        EXPECT_EQ(harness.printSetting(c.key), on ? "True" : "False");
        // Cancel asks for no update: only the event reloads the detail view.
        EXPECT_EQ(session.detail->reloads - reloads, c.answer == kCancel ? 1 : 2);

        // Turning the box off opens nothing.
        if (on) {
            // The modal count adds up over the session, so an unchanged count shows that the
            // second click opened nothing: still 1 after OK and still 0 when suppressed.
            ASSERT_TRUE(harness.click(c.box));
            EXPECT_EQ(harness.modalCount(c.role), shown ? 1 : 0);
            EXPECT_EQ(harness.printSetting(c.key), "False");
        }
        // gtest evaluates the streamed part only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
    }
}

// A detail button acts as a push button although it has a state: it opens the shared "DetailSet"
// dialog and must be back at 0 afterwards. That dialog, unlike those behind the boxes, runs
// without a do-not-show choice.
TEST(FinishingMainPane, DetailButtonsOpenTheDetailSettings)
{
    const struct
    {
        const char* variant;
        int button;
    } cases[] = {{"1M", 1101}, {"1M", 1301}, {"2M", 1101}, {"2M", 1301}, {"1P", 2101}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + std::to_string(c.button));
        FinishingHarnessFolder folder;
        Session session(folder, c.variant);
        ASSERT_TRUE(session.loaded);
        QVHarness& harness = session.harness;
        ASSERT_TRUE(harness.show());
        harness.onModal("DetailSet", [](QVHarnessModal& dialog) { dialog.close(true); });
        // Set to 1 beforehand so that the 0 expected after the click shows a real reset and not
        // merely an untouched button.
        pButton(harness, c.button)->setState(1);
        const int reloads = session.detail->reloads;
        ASSERT_TRUE(harness.click(c.button));
        ASSERT_EQ(harness.modalCount("DetailSet"), 1);
        EXPECT_FALSE(harness.modalRuns().back().useDontShow);
        EXPECT_EQ(pButton(harness, c.button)->state(), 0);
        // The same two reloads as for a box confirmed with OK: one from the event and one from the
        // update.
        EXPECT_EQ(session.detail->reloads - reloads, 2);
        EXPECT_TRUE(harness.failures().empty());
    }
}

// Offers a second window for two roles and then opens both dialogs, one by the chapter box and one
// by a detail button. The answers and counts must still come from the dialogs that were active
// first.
TEST(FinishingMainPane, ARoleKeepsTheFirstDialogHandedOver)
{
    FinishingHarnessFolder folder;
    Session session(folder);
    ASSERT_TRUE(session.loaded);
    QVHarness& harness = session.harness;
    // A second window for a role changes nothing: the dialogs panekit made active stay.
    QVHarnessSubWindow* late = new QVHarnessSubWindow("Late");
    // Done before any click, so the first opening of each dialog would already use the late window
    // if the pane had accepted it.
    for (CFStringRef role : {CFSTR("Chapter"), CFSTR("DetailSet")})
        harness.host()->mainPane()->CMSetSubWindow(role, late);
    harness.onModal("Chapter", [](QVHarnessModal& dialog) { dialog.close(true); });
    harness.onModal("DetailSet", [](QVHarnessModal& dialog) { dialog.close(true); });
    ASSERT_TRUE(harness.click(1012));
    ASSERT_TRUE(harness.click(1301));
    EXPECT_EQ(harness.modalCount("Chapter"), 1);
    EXPECT_EQ(harness.modalCount("DetailSet"), 1);
    // The count alone shows that a dialog ran; the stored setting shows that its OK also reached
    // the chapter box.
    EXPECT_EQ(harness.printSetting("Chapter"), "True");
    EXPECT_TRUE(harness.failures().empty());
    // Gives up the test's own reference only after the last click, so the window exists while the
    // pane could still use it.
    late->release();
}

// The 2M pane reuses control numbers with other meanings: 1211 is the divide-output box on 1M but
// a label here. The test checks that the labels refuse clicks, that the two choices beside them
// work, and that printing leaves no key of a feature the pane lacks.
TEST(FinishingMainPane, TwoMFoldsPagesAndDividesNoOutput)
{
    FinishingHarnessFolder folder;
    Session session(folder, "2M");
    ASSERT_TRUE(session.loaded);
    QVHarness& harness = session.harness;
    ASSERT_TRUE(harness.show());
    // 1211 and 1213 are the labels of fold page and edge matching here.
    EXPECT_FALSE(harness.click(1211));
    EXPECT_FALSE(harness.click(1213));
    // Each refused click is recorded as a failure, two in all, which is why this test cannot end
    // by expecting an empty list.
    EXPECT_EQ(harness.failures().size(), 2u);
    EXPECT_EQ(harness.modalCount("DivideOutput"), 0);
    ASSERT_TRUE(harness.choose(1212, "EachSheet"));
    ASSERT_TRUE(harness.choose(1214, "Top"));
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("FDPage"), "EachSheet");
    EXPECT_EQ(harness.printSetting("EdgeMatching"), "Top");
    // Tests for the key's absence, not for the value "False": a feature that the pane does not
    // have must leave no trace in the job.
    for (const char* key : {"DivideOutput", "AdhesiveBinding", "Trim"})
        EXPECT_FALSE(harness.hasPrintSetting(key)) << key;
}

// Compares the complete list of labels, in order, for panes with different boxes turned on. A
// dialog's lines come directly after the line of the box that opens it, so both a missing line and
// a misplaced one show up.
TEST(FinishingMainPane, SummaryTakesTheLinesOfTheOpenDialogs)
{
    const std::vector<std::string> kShift = {"Front Side", "Up/Down",    "Left/Right",
                                             "Back Side",  "Up/Down",    "Left/Right"};
    // Joins the partial lists in the order given, repeats included, so that each case reads like
    // the summary from top to bottom.
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> kLayout = {"Print Type", "Binding Position", "Poster",
                                              "Poster Cut Lines", "Rotate 180 Degrees"};
    const std::vector<std::string> kFinisher1M = {"Staple",           "Hole Punch",
                                                  "Center Staple and Fold", "Center Erase",
                                                  "Edge Matching",    "Adhesive Binding",
                                                  "Trim",             "Divide Output"};
    // Differs from 1M by having the fold page line and by lacking adhesive binding, trim and
    // divide output.
    const std::vector<std::string> kFinisher2M = {"Staple",      "Hole Punch",
                                                  "Center Staple and Fold", "Center Erase",
                                                  "Fold Page",   "Edge Matching"};
    struct Case
    {
        const char* variant;
        std::vector<int> boxes; // turned on with OK
        std::vector<std::string> labels;
        size_t firstBoxLines; // what the first box's dialog adds
    };
    // The second case expects 5 layout labels, image shift with its 6 lines, chapter with 1, 8
    // finisher labels and the print position: 23 in all. Turning off the first box, 1011, takes
    // away 6 and leaves 17. In the 2M case 15 labels become 14.
    const Case cases[] = {
        {"1M", {}, join({kLayout, {"Image Shift", "Chapter"}, kFinisher1M, {"Print Position"}}), 0},
        // The divide-output dialog has no summary of its own.
        {"1M", {1011, 1012, 1211},
         join({kLayout, {"Image Shift"}, kShift, {"Chapter", "Chapter Start Pages"}, kFinisher1M,
               {"Print Position"}}),
         kShift.size()},
        {"2M", {1012},
         join({kLayout, {"Image Shift", "Chapter", "Chapter Start Pages"}, kFinisher2M,
               {"Print Position"}}),
         1},
        {"1P", {2009}, join({kLayout, {"Image Shift"}, kShift, {"Chapter", "Print Position"}}),
         kShift.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " with " + std::to_string(c.boxes.size()) + " boxes");
        FinishingHarnessFolder folder;
        // The print position dialog adds its line while the job holds a position.
        Session session(folder, c.variant, "3M", [](QVHarness& harness) {
            harness.setPrintSetting("CustomPrintPosition", "Top");
        });
        ASSERT_TRUE(session.loaded);
        QVHarness& harness = session.harness;
        ASSERT_TRUE(harness.show());
        // Registered for all three roles whatever the variant, since a handler whose dialog does
        // not open has no effect on the result.
        for (const char* role : {"ImageShift", "Chapter", "DivideOutput"})
            harness.onModal(role, [](QVHarnessModal& dialog) { dialog.close(true); });
        for (int box : c.boxes)
            ASSERT_TRUE(harness.click(box));
        EXPECT_EQ(vLabels(harness.summary()), c.labels);
        // A box turned off again takes its dialog's lines away.
        if (!c.boxes.empty()) {
            // Only the first box is turned off, so firstBoxLines has to match the dialog of the
            // first entry in boxes. The box's own label stays in the summary; only the lines below
            // it go.
            ASSERT_TRUE(harness.click(c.boxes.front()));
            EXPECT_EQ(vLabels(harness.summary()).size(), c.labels.size() - c.firstBoxLines);
        }
        EXPECT_TRUE(harness.failures().empty());
    }
}

// Every update of the pane runs the image-shift dialog's: a new binding position mirrors the
// back side at once.
TEST(FinishingMainPane, UpdatesReachTheImageShiftDialogAndReloadTheDetailView)
{
    FinishingHarnessFolder folder;
    Session session(folder, "1M", "3M", [](QVHarness& harness) {
        // Only front-side values are set. The back-side values expected below are worked out from
        // them and from the binding position.
        harness.setPrintSetting("Binding", "LongEdge");
        harness.setPrintSetting("FrontUDShift", "Up");
        harness.setPrintSetting("FrontUDValue", "3330"); // 30 tenths of a millimetre, encoded
    });
    ASSERT_TRUE(session.loaded);
    QVHarness& harness = session.harness;
    // Taken before show(), unlike in the tests above, because here the reloads made by showing the
    // pane are what is counted.
    const int reloads = session.detail->reloads;
    ASSERT_TRUE(harness.show());
    // CMWillShow and CMPostUIUpdate.
    EXPECT_EQ(session.detail->reloads - reloads, 2);
    // With LongEdge the front shift of 30 upwards gives "Up" and -30 on the back. Choosing
    // ShortEdge below turns both round, to "Down" and 30, without the image-shift dialog being
    // opened.
    EXPECT_EQ(harness.printSetting("BackUDShift"), "Up");
    EXPECT_EQ(harness.printSetting("BackUDValue_2"), "2D3330"); // -30
    ASSERT_TRUE(harness.choose(1008, "ShortEdge"));
    EXPECT_EQ(harness.printSetting("BackUDShift"), "Down");
    EXPECT_EQ(harness.printSetting("BackUDValue_2"), "3330"); // 30
    // Printing works on a pane that saves nothing of its own.
    ASSERT_TRUE(harness.click(1010));
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("Rotate180"), "True");
    EXPECT_TRUE(harness.failures().empty());
}

// Applies one preset with two entries under different user files. The chapter entry takes effect
// only if ChapterSaveSettings is the boolean true; the rotation entry must take effect every time.
TEST(FinishingMainPane, PresetSetsChaptersOnlyForUsersWhoKeepChapterSettings)
{
    struct Case
    {
        const char* name;
        const char* variant;
        const char* userFile; // NULL: no file
        bool chapter;
    };
    // The refused cases differ in kind: the boolean false, a string that merely reads "True", a
    // file with another role's key only, and no file. Each must end like the others, with the
    // chapter box off.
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
        FinishingHarnessFolder folder;
        if (c.userFile)
            folder.writeUserFile(c.userFile);
        Session session(folder, c.variant);
        ASSERT_TRUE(session.loaded);
        QVHarness& harness = session.harness;
        ASSERT_TRUE(harness.show());
        // Rotate180 is the control entry: its box turning on shows that refusing the chapter entry
        // does not stop the rest of the preset.
        const void* keys[] = {CFSTR("Chapter"), CFSTR("Rotate180")};
        const void* values[] = {CFSTR("True"), CFSTR("True")};
        // The count of 2 must match both arrays. The type callbacks make the dictionary retain its
        // keys and values, and CFOwned releases the dictionary at the end of the pass.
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
        // A preset turns the chapter box on without asking; only a click on the box opens its
        // dialog.
        EXPECT_EQ(harness.modalCount("Chapter"), 0);
        EXPECT_TRUE(harness.failures().empty());
    }
}
