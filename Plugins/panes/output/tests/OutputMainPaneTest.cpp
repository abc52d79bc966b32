// The main Output pane through the harness: the output method and the check boxes with their
// dialogs, the administrator's rules, presets, summaries, the detail view and the
// detail-settings outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSTableView.h"
#include "OutputHarnessFixture.h"

namespace {

// The 4000 numbers are view tags inside the secure print dialog; the 1000 numbers are control IDs
// on the main pane.
constexpr int kSecureID = 4002;
constexpr int kSecureKey = 4004;
constexpr int kSecureOK = 4201;
constexpr int kSecureCancel = 4202;
constexpr int kOutputMethod = 1002;
constexpr int kSendEmail = 1003;
constexpr int kAuthentication = 1004;
constexpr int kAccountTrack = 1005;
constexpr int kDetailSettings = 1201;

// Shared steps for the pane's tests: write the settings files through the folder, call load(),
// register dialog scripts with onModal(), then act on controls. Scripts have to be registered
// before the action, because a dialog runs inside the click or choice that opens it.
class OutputMainPane : public ::testing::Test
{
protected:
    // Can be called again for each case of a table; the settings files have to be written first.
    // An ASSERT that fails here leaves only this helper, and the calling test carries on.
    void load(const std::string& ppd = "")
    {
        // The old harness is destroyed before the new one is built. With the second reset alone,
        // the new one would be constructed while the old one still existed.
        harness.reset();
        harness.reset(new QVHarness(folder.fixture(ppd)));
        ASSERT_TRUE(harness->load("Output"));
        ASSERT_TRUE(harness->show());
    }
    // Turns what the harness recorded into test failures, for the harness held when the test ends.
    // A test that provokes a failure on purpose has to drop its harness first.
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    // Looks the control up by ID in the main pane's control table, so it needs a loaded harness.
    bool enabled(int controlID)
    {
        return PDEControlDataIsEnabled(
            PDEControlDataGetByID(harness->host()->mainPane()->mmCTLtableRef, controlID));
    }
    // The script holds the button by value, since it runs after this function has returned.
    static QVModalScript press(int button)
    {
        return [button](QVHarnessModal& dialog) { dialog.click(button); };
    }
    // What a user gives each dialog before OK, and its OK and Cancel buttons.
    struct Role
    {
        // The dialog's name as onModal() and modalCount() take it.
        const char* name;
        // View tag and text, typed in this order.
        std::vector<std::pair<int, const char*>> typed;
        int ok;
        int cancel;
    };
    // The name has to be one of those in the table, as the search result is dereferenced directly.
    static const Role& role(const std::string& name)
    {
        // Static, so that the reference handed out stays valid for scripts that run later.
        static const std::vector<Role> roles = {
            {"SecurePrint", {{4002, "alice"}, {4004, "s3cret"}}, 4201, 4202},
            {"StoreInBox", {{7002, "report"}, {7004, "12"}}, 7201, 7202},
            {"SendEmail", {{6002, "a@example.org"}}, 6201, 6202},
            {"Authentication", {{9003, "bob"}, {9005, "pw"}}, 9201, 9202},
            {"AccountTrack", {{10002, "Sales"}, {10004, "4711"}}, 10201, 10202},
        };
        return *std::find_if(roles.begin(), roles.end(),
                             [&](const Role& r) { return name == r.name; });
    }
    static QVModalScript accept(const std::string& name)
    {
        // Capturing by reference works because r is bound to an element of the static table, not
        // to a local object.
        return [&r = role(name)](QVHarnessModal& dialog) {
            for (const auto& text : r.typed)
                dialog.type(text.first, text.second);
            dialog.click(r.ok);
        };
    }
    // Types nothing first: the dialog is left by its Cancel button with its fields as they were.
    static QVModalScript cancel(const std::string& name)
    {
        return press(role(name).cancel);
    }

    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

// One choice of output method. "role" names the dialog it belongs to, "ok" picks the accepting or
// the cancelling script, "kept" is the method expected afterwards and "shown" how often the dialog
// opened.
struct MethodCase
{
    const char* name;
    const char* choice;
    const char* role;
    const char* user; // user file inside, NULL none
    bool ok;
    const char* kept;
    int shown;
};

// The hidden cases pass false for "ok" on purpose. Their cancelling script should never run; if
// the dialog did open, Cancel would put the method back to "Normal" and both "kept" and the count
// of 0 would fail to match.
const MethodCase kMethodCases[] = {
    {"secure print, OK", "Secure", "SecurePrint", nullptr, true, "Secure", 1},
    {"secure print, Cancel", "Secure", "SecurePrint", nullptr, false, "Normal", 1},
    {"secure print, dialog kept hidden by its do-not-show box", "Secure", "SecurePrint",
     "<key>SecureSaveConfig</key><true/><key>SecureDoNotShowDialog</key><true/>", false,
     "Secure", 0},
    {"store and print, OK", "StorePrint", "StoreInBox", nullptr, true, "StorePrint", 1},
    {"store, Cancel", "Store", "StoreInBox", nullptr, false, "Normal", 1},
    {"store, dialog kept hidden by its do-not-show box", "Store", "StoreInBox",
     "<key>BoxSaveConfig</key><true/><key>BoxDoNotShowDialog</key><true/>", false, "Store", 0},
};

} // namespace

TEST_F(OutputMainPane, OutputMethodOpensItsDialogAndRevertsOnCancel)
{
    for (const MethodCase& c : kMethodCases) {
        SCOPED_TRACE(c.name);
        // Comes before load(), which reads the file's effect into a new harness. A null entry also
        // removes the file an earlier case left behind.
        folder.writeUserFile(c.user);
        load();
        harness->onModal(c.role, c.ok ? accept(c.role) : cancel(c.role));
        EXPECT_TRUE(harness->choose(kOutputMethod, c.choice));
        // The control and the print setting are checked separately, so a revert that reaches only
        // one of them is caught.
        EXPECT_EQ(harness->value(kOutputMethod), c.kept);
        EXPECT_EQ(harness->printSetting("OutputMethod"), c.kept);
        EXPECT_EQ(harness->modalCount(c.role), c.shown);
        // A plain choice opens nothing.
        EXPECT_TRUE(harness->choose(kOutputMethod, "Normal"));
        // Still the count from before: 1 stays 1 after a shown dialog, and 0 stays 0 for a hidden
        // one.
        EXPECT_EQ(harness->modalCount(c.role), c.shown);
        EXPECT_EQ(harness->printSetting("OutputMethod"), "Normal");
    }
}

// Each box goes through three clicks: on and cancelled, on and accepted, then off. One harness
// serves all the boxes, and every box ends switched off before the next one starts.
TEST_F(OutputMainPane, CheckBoxOnOpensItsDialogAndCancelSwitchesItOff)
{
    load();
    const struct
    {
        int controlID;
        const char* role;
        const char* key;
    } boxes[] = {
        {kSendEmail, "SendEmail", "SendEMail"},
        {kAuthentication, "Authentication", "QVAuthentication"},
        {kAccountTrack, "AccountTrack", "QVSection"},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.role);
        harness->onModal(box.role, cancel(box.role));
        EXPECT_TRUE(harness->click(box.controlID));
        // "False" and not "": the cancelled click has to leave an explicit off value in the print
        // settings.
        EXPECT_EQ(harness->printSetting(box.key), "False");
        harness->onModal(box.role, accept(box.role));
        EXPECT_TRUE(harness->click(box.controlID));
        EXPECT_EQ(harness->printSetting(box.key), "True");
        // The count adds up over both openings, one cancelled and one accepted. It is kept per
        // dialog, so each box starts from 0.
        EXPECT_EQ(harness->modalCount(box.role), 2);
        // Switching it off opens nothing.
        EXPECT_TRUE(harness->click(box.controlID));
        EXPECT_EQ(harness->printSetting(box.key), "False");
        EXPECT_EQ(harness->modalCount(box.role), 2);
    }
}

TEST_F(OutputMainPane, AdministratorRulesForceAndLockTheBoxes)
{
    // A forced box is written into the print settings at once; an untouched one is not
    // written yet ("").
    struct RuleCase
    {
        const char* name;
        const char* admin;
        // The value shown by the control, while the Setting field below it is what the print
        // settings hold. They differ for an untouched box: "False" on the pane, "" in the
        // settings.
        const char* authentication;
        const char* authenticationSetting;
        bool authenticationEnabled;
        const char* accountTrack;
        const char* accountTrackSetting;
        bool accountTrackEnabled;
    };
    // With the name server on, authentication is forced on and account track is forced off, even
    // though the same file asks for the account-track pop-up. That pop-up key alone forces account
    // track on. The last case spells its value "TRUE", so the upper-case form has to count as
    // well.
    const RuleCase cases[] = {
        {"no administrator file", nullptr, "False", "", true, "False", "", true},
        {"name server on", "<key>NameServerEnable</key><string>True</string>"
                           "<key>PopupAccountTrack</key><string>True</string>",
         "True", "True", false, "False", "False", false},
        {"account-track pop-up only", "<key>PopupAccountTrack</key><string>True</string>", "False",
         "", true, "True", "True", false},
        {"authentication pop-up only", "<key>PopupAuthentication</key><string>TRUE</string>",
         "True", "True", false, "False", "", true},
    };
    // Every case gets a new harness, so a setting forced by one rule can't fill in the "" expected
    // by a later case.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeAdminFile(c.admin);
        load();
        EXPECT_EQ(harness->value(kAuthentication), c.authentication);
        EXPECT_EQ(harness->printSetting("QVAuthentication"), c.authenticationSetting);
        EXPECT_EQ(enabled(kAuthentication), c.authenticationEnabled);
        EXPECT_EQ(harness->value(kAccountTrack), c.accountTrack);
        EXPECT_EQ(harness->printSetting("QVSection"), c.accountTrackSetting);
        EXPECT_EQ(enabled(kAccountTrack), c.accountTrackEnabled);
    }
}

TEST_F(OutputMainPane, UncheckedAuthenticationStaysOffWhileTheNameServerIsOff)
{
    // The key is present but "None" counts as off, which is a different path from having no
    // administrator file.
    folder.writeAdminFile("<key>NameServerEnable</key><string>None</string>");
    load();
    // The administrator dialogs also leave the setting in the print settings.
    harness->setPrintSetting("NameServerEnable", "False");
    harness->onModal("Authentication", accept("Authentication"));
    // ASSERT, because the rest only means something if the box was really on before the second
    // click.
    ASSERT_TRUE(harness->click(kAuthentication));
    ASSERT_EQ(harness->printSetting("QVAuthentication"), "True");
    ASSERT_TRUE(harness->click(kAuthentication));
    EXPECT_EQ(harness->value(kAuthentication), "False");
    EXPECT_EQ(harness->printSetting("QVAuthentication"), "False");
    EXPECT_TRUE(enabled(kAuthentication));
    // Printing must not switch the box on again, so the setting is read once more after it.
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(harness->printSetting("QVAuthentication"), "False");
}

// Sets the two sources against each other. The expected lock follows the "admin" column in every
// row, whatever "setting" says; "NameServer", "DeviceName" and "True" in the file all count as on.
TEST_F(OutputMainPane, NameServerRuleFollowsTheAdministratorFileAlone)
{
    // The administrator dialogs leave "NameServerEnable" in the print settings too, where it
    // can disagree with the file: the box is then either usable or visibly locked.
    struct RuleCase
    {
        const char* name;
        const char* setting; // the print settings' "NameServerEnable"
        const char* admin;   // the administrator file's
        bool locked;
    };
    const RuleCase cases[] = {
        {"print settings on, file off", "True", "None", false},
        {"print settings off, file on", "None", "NameServer", true},
        {"no copy in the print settings, file on", nullptr, "DeviceName", true},
        {"both on", "True", "True", true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string admin = std::string("<key>NameServerEnable</key><string>") + c.admin +
                            "</string>";
        folder.writeAdminFile(admin.c_str());
        // Builds the harness by hand instead of through load(), because the print setting has to
        // be in place before the plug-in loads.
        harness.reset();
        harness.reset(new QVHarness(folder.fixture()));
        // A null setting leaves the key out of the print settings altogether, which is not the
        // same case as "None".
        if (c.setting)
            harness->setPrintSetting("NameServerEnable", c.setting);
        ASSERT_TRUE(harness->load("Output"));
        ASSERT_TRUE(harness->show());
        harness->onModal("Authentication", accept("Authentication"));
        // A locked case expects authentication on and account track off, both disabled, without
        // any click having been made.
        if (c.locked) {
            EXPECT_EQ(harness->value(kAuthentication), "True");
            EXPECT_FALSE(enabled(kAuthentication));
            EXPECT_EQ(harness->value(kAccountTrack), "False");
            EXPECT_FALSE(enabled(kAccountTrack));
            EXPECT_FALSE(harness->click(kAuthentication));
            // Clicking a disabled control returns false and is recorded as a failure. Exactly one
            // entry shows that nothing else went wrong in this case.
            ASSERT_EQ(harness->failures().size(), 1u);
            harness.reset(); // the refused click is the expected outcome
            continue;
        }
        // The unlocked case has to prove the box works in both directions: on through the accepted
        // dialog, then off and staying off.
        EXPECT_TRUE(enabled(kAuthentication));
        ASSERT_TRUE(harness->click(kAuthentication));
        EXPECT_EQ(harness->printSetting("QVAuthentication"), "True");
        ASSERT_TRUE(harness->click(kAuthentication));
        EXPECT_EQ(harness->value(kAuthentication), "False");
        EXPECT_EQ(harness->printSetting("QVAuthentication"), "False");
        EXPECT_TRUE(enabled(kAccountTrack));
    }
}

// Applies the same preset with and without saved secure settings. Without them the preset's
// "Secure" is refused and the method stays "Normal", but the rest of the preset still applies.
TEST_F(OutputMainPane, PresetChoosesSecurePrintOnlyWithSavedSecureSettings)
{
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "SecureSaveConfig true" : "SecureSaveConfig false");
        folder.writeUserFile(saved ? "<key>SecureSaveConfig</key><true/>"
                                   : "<key>SecureSaveConfig</key><false/>");
        // Loading after the user file is written is what makes SecureSaveConfig count when the
        // preset arrives.
        load();
        harness->setPrintSetting("PopupSecureMode", "IDPW");
        // CFDictionaryCreateMutable returns an owned reference, which CFOwned holds. The type
        // callbacks make the dictionary retain its keys and values and compare keys by content.
        CFOwned<CFMutableDictionaryRef> preset(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        CFDictionarySetValue(preset.get(), CFSTR("OutputMethod"), CFSTR("Secure"));
        CFDictionarySetValue(preset.get(), CFSTR("QVCollate"), CFSTR("False"));
        harness->applyPreset(preset.get());
        EXPECT_EQ(harness->value(kOutputMethod), saved ? "Secure" : "Normal");
        EXPECT_EQ(harness->value(1007), "False"); // other controls always follow
        EXPECT_EQ(harness->printSetting("QVCollate"), "False");
        // A refused choice is not in the job either: no secure rows, no password asked for.
        std::string method = harness->printSetting("OutputMethod");
        // An empty setting means that no method was written, which is equal to "Normal" here; both
        // forms are accepted for the refused preset.
        EXPECT_EQ(method.empty() ? "Normal" : method, harness->value(kOutputMethod));
        bool secureRows = false;
        for (const auto& row : harness->summary())
            secureRows = secureRows || row.first.find("Secure Print ID") != std::string::npos;
        EXPECT_EQ(secureRows, saved);
        // Registered for both cases, so the modal count below tells whether printing asked for the
        // secure data, not whether a script was there to answer.
        harness->onModal("SecurePrint", [](QVHarnessModal& dialog) {
            dialog.type(kSecureID, "alice");
            dialog.type(kSecureKey, "s3cret");
            dialog.click(kSecureOK);
        });
        EXPECT_TRUE(harness->print());
        // With saved settings the dialog opens once while printing. In the refused case it must
        // stay closed, although PopupSecureMode is set the same way.
        EXPECT_EQ(harness->modalCount("SecurePrint"), saved ? 1 : 0);
    }
}

namespace {

// The shipped secure print 1M: ID, password, OK.
QVModalScript fillSecure(const char* id, const char* password)
{
    // Only the pointers are captured, so the texts have to outlive the script. The string literals
    // passed by the tests do.
    return [id, password](QVHarnessModal& dialog) {
        dialog.type(kSecureID, id);
        dialog.type(kSecureKey, password);
        dialog.click(kSecureOK);
    };
}

// Makes std::string elements, so that comparing with the harness's rows compares text and not
// pointers.
std::vector<std::string> lines(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

} // namespace

// Fills two dialogs, then checks that their entries reach the summary with passwords masked and in
// the right place.
TEST_F(OutputMainPane, SummaryListsTheDialogsRowsAndMasksThePassword)
{
    load();
    harness->onModal("SecurePrint", fillSecure("alice", "s3cret"));
    ASSERT_TRUE(harness->choose(kOutputMethod, "Secure"));
    harness->onModal("Authentication", accept("Authentication"));
    ASSERT_TRUE(harness->click(kAuthentication));
    // Lines as label=value, without panekit's indent.
    std::vector<std::string> got;
    // Cuts the leading blanks, so "    Password" with "********" becomes "Password=********".
    // Every label needs a character other than a blank, or substr would get npos and throw.
    for (const auto& row : harness->summary())
        got.push_back(row.first.substr(row.first.find_first_not_of(' ')) + "=" + row.second);
    auto has = [&](const std::string& line) {
        return std::find(got.begin(), got.end(), line) != got.end();
    };
    EXPECT_TRUE(has("Secure Print ID=alice"));
    EXPECT_TRUE(has("Password=********"));
    EXPECT_TRUE(has("User Type=Private User"));
    EXPECT_TRUE(has("User Name=bob"));
    // Searches every line, not just the password rows, so a password that turned up under another
    // label is found too. The short one is looked for as "=pw", at the start of a value, so that
    // those letters inside a label or a longer value don't count.
    for (const std::string& line : got) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find("=pw"), std::string::npos) << line;
    }
    // The secure print rows follow the output method's own row.
    auto method = std::find_if(got.begin(), got.end(), [](const std::string& line) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        return line.rfind("Output Method=", 0) == 0;
    });
    ASSERT_NE(method, got.end());
    // Checked before method + 1 is dereferenced; at least two rows have to follow the method's
    // own.
    ASSERT_LT(method + 2, got.end());
    EXPECT_EQ(*(method + 1), "Secure Print ID=alice");
}

TEST_F(OutputMainPane, DetailViewListsTheActiveDialogsBlocks)
{
    // load() is not used because it also shows the pane, and the row count has to be read between
    // loading and showing.
    harness.reset(new QVHarness(folder.fixture()));
    ASSERT_TRUE(harness->load("Output"));
    // The first row query (panekit's reload when the plug-in loads) only creates the list.
    NSTableView* table = harness->host()->detailView()->detailTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->numberOfRows(), 0);
    ASSERT_TRUE(harness->show());
    // Three dialogs are accepted so that their blocks appear. Authentication is left off, so the
    // expected list has no block for it.
    harness->onModal("SecurePrint", fillSecure("alice", "s3cret"));
    ASSERT_TRUE(harness->choose(kOutputMethod, "Secure"));
    harness->onModal("SendEmail", accept("SendEmail"));
    ASSERT_TRUE(harness->click(kSendEmail));
    harness->onModal("AccountTrack", accept("AccountTrack"));
    ASSERT_TRUE(harness->click(kAccountTrack));

    // Each block is a heading, its label and value rows, and a closing dashed line. Label and
    // value are separate rows, and both passwords appear as eight asterisks.
    const std::vector<std::string> expected = lines({
        // The second rows' labels carry panekit's indent.
        "Secure Print", "    Secure Print ID:", "        alice", "        Password:",
        "        ********",
        "----------------",
        // The shipped custom information lists the job name; nothing was entered.
        "Job Name", "    No Setting", "----------------",
        "E-mail Notification", "        E-mail Address:", "        a@example.org",
        "----------------",
        "Account Track", "    Account Name:", "        Sales", "        Password:",
        "        ********", "----------------",
        // The administrator's lines carry their own indents; the heading has no value.
        "Administrator Settings", "        Pop-up at Print Time:",
        "            User Authentication:", "        Off", "            Account Track:",
        "        Off", "            Secure Print:", "        Off",
        "        Keep Authentication Information:", "        Off", "----------------",
    });
    // Compares the whole list, so an extra, missing or reordered row fails as well as a wrong
    // text.
    EXPECT_EQ(harness->detailRows(), expected);
    // Small type, cut in the middle, and no row can be selected.
    NSCell* cell = table->tableColumnWithIdentifier("data")->dataCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->fontSize, 11.0);
    EXPECT_EQ(cell->lineBreakMode, 5);
    EXPECT_FALSE(table->selectRow(0));
}

// With the name server on, the login's values have to appear in the authentication block, not
// under the login's own title.
TEST_F(OutputMainPane, DetailViewShowsTheNameServerUnderTheAuthenticationTitle)
{
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>");
    load();
    QVSubWindow* login = harness->host()->subWindow("NameServer");
    // The cast gives null for a missing view and for one that is no control; the ASSERT below
    // stops the test before it is used.
    NSControl* user = dynamic_cast<NSControl*>(login->window()->contentView()->viewWithTag(9704));
    ASSERT_NE(user, nullptr);
    // The name goes straight into the login's control, with no modal dialog run. load() has
    // already shown the pane, so show() is called again before the rows are read.
    user->setStringValue(CFSTR("carol"));
    ASSERT_TRUE(harness->show());
    std::vector<std::string> rows = harness->detailRows();
    auto heading = std::find(rows.begin(), rows.end(), "User Authentication");
    ASSERT_NE(heading, rows.end());
    // Five rows are the heading and the four after it, which the checks below dereference.
    ASSERT_GE(rows.end() - heading, 5);
    EXPECT_EQ(*(heading + 1), "        Public User:");
    EXPECT_EQ(*(heading + 2), "        Off");
    EXPECT_EQ(*(heading + 3), "        User Name:");
    EXPECT_EQ(*(heading + 4), "        carol");
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Name Server Login"), rows.end());
    // The pane's summary takes the login's rows for authentication as well.
    bool listed = false;
    // Looks only at the value; the label it is listed under is not checked.
    for (const auto& row : harness->summary())
        listed = listed || row.second == "carol";
    EXPECT_TRUE(listed);
}

// Opens the detail-settings dialog, collects the titles of its top-level rows and tries to open
// account track from there. The administrator's name server rule has to hold on this path too.
TEST_F(OutputMainPane, DetailSettingsOutlineListsTheDialogsAndGuardsAccountTrack)
{
    struct OutlineCase
    {
        const char* name;
        const char* ppd;
        const char* admin;
        // Top-level rows only; children of expanded rows are not counted.
        int rows;
        // How often the account-track dialog opens after its row is selected and Change is
        // clicked.
        int accountTrackShown;
    };
    // A named string, because the table stores only its c_str() pointer and is used throughout the
    // loop.
    const std::string noBox = QV_OUTPUT_FIXTURES "/no-box-output.ppd";
    // A PPD without box choices loses the "User Box" row, so 8 becomes 7. The name server removes
    // no row: the count stays 8, but account track opens 0 times.
    const OutlineCase cases[] = {
        {"bundled PPD, name server off", "", nullptr, 8, 1},
        {"PPD without box choices", noBox.c_str(), nullptr, 7, 1},
        {"name server on: account track cannot be opened", "",
         "<key>NameServerEnable</key><string>True</string>", 8, 0},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeAdminFile(c.admin);
        load(c.ppd);
        std::vector<std::string> titles;
        // Registered before the outer dialog opens, since account track is opened from inside the
        // DetailSet script.
        harness->onModal("AccountTrack", accept("AccountTrack"));
        // Captures titles by reference, which works because the script runs during the click on
        // kDetailSettings further down, while this case's variables still exist. An ASSERT that
        // fails in here ends only the script.
        harness->onModal("DetailSet", [&](QVHarnessModal& dialog) {
            NSOutlineView* outline =
                dynamic_cast<NSOutlineView*>(dialog.window()->window()->contentView()->viewWithTag(3002));
            ASSERT_NE(outline, nullptr);
            int accountRow = -1;
            for (int row = 0; row < outline->numberOfRows(); ++row) {
                // Skips nested rows, while row keeps counting them; accountRow is therefore an
                // index into the full outline, as selectRow() needs.
                if (outline->levelForRow(row) != 0)
                    continue;
                char title[64] = {};
                CFStringGetCString(outline->itemAtRow(row)->title.get(), title, sizeof title,
                                   kCFStringEncodingUTF8);
                titles.push_back(title);
                if (titles.back() == "Account Track")
                    accountRow = row;
            }
            // -1 means the title was not found, and it must not reach selectRow().
            ASSERT_GE(accountRow, 0);
            outline->selectRow(accountRow);
            dialog.click(3101); // the update after any action enables Change
            // Opens account track for the selected row, unless the name server rule prevents it;
            // the accepting script then answers the nested dialog before this click returns.
            dialog.click(3003);
            dialog.click(3201);
        });
        // The whole script above runs inside this click, so titles and the modal count are
        // complete on the next line.
        ASSERT_TRUE(harness->click(kDetailSettings));
        EXPECT_EQ(static_cast<int>(titles.size()), c.rows);
        EXPECT_EQ(harness->modalCount("AccountTrack"), c.accountTrackShown);
        if (c.rows == 8) {
            EXPECT_EQ(titles[1], "User Box");
        } else if (!titles.empty()) {
            EXPECT_EQ(std::find(titles.begin(), titles.end(), "User Box"), titles.end());
        }
    }
}
