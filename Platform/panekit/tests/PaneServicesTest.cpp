// panekit's other services to panes: detail rows, icons, alerts, waiting messages and the
// detail-settings outline.

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "ScopedLocale.h"
#include "AppKit/AppKit.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVPlistFile.h"
#include "panekit/QVConstraints.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVFileViewer.h"
#include "panekit/QVIcons.h"
#include "panekit/QVOutlineView.h"

namespace {

class PaneServices : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(harness.load("TestPane")); }
    TemporaryFolder folder;
    // Kept as a member beside the harness so that tests can put files under its dataRoot. It uses
    // folder and is used by harness, which fixes the order of the three.
    QVHarnessFixture fixture = TestPaneFixture(folder);
    QVHarness harness{fixture};
};

} // namespace

// panekit reloads the detail view after every update of the main pane, and after a user
// action that asks for none; the harness only reads what the view shows.
TEST_F(PaneServices, DetailRowsFollowThePrintSettings)
{
    // Before the pane is shown there is just the separator row.
    EXPECT_EQ(harness.detailRows(), (std::vector<std::string>{"----------------"}));
    harness.show();
    harness.choose(1001, "DuplexTumble");
    EXPECT_EQ(harness.detailRows(), (std::vector<std::string>{"Duplex: DuplexTumble", "----------------"}));
    // Writing the setting by itself reloads nothing. The choice in 1014, an unrelated control, is
    // what makes the view pick up the new duplex value.
    harness.setPrintSetting("QVDuplex", "DuplexNoTumble");
    TestPaneTraceClear(harness);
    harness.choose(1014, "Red");
    // The action asks for no update, so no update calls appear between the event and the reload.
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Main1M.CMActEvent:1014", "Detail.CMReloadView"}));
    EXPECT_EQ(harness.detailRows(), (std::vector<std::string>{"Duplex: DuplexNoTumble", "----------------"}));
}

TEST_F(PaneServices, TheDialogDrawsTheDetailViewInItsBounds)
{
    TestPaneTraceClear(harness);
    EXPECT_TRUE(harness.displayDetailView());
    // The trace line carries the size of the rectangle passed for drawing, 300 by 100.
    EXPECT_EQ(TestPaneTrace(harness), (std::vector<std::string>{"Detail.CMDrawRect:300x100"}));
    // An unknown bundle is answered with false and one recorded failure.
    EXPECT_FALSE(harness.displayDetailView("NoSuchBundle"));
    ASSERT_EQ(harness.failures().size(), 1u);
}

TEST_F(PaneServices, IconsRecordWhatWasAskedAndFindTheirFile)
{
    // The path is put together from the arguments used below: the Resources folder, "pv/",
    // "JobManage/", then the icon's name with ".png" added.
    std::string file = fixture.dataRoot + "/QUARVOVELSTIN/V4620/Resources/pv/JobManage/Jobmanagement_Secure.png";
    ASSERT_TRUE(bQVMakeParentFolders(file));
    vWriteFile(file, "png");
    NSImage* found = GetIconRefArgument(CFSTR("Jobmanagement_Secure"), CFSTR("pv/"), CFSTR("JobManage/"), 0x49434E57);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path, file);
    // The fallback code is kept on the image even though the file was found.
    EXPECT_EQ(found->fallbackCode, 0x49434E57u);
    NSImage* fallback = GetIconRefArgument(CFSTR("Account_on"), CFSTR("pv/"), CFSTR("AccountTrack/"), 0x49434E88);
    ASSERT_NE(fallback, nullptr);
    // Without a file there is still an image, with an empty path, that keeps the name asked for.
    EXPECT_EQ(fallback->path, "");
    EXPECT_EQ(fallback->name, "Account_on");
    // No image at all comes back for a null name, or for a folder that climbs out with "..".
    EXPECT_EQ(GetIconRefArgument(nullptr, CFSTR("pv/"), nullptr, 0), nullptr);
    EXPECT_EQ(GetIconRefArgument(CFSTR("x"), CFSTR("../../"), nullptr, 1), nullptr);

    NSImageView* icon = dynamic_cast<NSImageView*>(harness.host()->mainPane()->viewWithTag(1008));
    ASSERT_NE(icon, nullptr);
    CCControlSetIcon(icon, found);
    EXPECT_EQ(icon->image(), found);
    CCControlSetIcon(icon, nullptr);
    EXPECT_EQ(icon->image(), nullptr);
    // The caller owns the images it got, so each is released once; the view was set back to null
    // before that.
    found->release();
    fallback->release();
}

TEST_F(PaneServices, AlertAnswersReachThePaneAndAreRecorded)
{
    TestPaneTraceClear(harness);
    harness.queueAlertAnswer(0);
    QVSubWindow* secret = harness.host()->subWindow("Secret");
    // The queued 0 takes two ways: it is the return value, and the dialog gets it through
    // CMAlertEnd, which leaves the trace line.
    EXPECT_EQ(secret->SpShowAlertAndSetAppDelegate(CFSTR("Title"), CFSTR("Really?"), CFSTR("Keep")), 0);
    EXPECT_EQ(TestPaneTrace(harness), std::vector<std::string>{"Secret.CMAlertEnd:0"});
    ASSERT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.alerts()[0].message, "Title");
    // One button text was passed, yet two buttons are recorded: "OK" is put in front of "Keep".
    EXPECT_EQ(harness.alerts()[0].buttons, (std::vector<std::string>{"OK", "Keep"}));

    harness.queueAlertAnswer(1);
    // This alert is not tied to a dialog. It gives back the queued 1 and shows just the two texts
    // it was given.
    EXPECT_EQ(MyShowAlertForActEvtArgument(2, CFSTR("Go on?"), 0, 2, 1, CFSTR("Yes"), CFSTR("No"), 0, 0,
                                           harness.session()),
              1);
    EXPECT_EQ(harness.alerts()[1].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_TRUE(harness.failures().empty());
}

TEST_F(PaneServices, WaitingMessageShowsTheWindowAndHoldsTheOkButton)
{
    QVPaneView* pane = harness.host()->mainPane();
    NSWindow* waiting = pane->SpWaitingWindow();
    ASSERT_NE(waiting, nullptr);
    // The button is taken from the Options dialog, although that dialog is not open; the wait
    // needs no more than a button to disable.
    NSView* content = harness.host()->subWindow("Options")->window()->contentView();
    NSButton* ok = dynamic_cast<NSButton*>(content->viewWithTag(2201));
    ASSERT_NE(ok, nullptr);
    // The start returns at once with the waiting window visible and modal. The reference must go
    // to WaitMessageEnd, which undoes all three effects: modal state, visibility and the disabled
    // button.
    QVWaitMessageRef wait = WaitMessageStart(pane, waiting, 0, ok);
    EXPECT_EQ(NSApp->modalWindow(), waiting);
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_FALSE(ok->isEnabled());
    WaitMessageEnd(wait);
    EXPECT_EQ(NSApp->modalWindow(), nullptr);
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(PaneServices, OutlineListsSummariesAndOpensTheChosenDialog)
{
    QVSubWindow* options = harness.host()->subWindow("Options");
    QVSubWindow* secret = harness.host()->subWindow("Secret");
    NSOutlineView* view = new NSOutlineView();
    NSTableColumn* column = new NSTableColumn("data");
    view->addTableColumn(column);
    // The view holds the column from here on, so the test gives up its own reference.
    column->release();
    QVOutlineView* outline = new QVOutlineView();
    // The empty place in the middle is skipped: three entries make two rows, and Secret moves up
    // to row 1.
    QVSubWindow* windows[] = {options, nullptr, secret};
    outline->initialize(view, options, windows, 3);
    ASSERT_EQ(view->numberOfRows(), 2);
    EXPECT_EQ(view->displayedText(0, "data"), "Options");
    EXPECT_EQ(view->displayedText(1, "data"), "Secret 1M");
    outline->allExpandItem();
    // Expanding puts the summary lines below their dialog, indented by four spaces, so row 1 is
    // now a line of Options and no longer the title of Secret.
    EXPECT_EQ(view->displayedText(1, "data"), "    Name: default name");
    outline->allCollapseItem();

    harness.onModal("Options", [](QVHarnessModal& dialog) {
        dialog.type(2001, "From the outline");
        dialog.click(2201);
    });
    // DoubleAction works on the selected row, so the selection has to come first. Row 0 is Options
    // in both the collapsed and the expanded state.
    ASSERT_TRUE(view->selectRow(0));
    outline->DoubleAction(true);
    EXPECT_EQ(harness.modalCount("Options"), 1);
    outline->allExpandItem();
    // The summary is read again after the dialog closed and shows the newly saved name in place of
    // the default.
    EXPECT_EQ(view->displayedText(1, "data"), "    Name: From the outline");
    // The outline is ended before it and the view are released, while both objects still exist.
    outline->terminate();
    outline->release();
    view->release();
}

TEST_F(PaneServices, DataFilesGiveThePlugInsSectionAndTheDialogsDictionary)
{
    std::string plist = fixture.dataRoot + "/QUARVOVELSTIN/V4620/Plist/";
    ASSERT_TRUE(bQVMakeParentFolders(plist + "CustomInfo.plist"));
    // The file is nested by plug-in name and then by dialog role. Secret is given a string on
    // purpose, to try an entry of the wrong type.
    vWriteFile(plist + "CustomInfo.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>TestPane</key><dict><key>Options</key><dict><key>FixedCST</key><array/></dict>"
               "<key>Secret</key><string>not a dictionary</string></dict>"
               "<key>Output</key><dict/></dict></plist>");
    vWriteFile(plist + "FilterCustomize.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>AccountTrack</key>"
               "<dict><key>DialogType</key><string>1P</string></dict></dict></plist>");
    QVSession session = harness.session();
    EXPECT_EQ(sCF(PDECoreGetPluginNameArgument(session)), "TestPane");
    // The function returns a dictionary the caller owns; CFOwned takes care of its release.
    CFOwned<CFDictionaryRef> section(
        MyPListCreateCustomInfoDictionary(CFSTR("V4620"), CFSTR("TestPane"), session));
    ASSERT_TRUE(section);
    EXPECT_TRUE(CFDictionaryContainsKey(section.get(), CFSTR("Options")));
    CFOwned<CFDictionaryRef> missing(MyPListCreateCustomInfoDictionary(CFSTR("V4620"), CFSTR("Tray"), session));
    // A plug-in without a section gets null and not an empty dictionary.
    EXPECT_FALSE(missing);

    CFDictionaryRef dialog = harness.host()->subWindow("Options")->SpGetDialogDictOfPlist();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(CFDictionaryContainsKey(dialog, CFSTR("FixedCST")));
    // The entry exists but is a string, so the dialog gets null instead of a value it would misuse
    // as a dictionary.
    EXPECT_EQ(harness.host()->subWindow("Secret")->SpGetDialogDictOfPlist(), nullptr);

    CFOwned<CFDictionaryRef> entry(MyEntryPListCreateCustomDictionaryArgument(CFSTR("V4620"), session));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(CFDictionaryContainsKey(entry.get(), CFSTR("AccountTrack")));
}

TEST_F(PaneServices, StepperFollowsItsFieldAndRelatedControlsGoWithTheirControl)
{
    QVPaneView* pane = harness.host()->mainPane();
    PDEControlTableRef table = pane->mmCTLtableRef;
    PDEControlDataRef stepper = PDEControlDataGetByID(table, 1006);
    PDEControlDataRef field = PDEControlDataGetByID(table, 1005);
    EXPECT_EQ(PDEControlDataMinValue(stepper), 1);
    EXPECT_EQ(PDEControlDataMaxValue(stepper), 99);
    // Links the arrows 1006 to the field 1005, which then reads "1".
    PDEControlDataInitLittleArrow(stepper, field, 1);
    EXPECT_EQ(harness.value(1005), "1");
    // The link works both ways: a click on the arrows takes the field from 1 to 2, and typing 40
    // into the field moves the arrows to 40, within their range of 1 to 99.
    harness.click(1006);
    EXPECT_EQ(harness.value(1005), "2");
    harness.type(1005, "40");
    EXPECT_EQ(harness.value(1006), "40");

    int count = 0;
    const _KEYTABLE_UICST_PPD* keys = pane->CMPPDKeyTable(&count);
    // Disables the control that was passed and, by way of the key table, its related control 1007;
    // 1002 is unrelated and stays enabled.
    UIConstraintsPPDDisableRelatedControl(table, PDEControlDataGetByID(table, 1001), keys, count);
    EXPECT_FALSE(PDEControlDataIsEnabled(PDEControlDataGetByID(table, 1001)));
    EXPECT_FALSE(PDEControlDataIsEnabled(PDEControlDataGetByID(table, 1007)));
    EXPECT_TRUE(PDEControlDataIsEnabled(PDEControlDataGetByID(table, 1002)));
}

// A field's fraction moves its stepper, and the stepper writes its value back, in the C locale.
TEST_F(PaneServices, StepperKeepsFractionsInTheCLocale)
{
    // German numbers use a decimal comma, so code that follows the locale would stop at the point
    // and read "2.5" as 2.
    ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    // Without the locale the test would pass without testing anything, so a missing one is an
    // error.
    ASSERT_TRUE(german) << "de_DE.UTF-8 is not installed: run scripts/setup";
    PDEControlTableRef table = harness.host()->mainPane()->mmCTLtableRef;
    PDEControlDataRef stepper = PDEControlDataGetByID(table, 1006);
    PDEControlDataInitLittleArrow(stepper, PDEControlDataGetByID(table, 1005), 0);
    NSStepper* arrows = dynamic_cast<NSStepper*>(PDEControlDataControl(stepper));
    ASSERT_NE(arrows, nullptr);
    harness.type(1005, "2.5");
    // 2.5 has an exact binary form, so the doubles can be compared for equality.
    EXPECT_EQ(arrows->doubleValue(), 2.5);
    harness.click(1006);
    // One step of 1 added to 2.5, written back with a point. A comma here would mean that the
    // locale had got into the text.
    EXPECT_EQ(harness.value(1005), "3.5");
}

// The print dialog shows items itself (the harness records them); without it panekit hands
// the item's folder to the desktop's opener, as one argument and without a shell.
TEST_F(PaneServices, ItemsAreShownInTheFileManager)
{
    EXPECT_TRUE(MyShowFileInFilder(CFSTR("/opt/Manager/Download Manager")));
    EXPECT_FALSE(MyShowFileInFilder(CFSTR("")));
    EXPECT_FALSE(MyShowFileInFilder(nullptr));
    // The empty and the null path were refused before reaching the recorder, so one item is
    // listed.
    EXPECT_EQ(harness.shownInFileManager(),
              (std::vector<std::string>{"/opt/Manager/Download Manager"}));

    // An opener of our own first in PATH reports its arguments on a pipe it inherits.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // printf repeats its format for every argument, so the script writes the argument count and
    // then each argument, all ended by "|". The number after ">&" is the write end of the pipe,
    // which the started program inherits.
    vWriteFile(folder.file("xdg-open"),
               "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >&" + std::to_string(report[1]) + "\n");
    // The opener is run as a program found through PATH, so the file needs its execute bit.
    chmod(folder.file("xdg-open").c_str(), 0700);
    const char* before = getenv("PATH");
    // The old value is copied, because setenv may change or free the string that getenv pointed
    // to.
    std::string path = before ? before : "";
    setenv("PATH", (folder.path() + ":" + path).c_str(), 1);
    // Removing the recorder is what sends the call to the desktop's opener. It and PATH are put
    // back before the first expectation, so a failure cannot leave them changed for other tests.
    auto recorder = QVPanekitSettings().showInFileManager;
    QVPanekitSettings().showInFileManager = nullptr;
    bool started = MyShowFileInFilder(CFSTR("/opt/My Folder; rm -rf x/Manager.app/"));
    QVPanekitSettings().showInFileManager = recorder;
    setenv("PATH", path.c_str(), 1);
    // The test's own write end has to be closed; otherwise read would never see the end of the
    // data after the opener exits, and the loop would wait out its time limit.
    close(report[1]);
    EXPECT_TRUE(started);
    std::string text;
    pollfd wait{report[0], POLLIN, 0};
    char buffer[256];
    ssize_t n = 0;
    // Ends when the opener has closed its side and read returns 0, on an error, or after ten
    // seconds without data.
    while (poll(&wait, 1, 10000) > 0 && (n = read(report[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    // "1" is the argument count. The folder arrives whole, with its spaces and semicolon, and the
    // last part "Manager.app/" is cut off together with its trailing slash.
    EXPECT_EQ(text, "1|/opt/My Folder; rm -rf x|");
}
