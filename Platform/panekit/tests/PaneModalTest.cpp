// Modal dialogs: OK saves, Cancel puts the values back, the do-not-show box suppresses the
// dialog, the save box decides what the user settings file keeps, and a script that forgets
// to close its dialog fails instead of hanging.

#include <algorithm>

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "HarnessFixture.h"
#include "panekit/PDEJobTicket.h"

namespace {

// Buttons of the main pane; a click on one runs the modal dialog to its end before it returns.
constexpr int kOpenOptions = 1020;
constexpr int kOpenSecret = 1021;

// Loads the test bundle for every test and gives short ways to read what a dialog answered and
// what it left in the user settings file.
class PaneModal : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(harness.load("TestPane")); }
    // The test pane stores the result of its last dialog as a print setting: "1" for OK, "2" for
    // Cancel and "0" when the do-not-show box kept the dialog from appearing.
    std::string answer() { return harness.printSetting("TestLastAnswer"); }
    CFTypeRef userValue(CFStringRef key)
    {
        // The file is read anew on each call, so a test sees the latest save. The returned value
        // belongs to the dictionary held in user: the next call replaces that dictionary, so a
        // value must be used before then unless it is retained.
        user.reset(harness.copyUserFile());
        return user ? CFDictionaryGetValue(user.get(), key) : nullptr;
    }

    // The order of these members matters: harness is built from folder, and members are
    // initialized from the top down and destroyed from the bottom up.
    TemporaryFolder folder;
    QVHarness harness{TestPaneFixture(folder)};
    CFOwned<CFDictionaryRef> user;
};

} // namespace

TEST_F(PaneModal, OkSavesIntoPrintSettingsAndUserFile)
{
    // The script stands in for the user and runs while the dialog is modal. In Options, 2001 is
    // the name field, 2002 the flag, 2003 the tray choice, 2004 the save box, 2005 the do-not-show
    // box, 2201 OK and 2202 Cancel.
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Typed");
        dialog.click(2002);
        dialog.choose(2003, "C");
        dialog.click(2201);
    });
    ASSERT_TRUE(harness.click(kOpenOptions));
    EXPECT_EQ(answer(), "1");
    EXPECT_EQ(harness.printSetting("OptionName"), "Typed");
    EXPECT_EQ(harness.printSetting("OptionFlag"), "True");
    EXPECT_EQ(harness.printSetting("TestTray"), "C");
    // The save and do-not-show boxes live in the user settings file only.
    EXPECT_FALSE(harness.hasPrintSetting("OptionsSaveSettings"));
    EXPECT_FALSE(harness.hasPrintSetting("OptionsDoNotShowDialog"));
    EXPECT_EQ(sCF(userValue(CFSTR("OptionName"))), "Typed");
    // CFBoolean values are the two constants kCFBooleanTrue and kCFBooleanFalse, so comparing
    // pointers is enough. The script never touched the save box, so this also shows that it starts
    // switched on.
    EXPECT_EQ(userValue(CFSTR("OptionsSaveSettings")), kCFBooleanTrue);
    EXPECT_EQ(userValue(CFSTR("OptionsDoNotShowDialog")), kCFBooleanFalse);
    // The same flag is the text "True" in the print settings and a boolean in the user settings
    // file.
    EXPECT_EQ(userValue(CFSTR("OptionFlag")), kCFBooleanTrue);
    EXPECT_EQ(harness.modalCount("Options"), 1);
    ASSERT_EQ(harness.modalRuns().size(), 1u);
    EXPECT_EQ(harness.modalRuns()[0].title, "Options");
    EXPECT_TRUE(harness.modalRuns()[0].useDontShow);
    EXPECT_TRUE(harness.failures().empty());
}

TEST_F(PaneModal, CancelPutsTheValuesBack)
{
    // The first run ends in OK, so there is a saved state that the later Cancel can be measured
    // against.
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "First");
        dialog.click(2201);
    });
    harness.click(kOpenOptions);
    // A script registered again for the same role is the one the next run uses.
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Second");
        dialog.choose(2003, "B");
        dialog.click(2202);
    });
    harness.click(kOpenOptions);
    EXPECT_EQ(answer(), "2");
    // "Second" was typed but cancelled, so the print settings still hold the text of the run that
    // ended in OK.
    EXPECT_EQ(harness.printSetting("OptionName"), "First");
    QVSubWindow* options = harness.host()->subWindow("Options");
    // The third run looks at the controls themselves: the text is back at the saved "First" and
    // the tray at "A", which it had before the cancelled choice of "B". Escape then has to answer
    // like the Cancel button.
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(2001), "First");
        EXPECT_EQ(dialog.value(2003), "A");
        dialog.pressEscape();
    });
    harness.click(kOpenOptions);
    EXPECT_EQ(answer(), "2");
    EXPECT_NE(options, nullptr);
    EXPECT_TRUE(harness.failures().empty());
}

// A dialog may write one of its controls into the print settings before its OK; a Cancel
// then leaves what was written.
TEST_F(PaneModal, UpdateTicketWritesADialogsControlAtOnce)
{
    QVSession session = harness.session();
    // Capturing by reference works because the script runs inside the click below, while session
    // and harness are still in scope.
    harness.onModal("Options", [&](QVHarnessModal& dialog) {
        dialog.choose(2003, "B");
        // Choosing an item changes the control and nothing else; the print settings get it through
        // the explicit call that follows.
        EXPECT_FALSE(harness.hasPrintSetting("TestTray"));
        PDEControlDataRef tray = PDEControlDataGetByID(dialog.window()->mmCTLtableRef, 2003);
        EXPECT_EQ(UpdateTicketWithPDEControl(tray, session), 0);
        EXPECT_EQ(harness.printSetting("TestTray"), "B");
        // A null control or a null session is refused with -50, while a successful write returns
        // 0.
        EXPECT_EQ(UpdateTicketWithPDEControl(nullptr, session), -50);
        EXPECT_EQ(UpdateTicketWithPDEControl(tray, nullptr), -50);
        dialog.click(2202);
    });
    ASSERT_TRUE(harness.click(kOpenOptions));
    EXPECT_EQ(answer(), "2");
    // The early write is not part of what Cancel undoes: the dialog answers 2, yet "B" stays in
    // the print settings.
    EXPECT_EQ(harness.printSetting("TestTray"), "B");
    EXPECT_TRUE(harness.failures().empty());
}

TEST_F(PaneModal, DoNotShowBoxAnswersZeroWithoutShowing)
{
    // The box takes effect through OK, here given with the Return key, which stores it in the user
    // settings file.
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.click(2005);
        dialog.pressReturn();
    });
    harness.click(kOpenOptions);
    EXPECT_EQ(answer(), "1");
    // The second click must not open the dialog: the answer turns to "0" and the count of modal
    // runs stays at 1.
    harness.click(kOpenOptions);
    EXPECT_EQ(answer(), "0");
    EXPECT_EQ(harness.modalCount("Options"), 1);
    EXPECT_EQ(userValue(CFSTR("OptionsDoNotShowDialog")), kCFBooleanTrue);
}

TEST_F(PaneModal, SaveBoxOffKeepsOnlyTheFlagsInTheUserFile)
{
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Kept first");
        dialog.click(2201);
    });
    harness.click(kOpenOptions);
    // Asserted first, because the later check that the text is gone would prove nothing if the
    // file had never held it.
    ASSERT_EQ(sCF(userValue(CFSTR("OptionName"))), "Kept first");
    // Turning the box off forgets the text the file kept.
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Not kept");
        dialog.click(2004);
        dialog.click(2201);
    });
    harness.click(kOpenOptions);
    // The save box concerns the user settings file only; OK still writes the new text into the
    // print settings.
    EXPECT_EQ(harness.printSetting("OptionName"), "Not kept");
    EXPECT_EQ(userValue(CFSTR("OptionsSaveSettings")), kCFBooleanFalse);
    // The old text is removed and not merely left un-updated, while the flag that says so is kept
    // as false.
    EXPECT_EQ(userValue(CFSTR("OptionName")), nullptr);
}

TEST_F(PaneModal, DialogRefusingTheUserFileLeavesItWhole)
{
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Kept");
        dialog.click(2201);
    });
    harness.click(kOpenOptions);
    // This copy is owned by the test and not affected by later saves, so it can serve as the state
    // to compare with.
    CFOwned<CFDictionaryRef> before(harness.copyUserFile());
    ASSERT_EQ(sCF(userValue(CFSTR("OptionName"))), "Kept");
    // Neither the boxes nor the text the file kept change while the dialog refuses the file.
    harness.setPrintSetting("TestSkipUserSave", "True");
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Not kept");
        dialog.click(2005);
        dialog.click(2004);
        dialog.click(2201);
    });
    harness.click(kOpenOptions);
    // Shows that the dialog did end in OK and saved; without this an unchanged file could just as
    // well mean that nothing had run.
    EXPECT_EQ(harness.printSetting("OptionName"), "Not kept");
    CFOwned<CFDictionaryRef> after(harness.copyUserFile());
    // CFEqual compares the content of the dictionaries, so a changed flag or an additional key
    // fails here as well as a changed text. Both copies must exist, since two missing files would
    // prove nothing.
    EXPECT_TRUE(before && after && CFEqual(before.get(), after.get()));
}

TEST_F(PaneModal, SavedDialogLoadsFromTheUserFileNextTime)
{
    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "Remembered");
        dialog.click(2201);
    });
    harness.click(kOpenOptions);
    // The second harness is built on the same folder, so the text saved by the first can reach its
    // dialog through the user settings file.
    QVHarness next(TestPaneFixture(folder));
    ASSERT_TRUE(next.load("TestPane"));
    next.onModal("Options", [](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(2001), "Remembered");
        dialog.click(2202);
    });
    next.click(kOpenOptions);
    // The expectation on the text sits inside the script and would pass unnoticed if the dialog
    // never opened, so the run is counted too.
    EXPECT_EQ(next.modalCount("Options"), 1);
}

TEST_F(PaneModal, ScriptThatLeavesItsWindowOpenFailsAsCancel)
{
    // There is no click on OK or Cancel here, so the script returns while its dialog is still
    // modal.
    harness.onModal("Options", [](QVHarnessModal& dialog) { dialog.type(2001, "Left open"); });
    harness.click(kOpenOptions);
    EXPECT_EQ(answer(), "2");
    // The forced end counts as Cancel, so the typed text is not saved.
    EXPECT_FALSE(harness.hasPrintSetting("OptionName"));
    ASSERT_EQ(harness.failures().size(), 1u);
    EXPECT_NE(harness.failures()[0].find("left its window open"), std::string::npos);
    // NSApp is shared by the tests of the process; a modal level left behind here would show up in
    // the next one.
    EXPECT_EQ(NSApp->modalDepth(), 0);
}

TEST_F(PaneModal, DialogWithoutAScriptFailsAsCancel)
{
    // No script was registered for Secret. The dialog must still end, with the answer of a Cancel
    // and a failure that names the role.
    harness.click(kOpenSecret);
    EXPECT_EQ(answer(), "2");
    ASSERT_EQ(harness.failures().size(), 1u);
    EXPECT_NE(harness.failures()[0].find("no modal script for role Secret"), std::string::npos);
}

TEST_F(PaneModal, ValidationAlertKeepsTheDialogOpenAndPasswordsAreMasked)
{
    // The answer is queued in advance, because the alert comes up in the middle of the script and
    // nothing else could answer it.
    harness.queueAlertAnswer(1);
    harness.onModal("Secret", [](QVHarnessModal& dialog) {
        dialog.type(3001, "ab");
        dialog.click(3201);
        // Two characters are too few, so OK raises the alert and the dialog stays the modal
        // window. The four of "abcd" then pass the check and the second OK closes it.
        EXPECT_EQ(NSApp->modalWindow(), dialog.window()->window());
        dialog.type(3001, "abcd");
        dialog.click(3201);
    });
    harness.click(kOpenSecret);
    EXPECT_EQ(answer(), "1");
    ASSERT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.alerts()[0].message, "Password");
    EXPECT_EQ(harness.alerts()[0].informativeText, "Enter at least 4 characters.");
    // The password is stored as the hex codes of its characters: a is 61, b is 62, c is 63 and d
    // is 64.
    EXPECT_EQ(harness.printSetting("SecureKey"), "61626364");
    auto rows = harness.summaryOf(harness.host()->subWindow("Secret"));
    ASSERT_EQ(rows.size(), 1u);
    // The summary shows asterisks, neither the typed text nor its hex form.
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Password", "********"}));
    EXPECT_TRUE(harness.failures().empty());
}

TEST_F(PaneModal, AlertWithoutAQueuedAnswerIsRecorded)
{
    // One character makes OK raise the alert, with no answer waiting for it. The dialog stays open
    // and is ended by 3202, its Cancel button, so the alert is the one failure recorded.
    harness.onModal("Secret", [](QVHarnessModal& dialog) {
        dialog.type(3001, "x");
        dialog.click(3201);
        dialog.click(3202);
    });
    harness.click(kOpenSecret);
    EXPECT_EQ(answer(), "2");
    ASSERT_EQ(harness.failures().size(), 1u);
    EXPECT_NE(harness.failures()[0].find("alert without a queued answer"), std::string::npos);
}

TEST(PaneModalStandIn, StandInFillsARoleThePlugInLeavesEmpty)
{
    TemporaryFolder folder;
    QVHarnessSubWindow* standIn = new QVHarnessSubWindow("Box");
    standIn->summaryLines = {{"Box Number", "12"}};
    QVHarnessFixture fixture = TestPaneFixture(folder);
    // The same object is offered for two roles: StoreInBox, which the plug-in leaves empty, and
    // Options, which it fills.
    fixture.standInSubWindows = {{"StoreInBox", standIn}, {"Options", standIn}};
    {
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("TestPane"));
        EXPECT_EQ(harness.host()->subWindow("StoreInBox"), standIn);
        // A role the plug-in fills keeps its own dialog.
        EXPECT_NE(harness.host()->subWindow("Options"), standIn);
        std::vector<std::string> trace = TestPaneTrace(harness);
        EXPECT_NE(std::find(trace.begin(), trace.end(), "Main1M.CMSetSubWindow:StoreInBox"), trace.end());
        harness.onModal("StoreInBox", [](QVHarnessModal& dialog) { dialog.close(true); });
        // Called on the dialog directly; the script's close(true) is what makes it answer OK.
        EXPECT_EQ(standIn->willShow(nullptr, false), kQVWillShowOK);
        EXPECT_EQ(harness.summaryOf(standIn),
                  (std::vector<std::pair<std::string, std::string>>{{"Box Number", "12"}}));
        EXPECT_TRUE(harness.failures().empty());
    }
    EXPECT_EQ(standIn->mmPluginData, nullptr);
    standIn->release();
}

// A dialog without code of its own: panekit closes it on its Return and Escape buttons.
TEST_F(PaneModal, DialogWithoutCodeClosesOnItsOkAndCancel)
{
    QVSubWindow* plain = harness.host()->subWindow("Plain");
    ASSERT_NE(plain, nullptr);
    // Two ways to OK and two to Cancel: the buttons 5201 and 5202, and the keys that stand for
    // them. The key scripts also expect that the press was taken.
    const struct
    {
        const char* name;
        QVModalScript script;
        int answer;
    } kRuns[] = {
        {"OK button", [](QVHarnessModal& dialog) { dialog.click(5201); }, kQVWillShowOK},
        {"Cancel button", [](QVHarnessModal& dialog) { dialog.click(5202); }, kQVWillShowCancel},
        {"Return", [](QVHarnessModal& dialog) { EXPECT_TRUE(dialog.pressReturn()); },
         kQVWillShowOK},
        {"Escape", [](QVHarnessModal& dialog) { EXPECT_TRUE(dialog.pressEscape()); },
         kQVWillShowCancel},
    };
    for (const auto& run : kRuns) {
        SCOPED_TRACE(run.name);
        harness.onModal("Plain", run.script);
        // The answer comes straight from willShow, as the dialog is not opened through a button of
        // the main pane here.
        EXPECT_EQ(plain->willShow(nullptr, false), run.answer);
    }
    // One run for each table row. A run that was skipped or did not open the dialog would lower
    // the count.
    EXPECT_EQ(harness.modalCount("Plain"), 4);
    EXPECT_TRUE(harness.failures().empty());
}

// A dialog that writes its values itself (CMIsCommomSaveJobTicket NO) has none of its controls
// written or removed by panekit, in either container; its own save runs for both.
TEST_F(PaneModal, DialogThatSavesItselfGetsNoControlWritten)
{
    QVSubWindow* own = harness.host()->subWindow("Own");
    ASSERT_NE(own, nullptr);
    // A value that no control would write. It shows both faults at once: panekit overwriting the
    // key and panekit removing it.
    harness.setPrintSetting("OwnSaveSettings", "left alone");
    harness.onModal("Own", [](QVHarnessModal& dialog) {
        dialog.type(6001, "abc");
        dialog.choose(6003, "Right");
        dialog.type(6005, "note");
        dialog.click(6201);
    });
    TestPaneTraceClear(harness);
    EXPECT_EQ(own->willShow(nullptr, false), kQVWillShowOK);
    // Mode 1 is the save into the print settings and mode 2 the one into the user settings file;
    // they run in that order, once each.
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Own.CMSaveValues:1", "Own.CMSaveValues:2"}));
    // The brackets are the dialog's own stored form of the typed "abc", so this value can only
    // come from its own save.
    EXPECT_EQ(harness.printSetting("OwnValue"), "[abc]");
    EXPECT_EQ(harness.printSetting("OwnSaveSettings"), "left alone");
    for (const char* key : {"TestNote", "Binding", "QVCollate"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(harness.hasPrintSetting(key));
        // userValue takes a CFString, so one is made from the C string; CFOwned releases it at the
        // end of each round.
        CFOwned<CFStringRef> name(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
        EXPECT_EQ(userValue(name.get()), nullptr);
    }
    EXPECT_EQ(sCF(userValue(CFSTR("OwnValue"))), "[abc]");
    // The save box is the exception: it still reaches the user settings file, though the print
    // setting of the same name was left alone above.
    EXPECT_EQ(userValue(CFSTR("OwnSaveSettings")), kCFBooleanTrue);

    // With the save box off the dialog's own save still gets the user settings file, and the
    // texts kept there go.
    harness.onModal("Own", [](QVHarnessModal& dialog) {
        // 6301 is the save box; it was on after the first run, so one click switches it off.
        dialog.click(6301);
        dialog.click(6201);
    });
    TestPaneTraceClear(harness);
    EXPECT_EQ(own->willShow(nullptr, false), kQVWillShowOK);
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Own.CMSaveValues:1", "Own.CMSaveValues:2"}));
    EXPECT_EQ(userValue(CFSTR("OwnSaveSettings")), kCFBooleanFalse);
    // CMSaveValues ran for the file once more, yet its text is gone while the flag remains, so the
    // removal does not depend on the dialog's save.
    EXPECT_EQ(userValue(CFSTR("OwnValue")), nullptr);
    EXPECT_TRUE(harness.failures().empty());
}

// Cancel puts the bound controls back, then the dialog's own load turns its stored form back
// into its field.
TEST_F(PaneModal, CancelLetsTheDialogLoadItsOwnFormAgain)
{
    QVSubWindow* own = harness.host()->subWindow("Own");
    ASSERT_NE(own, nullptr);
    harness.onModal("Own", [](QVHarnessModal& dialog) {
        dialog.type(6001, "abc");
        dialog.click(6201);
    });
    // This run just puts "[abc]" into the print settings; the trace is cleared further down so
    // that its saves do not show.
    own->willShow(nullptr, false);
    harness.onModal("Own", [](QVHarnessModal& dialog) {
        dialog.type(6001, "changed");
        dialog.click(6202);
    });
    TestPaneTraceClear(harness);
    EXPECT_EQ(own->willShow(nullptr, false), kQVWillShowCancel);
    // Cancel causes one load from the print settings and no save.
    EXPECT_EQ(TestPaneTrace(harness), (std::vector<std::string>{"Own.CMLoadValues:1"}));
    // The field must hold "abc": "changed" would mean that nothing was put back, and "[abc]" that
    // the stored form was shown without the dialog's load turning it back.
    EXPECT_EQ(NSStringToUTF8(PDEControlDataGetPPDValueString(
                  PDEControlDataGetByID(own->mmCTLtableRef, 6001), 0)),
              "abc");
    EXPECT_EQ(harness.printSetting("OwnValue"), "[abc]");
    EXPECT_TRUE(harness.failures().empty());
}
