// The secure print dialogs of the shipped bundle through the harness: validation by
// "PopupSecureMode", Cancel, the encoded values and the boxes, the print-time rule of each
// variant, the 2M modes, the 1P twin fields, and saved settings that are not the user's.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

// Control tags. The output method sits on the pane; the others belong to the secure print dialog
// of one variant, in the 4000s for 1M, the 5000s for 1P and the 16000s for 2M. A tag is useful
// only after load() with its variant.
constexpr int kOutputMethod = 1002;
// 1M
constexpr int kID = 4002;
constexpr int kKey = 4004;
constexpr int kSave = 4005;
constexpr int kDontShow = 4006;
constexpr int kOK = 4201;
constexpr int kCancel = 4202;
// 1P
constexpr int kPlain = 5002;
// Switches the password between kPlain and kMasked, of which one is shown at a time.
constexpr int kHide = 5003;
constexpr int kMasked = 5006;
constexpr int k1POK = 5201;
// 2M
constexpr int k2MKey = 16004;
constexpr int k2MSave = 16005;
constexpr int k2MExplanation = 16101;
constexpr int k2MCancel = 16202;

// Tests write the settings files first, then call load(), adjust print settings or fields, and
// then either open the dialog from the pane with open() or reach it through print(). What a modal
// script finds is checked inside it or carried out in captured locals.
class SecurePrint : public ::testing::Test
{
protected:
    // Starts a new harness on the same folder, so print settings begin afresh while files written
    // earlier stay. Files must be in place before the call. The ASSERTs here leave this helper,
    // not the calling test.
    void load(const char* variant = "1M")
    {
        // The old harness goes before the new fixture is taken, so two never work on the folder at
        // once.
        harness.reset();
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants["SecurePrint"] = variant;
        harness.reset(new QVHarness(fixture));
        ASSERT_TRUE(harness->load("Output"));
        ASSERT_TRUE(harness->show());
    }
    void TearDown() override
    {
        // A test may have dropped its harness already, as the one on foreign user files does after
        // each case.
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    // Looked up in the current harness each time; a pointer from before a load() must not be used
    // after it.
    QVSubWindow* dialog() { return harness->host()->subWindow("SecurePrint"); }
    // Opens the dialog from the pane by choosing secure print.
    void open(QVModalScript script)
    {
        // The script has to be registered first, since the dialog runs inside the choose() call
        // below.
        harness->onModal("SecurePrint", script);
        // Choosing the value already set would be no change and open nothing, so a second open()
        // goes through "Normal" first. That also makes "Normal" the value a Cancel returns to.
        if (harness->value(kOutputMethod) == "Secure") {
            ASSERT_TRUE(harness->choose(kOutputMethod, "Normal"));
        }
        ASSERT_TRUE(harness->choose(kOutputMethod, "Secure"));
    }

    // Declared before the harness and so destroyed after it: the files outlive the plug-in that
    // uses them.
    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

// What is typed under which mode, and the field where OK must stop.
struct ValidationCase
{
    const char* name;
    const char* mode; // "PopupSecureMode"; NULL: none
    const char* id;
    const char* key;
    int failing; // the field focused after a failed OK, 0 when OK closes
};

// "ID" demands the ID alone and "IDPW" also the password. A missing or unknown mode leaves the
// initial minimums, which accept two empty fields. The two refused rows name different fields, so
// the focus tells which check fired.
const ValidationCase kValidationCases[] = {
    {"ID: an empty ID is refused", "ID", "", "pw", kID},
    {"ID: the password keeps its initial minimum", "ID", "alice", "", 0},
    {"IDPW: an empty password is refused", "IDPW", "alice", "", kKey},
    {"IDPW: both given", "IDPW", "alice", "pw", 0},
    {"lower-case idpw is no mode: initial minimums", "idpw", "", "", 0},
    {"no mode: initial minimums", nullptr, "", "", 0},
};

} // namespace

TEST_F(SecurePrint, OKValidatesTheFieldsThatTheModeAsksFor)
{
    for (const ValidationCase& c : kValidationCases) {
        SCOPED_TRACE(c.name);
        load();
        if (c.mode)
            harness->setPrintSetting("PopupSecureMode", c.mode);
        bool closed = false;
        int focused = 0;
        // An answer is queued just for the rows that expect an alert, matching the count checked
        // below.
        if (c.failing)
            harness->queueAlertAnswer(1);
        open([&](QVHarnessModal& dialog) {
            dialog.type(kID, c.id);
            dialog.type(kKey, c.key);
            dialog.click(kOK);
            // Read while the script still runs. After a refused OK the window is still open, and
            // the script closes it as cancelled so that the modal run can end.
            closed = dialog.window()->mmClosed;
            focused = iOutputFocusedTag(dialog.window());
            if (!closed)
                dialog.close(false);
        });
        // For the first row failing is 4002, so the dialog must stay open, raise one alert and
        // focus 4002. With 0 it must close without an alert.
        EXPECT_EQ(closed, c.failing == 0);
        EXPECT_EQ(harness->alerts().size(), c.failing ? 1u : 0u);
        if (c.failing) {
            EXPECT_EQ(focused, c.failing);
            // The refused dialog counts as cancelled: the choice goes back and nothing is stored.
            EXPECT_EQ(harness->printSetting("OutputMethod"), "Normal");
            EXPECT_FALSE(harness->hasPrintSetting("SecureName"));
        } else {
            EXPECT_EQ(harness->printSetting("OutputMethod"), "Secure");
            EXPECT_EQ(harness->printSetting("SecureName"), sOutputHex(c.id));
        }
    }
}

// The ID and password go to the print settings as hex digits, while the two boxes are kept out of
// the job and written to the user file.
TEST_F(SecurePrint, ValuesTravelEncodedAndTheBoxesStayInTheUserFile)
{
    load();
    open([](QVHarnessModal& dialog) {
        dialog.type(kID, "alice");
        dialog.type(kKey, "s3cret");
        dialog.click(kSave);
        dialog.click(kOK);
    });
    EXPECT_EQ(harness->printSetting("SecureName"), sOutputHex("alice"));
    EXPECT_EQ(harness->printSetting("SecureKey"), sOutputHex("s3cret"));
    EXPECT_FALSE(harness->hasPrintSetting("SecureSaveConfig"));
    EXPECT_FALSE(harness->hasPrintSetting("SecureDoNotShowDialog"));
    CFOwned<CFDictionaryRef> user(harness->copyUserFile());
    ASSERT_TRUE(user);
    // CFBoolean has just two shared instances, so comparing pointers compares values. The
    // do-not-show box was not clicked and is still written, as false.
    EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("SecureSaveConfig")), kCFBooleanTrue);
    EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("SecureDoNotShowDialog")), kCFBooleanFalse);
    CFStringRef key =
        static_cast<CFStringRef>(CFDictionaryGetValue(user.get(), CFSTR("SecureKey")));
    ASSERT_NE(key, nullptr);
    // Two hex digits stand for each byte of the text: s is 73, 3 is 33, c is 63, and so on to t,
    // 74.
    EXPECT_TRUE(CFStringEqualTo(key, CFSTR("733363726574"), 1));

    // Cancel after changes puts back what OK stored.
    open([](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(kID), "alice");
        dialog.type(kID, "mallory");
        dialog.click(kCancel);
    });
    // The choice goes back to what the print settings held before (open chose "Normal").
    EXPECT_EQ(harness->printSetting("OutputMethod"), "Normal");
    EXPECT_EQ(harness->printSetting("SecureName"), sOutputHex("alice"));
    EXPECT_EQ(sOutputText(dialog(), kID), "alice");
    // The password is never in a summary in the clear.
    for (const auto& row : harness->summary())
        EXPECT_EQ(row.second.find("s3cret"), std::string::npos) << row.first;
}

// The file must exist before load(), as the saved ID is expected in the field without the dialog
// having been opened.
TEST_F(SecurePrint, SavedSettingsLoadAndDoNotShowKeepsTheDialogHidden)
{
    folder.writeUserFile("<key>SecureSaveConfig</key><true/><key>SecureDoNotShowDialog</key><true/>"
                         "<key>SecureName</key><string>616C696365</string>");
    load();
    EXPECT_EQ(sOutputText(dialog(), kID), "alice");
    // Should the dialog appear after all, this closes it, so the test ends with a wrong count
    // instead of waiting in a modal run.
    harness->onModal("SecurePrint", [](QVHarnessModal& dialog) { dialog.close(false); });
    ASSERT_TRUE(harness->choose(kOutputMethod, "Secure"));
    EXPECT_EQ(harness->modalCount("SecurePrint"), 0);
    EXPECT_EQ(harness->printSetting("OutputMethod"), "Secure");
}

// The first click on the save box makes do-not-show usable, and the second must both clear and
// disable it.
TEST_F(SecurePrint, DoNotShowFollowsTheSaveBox)
{
    load();
    bool offWithSave = true;
    // Starts as the opposite of the expected value, so a script that did not run fails the test.
    bool enabledWithSave = true;
    open([&](QVHarnessModal& dialog) {
        dialog.click(kSave);
        dialog.click(kDontShow);
        EXPECT_EQ(dialog.value(kDontShow), "True");
        dialog.click(kSave);
        NSControl* box = static_cast<NSControl*>(pOutputView(dialog.window(), kDontShow));
        offWithSave = box->intValue() == 0;
        enabledWithSave = box->isEnabled();
        dialog.click(kCancel);
    });
    EXPECT_TRUE(offWithSave);
    EXPECT_FALSE(enabledWithSave);
}

namespace {

// The files, settings and password present before a print, and whether the dialog must come up
// during it.
struct PopupCase
{
    const char* name;
    const char* variant;
    const char* admin; // administrator file inside, NULL none
    const char* user;  // user file inside, NULL none
    const char* method;
    const char* mode;
    int passwordField; // given a password before printing, 0 none
    bool shown;
};

// In these fragments the pop-up is the string "True", whereas the save box is a plist boolean.
const char kAdminPopup[] = "<key>PopupSecurePrint</key><string>True</string>";
const char kUserSaves[] = "<key>SecureSaveConfig</key><true/>";

// 1M and 1P ask when the method is "Secure", the mode is "IDPW" and the password is empty. 2M asks
// whenever the administrator's pop-up is set; otherwise it asks for secure print if settings are
// not saved, or if the mode is "IDPW" and the password is empty. Each "not shown" row breaks one
// of these conditions.
const PopupCase kPopupCases[] = {
    {"1M: IDPW without a password", "1M", nullptr, nullptr, "Secure", "IDPW", 0, true},
    {"1M: IDPW with a password", "1M", nullptr, nullptr, "Secure", "IDPW", kKey, false},
    {"1M: ID only", "1M", nullptr, nullptr, "Secure", "ID", 0, false},
    {"1M: not secure print", "1M", nullptr, nullptr, "Normal", "IDPW", 0, false},
    {"1M: the administrator's pop-up does not matter", "1M", kAdminPopup, nullptr, "Normal", "IDPW",
     0, false},
    {"1P: IDPW without a password", "1P", nullptr, nullptr, "Secure", "IDPW", 0, true},
    {"1P: IDPW with a password", "1P", nullptr, nullptr, "Secure", "IDPW", kPlain, false},
    {"2M: administrator's pop-up, any method", "2M", kAdminPopup, kUserSaves, "Normal", "ID",
     k2MKey, true},
    {"2M: secure print without saved settings", "2M", nullptr, nullptr, "Secure", "ID", k2MKey,
     true},
    {"2M: saved settings with a password", "2M", nullptr, kUserSaves, "Secure", "IDPW", k2MKey,
     false},
    {"2M: saved settings, IDPW, no password", "2M", nullptr, kUserSaves, "Secure", "IDPW", 0, true},
    {"2M: saved settings, ID", "2M", nullptr, kUserSaves, "Secure", "ID", 0, false},
    {"2M: not secure print", "2M", nullptr, nullptr, "Normal", "IDPW", 0, false},
};

} // namespace

TEST_F(SecurePrint, EachVariantPopsUpAtPrintTimeByItsRule)
{
    for (const PopupCase& c : kPopupCases) {
        SCOPED_TRACE(c.name);
        // Both files are set anew for each row, null meaning none, so that no row inherits the
        // files of the one before.
        folder.writeAdminFile(c.admin);
        folder.writeUserFile(c.user);
        load(c.variant);
        // Written straight to the print settings: choosing it on the pane would open the dialog
        // there and spoil the count of print-time dialogs.
        harness->setPrintSetting("OutputMethod", c.method);
        harness->setPrintSetting("PopupSecureMode", c.mode);
        if (c.passwordField)
            static_cast<NSControl*>(pOutputView(dialog(), c.passwordField))->setStringValue(CFSTR("pw"));
        // Closing with true lets the job go on, so print() succeeds whether or not the dialog was
        // due.
        harness->onModal("SecurePrint", [](QVHarnessModal& dialog) { dialog.close(true); });
        EXPECT_TRUE(harness->print());
        EXPECT_EQ(harness->modalCount("SecurePrint"), c.shown ? 1 : 0);
    }
}

// Two prints on one harness. The cancelled one must leave the session not printed, and the next
// must ask again and carry what is typed then.
TEST_F(SecurePrint, PrintTimeCancelStopsTheJobAndValuesTypedThenArePrinted)
{
    load();
    harness->setPrintSetting("OutputMethod", "Secure");
    harness->setPrintSetting("PopupSecureMode", "IDPW");
    harness->onModal("SecurePrint", [](QVHarnessModal& dialog) { dialog.click(kCancel); });
    EXPECT_FALSE(harness->print());
    EXPECT_FALSE(PDECoreIsPrintedArgument(harness->session()));

    harness->onModal("SecurePrint", [](QVHarnessModal& dialog) {
        dialog.type(kID, "alice");
        dialog.type(kKey, "s3cret");
        dialog.click(kOK);
    });
    EXPECT_TRUE(harness->print());
    std::string options = harness->exportOptions();
    // The export must hold the hex form, and the check after it makes sure the plain text is
    // nowhere in the options.
    EXPECT_NE(options.find("SecureKey=" + sOutputHex("s3cret")), std::string::npos) << options;
    EXPECT_EQ(options.find("s3cret"), std::string::npos);
}

// Opened from the pane, 2M must not take a password that is due at print time: the field is
// emptied and disabled while the dialog is up.
TEST_F(SecurePrint, TwoMFromThePaneWithTheAdministratorsPopupWaitsForThePassword)
{
    folder.writeAdminFile(kAdminPopup);
    load("2M");
    harness->setPrintSetting("PopupSecureMode", "IDPW");
    // Gives Cancel something to restore; with an empty field the later check could not tell
    // restoring from doing nothing.
    static_cast<NSControl*>(pOutputView(dialog(), k2MKey))->setStringValue(CFSTR("old"));
    bool disabled = false;
    // Any text but the expected empty one, so a script that did not run is noticed.
    std::string emptied = "?";
    open([&](QVHarnessModal& dialog) {
        NSControl* key = static_cast<NSControl*>(pOutputView(dialog.window(), k2MKey));
        disabled = !key->isEnabled();
        emptied = NSStringToUTF8(key->stringValue());
        dialog.click(k2MCancel);
    });
    EXPECT_TRUE(disabled);
    EXPECT_EQ(emptied, "");
    // Cancel gives the old password back.
    EXPECT_EQ(sOutputText(dialog(), k2MKey), "old");
    // Its summary shows the password as entered at print time.
    std::vector<std::pair<std::string, std::string>> rows = harness->summaryOf(dialog());
    // Guards the index below. Row 1 is the password, shown as "No Setting" even though the field
    // holds "old" again.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].second, "No Setting");
}

// With the pop-up and saved settings together, the print-time dialog hides the save box, shows the
// hint and starts with an empty, focused password, though "old" was in the field.
TEST_F(SecurePrint, TwoMAtPrintTimeWithPopupAndSavedSettingsAsksOnlyThePassword)
{
    folder.writeAdminFile(kAdminPopup);
    folder.writeUserFile(kUserSaves);
    load("2M");
    harness->setPrintSetting("PopupSecureMode", "IDPW");
    harness->setPrintSetting("OutputMethod", "Secure");
    static_cast<NSControl*>(pOutputView(dialog(), k2MKey))->setStringValue(CFSTR("old"));
    harness->onModal("SecurePrint", [](QVHarnessModal& dialog) {
        QVSubWindow* window = dialog.window();
        // Also accepts a box hidden through an enclosing view, where isHidden on the box itself
        // would still be false.
        EXPECT_TRUE(pOutputView(window, k2MSave)->isHiddenOrHasHiddenAncestor());
        NSControl* hint = static_cast<NSControl*>(pOutputView(window, k2MExplanation));
        EXPECT_FALSE(hint->isHidden());
        EXPECT_EQ(NSStringToUTF8(hint->stringValue()),
                  "Your administrator asks for the password every time you print.");
        EXPECT_EQ(dialog.value(k2MKey), "");
        EXPECT_EQ(iOutputFocusedTag(window), k2MKey);
        // The saved file holds just the save box and no ID, so the ID is typed here too.
        dialog.type(16002, "alice");
        dialog.type(k2MKey, "new");
        dialog.click(16201);
    });
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(harness->printSetting("SecureKey"), sOutputHex("new"));
}

// 1P shows one password in two fields, plain or masked. Text typed in one must appear in the other
// when the hide box switches them, and validation must look at the visible one.
TEST_F(SecurePrint, OnePTwinFieldsHoldOnePasswordAndOKChecksTheShownOne)
{
    load("1P");
    harness->setPrintSetting("PopupSecureMode", "IDPW");
    // One answer for the one refused OK; the second OK must pass without an alert.
    harness->queueAlertAnswer(1);
    bool maskedShown = false;
    std::string masked;
    int focused = 0;
    open([&](QVHarnessModal& dialog) {
        dialog.type(kPlain, "s3cret");
        dialog.click(kHide);
        maskedShown = !pOutputView(dialog.window(), kMasked)->isHidden() &&
                      pOutputView(dialog.window(), kPlain)->isHidden();
        masked = dialog.value(kMasked);
        // Emptied while hidden: OK checks the masked field, which is the one shown.
        dialog.type(kMasked, "");
        // Refused, so the window stays open and the same script can go on to type "pw" and press
        // OK again.
        dialog.click(k1POK);
        focused = iOutputFocusedTag(dialog.window());
        dialog.type(kMasked, "pw");
        dialog.click(k1POK);
    });
    EXPECT_TRUE(maskedShown);
    EXPECT_EQ(masked, "s3cret");
    EXPECT_EQ(focused, kMasked);
    EXPECT_EQ(harness->alerts().size(), 1u);
    EXPECT_EQ(harness->printSetting("SecureKey"), sOutputHex("pw"));
    // Unlike the save and do-not-show boxes, the hide box is expected in the print settings.
    EXPECT_EQ(harness->printSetting("SecureHidePass"), "True");
    std::vector<std::pair<std::string, std::string>> rows = harness->summaryOf(dialog());
    // 1P has no ID field, so the password is its single summary row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, "********");
}

namespace {

struct SummaryCase
{
    const char* name;
    const char* variant;
    const char* admin;
    const char* securePrintOnly; // print settings' "SecurePrintOnly", NULL none
    int passwordField;
    const char* password;
    const char* shown; // the password row's value
};

// A password that is set appears as eight asterisks whatever its length, here six letters. "No
// Setting" stands for an empty one and for one entered at print time: 2M needs just the
// administrator's pop-up for that, 1M needs "SecurePrintOnly" as well.
const SummaryCase kSummaryCases[] = {
    {"1M: masked", "1M", nullptr, nullptr, kKey, "s3cret", "********"},
    {"1M: administrator's pop-up alone keeps the mask", "1M", kAdminPopup, nullptr, kKey, "s3cret",
     "********"},
    {"1M: pop-up and secure print only", "1M", kAdminPopup, "true", kKey, "s3cret", "No Setting"},
    {"2M: masked", "2M", nullptr, nullptr, k2MKey, "s3cret", "********"},
    {"2M: entered at print time", "2M", kAdminPopup, nullptr, k2MKey, "s3cret", "No Setting"},
    {"1M: empty", "1M", nullptr, nullptr, kKey, "", "No Setting"},
    {"2M: empty", "2M", nullptr, nullptr, k2MKey, "", "No Setting"},
    {"1P: masked, though shown in the clear in the dialog", "1P", nullptr, nullptr, kPlain,
     "s3cret", "********"},
    {"1P: empty", "1P", nullptr, nullptr, kPlain, "", "No Setting"},
};

} // namespace

TEST_F(SecurePrint, SummaryNeverShowsThePassword)
{
    for (const SummaryCase& c : kSummaryCases) {
        SCOPED_TRACE(c.name);
        folder.writeAdminFile(c.admin);
        load(c.variant);
        if (c.securePrintOnly)
            harness->setPrintSetting("SecurePrintOnly", c.securePrintOnly);
        CFOwned<CFStringRef> password(
            CFStringCreateWithCString(nullptr, c.password, kCFStringEncodingUTF8));
        // Set directly on the field, so the dialog need not be opened and no mode or validation
        // comes into play.
        static_cast<NSControl*>(pOutputView(dialog(), c.passwordField))->setStringValue(password.get());
        std::vector<std::pair<std::string, std::string>> rows = harness->summaryOf(dialog());
        // back() and front() on an empty list would be undefined, so the test stops here first.
        ASSERT_FALSE(rows.empty());
        // The password row comes last: the second of two in 1M and 2M, the sole one in 1P.
        EXPECT_EQ(rows.back().second, c.shown);
        // No ID was entered: the ID row shows so.
        if (rows.size() == 2) {
            EXPECT_EQ(rows.front().second, "No Setting");
        }
    }
}

namespace {

// The tags for one variant, so that the same script can drive all three dialogs.
struct ForgetCase
{
    const char* variant;
    int id;       // the ID field, 0 none
    int password; // the shown password field
    int save;
    int ok;
};

const ForgetCase kForgetCases[] = {
    {"1M", kID, kKey, kSave, kOK},
    {"1P", 0, kPlain, 5004, k1POK},
    {"2M", 16002, k2MKey, k2MSave, 16201},
};

} // namespace

// The first pass saves with the box on; the second clicks the same box, which turns it off, and
// presses OK without retyping anything.
TEST_F(SecurePrint, TurningTheSaveBoxOffForgetsTheSavedSecrets)
{
    for (const ForgetCase& c : kForgetCases) {
        SCOPED_TRACE(c.variant);
        // Starts without a file. A box saved as on by an earlier variant would turn the first
        // click into switching it off.
        folder.writeUserFile(nullptr);
        load(c.variant);
        open([&](QVHarnessModal& dialog) {
            if (c.id)
                dialog.type(c.id, "alice");
            dialog.type(c.password, "s3cret");
            dialog.click(c.save);
            dialog.click(c.ok);
        });
        CFOwned<CFDictionaryRef> saved(harness->copyUserFile());
        ASSERT_TRUE(saved);
        // Proves that the password did reach the disk, so its absence later means it was removed.
        EXPECT_NE(CFDictionaryGetValue(saved.get(), CFSTR("SecureKey")), nullptr);

        open([&](QVHarnessModal& dialog) {
            dialog.click(c.save);
            dialog.click(c.ok);
        });
        // The job still carries what the user typed; the file on disk no longer keeps it.
        EXPECT_EQ(harness->printSetting("SecureKey"), sOutputHex("s3cret"));
        CFOwned<CFDictionaryRef> user(harness->copyUserFile());
        ASSERT_TRUE(user);
        // The file itself stays and records the box as false; just the name and the password are
        // gone from it.
        EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("SecureSaveConfig")), kCFBooleanFalse);
        EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("SecureName")), nullptr);
        EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("SecureKey")), nullptr);
    }
}

namespace {

// The same hex form as in the job: 61 6C 69 63 65 is "alice", the ID expected when the file is
// read.
const char kSavedAlice[] = "<key>SecureSaveConfig</key><true/>"
                           "<key>SecureName</key><string>616C696365</string>";

// What is done to the saved user file before the plug-in loads.
enum class Planted
{
    Nothing,
    ForeignFile,   // the file belongs to another user
    ForeignFolder, // its folder belongs to another user
    Link,          // a link to a file of the user's elsewhere stands at the path
};

struct ForeignCase
{
    const char* name;
    Planted planted;
    bool read;
};

// The first row is the control: with the same content and the user's ownership the ID loads, so an
// empty field in the others comes from what was planted.
const ForeignCase kForeignCases[] = {
    {"the user's own file is read", Planted::Nothing, true},
    {"a file of another user is not read", Planted::ForeignFile, false},
    {"a file in another user's folder is not read", Planted::ForeignFolder, false},
    {"a link at the path is not followed", Planted::Link, false},
};

constexpr uid_t kOtherUser = 65534;

} // namespace

TEST_F(SecurePrint, UserFilesThatAreNotTheUsersOwnAreNotRead)
{
    std::string file = folder.path() + "/User/V4620/TestQueue.plist";
    for (const ForeignCase& c : kForeignCases) {
        SCOPED_TRACE(c.name);
        // Giving a file away needs root, but the untouched and the link cases run for any user. A
        // skipped case counts as a failure, so it cannot pass unnoticed.
        if (c.planted != Planted::Nothing && c.planted != Planted::Link && geteuid() != 0) {
            ADD_FAILURE() << "giving a file to another user needs root";
            continue;
        }
        folder.writeUserFile(nullptr);
        // Removes whatever is still at the path, such as a link from an earlier case. remove()
        // deletes the link itself, so the next write makes a real file and does not go through to
        // its target.
        std::filesystem::remove(file);
        folder.writeUserFile(kSavedAlice);
        // File and folder are first given to the running user, so that the planted change is the
        // one difference in each case.
        ASSERT_EQ(chown(file.c_str(), geteuid(), getegid()), 0);
        ASSERT_EQ(chown((folder.path() + "/User/V4620").c_str(), geteuid(), getegid()), 0);
        if (c.planted == Planted::ForeignFile) {
            ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherUser), 0);
        }
        if (c.planted == Planted::ForeignFolder) {
            ASSERT_EQ(chown((folder.path() + "/User/V4620").c_str(), kOtherUser, kOtherUser), 0);
        }
        if (c.planted == Planted::Link) {
            // The real file keeps its owner and content and merely moves, so a refusal can come
            // only from the link at the path.
            std::filesystem::rename(file, folder.path() + "/elsewhere.plist");
            std::filesystem::create_symlink(folder.path() + "/elsewhere.plist", file);
        }
        load();
        EXPECT_EQ(sOutputText(dialog(), kID), c.read ? "alice" : "");
        // The plug-in goes before the folder returns to the running user, which readies it for the
        // next case.
        harness.reset();
        chown((folder.path() + "/User/V4620").c_str(), geteuid(), getegid());
    }
}

// Opening a FIFO for reading normally blocks until a writer comes. Loading must not get stuck on
// one at either settings path, and a second thread keeps a failing run from hanging.
TEST_F(SecurePrint, FifosAtTheSettingsPathsNeverHangTheDialog)
{
    // Writing both files first creates their folders; the files are then replaced by FIFOs of the
    // same names.
    folder.writeUserFile(kSavedAlice);
    folder.writeAdminFile(kAdminPopup);
    std::vector<std::string> fifos = {folder.path() + "/User/V4620/TestQueue.plist",
                                      folder.path() + "/Admin/V4620/TestQueue.plist"};
    for (const std::string& fifo : fifos) {
        std::filesystem::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    }
    // A reader that waits on a FIFO is let go after the deadline by opening the other end,
    // and from then on every reader at once.
    std::mutex lock;
    std::condition_variable loaded;
    // done is shared under the lock. released is written by the watchdog alone and read after
    // join(), so it needs no lock.
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> guard(lock);
        auto wait = std::chrono::milliseconds(20000);
        // Returns true as soon as done is set and false on a timeout. The first timeout comes
        // after 20 seconds; from then on the loop retries every 5 milliseconds, since a freed
        // reader may block on the next FIFO.
        while (!loaded.wait_for(guard, wait, [&] { return done; })) {
            wait = std::chrono::milliseconds(5);
            for (const std::string& fifo : fifos) {
                // With O_NONBLOCK this open fails when nobody has the FIFO open for reading.
                // Success therefore means a reader is there, and the close that follows gives it
                // an end of file.
                int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    released = true;
                    close(fd);
                }
            }
        }
    });
    // A failed ASSERT inside load() returns to this point, so the watchdog is still told to stop
    // and joined.
    load();
    {
        // Set under the lock, so the change cannot slip between the watchdog's check of done and
        // its wait.
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    loaded.notify_one();
    // Must come before released is read and before the locals that the thread captured by
    // reference go away.
    watchdog.join();
    EXPECT_FALSE(released) << "the dialog waited on a FIFO";
    EXPECT_EQ(sOutputText(dialog(), kID), "");
}

// A failed save is reported but does not undo OK: the choice stays "Secure" and the ID reaches the
// job.
TEST_F(SecurePrint, AUserFileThatCannotBeWrittenIsReported)
{
    // A folder where the file should go: the write fails at its last step.
    std::filesystem::create_directories(folder.path() + "/User/V4620/TestQueue.plist");
    load();
    harness->queueAlertAnswer(1);
    open([](QVHarnessModal& dialog) {
        dialog.type(kID, "alice");
        dialog.type(kKey, "s3cret");
        dialog.click(kSave);
        dialog.click(kOK);
    });
    // Stops before alerts()[0] is read from an empty list.
    ASSERT_EQ(harness->alerts().size(), 1u);
    EXPECT_EQ(harness->alerts()[0].informativeText, "The settings could not be saved.");
    // The job itself has what the user typed.
    EXPECT_EQ(harness->printSetting("OutputMethod"), "Secure");
    EXPECT_EQ(harness->printSetting("SecureName"), sOutputHex("alice"));
}

// A good ID is stored first, so the test can tell whether a failed one removes it or leaves
// "alice" standing in the job.
TEST_F(SecurePrint, AValueThatCannotBeStoredIsReportedAndKeptOutOfTheJob)
{
    load();
    open([](QVHarnessModal& dialog) {
        dialog.type(kID, "alice");
        dialog.type(kKey, "s3cret");
        dialog.click(kOK);
    });
    ASSERT_EQ(harness->printSetting("SecureName"), sOutputHex("alice"));
    // Pasted text with a lone surrogate has no UTF-8 form: it can be neither encoded nor
    // printed, and no other ID may take its place.
    const UniChar broken[] = {'b', 'o', 0xD800, 'b'};
    CFOwned<CFStringRef> text(CFStringCreateWithCharacters(nullptr, broken, 4));
    harness->queueAlertAnswer(1);
    open([&](QVHarnessModal& dialog) {
        // Set as a CFString directly on the field, since narrow text could not carry the lone
        // surrogate.
        static_cast<NSControl*>(pOutputView(dialog.window(), kID))->setStringValue(text.get());
        dialog.click(kOK);
    });
    ASSERT_EQ(harness->alerts().size(), 1u);
    EXPECT_EQ(harness->alerts()[0].informativeText, "The settings could not be saved.");
    EXPECT_FALSE(harness->hasPrintSetting("SecureName")) << harness->printSetting("SecureName");
    // One value that cannot be stored does not hold back the other: the password is still in the
    // job.
    EXPECT_EQ(harness->printSetting("SecureKey"), sOutputHex("s3cret"));
    // Nor does the job go out without it.
    harness->queueAlertAnswer(1);
    // print() must refuse the job and raise an alert of its own. The harness keeps the earlier
    // one, so the count goes from 1 to 2.
    EXPECT_FALSE(harness->print());
    EXPECT_EQ(harness->alerts().size(), 2u);
    EXPECT_EQ(harness->exportOptions().find("SecureName"), std::string::npos);
}
