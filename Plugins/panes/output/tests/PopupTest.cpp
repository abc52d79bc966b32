// The print-time authentication and account-track pop-up of the shipped bundle through the
// harness: its layout when the printer disables a main-pane box, what it shows at Print, what
// OK checks, its one write into the job, and Cancel.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

// Drives the pop-up from outside, as a user at the Print button would. A test writes the
// administrator file, loads a fresh harness on it, puts the job's settings in place and registers
// a handler for the pop-up. print() then runs that handler while the dialog is open; it types,
// clicks and notes what it sees in local variables. The checks follow once print() has returned,
// on those notes and on the settings the job ended up with. The handler must therefore be
// registered before print(), and the administrator file written before the harness exists.
constexpr int kAuthenticationCheck = 13001;
constexpr int kAuthenticationGroup = 13002;
constexpr int kUserName = 13005;
constexpr int kUserKey = 13007;
constexpr int kAccountCheck = 13011;
constexpr int kAccountGroup = 13012;
constexpr int kSectionName = 13014;
constexpr int kSectionKey = 13016;
constexpr int kOK = 9201;
constexpr int kCancel = 9202;

const char kAuthenticationPopup[] = "<key>PopupAuthentication</key><string>True</string>";
const char kAccountPopup[] = "<key>PopupAccountTrack</key><string>True</string>";
const char kBothPopups[] = "<key>PopupAuthentication</key><string>True</string>"
                           "<key>PopupAccountTrack</key><string>True</string>";

class Popup : public ::testing::Test
{
protected:
    // Can be called repeatedly in one test. The old harness goes first, so none is open on the
    // folder while its administrator file is replaced. Job settings made earlier belong to the old
    // harness and must be set again.
    void load(const char* admin, const std::string& ppd = "")
    {
        harness.reset();
        folder.writeAdminFile(admin);
        harness.reset(new QVHarness(folder.fixture(ppd)));
        ASSERT_TRUE(harness->load("Output"));
        ASSERT_TRUE(harness->show());
    }
    // Turns what the harness itself noted as wrong into test failures. The pointer is null if the
    // test never got as far as loading one.
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    // Looked up anew on each call, because a pointer from before load() would belong to the
    // previous harness.
    QVSubWindow* popup() { return harness->host()->subWindow("Popup"); }
    // The bundled PPD with constraints that leave main-pane boxes disabled at set-up.
    std::string sPPDWith(const std::vector<const char*>& constraints)
    {
        std::string text = sOutputFileBytes(sOutputSourcePath("Resources/V4620/V4620.ppd"));
        std::string added = "*% Shows: main-pane boxes that the printer's defaults disable.\n";
        for (const char* line : constraints)
            added += std::string(line) + "\n";
        // The constraints go in just before the first group of options. The marker has to be in
        // the PPD: without it find() gives npos and insert() throws.
        text.insert(text.find("*OpenGroup: General"), added);
        std::string path = folder.path() + "/constrained.ppd";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. Each call overwrites the same file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Declared before the harness, so it is destroyed after it and the folder outlives its user.
    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

// A missing control gives a frame of -1 values, which match none of the expected positions, so the
// test fails without reading a null pointer.
NSRect stFrame(QVSubWindow* dialog, int tag)
{
    NSView* view = pOutputView(dialog, tag);
    return view ? view->frame() : NSMakeRect(-1, -1, -1, -1);
}

// The picture of the icon in a half's group.
std::string sGroupIcon(QVSubWindow* dialog, int groupTag)
{
    NSView* group = pOutputView(dialog, groupTag);
    for (NSView* view : group ? group->subviews() : std::vector<NSView*>()) {
        NSImageView* icon = dynamic_cast<NSImageView*>(view);
        if (icon && icon->image())
            return icon->image()->name;
    }
    return "<none>";
}

// A control counts as hidden when any view around it is hidden, and also when it does not exist.
bool bHidden(QVSubWindow* dialog, int tag)
{
    NSView* view = pOutputView(dialog, tag);
    return !view || view->isHiddenOrHasHiddenAncestor();
}

struct LayoutCase
{
    const char* name;
    // Complete PPD lines, added as they stand; an empty list means the shipped PPD unchanged.
    std::vector<const char*> constraints;
    bool authenticationShown;
    bool accountShown;
    // The y of the authentication check box and group, and the window's height.
    double authenticationCheckY;
    double authenticationGroupY;
    double height;
};

// Positions count from the bottom, and the authentication half sits above the account-track half.
// Removing the lower half takes 128 off the height, 400 to 272, and moves the upper one from 372
// to 244 and from 212 to 84. Removing the upper half takes 168 off, giving 232, and moves nothing.
// With both gone 400 - 128 - 168 leaves 104, and the hidden authentication half keeps its old
// position.
const LayoutCase kLayoutCases[] = {
    {"both boxes usable", {}, true, true, 372, 212, 400},
    // The account-track half's 18 + 110 go; the authentication half follows the top down.
    {"account track disabled", {"*UIConstraints: *QVSection True *OutputMethod Normal"}, true,
     false, 244, 84, 272},
    // The authentication half's 18 + 150 go; the account-track half stays where it was.
    {"authentication disabled", {"*UIConstraints: *QVAuthentication True *OutputMethod Normal"},
     false, true, 372, 212, 232},
    {"both disabled",
     {"*UIConstraints: *QVAuthentication True *OutputMethod Normal",
      "*UIConstraints: *QVSection True *OutputMethod Normal"},
     false, false, 372, 212, 104},
};

} // namespace

TEST_F(Popup, HalfOfADisabledMainPaneBoxIsHiddenAndItsRoomGoes)
{
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        load(kBothPopups, c.constraints.empty() ? "" : sPPDWith(c.constraints));
        QVSubWindow* dialog = popup();
        EXPECT_EQ(bHidden(dialog, kAuthenticationCheck), !c.authenticationShown);
        EXPECT_EQ(bHidden(dialog, kAuthenticationGroup), !c.authenticationShown);
        EXPECT_EQ(bHidden(dialog, kAccountCheck), !c.accountShown);
        EXPECT_EQ(bHidden(dialog, kAccountGroup), !c.accountShown);
        EXPECT_EQ(stFrame(dialog, kAuthenticationCheck).origin.y, c.authenticationCheckY);
        EXPECT_EQ(stFrame(dialog, kAuthenticationGroup).origin.y, c.authenticationGroupY);
        EXPECT_EQ(stFrame(dialog, kAuthenticationGroup).size.height, 150);
        // The account-track half keeps its position in each case, even when hidden; only the upper
        // half and the window's height change.
        EXPECT_EQ(stFrame(dialog, kAccountCheck).origin.y, 184);
        EXPECT_EQ(stFrame(dialog, kAccountGroup).origin.y, 70);
        NSRect window = dialog->window()->frame();
        EXPECT_EQ(window.origin.x, 0);
        EXPECT_EQ(window.origin.y, 0);
        EXPECT_EQ(window.size.width, 460);
        EXPECT_EQ(window.size.height, c.height);
        // The PPD's nickname is its title.
        char title[64] = {};
        CFStringGetCString(dialog->title(), title, sizeof title, kCFStringEncodingUTF8);
        EXPECT_STREQ(title, "QUARVOVELSTIN V4620 PS");
    }
}

TEST_F(Popup, PreparedForWhatTheAdministratorAsksAtPrintTime)
{
    load(kAuthenticationPopup);
    // Set after loading, so these are values the job holds at Print and not ones present when the
    // plug-in started.
    harness->setPrintSetting("UserType", "Private");
    harness->setPrintSetting("UserName", sOutputHex("dana"));
    harness->setPrintSetting("UserKey", sOutputHex("old"));
    harness->setPrintSetting("SectionName", sOutputHex("Sales"));
    harness->setPrintSetting("SectionKey", sOutputHex("4711"));
    std::string userName, userKey, sectionName;
    // Noted while the dialog is open, because OK changes the job again: "UserKey" is absent during
    // the dialog and holds the new password after it.
    bool keyFocused = false;
    bool userKeyGone = false;
    bool sectionGone = false;
    bool accountLocked = false;
    bool checksLocked = false;
    std::string authenticationIcon, accountIcon;
    harness->onModal("Popup", [&](QVHarnessModal& dialog) {
        QVSubWindow* window = dialog.window();
        userName = dialog.value(kUserName);
        userKey = dialog.value(kUserKey);
        sectionName = dialog.value(kSectionName);
        keyFocused = iOutputFocusedTag(window) == kUserKey;
        // Asks the job's settings, not the field: the old password must already be out of the job
        // before the user answers.
        userKeyGone = !harness->hasPrintSetting("UserKey");
        sectionGone = !harness->hasPrintSetting("SectionName") &&
                      !harness->hasPrintSetting("SectionKey");
        accountLocked = !bOutputEnabled(window, kSectionName) && !bOutputEnabled(window, kSectionKey);
        checksLocked = !bOutputEnabled(window, kAuthenticationCheck) &&
                       !bOutputEnabled(window, kAccountCheck);
        authenticationIcon = sGroupIcon(window, kAuthenticationGroup);
        accountIcon = sGroupIcon(window, kAccountGroup);
        // Differs from the stored "old", so the last check can tell a typed password from one that
        // was never removed.
        dialog.type(kUserKey, "new");
        dialog.click(kOK);
    });
    EXPECT_TRUE(harness->print());
    // The job's user, its password emptied for print time, and focused.
    EXPECT_EQ(userName, "dana");
    EXPECT_EQ(userKey, "");
    EXPECT_TRUE(keyFocused);
    EXPECT_TRUE(userKeyGone);
    // Account track is off: its half sends nothing and cannot be used.
    EXPECT_TRUE(sectionGone);
    EXPECT_EQ(sectionName, "");
    EXPECT_TRUE(accountLocked);
    EXPECT_TRUE(checksLocked);
    EXPECT_EQ(authenticationIcon, "Authentication_on");
    EXPECT_EQ(accountIcon, "Account_off");
    EXPECT_EQ(harness->printSetting("UserName"), sOutputHex("dana"));
    EXPECT_EQ(harness->printSetting("UserKey"), sOutputHex("new"));
}

TEST_F(Popup, ShowsTheCredentialsTheJobHoldsAtPrint)
{
    // The user sets authentication up in the pane after the plug-in loaded; the account-track
    // pop-up then shows that user.
    load(kAccountPopup);
    // The handler has to be in place before the click on the main pane opens the dialog. The
    // numbers in it are that dialog's own fields, not the pop-up's 13005 and 13007.
    harness->onModal("Authentication", [](QVHarnessModal& dialog) {
        dialog.type(9003, "dana");
        dialog.type(9005, "pw");
        dialog.click(9201);
    });
    ASSERT_TRUE(harness->click(1004));
    // Starts as a text no field would show, so a handler that never ran is not mistaken for an
    // empty name.
    std::string userName = "?";
    bool authenticationChecked = false;
    harness->onModal("Popup", [&](QVHarnessModal& dialog) {
        userName = dialog.value(kUserName);
        authenticationChecked = dialog.value(kAuthenticationCheck) == "True";
        dialog.type(kSectionName, "Sales");
        dialog.type(kSectionKey, "4711");
        dialog.click(kOK);
    });
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(userName, "dana");
    EXPECT_TRUE(authenticationChecked);
    EXPECT_EQ(harness->printSetting("UserName"), sOutputHex("dana"));
    // Only account track is asked for at print time here, so the user's password stays in the job
    // instead of being emptied as in the test above.
    EXPECT_EQ(harness->printSetting("UserKey"), sOutputHex("pw"));
    EXPECT_EQ(harness->printSetting("SectionKey"), sOutputHex("4711"));
}

namespace {

// One job and the refusals expected from OK. The administrator's text decides which half the
// pop-up asks for, while the job's own settings decide whether OK checks it.
struct CheckCase
{
    const char* name;
    const char* admin;
    const char* authentication; // the main pane's boxes as the job holds them at Print
    const char* accountTrack;
    const char* userType;
    bool kept; // "CertSimpleAuthReq"
    std::vector<int> refused; // the fields OK refuses, empty, in order
};

const CheckCase kCheckCases[] = {
    {"authentication, private: name then password", kAuthenticationPopup, "True", "False",
     "Private", false, {kUserName, kUserKey}},
    {"authentication, public: nothing", kAuthenticationPopup, "True", "False", "Public", false,
     {}},
    // The pop-up shows the half checked, but the job asks for no authentication.
    {"pop-up on, main pane's box off: nothing", kAuthenticationPopup, "False", "False",
     "Private", false, {}},
    // Name and password are the administrator's, locked: they pass.
    {"kept credentials: nothing", kAuthenticationPopup, "True", "False", "Private", true, {}},
    {"account track: name then password", kAccountPopup, "False", "True", "Private", false,
     {kSectionName, kSectionKey}},
    {"both", kBothPopups, "True", "True", "Private", false,
     {kUserName, kUserKey, kSectionName, kSectionKey}},
};

} // namespace

TEST_F(Popup, OKChecksWhatTheJobAsksFor)
{
    // A valid text for each field, used to correct a field once OK has refused it.
    const std::vector<std::pair<int, const char*>> texts = {
        {kUserName, "dana"}, {kUserKey, "pw"}, {kSectionName, "Sales"}, {kSectionKey, "4711"}};
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        load(c.admin);
        harness->setPrintSetting("QVAuthentication", c.authentication);
        harness->setPrintSetting("QVSection", c.accountTrack);
        harness->setPrintSetting("UserType", c.userType);
        if (c.kept)
            harness->setPrintSetting("CertSimpleAuthReq", "True");
        // Each refusal raises an alert that needs an answer, so the answers are queued before
        // print() starts.
        for (size_t i = 0; i < c.refused.size(); ++i)
            harness->queueAlertAnswer(1);
        std::vector<int> refused;
        harness->onModal("Popup", [&](QVHarnessModal& dialog) {
            for (const auto& text : texts) {
                // Locked fields are left alone: a user could not type there, and in the kept case
                // their content must pass as it is.
                if (bOutputEnabled(dialog.window(), text.first))
                    dialog.type(text.first, "");
            }
            // Presses OK until the dialog closes. After a refusal the focused field is the one
            // refused; it is noted and filled, so the next OK stops at the next empty field. In
            // the "both" case four presses are refused, for 13005, 13007, 13014 and 13016, and the
            // fifth closes the dialog.
            for (;;) {
                dialog.click(kOK);
                // The second condition ends the loop if OK keeps refusing: with four texts it
                // gives up once five refusals are noted, so a failing test cannot hang.
                if (dialog.window()->mmClosed || refused.size() > texts.size())
                    return;
                int field = iOutputFocusedTag(dialog.window());
                refused.push_back(field);
                for (const auto& text : texts) {
                    if (text.first == field)
                        dialog.type(field, text.second);
                }
            }
        });
        EXPECT_TRUE(harness->print());
        EXPECT_EQ(refused, c.refused);
        // Each refusal shows exactly one alert, and a job that passes shows none.
        EXPECT_EQ(harness->alerts().size(), c.refused.size());
    }
}

TEST_F(Popup, WritesTheJobOnceAndNeverTheUserFile)
{
    load(kAuthenticationPopup);
    harness->onModal("Popup", [](QVHarnessModal& dialog) {
        dialog.type(kUserName, "dana");
        dialog.type(kUserKey, "pw");
        dialog.click(kOK);
    });
    ASSERT_TRUE(harness->print());
    EXPECT_EQ(harness->printSetting("UserKey"), sOutputHex("pw"));
    // The save after Print found nothing to write, and neither does any later one.
    static_cast<NSControl*>(pOutputView(popup(), kUserKey))->setStringValue(CFSTR("later"));
    // The field was changed after printing, so a second write would put "later" into the job.
    EXPECT_EQ(popup()->saveValues(harness->printSettings(), 1), 0);
    EXPECT_EQ(harness->printSetting("UserKey"), sOutputHex("pw"));
    CFOwned<CFDictionaryRef> user(harness->copyUserFile());
    // The user file must exist; otherwise the missing keys below would prove nothing.
    ASSERT_TRUE(user);
    for (CFStringRef key : {CFSTR("UserName"), CFSTR("UserKey")})
        EXPECT_FALSE(CFDictionaryContainsKey(user.get(), key));
}

TEST_F(Popup, CancelStopsTheJobAndPutsTheTextsBack)
{
    load(kAuthenticationPopup);
    harness->setPrintSetting("UserName", sOutputHex("dana"));
    // Both fields are changed before Cancel: the name replaces one the job has, the password is
    // new to it. The first must return to "dana" and the second must leave no key behind.
    harness->onModal("Popup", [](QVHarnessModal& dialog) {
        dialog.type(kUserName, "mallory");
        dialog.type(kUserKey, "typed");
        dialog.click(kCancel);
    });
    EXPECT_FALSE(harness->print());
    // The printed flag stays off after Cancel, so the job does not count as handled.
    EXPECT_FALSE(PDECoreIsPrintedArgument(harness->session()));
    EXPECT_EQ(sOutputText(popup(), kUserName), "dana");
    EXPECT_EQ(harness->printSetting("UserName"), sOutputHex("dana"));
    // Nothing waits to be saved.
    EXPECT_EQ(popup()->saveValues(harness->printSettings(), 1), 0);
    EXPECT_FALSE(harness->hasPrintSetting("UserKey"));
}
