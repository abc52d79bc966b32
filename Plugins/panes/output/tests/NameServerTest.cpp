// The name-server login dialogs 1M and 3M of the shipped bundle through the harness: what the
// constraints leave the user, the dialog from the pane and as the print-time pop-up, its
// do-not-show box, OK's checks, the saves into the print settings and the user file, and the
// summaries.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"
#include "panekit/PDEControlData.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The 1M's controls; the 3M's are the same plus 8300, as kIDs3M maps them.
struct IDs
{
    int serverType, serverName, publicUser, userName, passwordLabel, password, projectCode,
        projectPasswordLabel, projectPassword, save, dontShow, group, ok, cancel, reset;
};
constexpr IDs k1M = {0,    9701, 9702, 9704, 9705, 9706, 9708, 9720,
                     9721, 9710, 9715, 9716, 9711, 9712, 9714};
constexpr IDs k3M = {18002, 18004, 18005, 18007, 18008, 18009, 18011, 18012,
                     18013, 18014, 18019, 18020, 18015, 18016, 18018};

const char kNameServerOn[] = "<key>NameServerEnable</key><string>NameServer</string>";
const char kNameServerAndPopup[] = "<key>NameServerEnable</key><string>NameServer</string>"
                                   "<key>PopupAuthentication</key><string>True</string>";

std::string sFileText(CFDictionaryRef file, const char* key)
{
    CFOwned<CFStringRef> name(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
    CFTypeRef value = file ? CFDictionaryGetValue(file, name.get()) : nullptr;
    if (!value)
        return "<none>";
    if (CFGetTypeID(value) == CFBooleanGetTypeID())
        return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "<true>" : "<false>";
    char text[256] = {};
    if (CFGetTypeID(value) == CFStringGetTypeID())
        CFStringGetCString(static_cast<CFStringRef>(value), text, sizeof text,
                           kCFStringEncodingUTF8);
    return text;
}

Rows stTrimmed(const Rows& rows)
{
    Rows out;
    for (const auto& row : rows)
        out.emplace_back(row.first.substr(row.first.find_first_not_of(' ')), row.second);
    return out;
}

class NameServer : public ::testing::Test
{
protected:
    // Loads the shipped bundle with the login of that variant; settings go into the print
    // settings before the plug-in loads.
    void load(const char* admin, const char* user = nullptr, const IDs& ids = k1M,
              const std::vector<std::pair<std::string, std::string>>& settings = {},
              const std::string& ppd = "")
    {
        harness.reset();
        folder.writeAdminFile(admin);
        folder.writeUserFile(user);
        QVHarnessFixture fixture = folder.fixture(ppd);
        fixture.activeVariants["NameServer"] = &ids == &k3M ? "3M" : "1M";
        mIDs = &ids;
        harness.reset(new QVHarness(fixture));
        for (const auto& setting : settings)
            harness->setPrintSetting(setting.first, setting.second);
        ASSERT_TRUE(harness->load("Output"));
    }
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    // A new print dialog on the files as they are, with a new administrator file.
    void reload(const char* admin)
    {
        harness.reset();
        folder.writeAdminFile(admin);
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants["NameServer"] = mIDs == &k3M ? "3M" : "1M";
        harness.reset(new QVHarness(fixture));
        ASSERT_TRUE(harness->load("Output"));
    }
    QVSubWindow* dialog() { return harness->host()->subWindow("NameServer"); }
    // Opened from the pane, as the main pane opens it (honouring its do-not-show box).
    int show(QVModalScript script, bool useDontShow = true)
    {
        harness->onModal("NameServer", std::move(script));
        return dialog()->willShow(nullptr, useDontShow);
    }
    // What a user types before OK (the fields that are open).
    static void vFill(QVHarnessModal& dialog, const IDs& ids)
    {
        const std::pair<int, const char*> typed[] = {
            {ids.serverName, "ns1"},    {ids.userName, "dana"},     {ids.password, "pw1"},
            {ids.projectCode, "P-7"},  {ids.projectPassword, "pw2"},
        };
        for (const auto& text : typed) {
            if (bOutputEnabled(dialog.window(), text.first))
                dialog.type(text.first, text.second);
        }
    }
    CFDictionaryRef copyUser() { return harness->copyUserFile(); }

    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
    const IDs* mIDs = &k1M;
};

struct ConstraintCase
{
    const char* name;
    const IDs* ids;
    std::vector<std::pair<std::string, std::string>> settings;
    const char* serverType; // chosen in the dialog (3M), NULL: left
    bool publicUser;        // the box clicked on
    // Open fields in the order server name, user name, password, project code, project
    // password ("1" open, "0" locked), and the server types the pop-up offers (3M).
    const char* open;
    const char* types;
};

const ConstraintCase kConstraintCases[] = {
    {"1M, named user", &k1M, {}, nullptr, false, "11111", nullptr},
    {"1M, public user", &k1M, {}, nullptr, true, "00000", nullptr},
    {"1M, credentials kept", &k1M, {{"CertSimpleAuthReq", "True"}}, nullptr, false, "10011",
     nullptr},
    {"3M, name server off: no server", &k3M, {{"NameServerEnable", "None"}}, nullptr, false,
     "11111", "None"},
    {"3M, name server", &k3M, {{"NameServerEnable", "NameServer"}}, nullptr, false, "11111",
     "NameServer"},
    {"3M, device name", &k3M, {{"NameServerEnable", "DeviceName"}}, nullptr, false, "11111",
     "NameServer Device DeviceSection"},
    {"3M, device", &k3M, {}, "Device", false, "01100", "None NameServer Device DeviceSection"},
    {"3M, device with accounts", &k3M, {}, "DeviceSection", false, "01111",
     "None NameServer Device DeviceSection"},
    {"3M, public user of the name server", &k3M, {}, "NameServer", true, "00000", nullptr},
    {"3M, public user of the device", &k3M, {}, "Device", true, "00000", nullptr},
    {"3M, public user of a device with accounts", &k3M, {}, "DeviceSection", true, "00011",
     nullptr},
    {"3M, public user without a server", &k3M, {}, "None", true, "11111", nullptr},
    {"3M, credentials kept", &k3M, {{"CertSimpleAuthReq", "True"}}, nullptr, false, "10011",
     nullptr},
};

} // namespace

TEST_F(NameServer, ConstraintsLeaveTheFieldsAndServerTypesThatApply)
{
    for (const ConstraintCase& c : kConstraintCases) {
        SCOPED_TRACE(c.name);
        load(kNameServerOn, nullptr, *c.ids, c.settings);
        const IDs& ids = *c.ids;
        std::string open;
        std::string types;
        std::string chosen;
        int answer = show([&](QVHarnessModal& dialog) {
            if (c.serverType) {
                EXPECT_TRUE(dialog.choose(ids.serverType, c.serverType));
            }
            if (c.publicUser)
                dialog.click(ids.publicUser);
            for (int id : {ids.serverName, ids.userName, ids.password, ids.projectCode,
                           ids.projectPassword})
                open += bOutputEnabled(dialog.window(), id) ? "1" : "0";
            if (ids.serverType) {
                PDEControlDataRef list =
                    PDEControlDataGetByID(dialog.window()->mmCTLtableRef, ids.serverType);
                const char* all[] = {"None", "NameServer", "Device", "DeviceSection"};
                for (int item = 1; item <= PDEControlDataItemGetCount(list); ++item) {
                    if (PDEControlDataItemIsEnabled(list, item))
                        types += std::string(types.empty() ? "" : " ") + all[item - 1];
                }
                chosen = dialog.value(ids.serverType);
            }
            dialog.click(ids.cancel);
        });
        EXPECT_EQ(answer, kQVWillShowCancel);
        EXPECT_EQ(open, c.open);
        if (c.types) {
            EXPECT_EQ(types, c.types);
        }
        // A server type the setting forbids moves to the first one left.
        if (c.types && !c.serverType) {
            EXPECT_EQ(chosen, types.substr(0, types.find(' ')));
        }
        // Kept credentials show the login name and no password.
        if (!c.settings.empty() && c.settings[0].first == "CertSimpleAuthReq") {
            EXPECT_EQ(sOutputText(dialog(), ids.userName), "tester");
            EXPECT_EQ(sOutputText(dialog(), ids.password), "");
        }
    }
}

namespace {

struct BracketCase
{
    const char* name;
    bool printTime;
    bool popupAuthentication;
    bool groupShown;
    bool passwordsOpen;
};

const BracketCase kBracketCases[] = {
    {"from the pane", false, false, true, true},
    {"from the pane, authentication pop-up on", false, true, false, false},
    {"at print time", true, false, true, true},
    {"at print time, authentication pop-up on", true, true, false, true},
};

} // namespace

TEST_F(NameServer, PaneAndPrintTimeShowTheGroupAndPasswordsTheAdministratorAllows)
{
    for (const BracketCase& c : kBracketCases) {
        SCOPED_TRACE(c.name);
        // The user saved passwords and an unchecked do-not-show box; the save box was off.
        load(c.popupAuthentication ? kNameServerAndPopup : kNameServerOn,
             "<key>NameServerSaveConfig</key><false/>"
             "<key>NameServerPopupDontShow</key><false/>");
        for (int id : {k1M.password, k1M.projectPassword})
            static_cast<NSControl*>(pOutputView(dialog(), id))->setStringValue(CFSTR("old"));
        bool groupShown = false;
        bool dontShow = true;
        std::string passwords;
        bool open = false;
        bool labelsGreyed = false;
        std::string save;
        harness->onModal("NameServer", [&](QVHarnessModal& dialog) {
            QVSubWindow* window = dialog.window();
            groupShown = !pOutputView(window, k1M.group)->isHiddenOrHasHiddenAncestor();
            dontShow = dialog.value(k1M.dontShow) == "True";
            passwords = dialog.value(k1M.password) + "|" + dialog.value(k1M.projectPassword);
            open = bOutputEnabled(window, k1M.password) && bOutputEnabled(window, k1M.projectPassword);
            labelsGreyed = !bOutputEnabled(window, k1M.passwordLabel) &&
                           !bOutputEnabled(window, k1M.projectPasswordLabel);
            save = dialog.value(k1M.save);
            vFill(dialog, k1M);
            dialog.click(k1M.ok);
        });
        if (c.printTime) {
            EXPECT_TRUE(harness->print());
        } else {
            EXPECT_EQ(dialog()->willShow(nullptr, true), kQVWillShowOK);
        }
        EXPECT_EQ(harness->modalCount("NameServer"), 1);
        EXPECT_EQ(groupShown, c.groupShown);
        EXPECT_FALSE(dontShow);
        EXPECT_EQ(open, c.passwordsOpen);
        EXPECT_EQ(labelsGreyed, !c.passwordsOpen);
        // The passwords wait for print time while the administrator asks for them then.
        EXPECT_EQ(passwords, c.popupAuthentication ? "|" : "old|old");
        // Opened from the pane, the save box starts checked; at print time it is as saved.
        EXPECT_EQ(save, c.printTime ? "False" : "True");
        EXPECT_EQ(harness->printSetting("NameServerPassword"),
                  sOutputHex(c.passwordsOpen ? "pw1" : ""));
        // The group is back once the print-time show is over.
        EXPECT_EQ(pOutputView(dialog(), k1M.group)->isHidden(),
                  !c.printTime && c.popupAuthentication);
    }
}

TEST_F(NameServer, SavedDoNotShowHidesTheLoginAtPrintUnlessTheAdministratorAsksForIt)
{
    load(kNameServerOn);
    int answer = show([](QVHarnessModal& dialog) {
        vFill(dialog, k1M);
        dialog.click(k1M.dontShow);
        dialog.click(k1M.ok);
    });
    ASSERT_EQ(answer, kQVWillShowOK);
    CFOwned<CFDictionaryRef> saved(copyUser());
    ASSERT_EQ(sFileText(saved.get(), "NameServerPopupDontShow"), "<true>");
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(harness->modalCount("NameServer"), 1);
    EXPECT_EQ(harness->printSetting("NameServerUserName"), sOutputHex("dana"));
    const std::string userFile = folder.path() + "/User/V4620/TestQueue.plist";
    const std::string before = sOutputFileBytes(userFile);

    // With the authentication pop-up on, the login always shows; what is typed there goes
    // with the job, and the user settings file stays as it was.
    reload(kNameServerAndPopup);
    std::string dontShown = "?";
    harness->onModal("NameServer", [&](QVHarnessModal& dialog) {
        dontShown = dialog.value(k1M.dontShow);
        dialog.type(k1M.password, "typed");
        dialog.type(k1M.projectPassword, "typed2");
        dialog.click(k1M.ok);
    });
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(harness->modalCount("NameServer"), 1);
    EXPECT_EQ(dontShown, "False");
    EXPECT_EQ(harness->printSetting("NameServerPassword"), sOutputHex("typed"));
    EXPECT_EQ(harness->printSetting("NameServerProjectPassword"), sOutputHex("typed2"));
    EXPECT_EQ(harness->printSetting("NameServerUserName"), sOutputHex("dana"));
    EXPECT_FALSE(harness->hasPrintSetting("NameServerPopupDontShow"));
    EXPECT_EQ(sOutputFileBytes(userFile), before);
}

TEST_F(NameServer, DoNotShowBoxThePPDLocksKeepsTheLoginFromPoppingUp)
{
    // The shipped PPD with a do-not-show option whose "True" conflicts with the default
    // output method: the box is locked at set-up.
    std::ifstream in(sOutputSourcePath("Resources/V4620/V4620.ppd"));
    std::string ppd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t end = ppd.find("*CloseGroup: Output");
    ASSERT_NE(end, std::string::npos);
    ppd.insert(end, "*OpenUI *NameServerPopupDontShow/Do Not Show: Boolean\n"
                    "*DefaultNameServerPopupDontShow: False\n"
                    "*NameServerPopupDontShow True/On: \"\"\n"
                    "*NameServerPopupDontShow False/Off: \"\"\n"
                    "*CloseUI: *NameServerPopupDontShow\n"
                    "*UIConstraints: *NameServerPopupDontShow True *OutputMethod Normal\n");
    std::string path = folder.path() + "/dont-show-locked.ppd";
    std::ofstream(path) << ppd;
    load(kNameServerOn, nullptr, k1M, {}, path);
    EXPECT_FALSE(bOutputEnabled(dialog(), k1M.dontShow));
    EXPECT_EQ(static_cast<NSButton*>(pOutputView(dialog(), k1M.dontShow))->state(), 1);
    // Opened from the detail settings, which always show it; its OK remembers the box.
    show(
        [](QVHarnessModal& dialog) {
            vFill(dialog, k1M);
            dialog.click(k1M.ok);
        },
        false);
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(harness->modalCount("NameServer"), 1);
}

TEST_F(NameServer, OKChecksTheOpenFieldsInOrder)
{
    load(kNameServerOn, nullptr, k3M);
    // The server name comes first; a field the constraints lock is not checked.
    harness->queueAlertAnswer(1);
    harness->queueAlertAnswer(1);
    std::vector<int> focused;
    int answer = show([&](QVHarnessModal& dialog) {
        QVSubWindow* window = dialog.window();
        dialog.type(k3M.userName, "");
        dialog.click(k3M.ok);
        focused.push_back(iOutputFocusedTag(window));
        dialog.type(k3M.serverName, "ns1");
        dialog.click(k3M.ok);
        focused.push_back(iOutputFocusedTag(window));
        // A device takes no server name: it may stay empty.
        dialog.type(k3M.serverName, "");
        dialog.choose(k3M.serverType, "Device");
        dialog.type(k3M.userName, "dana");
        dialog.click(k3M.ok);
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_EQ(focused, (std::vector<int>{k3M.serverName, k3M.userName}));
    ASSERT_EQ(harness->alerts().size(), 2u);
    EXPECT_EQ(harness->alerts()[0].message, "Server Name");
    EXPECT_EQ(harness->alerts()[1].message, "User Name");
    EXPECT_EQ(harness->printSetting("NameCertServerType"), "Device");
    EXPECT_EQ(harness->printSetting("NameServerName"), "");
}

namespace {

struct SaveCase
{
    const char* name;
    const char* user;      // the user file before
    bool saveBox;          // the save box when OK is pressed
    bool kept;             // "CertSimpleAuthReq"
    // What the user file holds afterwards for user name, password and project code.
    const char* userName;
    const char* password;
    const char* projectCode;
};

const SaveCase kSaveCases[] = {
    {"save box on", nullptr, true, false, "64616E61", "707731", "502D37"},
    {"save box off: the file keeps no texts", nullptr, false, false, "<none>", "<none>", "<none>"},
    {"credentials kept: the file's own stay",
     "<key>NameServerSaveConfig</key><true/><key>NameServerUserName</key>"
     "<string>6F6C64</string><key>NameServerPassword</key><string>6F6C6470</string>",
     true, true, "6F6C64", "6F6C6470", "502D37"},
    {"credentials kept, the file has no user name", "<key>NameServerSaveConfig</key><true/>",
     true, true, "<none>", "<none>", "502D37"},
};

} // namespace

TEST_F(NameServer, SavesTheJobAlwaysAndTheUserFileWithItsSaveBox)
{
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> settings;
        if (c.kept)
            settings.emplace_back("CertSimpleAuthReq", "True");
        load(kNameServerOn, c.user, k1M, settings);
        int answer = show([&](QVHarnessModal& dialog) {
            vFill(dialog, k1M);
            if (!c.saveBox)
                dialog.click(k1M.save);
            dialog.click(k1M.ok);
        });
        ASSERT_EQ(answer, kQVWillShowOK);
        // The job has what the dialog shows, encoded, and never the boxes.
        EXPECT_EQ(harness->printSetting("NameServerName"), sOutputHex("ns1"));
        EXPECT_EQ(harness->printSetting("NameServerProjectCode"), sOutputHex("P-7"));
        EXPECT_EQ(harness->printSetting("NameServerUserName"), sOutputHex(c.kept ? "tester" : "dana"));
        EXPECT_EQ(harness->printSetting("NameServerPublic"), "False");
        EXPECT_FALSE(harness->hasPrintSetting("NameServerSaveConfig"));
        EXPECT_FALSE(harness->hasPrintSetting("NameServerPopupDontShow"));
        CFOwned<CFDictionaryRef> user(copyUser());
        EXPECT_EQ(sFileText(user.get(), "NameServerSaveConfig"), c.saveBox ? "<true>" : "<false>");
        EXPECT_EQ(sFileText(user.get(), "NameServerUserName"), c.userName);
        EXPECT_EQ(sFileText(user.get(), "NameServerPassword"), c.password);
        EXPECT_EQ(sFileText(user.get(), "NameServerProjectCode"), c.projectCode);
    }
}

TEST_F(NameServer, SavedTextsComeBackForTheNextJob)
{
    load(kNameServerOn);
    show([](QVHarnessModal& dialog) {
        vFill(dialog, k1M);
        dialog.click(k1M.ok);
    });
    // A new print dialog: the user file's texts, decoded, though the job holds none yet.
    reload(kNameServerOn);
    EXPECT_EQ(sOutputText(dialog(), k1M.serverName), "ns1");
    EXPECT_EQ(sOutputText(dialog(), k1M.userName), "dana");
    EXPECT_EQ(sOutputText(dialog(), k1M.projectPassword), "pw2");
    // An empty text in the job gives a field its default: the login name for the user.
    harness.reset();
    QVHarnessFixture fixture = folder.fixture();
    harness.reset(new QVHarness(fixture));
    harness->setPrintSetting("NameServerUserName", "");
    harness->setPrintSetting("NameServerName", sOutputHex("ns2"));
    ASSERT_TRUE(harness->load("Output"));
    EXPECT_EQ(sOutputText(dialog(), k1M.userName), "tester");
    EXPECT_EQ(sOutputText(dialog(), k1M.serverName), "ns2");
    EXPECT_EQ(sOutputText(dialog(), k1M.projectCode), "P-7");
}

TEST_F(NameServer, SummaryListsTheCredentialsMasked)
{
    struct SummaryCase
    {
        const char* name;
        const IDs* ids;
        bool publicUser;
        bool emptyCodeAndServer;
        Rows rows;
    };
    const SummaryCase cases[] = {
        {"1M, named user", &k1M, false, false,
         {{"Public User", "Off"}, {"User Name", "dana"}, {"Password", "********"},
          {"Project Code", "P-7"}, {"Project Password", "********"}, {"Server Name", "ns1"}}},
        {"1M, empty project code and server name", &k1M, false, true,
         {{"Public User", "Off"}, {"User Name", "dana"}, {"Password", "********"},
          {"Project Code", "********"}, {"Project Password", "********"},
          {"Server Name", "********"}}},
        {"1M, public user", &k1M, true, false, {{"Public User", "On"}}},
        {"3M, public user", &k3M, true, false,
         {{"Server Type", "Name Server"}, {"Public User", "On"}}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(kNameServerOn, nullptr, *c.ids, {{"NameServerEnable", "NameServer"}});
        const IDs& ids = *c.ids;
        show([&](QVHarnessModal& dialog) {
            vFill(dialog, ids);
            if (c.emptyCodeAndServer) {
                dialog.type(ids.projectCode, "");
                dialog.type(ids.serverName, "");
            }
            if (c.publicUser)
                dialog.click(ids.publicUser);
            if (c.emptyCodeAndServer)
                dialog.close(true); // OK would ask for the server name
            else
                dialog.click(ids.ok);
        });
        EXPECT_EQ(stTrimmed(harness->summaryOf(dialog())), c.rows);
    }
    // Nothing while the name server is off.
    load(nullptr);
    EXPECT_TRUE(harness->summaryOf(dialog()).empty());
}
