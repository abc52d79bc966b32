// The Output plug-in object through the harness: loading, the pane table, the supported keys
// and the print-time pop-up sequence.

#include <gtest/gtest.h>

#include <map>

#include "OutputDialogMessages.h"
#include "AppKit/NSWindow.h"
#include "OutputHarnessFixture.h"

// Loads the Output plug-in through the harness and checks three things: its identity, the variant
// picked for each role, and the dialogs raised by a print. Each test takes a fixture from its own
// OutputHarnessFolder, builds a QVHarness on it and calls load() before it touches the host or a
// dialog. The print test goes further: settings files are written before the harness exists, and
// modal handlers are registered before print() runs. Those handlers write into local variables,
// which the assertions read once print() has returned.
TEST(OutputPlugin, ShippedBundleLoadsWithItsPanelKindAndKeys)
{
    OutputHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Output"));
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    // Zeroed, so that if the conversion writes nothing the comparison sees an empty string and not
    // stray bytes.
    char kind[128] = {};
    CFStringGetCString(host->panelKind(), kind, sizeof kind, kCFStringEncodingUTF8);
    EXPECT_STREQ(kind, "com.quarvovelstin.print.pde.V4620.Output");
    ASSERT_EQ(CFArrayGetCount(host->supportedKeys()), 29);
    EXPECT_TRUE(harness.failures().empty());
}

// Each row makes one variant active for one role, loads the plug-in afresh and reads the variant
// back from the sub-window the host returns for that role.
TEST(OutputPlugin, ShippedBundleCarriesEveryVariantOfEveryRole)
{
    const std::pair<const char*, const char*> rows[] = {
        {"SecurePrint", "1M"},    {"SecurePrint", "2M"}, {"SecurePrint", "1P"},
        {"AccountTrack", "1M"},   {"AccountTrack", "1P"}, {"StoreInBox", "1M"},
        {"JobName", "1P"},        {"Authentication", "1M"}, {"NameServer", "1M"},
        {"NameServer", "2M"},     {"NameServer", "3M"},   {"SendEmail", "1MP"},
        {"Admin", "1M"},          {"Admin", "2M"},        {"Admin", "3M"},
        {"Admin", "4M"},          {"ServerSet", "1M"},    {"Popup", "1M"},
    };
    OutputHarnessFolder folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " " + row.second);
        // The variant has to be set in the fixture first, because the harness is built from it and
        // load() follows at once.
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants[row.first] = row.second;
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("Output"));
        QVSubWindow* dialog = harness.host()->subWindow(row.first);
        ASSERT_NE(dialog, nullptr);
        char variant[8] = {};
        CFStringGetCString(dialog->mmVariant, variant, sizeof variant, kCFStringEncodingUTF8);
        EXPECT_STREQ(variant, row.second);
        // DetailSet must be there whichever role's variant the row selects.
        EXPECT_NE(harness.host()->subWindow("DetailSet"), nullptr);
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }
}

namespace {

// The name-server login's buttons, server name and do-not-show group; the pop-up's buttons
// are 9201 and 9202.
constexpr int kOK = 9711;
constexpr int kCancel = 9712;
constexpr int kServerName = 9701;
constexpr int kDontShowGroup = 9716;
// View tags of the secure print 1M: its two text fields, then its OK and Cancel buttons.
constexpr int kSecureID = 4002;
constexpr int kSecureKey = 4004;
constexpr int kSecureOK = 4201;
constexpr int kSecureCancel = 4202;
const char kNickname[] = "QUARVOVELSTIN V4620 PS";

// One print job: the settings files it finds, the button pressed in each dialog, and the dialogs
// and result expected.
struct PrintCase
{
    const char* name;
    const char* admin;        // the administrator file's inside; NULL: none
    const char* user;         // the user file's inside; NULL: none
    bool secure;              // secure print chosen
    // All three answers are written as kOK or kCancel. Only the login's is clicked as it stands;
    // the other two are compared with kOK and turned into that dialog's own button tag.
    int loginAnswer;          // button of the name-server login, pop-up and secure print
    int popupAnswer;
    int secureAnswer;
    // Each role is followed by one space, the last one too, so two dialogs read "Popup SecurePrint
    // " and no dialog reads "".
    const char* shown;        // roles shown, in order
    bool printed;
};

// The test recognises this case by the array's address, so a row must name kAllOn itself; a copy
// with the same text would not match.
const char kAllOn[] = "<key>NameServerEnable</key><string>DeviceName</string>"
                      "<key>PopupAuthentication</key><string>True</string>"
                      "<key>PopupAccountTrack</key><string>True</string>";
const char kNameServerOnly[] = "<key>NameServerEnable</key><string>nameserver</string>";
// The name server is explicitly None here, which leaves the pop-up to appear in the login's place.
const char kAccountPopup[] = "<key>PopupAccountTrack</key><string>true</string>"
                             "<key>NameServerEnable</key><string>None</string>";
const char kAuthPopup[] = "<key>PopupAuthentication</key><string>True</string>";
const char kLoginHidden[] = "<key>NameServerPopupDontShow</key><true/>";

// The rows fix the precedence. With the name server and both pop-ups on, only the login appears; a
// hidden login goes straight on to secure print; and a Cancel ends the sequence, so the roles
// after it are missing from the expected text.
const PrintCase kPrintCases[] = {
    {"no administrator file", nullptr, nullptr, false, kOK, kOK, kOK, "", true},
    {"no administrator file, secure print", nullptr, nullptr, true, kOK, kOK, kOK, "SecurePrint ",
     true},
    {"name server and both pop-ups: login only, its do-not-show box ignored", kAllOn,
     kLoginHidden, false, kOK, kOK, kOK, "NameServer ", true},
    {"name server alone: the login's do-not-show box keeps it hidden", kNameServerOnly,
     kLoginHidden, true, kOK, kOK, kOK, "SecurePrint ", true},
    {"Cancel in the login stops the job before secure print", kAllOn, nullptr, true, kCancel, kOK,
     kOK, "NameServer ", false},
    {"account-track pop-up, then secure print", kAccountPopup, nullptr, true, kOK, kOK, kOK,
     "Popup SecurePrint ", true},
    {"Cancel in the pop-up stops the job", kAuthPopup, nullptr, true, kOK, kCancel, kOK, "Popup ",
     false},
    {"Cancel in secure print after OK in the pop-up", kAuthPopup, nullptr, true, kOK, kOK,
     kCancel, "Popup SecurePrint ", false},
};

} // namespace

TEST(OutputPlugin, PrintTimeSequenceShowsTheDueDialogsInOrder)
{
    for (const PrintCase& c : kPrintCases) {
        SCOPED_TRACE(c.name);
        // Declared before the harness and so destroyed after it: the folder outlives the plug-in
        // that uses it.
        OutputHarnessFolder folder;
        folder.writeAdminFile(c.admin);
        folder.writeUserFile(c.user);
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Output"));
        // The secure print 1M is due for "IDPW" while no password was entered.
        if (c.secure) {
            harness.setPrintSetting("OutputMethod", "Secure");
            harness.setPrintSetting("PopupSecureMode", "IDPW");
        }
        // Filled by the modal handlers. A role shown twice would appear twice in this text, while
        // the title map would keep just its latest title.
        std::string shown;
        std::map<std::string, std::string> titles;
        // Builds a handler that logs the role and title and then presses the button. The button is
        // captured by value because the parameter is gone once this lambda returns; the log
        // variables outlive print() and are captured by reference.
        auto answer = [&](int button) {
            return [&, button](QVHarnessModal& dialog) {
                shown += dialog.role() + " ";
                char title[128] = {};
                CFStringGetCString(dialog.window()->title(), title, sizeof title,
                                   kCFStringEncodingUTF8);
                titles[dialog.role()] = title;
                // The click comes last, since the title has to be read while the dialog is still
                // up.
                dialog.click(button);
            };
        };
        // The login's do-not-show group, hidden while the authentication pop-up is on.
        bool groupHidden = false;
        harness.onModal("NameServer", [&, loginAnswer = c.loginAnswer](QVHarnessModal& dialog) {
            // Sampled inside the handler, because the group is visible again after the dialog has
            // closed.
            groupHidden = pOutputView(dialog.window(), kDontShowGroup)->isHidden();
            dialog.type(kServerName, "ns1");
            answer(loginAnswer)(dialog);
        });
        // What the job asks for at print time, typed into the pop-up's fields that are open.
        harness.onModal("Popup", [&, popupAnswer = c.popupAnswer](QVHarnessModal& dialog) {
            const std::pair<int, const char*> typed[] = {
                {13005, "bob"}, {13007, "pw"}, {13014, "Sales"}, {13016, "4711"}};
            for (const auto& text : typed) {
                // A tag that is absent, or that belongs to a view which is no control, gives NULL
                // and is passed over. One loop can therefore serve the authentication and the
                // account-track form of the pop-up.
                NSControl* field = dynamic_cast<NSControl*>(
                    dialog.window()->window()->contentView()->viewWithTag(text.first));
                if (field && field->isEnabled() && !field->isHiddenOrHasHiddenAncestor())
                    dialog.type(text.first, text.second);
            }
            answer(popupAnswer == kOK ? 9201 : 9202)(dialog);
        });
        // Both fields are filled even in the Cancel case, so there the refusal comes from the
        // button and not from an empty field.
        harness.onModal("SecurePrint", [&, secureAnswer = c.secureAnswer](QVHarnessModal& dialog) {
            dialog.type(kSecureID, "alice");
            dialog.type(kSecureKey, "s3cret");
            auto press = answer(secureAnswer == kOK ? kSecureOK : kSecureCancel);
            press(dialog);
        });
        EXPECT_EQ(harness.print(), c.printed);
        EXPECT_EQ(shown, c.shown);
        // The session must agree with the return value of print(), after a cancelled job as well.
        EXPECT_EQ(PDECoreIsPrintedArgument(harness.session()), c.printed);
        // The login and secure print carry the PPD's nickname while shown, and get their own
        // title back; the pop-up has the nickname as its own title.
        for (const auto& entry : titles)
            EXPECT_EQ(entry.second, kNickname) << entry.first;
        // The login's own title is the authentication dialog's; after the print-time show
        // its do-not-show group is back.
        QVSubWindow* login = harness.host()->subWindow("NameServer");
        char title[128] = {};
        CFStringGetCString(login->title(), title, sizeof title, kCFStringEncodingUTF8);
        EXPECT_STREQ(title, "User Authentication");
        // Compares pointers, not text. In rows where the login does not appear its handler never
        // runs and groupHidden keeps its initial false.
        EXPECT_EQ(groupHidden, c.admin == kAllOn);
        EXPECT_FALSE(pOutputView(login, kDontShowGroup)->isHidden());
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }
}
