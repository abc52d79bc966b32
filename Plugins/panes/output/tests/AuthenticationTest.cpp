// The user authentication and server dialogs of the shipped bundle through the harness: user
// type, the administrator's pop-up and kept credentials, OK's checks, the summaries, the server
// dialog inside, and saves into a user file that keeps the administrator's credentials.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Runs the authentication dialog through scripted modal sessions and compares what it shows,
// stores and summarizes. The fixture writes the administrator file, builds a harness on the same
// folder, loads the pane and shows it; a test then registers a script, opens the dialog and looks
// at the answer, the print settings, the summary rows or the user file. Files must be written
// before the harness is built on them, and a script must be registered before its dialog opens.
// Two tables drive the larger tests, with a fresh harness for each row.
constexpr int kUserType = 9001;
constexpr int kUserName = 9003;
constexpr int kUserKeyLabel = 9004;
constexpr int kUserKey = 9005;
constexpr int kSave = 9006;
constexpr int kServer = 9100;
constexpr int kOK = 9201;
constexpr int kCancel = 9202;

// A fragment of plist XML, given to the folder as the inside of the administrator file.
const char kPopupOn[] = "<key>PopupAuthentication</key><string>True</string>";

// Drops the leading spaces of the row names so that indentation does not matter to the comparison.
// A name needs at least one other character: for blanks alone the search gives npos and substr
// throws.
Rows stTrimmed(const Rows& rows)
{
    Rows out;
    for (const auto& row : rows)
        out.emplace_back(row.first.substr(row.first.find_first_not_of(' ')), row.second);
    return out;
}

class Authentication : public ::testing::Test
{
protected:
    void load(bool popup, bool kept)
    {
        // The old harness goes before the file is rewritten. Without this line the reset below
        // would build the new harness while the old one still exists.
        harness.reset();
        folder.writeAdminFile(popup ? kPopupOn : nullptr);
        harness.reset(new QVHarness(folder.fixture()));
        ASSERT_TRUE(harness->load("Output"));
        // Set between load and show, so that the pane already finds the setting when it is shown.
        if (kept)
            harness->setPrintSetting("CertSimpleAuthReq", "True");
        ASSERT_TRUE(harness->show());
    }
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    QVSubWindow* dialog() { return harness->host()->subWindow("Authentication"); }
    int show(QVModalScript script)
    {
        // willShow runs the dialog and returns after it has closed, so the script has to be in
        // place first. Results that a script writes to captured variables can be read once this
        // returns.
        harness->onModal("Authentication", std::move(script));
        return dialog()->willShow(nullptr, false);
    }

    // Declared before the harness and so destroyed after it: the folder outlasts the harness that
    // works in it.
    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

struct UserCase
{
    const char* name;
    const char* type;
    bool popup; // the administrator's authentication pop-up
    bool kept;  // "CertSimpleAuthReq": the administrator keeps the credentials
    bool nameLocked;
    bool keyLocked;
    // OK with an empty name raises one alert and leaves the dialog open. It stays false where the
    // name is locked, as the user could not correct it.
    bool emptyNameRefused;
    Rows summary; // after OK; the user typed "dana" and "pw" where the fields were open
};

// Both user types with each combination of the pop-up and the kept credentials, eight rows in all.
// The locks add up: the pop-up alone locks the private user's password, while kept credentials
// lock the name as well.
const UserCase kUserCases[] = {
    {"private", "Private", false, false, false, false, true,
     {{"User Type", "Private User"}, {"User Name", "dana"}, {"Password", "********"}}},
    // The password is typed at print time: locked, checked and passing while empty.
    {"private, pop-up", "Private", true, false, false, true, true,
     {{"User Type", "Private User"}, {"User Name", "dana"}, {"Password", "No Setting"}}},
    // The login name and an empty password, neither of which the user can change.
    {"private, kept", "Private", false, true, true, true, false,
     {{"User Type", "Private User"}, {"User Name", "tester"}, {"Password", "No Setting"}}},
    {"private, pop-up and kept", "Private", true, true, true, true, false,
     {{"User Type", "Private User"}, {"User Name", "tester"}, {"Password", "No Setting"}}},
    {"public", "Public", false, false, true, true, false, {{"User Type", "Public User"}}},
    {"public, pop-up", "Public", true, false, true, true, false, {{"User Type", "Public User"}}},
    {"public, kept", "Public", false, true, true, true, false, {{"User Type", "Public User"}}},
    {"public, pop-up and kept", "Public", true, true, true, true, false,
     {{"User Type", "Public User"}}},
};

} // namespace

TEST_F(Authentication, UserTypePopupAndKeptCredentialsDecideWhatOKChecks)
{
    for (const UserCase& c : kUserCases) {
        SCOPED_TRACE(c.name);
        load(c.popup, c.kept);
        // Leaves a text in the field, so that an empty field in the dialog shows that the dialog
        // cleared it.
        static_cast<NSControl*>(pOutputView(dialog(), kUserKey))->setStringValue(CFSTR("old"));
        bool nameLocked = false;
        bool keyLocked = false;
        bool labelGreyed = false;
        std::string shownKey;
        std::string shownName;
        bool refused = false;
        // The answer is queued only for the rows that raise the alert.
        if (c.emptyNameRefused)
            harness->queueAlertAnswer(1);
        int answer = show([&](QVHarnessModal& dialog) {
            dialog.choose(kUserType, c.type);
            QVSubWindow* window = dialog.window();
            // Read after the user type is chosen, since that choice decides which fields are open.
            nameLocked = !bOutputEnabled(window, kUserName);
            keyLocked = !bOutputEnabled(window, kUserKey);
            labelGreyed = !bOutputEnabled(window, kUserKeyLabel);
            shownName = dialog.value(kUserName);
            shownKey = dialog.value(kUserKey);
            // For the plain private row the steps are: empty name, OK, alert, focus back on the
            // name, "dana", "pw", OK. With the pop-up the password step drops out, and the second
            // OK passes with the password still empty.
            if (!nameLocked) {
                dialog.type(kUserName, "");
                dialog.click(kOK);
                refused = !window->mmClosed;
                // The first OK already closed the dialog, so there is nothing left to type into;
                // the check on the refusal below then reports the row.
                if (!refused)
                    return;
                EXPECT_EQ(iOutputFocusedTag(window), kUserName);
                dialog.type(kUserName, "dana");
            }
            if (!keyLocked)
                dialog.type(kUserKey, "pw");
            dialog.click(kOK);
        });
        EXPECT_EQ(answer, kQVWillShowOK);
        EXPECT_EQ(nameLocked, c.nameLocked);
        EXPECT_EQ(keyLocked, c.keyLocked);
        EXPECT_EQ(refused, c.emptyNameRefused);
        EXPECT_EQ(harness->alerts().size(), c.emptyNameRefused ? 1u : 0u);
        // The pop-up keeps the field empty for print time; kept credentials show the defaults.
        if (c.popup || c.kept) {
            EXPECT_EQ(shownKey, "");
        }
        if (c.popup) {
            EXPECT_TRUE(labelGreyed);
        }
        if (c.kept) {
            EXPECT_EQ(shownName, "tester");
        }
        EXPECT_EQ(harness->printSetting("UserType"), c.type);
        EXPECT_EQ(stTrimmed(harness->summaryOf(dialog())), c.summary);
    }
}

// The dialog empties the password while it runs, and after Cancel the view must hold "old" again.
TEST_F(Authentication, PopupCancelGivesThePasswordBack)
{
    load(true, false);
    static_cast<NSControl*>(pOutputView(dialog(), kUserKey))->setStringValue(CFSTR("old"));
    std::string shown = "?";
    int answer = show([&](QVHarnessModal& dialog) {
        shown = dialog.value(kUserKey);
        dialog.click(kCancel);
    });
    EXPECT_EQ(answer, kQVWillShowCancel);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(sOutputText(dialog(), kUserKey), "old");
}

TEST_F(Authentication, ServerDialogOpensInsideAndAddsItsRows)
{
    load(false, false);
    // Registered before the outer dialog opens, because the click on the server button runs this
    // one inside it.
    harness->onModal("ServerSet", [](QVHarnessModal& dialog) {
        dialog.choose(14002, "LDAP");
        dialog.choose(14012, "3");
        dialog.click(9201);
    });
    int answer = show([](QVHarnessModal& dialog) {
        dialog.type(kUserName, "dana");
        dialog.click(kServer);
        dialog.click(kOK);
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_EQ(harness->modalCount("ServerSet"), 1);
    EXPECT_EQ(harness->printSetting("CertServerType"), "LDAP");
    EXPECT_EQ(harness->printSetting("CertServerNum"), "3");
    Rows rows = stTrimmed(harness->summaryOf(dialog()));
    ASSERT_GE(rows.size(), 2u);
    // The server rows come last, so they are addressed from the end, whatever the number of user
    // rows before them.
    EXPECT_EQ(rows[rows.size() - 2], Rows::value_type("Server Type", "LDAP"));
    EXPECT_EQ(rows.back(), Rows::value_type("Server", "Server 3"));

    // Without a server type there is no server number, whatever the case of "None".
    for (const char* none : {"None", "none", "NONE"}) {
        SCOPED_TRACE(none);
        harness->setPrintSetting("CertServerType", none);
        rows = stTrimmed(harness->summaryOf(dialog()));
        ASSERT_FALSE(rows.empty());
        // With a server number the last row would be "Server", so this name shows that the
        // number's row is gone.
        EXPECT_EQ(rows.back().first, "Server Type");
    }
    // Cancel in the server dialog leaves the job's server as it was.
    harness->setPrintSetting("CertServerType", "LDAP");
    harness->onModal("ServerSet", [](QVHarnessModal& dialog) {
        dialog.choose(14002, "NTLM");
        dialog.click(9202);
    });
    answer = show([](QVHarnessModal& dialog) {
        dialog.click(kServer);
        dialog.click(kCancel);
    });
    EXPECT_EQ(answer, kQVWillShowCancel);
    EXPECT_EQ(harness->printSetting("CertServerType"), "LDAP");
}

// The harness is built here by hand because the fixture's own load would overwrite the
// administrator file with its pop-up setting.
TEST_F(Authentication, NoRowsWhileTheNameServerIsOn)
{
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>");
    harness.reset(new QVHarness(folder.fixture()));
    ASSERT_TRUE(harness->load("Output"));
    EXPECT_TRUE(harness->summaryOf(dialog()).empty());
}

namespace {

// A user file as it is before OK, and the credentials that must be in it afterwards.
struct KeptCase
{
    const char* name;
    const char* user; // the user file's inside before OK
    const char* userName; // what the file holds after OK (hexadecimal), NULL none
    const char* userKey;
};

const KeptCase kKeptCases[] = {
    {"the file's own credentials stay",
     "<key>UserSaveConfig</key><true/><key>UserName</key><string>64616E61</string>"
     "<key>UserKey</key><string>7077</string>",
     "64616E61", "7077"},
    {"a file without a user name gets none",
     "<key>UserSaveConfig</key><true/><key>UserKey</key><string>7077</string>", nullptr, "7077"},
};

std::string sFileText(CFDictionaryRef file, CFStringRef key)
{
    CFTypeRef value = file ? CFDictionaryGetValue(file, key) : nullptr;
    char text[128] = {};
    if (value && CFGetTypeID(value) == CFStringGetTypeID())
        CFStringGetCString(static_cast<CFStringRef>(value), text, sizeof text,
                           kCFStringEncodingUTF8);
    return value ? text : "<none>";
}

} // namespace

TEST_F(Authentication, KeptCredentialsStayInTheUserFile)
{
    for (const KeptCase& c : kKeptCases) {
        SCOPED_TRACE(c.name);
        // Written before the load, which builds the harness that reads it.
        folder.writeUserFile(c.user);
        load(false, true);
        int answer = show([](QVHarnessModal& dialog) {
            // The save box is on from the file's UserSaveConfig, so this OK does write the user
            // file.
            EXPECT_EQ(dialog.value(kSave), "True");
            dialog.click(kOK);
        });
        EXPECT_EQ(answer, kQVWillShowOK);
        // The job has what the dialog shows: the administrator's defaults.
        EXPECT_EQ(harness->printSetting("UserName"), sOutputHex("tester"));
        CFOwned<CFDictionaryRef> user(harness->copyUserFile());
        ASSERT_TRUE(user);
        // The login name goes to the job but must not reach the file, neither over an existing
        // name nor as a new entry.
        EXPECT_EQ(sFileText(user.get(), CFSTR("UserName")), c.userName ? c.userName : "<none>");
        EXPECT_EQ(sFileText(user.get(), CFSTR("UserKey")), c.userKey);
        // The fields keep showing the defaults after the save.
        EXPECT_EQ(sOutputText(dialog(), kUserName), "tester");
    }
}

// An empty name counts as no name, so the login name takes its place.
TEST_F(Authentication, EmptyUserNameFromTheUserFileShowsTheLoginName)
{
    folder.writeUserFile("<key>UserSaveConfig</key><true/><key>UserName</key><string></string>");
    load(false, false);
    EXPECT_EQ(sOutputText(dialog(), kUserName), "tester");
}

TEST_F(Authentication, SavesNothingOncePrintedWhileItIsAPopup)
{
    // Either flag alone must be enough to stop the save; the first row shows that the save works
    // without them.
    const struct
    {
        const char* name;
        bool popup;
        bool mainBox;
        bool saves;
    } cases[] = {
        {"neither", false, false, true},
        {"main pane's box on", false, true, false},
        {"administrator's pop-up on", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.popup, false);
        if (c.mainBox)
            harness->setPrintSetting("QVAuthentication", "True");
        // The setting and the field now differ, so the value found at the end tells whether the
        // save took place.
        harness->setPrintSetting("UserName", sOutputHex("before"));
        static_cast<NSControl*>(pOutputView(dialog(), kUserName))->setStringValue(CFSTR("after"));
        // The session has to be marked as printed before the save, as this is the state under
        // test.
        PDECoreSetPrintedArgument(harness->session(), true);
        dialog()->saveValues(harness->printSettings(), 1);
        EXPECT_EQ(harness->printSetting("UserName"), sOutputHex(c.saves ? "after" : "before"));
    }
}
