// The administrator dialogs of the shipped bundle through the harness: what they load from the
// administrator settings file, read-only disabling, summaries, the encryption box, the name
// server's lock on the account-track pop-up, and what OK writes: the credential copies of
// "CertSimpleAuthReq", the name-server keys, a missing or unreadable file, and the
// re-encoding after a password change (checked with OpenSSL).

#include <sys/stat.h>

// libcups marks its PPD functions deprecated, yet they are its only reader of PPD files.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppKit/NSString.h"
#include "CipherCheck.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"
#include "panekit/QVPaths.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Opens each variant of the administrator dialog through the harness and compares its controls,
// its summary and the stored values with tables of expected results. Three stores take part: the
// administrator file, the user file and the print settings. A test writes the files, fills seeds
// with print settings and calls load(), which applies the seeds before the bundle loads. show()
// then runs a script as the user and returns 1 for OK or 2 for Cancel, after which the tests read
// the stores back.
constexpr int kOK = 9201;
constexpr int kCancel = 9202;

const char* const kNameServerKeys[] = {"NameServerName",        "NameServerPublic",
                                       "NameServerUserName",    "NameServerPassword",
                                       "NameServerProjectCode", "NameServerProjectPassword",
                                       "NameServerSaveConfig"};

// The bundled PPD's default of an option, read with libcups ("" without one).
std::string sBundledDefault(const char* keyword)
{
    // A PPD that cannot be opened gives a null pointer, which leads to "" and which ppdClose
    // accepts. The default is copied into a string before the close, because it lives in the PPD's
    // own memory.
    ppd_file_t* ppd = ppdOpenFile(sOutputSourcePath("Resources/V4620/V4620.ppd").c_str());
    ppd_option_t* option = ppd ? ppdFindOption(ppd, keyword) : nullptr;
    std::string choice = option ? option->defchoice : "";
    ppdClose(ppd);
    return choice;
}

class AdminDialogs : public ::testing::Test
{
protected:
    // The file and the seeds must be ready before this call. A second call in the same test starts
    // a fresh harness, while the files in the folder keep what the last OK wrote.
    void load(const char* variant, int writable = 1, const std::string& ppd = "")
    {
        harness.reset();
        QVHarnessFixture fixture = folder.fixture(ppd);
        fixture.activeVariants["Admin"] = variant;
        fixture.adminFileWritable = writable;
        harness.reset(new QVHarness(fixture));
        // Print settings go in before the bundle loads, so the dialog finds them as if they had
        // come with the job.
        for (const auto& seed : seeds)
            harness->setPrintSetting(seed.first, seed.second);
        ASSERT_TRUE(harness->load("Output"));
    }
    void TearDown() override
    {
        // The harness is missing when a test stops before its first load.
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    QVSubWindow* admin() { return harness->host()->subWindow("Admin"); }
    int show(QVModalScript script)
    {
        // The script is registered first, since willShow returns only after the dialog has closed.
        harness->onModal("Admin", std::move(script));
        return admin()->willShow(nullptr, false);
    }
    std::string adminPath() const { return folder.path() + "/Admin/V4620/TestQueue.plist"; }
    std::string fileValue(const char* key) const
    {
        CFOwned<CFDictionaryRef> file(harness->copyAdminFile());
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
        CFTypeRef value = file ? CFDictionaryGetValue(file.get(), name.get()) : nullptr;
        return value && CFGetTypeID(value) == CFStringGetTypeID()
                   ? NSStringToUTF8(static_cast<CFStringRef>(value))
                   : "<none>";
    }
    std::string userValue(const char* key) const
    {
        CFOwned<CFDictionaryRef> file(harness->copyUserFile());
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
        CFTypeRef value = file ? CFDictionaryGetValue(file.get(), name.get()) : nullptr;
        return value && CFGetTypeID(value) == CFStringGetTypeID()
                   ? NSStringToUTF8(static_cast<CFStringRef>(value))
                   : "<none>";
    }
    std::string setting(const char* key) const
    {
        // Asks for presence first, so a removed setting can be told from an empty one.
        return harness->hasPrintSetting(key) ? harness->printSetting(key) : "<none>";
    }
    bool bValidXML() const
    {
        // xmllint exits with 0 only for a well-formed file; a missing file or a missing tool fails
        // the check too.
        return std::system(("xmllint --noout '" + adminPath() + "'").c_str()) == 0;
    }

    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
    // Applied by the next load() and kept until the test replaces them, so a loop over cases has
    // to reset them when they differ.
    std::vector<std::pair<std::string, std::string>> seeds;
};

// The ID is captured by value because the script runs after this function has returned.
QVModalScript press(int controlID)
{
    return [controlID](QVHarnessModal& dialog) { dialog.click(controlID); };
}

} // namespace

TEST_F(AdminDialogs, LoadShowsTheAdministratorFile)
{
    // One administrator file, or none, and the values the five controls must show for it.
    struct LoadCase
    {
        const char* name;
        const char* file; // NULL: none
        const char* authentication;
        const char* accountTrack;
        const char* certSimple;
        const char* encryption;
        const char* password;
    };
    // The upper-case "TRUE" is deliberate test data: the switch must be read without regard to
    // case.
    const std::string password = "<key>CustomAESEnable</key><string>TRUE</string>"
                                 "<key>CustomAESKeyInfo</key><string>" +
                                 sOutputHex("pw-one") + "</string>";
    // The file still holds a password although its box is off, so the field must come up empty.
    const std::string boxOff = "<key>CustomAESEnable</key><string>False</string>"
                               "<key>CustomAESKeyInfo</key><string>" +
                               sOutputHex("old") + "</string>";
    // The seeds switch authentication and the credential box on, so the rows show which source
    // wins. In the third row the file has only the account-track key: authentication then reads
    // False, its default, not the seeded True. A text such as "yes" counts as off.
    const LoadCase kCases[] = {
        {"no file: the controls keep the print settings", nullptr, "True", "False", "True",
         "False", ""},
        {"an empty file changes nothing", "", "True", "False", "True", "False", ""},
        {"a missing key takes the default; true in any case",
         "<key>PopupAccountTrack</key><string>true</string>", "False", "True", "False", "False",
         ""},
        {"an empty text counts as missing",
         "<key>PopupAuthentication</key><string></string>"
         "<key>CertSimpleAuthReq</key><string>yes</string>",
         "False", "False", "False", "False", ""},
        {"the password shows decoded", password.c_str(), "False", "False", "False", "True",
         "pw-one"},
        {"a password without its box is emptied", boxOff.c_str(), "False", "False", "False",
         "False", ""},
    };
    seeds = {{"PopupAuthentication", "True"}, {"CertSimpleAuthReq", "True"}};
    for (const LoadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        folder.writeAdminFile(c.file);
        load("3M");
        EXPECT_EQ(show([&](QVHarnessModal& dialog) {
                      EXPECT_EQ(dialog.value(12003), c.authentication);
                      EXPECT_EQ(dialog.value(12004), c.accountTrack);
                      EXPECT_EQ(dialog.value(12007), c.certSimple);
                      EXPECT_EQ(dialog.value(12012), c.encryption);
                      EXPECT_EQ(dialog.value(12013), c.password);
                      // The field can be edited only where the row expects a password; in these
                      // rows that is also where the encryption box is on.
                      EXPECT_EQ(bOutputEnabled(dialog.window(), 12013), c.password[0] != 0);
                      dialog.click(kCancel);
                  }),
                  2);
    }
}

TEST_F(AdminDialogs, ReadOnlyFileDisablesEverySettableControl)
{
    // The controls and labels that must be locked, and the account-track box that is used to check
    // that the lock is lifted.
    struct ReadOnlyCase
    {
        const char* variant;
        std::vector<int> controls;
        std::vector<int> labels;
        int accountTrack;
    };
    const ReadOnlyCase kCases[] = {
        {"1M", {12003, 12004, 12005, 12007}, {12002}, 12004},
        {"2M", {12003, 12004, 12005, 12007, 12012, 12013, 12017, 12030}, {12002, 12019, 12020},
         12004},
        {"3M", {12003, 12004, 12005, 12007, 12012, 12013}, {12002}, 12004},
        {"4M", {17003, 17004, 17012, 17007, 17022, 17023, 17006, 17014}, {17002, 17005, 17013},
         17004},
    };
    // Account track is on in the print settings but absent from the file, so the summary's "On"
    // can only come from the settings.
    seeds = {{"PopupAccountTrack", "True"}};
    for (const ReadOnlyCase& c : kCases) {
        SCOPED_TRACE(c.variant);
        folder.writeAdminFile("<key>PopupAuthentication</key><string>True</string>");
        // Taken before the load, so a write at any point up to OK would show as a difference.
        const std::string before = sOutputFileBytes(adminPath());
        load(c.variant, 0);
        // The summary shows the print settings, not the controls.
        bool accountOn = false;
        // Rows carry leading spaces for their level, so the label is searched for inside the text
        // instead of compared whole.
        for (const auto& row : harness->summaryOf(admin()))
            accountOn = accountOn || (row.first.find("Account Track") != std::string::npos &&
                                      row.second == "On");
        EXPECT_TRUE(accountOn);
        EXPECT_EQ(show([&](QVHarnessModal& dialog) {
                      for (int id : c.controls)
                          EXPECT_FALSE(bOutputEnabled(dialog.window(), id)) << id;
                      for (int id : c.labels)
                          EXPECT_FALSE(bOutputEnabled(dialog.window(), id)) << id;
                      dialog.click(kOK);
                  }),
                  1);
        // OK closes the dialog as usual, yet the file must be the same byte for byte.
        EXPECT_EQ(sOutputFileBytes(adminPath()), before);

        // Once the file may be written, the next show gives the controls back.
        QVPanekitSettings().adminFileWritable = 1;
        // No new load in between: the dialog has to look at the file's writability on each show,
        // not once per session.
        show([&](QVHarnessModal& dialog) {
            EXPECT_TRUE(bOutputEnabled(dialog.window(), c.accountTrack));
            dialog.click(kCancel);
        });
    }
}

TEST_F(AdminDialogs, SummariesListEveryRowOfTheVariant)
{
    struct SummaryCase
    {
        const char* variant;
        Rows rows;
    };
    // Four more spaces mark one level deeper. The password always shows as eight asterisks here,
    // although "pw" has two characters, so the summary does not give away its length.
    const SummaryCase kCases[] = {
        {"1M",
         {{"    Pop-up at Print Time", ""},
          {"        User Authentication", "On"},
          {"        Account Track", "Off"},
          {"        Secure Print", "On"},
          {"    Keep Authentication Information", "On"}}},
        {"2M",
         {{"    Pop-up at Print Time", ""},
          {"        User Authentication", "On"},
          {"        Account Track", "Off"},
          {"        Secure Print", "On"},
          {"    Name Server", "Name Server"},
          {"    Keep Authentication Information", "On"},
          {"    Encryption Password", "On"},
          {"        Password", "********"}}},
        {"3M",
         {{"    Pop-up at Print Time", ""},
          {"        User Authentication", "On"},
          {"        Account Track", "Off"},
          {"        Secure Print", "On"},
          {"    Keep Authentication Information", "On"},
          {"    Encryption Password", "On"},
          {"        Password", "********"}}},
        {"4M",
         {{"    Pop-up at Print Time", ""},
          {"        User Authentication", "On"},
          {"        Account Track", "Off"},
          {"    Name Server", "Name Server"},
          {"    Keep Authentication Information", "On"},
          {"    Secure Print Pop-up", "On"},
          {"        Ask For", "ID"},
          {"    Encryption Password", "On"},
          {"        Password", "********"}}},
    };
    seeds = {{"PopupAuthentication", "True"}, {"PopupAccountTrack", "False"},
             {"PopupSecurePrint", "True"},    {"CertSimpleAuthReq", "True"},
             {"CustomAESEnable", "True"},     {"NameServerEnable", "NameServer"},
             {"PopupSecureMode", "ID"}};
    // The encoded password is only in the file; the seeds carry the switch but no password.
    folder.writeAdminFile(("<key>NameServerEnable</key><string>NameServer</string>"
                           "<key>CustomAESEnable</key><string>True</string>"
                           "<key>CustomAESKeyInfo</key><string>" +
                           sOutputHex("pw") + "</string>")
                              .c_str());
    for (const SummaryCase& c : kCases) {
        SCOPED_TRACE(c.variant);
        // The dialog is not opened in this test, so the rows come from what loading alone
        // provides.
        load(c.variant);
        EXPECT_EQ(harness->summaryOf(admin()), c.rows);
    }

    // The name server's own spellings, and the secure print mode other than "ID".
    const std::pair<const char*, const char*> kNameServer[] = {
        {"True", "On"}, {"False", "Off"}, {"DeviceName", "Name Server"}};
    // Only the 4M has both rows, the name server at index 3 and "Ask For" at index 6. The value
    // "idpw" stands for any mode other than "ID".
    for (const auto& value : kNameServer) {
        SCOPED_TRACE(value.first);
        seeds = {{"NameServerEnable", value.first}, {"PopupSecureMode", "idpw"}};
        load("4M");
        Rows rows = harness->summaryOf(admin());
        // Stops the test when rows are missing, since the lines below index into the list.
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[3].second, value.second);
        EXPECT_EQ(rows[6].second, "ID and Password");
    }

    // A pop-up box the PPD's constraints leave no choice has no line.
    std::ifstream in(sOutputSourcePath("Resources/V4620/V4620.ppd"));
    std::stringstream text;
    text << in.rdbuf();
    std::string ppd = text.str();
    // Adds a rule that forbids the secure print pop-up while collating is on. It is placed before
    // the default font line; if that line were absent, insert would throw and fail the test.
    ppd.insert(ppd.find("*DefaultFont:"), "*UIConstraints: *PopupSecurePrint True *QVCollate True\n");
    const std::string constrained = folder.path() + "/constrained.ppd";
    std::ofstream(constrained) << ppd;
    // The seeds above switched the secure print pop-up on; they are dropped so that they play no
    // part here.
    seeds.clear();
    load("1M", 1, constrained);
    for (const auto& row : harness->summaryOf(admin()))
        EXPECT_EQ(row.first.find("Secure Print"), std::string::npos) << row.first;
}

TEST_F(AdminDialogs, EncryptionBoxEmptiesAndLocksThePassword)
{
    // The file starts with the box on and the password "old".
    folder.writeAdminFile(("<key>CustomAESEnable</key><string>True</string>"
                           "<key>CustomAESKeyInfo</key><string>" +
                           sOutputHex("old") + "</string>")
                              .c_str());
    load("3M");
    // Queued before the show, because the refused OK raises an alert in the middle of the script.
    harness->queueAlertAnswer(1);
    EXPECT_EQ(show([](QVHarnessModal& dialog) {
                  EXPECT_EQ(dialog.value(12013), "old");
                  // Switching the box off empties the field; switching it on again unlocks the
                  // field but does not bring "old" back.
                  dialog.click(12012);
                  EXPECT_EQ(dialog.value(12013), "");
                  EXPECT_FALSE(bOutputEnabled(dialog.window(), 12013));
                  dialog.click(12012);
                  EXPECT_TRUE(bOutputEnabled(dialog.window(), 12013));
                  EXPECT_EQ(dialog.value(12013), "");
                  // An empty password is refused while the box is on.
                  dialog.click(kOK);
                  // The refusal puts the focus back on the password, and the dialog stays open for
                  // the next two steps.
                  EXPECT_EQ(iOutputFocusedTag(dialog.window()), 12013);
                  dialog.type(12013, "new");
                  dialog.click(kOK);
              }),
              1);
    // Only the empty password raised an alert; the second OK passed without one.
    ASSERT_EQ(harness->alerts().size(), 1u);
    EXPECT_EQ(harness->alerts()[0].message, "Password");
    // The file holds the new password in encoded form, not as typed.
    EXPECT_EQ(fileValue("CustomAESKeyInfo"), sOutputHex("new"));
    EXPECT_EQ(fileValue("CustomAESEnable"), "True");
    // The password never travels with a job.
    EXPECT_EQ(setting("CustomAESKeyInfo"), "<none>");
    // The switch itself does go into the print settings, unlike the password.
    EXPECT_EQ(setting("CustomAESEnable"), "True");
    EXPECT_TRUE(bValidXML());
    // Prints for real, so the exported options are checked as well as the settings.
    ASSERT_TRUE(harness->print());
    EXPECT_EQ(harness->exportOptions().find("CustomAESKeyInfo"), std::string::npos);
}

TEST_F(AdminDialogs, NameServerLocksTheAccountTrackPopup)
{
    // The same rule is checked in two variants that number their controls differently.
    struct LockCase
    {
        const char* variant;
        int nameServer;
        int accountTrack;
    };
    const LockCase kCases[] = {{"2M", 12017, 12004}, {"4M", 17006, 17004}};
    for (const LockCase& c : kCases) {
        SCOPED_TRACE(c.variant);
        // Account track starts on and the name server off, so both the change to False and the
        // lock are visible.
        folder.writeAdminFile("<key>PopupAccountTrack</key><string>True</string>"
                              "<key>NameServerEnable</key><string>None</string>");
        load(c.variant);
        show([&](QVHarnessModal& dialog) {
            EXPECT_EQ(dialog.value(c.accountTrack), "True");
            EXPECT_TRUE(bOutputEnabled(dialog.window(), c.accountTrack));
            // Both spellings that switch the name server on must lock the box; the second is
            // chosen while the first lock still holds.
            for (const char* on : {"NameServer", "DeviceName"}) {
                SCOPED_TRACE(on);
                dialog.choose(c.nameServer, on);
                EXPECT_EQ(dialog.value(c.accountTrack), "False");
                EXPECT_FALSE(bOutputEnabled(dialog.window(), c.accountTrack));
            }
            // Off leaves it as it is.
            dialog.choose(c.nameServer, "None");
            // Unlocking does not restore the earlier value: True became False under the lock and
            // stays False, which is also what OK saves.
            EXPECT_TRUE(bOutputEnabled(dialog.window(), c.accountTrack));
            EXPECT_EQ(dialog.value(c.accountTrack), "False");
            dialog.click(kOK);
        });
        EXPECT_EQ(fileValue("PopupAccountTrack"), "False");
        EXPECT_EQ(fileValue("NameServerEnable"), "None");
    }
}

TEST_F(AdminDialogs, CertSimpleAuthReqMovesTheCredentialCopies)
{
    // One starting file, whether the credential box is clicked, and where each credential must be
    // afterwards.
    struct MoveCase
    {
        const char* name;
        const char* file;
        bool click;
        // After OK: the file's "UserName", "UserKey", "NameServerPassword", the print
        // settings' "UserName" and "UserKey".
        const char* fileName;
        const char* fileKey;
        const char* filePassword;
        const char* name2;
        const char* key2;
    };
    const std::string dana = sOutputHex("dana");
    const std::string eve = sOutputHex("eve");
    const std::string key = sOutputHex("k3y");
    const std::string old = sOutputHex("old");
    // With the box off the file holds no copies of the user's credentials, only an old name-server
    // password that the first case must remove.
    const std::string off = "<key>CertSimpleAuthReq</key><string>False</string>"
                            "<key>NameServerPassword</key><string>" + old + "</string>";
    // With the box on the file holds its own name and key. The name "eve" differs from the print
    // settings' "dana", so each result shows which store it came from.
    const std::string on = "<key>CertSimpleAuthReq</key><string>True</string>"
                           "<key>UserName</key><string>" + eve + "</string>"
                           "<key>UserKey</key><string>" + key + "</string>";
    // Switching on copies "dana" into the file and leaves it in the print settings too. The
    // settings have no name-server password, so the file's old one is dropped. Switching off moves
    // the other way: "eve" replaces "dana" in the settings and both copies leave the file.
    const MoveCase kCases[] = {
        {"switched on: the print settings' values go into the file; one they lack leaves it",
         off.c_str(), true, dana.c_str(), "<none>", "<none>", dana.c_str(), "<none>"},
        {"switched off: the file's copies come back and leave the file", on.c_str(), true,
         "<none>", "<none>", "<none>", eve.c_str(), key.c_str()},
        {"left on: nothing moves", on.c_str(), false, eve.c_str(), key.c_str(), "<none>",
         dana.c_str(), "<none>"},
        {"left off: nothing moves", off.c_str(), false, "<none>", "<none>", old.c_str(),
         dana.c_str(), "<none>"},
    };
    for (const MoveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        folder.writeAdminFile(c.file);
        // Only the name is seeded, so a key found in the settings later must have come from the
        // file.
        seeds = {{"UserName", dana}};
        load("1M");
        EXPECT_EQ(show([&](QVHarnessModal& dialog) {
                      // The click toggles, so the same step means on for one file and off for the
                      // other.
                      if (c.click)
                          dialog.click(12007);
                      dialog.click(kOK);
                  }),
                  1);
        EXPECT_EQ(fileValue("UserName"), c.fileName);
        EXPECT_EQ(fileValue("UserKey"), c.fileKey);
        EXPECT_EQ(fileValue("NameServerPassword"), c.filePassword);
        EXPECT_EQ(setting("UserName"), c.name2);
        EXPECT_EQ(setting("UserKey"), c.key2);
        EXPECT_TRUE(bValidXML());
    }
}

TEST_F(AdminDialogs, NameServerKeysFollowTheSavedChoice)
{
    // The reset value is the PPD's default, or "True" when the PPD names none.
    const std::string publicDefault =
        sBundledDefault("NameServerPublic").empty() ? "True" : sBundledDefault("NameServerPublic");
    std::string user;
    // Each key starts with the same marker, so a value that was reset or removed stands out from
    // one left alone.
    for (const char* key : kNameServerKeys)
        user += std::string("<key>") + key + "</key><string>41</string>";

    // Off: the credentials leave the print settings (with their "_2" forms) and the user file.
    folder.writeUserFile(user.c_str());
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>");
    // The seeds include one "_2" form and the save box, to show that the first is removed with its
    // credential and the second is kept.
    seeds = {{"NameServerUserName", "41"}, {"NameServerUserName_2", "42"},
             {"NameServerProjectCode", "43"}, {"NameServerSaveConfig", "True"}};
    load("2M");
    // Only the name server changes here; the authentication pop-up stays off, which is what
    // separates this part from the next.
    show([](QVHarnessModal& dialog) {
        dialog.choose(12017, "None");
        dialog.click(kOK);
    });
    EXPECT_EQ(setting("NameServerUserName"), "<none>");
    EXPECT_EQ(setting("NameServerUserName_2"), "<none>");
    EXPECT_EQ(setting("NameServerProjectCode"), "<none>");
    // The save box is not a credential, so it survives in the print settings and, below, in the
    // user file.
    EXPECT_EQ(setting("NameServerSaveConfig"), "True");
    EXPECT_EQ(setting("NameServerPublic"), publicDefault);
    EXPECT_EQ(userValue("NameServerPassword"), "<none>");
    EXPECT_EQ(userValue("NameServerPublic"), publicDefault);
    EXPECT_EQ(userValue("NameServerSaveConfig"), "41");

    // On with the authentication pop-up: all seven take the PPD's defaults, in both.
    folder.writeUserFile(user.c_str());
    // The administrator file is not written again: it holds "None" and an off authentication
    // pop-up from the first OK, so the choice and the click below switch both on.
    seeds.clear();
    for (const char* key : kNameServerKeys)
        seeds.emplace_back(key, "41");
    load("2M");
    show([](QVHarnessModal& dialog) {
        dialog.choose(12017, "NameServer");
        dialog.click(12003);
        dialog.click(kOK);
    });
    for (const char* key : kNameServerKeys) {
        // A key without a PPD default has nothing to be reset to, so it must be gone from both
        // stores.
        std::string expected = sBundledDefault(key).empty() ? "<none>" : sBundledDefault(key);
        EXPECT_EQ(setting(key), expected) << key;
        EXPECT_EQ(userValue(key), expected) << key;
    }
}

TEST_F(AdminDialogs, WritabilityAndTheFileDecideWhatOKWrites)
{
    // Not writable: nothing at all, not even the name-server reset.
    const char* nameServerAndPopup = "<key>NameServerEnable</key><string>NameServer</string>"
                                     "<key>PopupAuthentication</key><string>True</string>"
                                     "<key>CertSimpleAuthReq</key><string>False</string>";
    // Name server and authentication pop-up are both on, a state that leads to a reset of the
    // name-server keys when the file may be written. Nothing changing therefore shows that the
    // reset was skipped.
    folder.writeAdminFile(nameServerAndPopup);
    folder.writeUserFile("<key>NameServerUserName</key><string>41</string>");
    // Both files are compared as bytes, so even a rewrite with equal values in another form would
    // be noticed.
    const std::string admin = sOutputFileBytes(adminPath());
    const std::string userPath = folder.path() + "/User/V4620/TestQueue.plist";
    const std::string user = sOutputFileBytes(userPath);
    seeds = {{"UserName", sOutputHex("dana")}, {"NameServerUserName", "41"}};
    load("1M", 0);
    EXPECT_EQ(show(press(kOK)), 1);
    EXPECT_EQ(sOutputFileBytes(adminPath()), admin);
    EXPECT_EQ(sOutputFileBytes(userPath), user);
    // The print settings are left alone as well, not only the files.
    EXPECT_EQ(setting("NameServerUserName"), "41");

    // Writable and missing: the file is made.
    folder.writeAdminFile(nullptr);
    // The load runs while the file is missing, so OK must create it.
    load("1M");
    EXPECT_EQ(show([](QVHarnessModal& dialog) {
                  dialog.click(12003);
                  dialog.click(kOK);
              }),
              1);
    EXPECT_EQ(fileValue("PopupAuthentication"), "True");
    // Boxes the user never touched are written too, so the new file is complete and not just a
    // list of changes.
    EXPECT_EQ(fileValue("PopupSecurePrint"), "False");
    EXPECT_TRUE(bValidXML());
    struct stat info = {};
    ASSERT_EQ(stat(adminPath().c_str(), &info), 0);
    // The mask removes the file type bits. The file must be readable by everyone and writable by
    // its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // There but unreadable: left alone.
    std::ofstream(adminPath(), std::ios::trunc) << "<plist><dict><key>broken";
    // Read back after the damage was written, so the comparison below is with the broken text
    // itself.
    const std::string broken = sOutputFileBytes(adminPath());
    load("1M");
    // OK still closes with 1; the unreadable file only keeps it from writing, so its contents are
    // not lost.
    EXPECT_EQ(show(press(kOK)), 1);
    EXPECT_EQ(sOutputFileBytes(adminPath()), broken);
}

TEST_F(AdminDialogs, NewPasswordReencodesOnlyOnceItIsStored)
{
    // Not writable: the file became read-only after the dialog was shown, so the user could
    // still type a new password that OK then cannot store.
    struct ReencodeCase
    {
        bool writable;
        const char* oldPassword; // "" none
        const char* newPassword; // "" the box off
        bool certSimpleOn;       // the file keeps the copies (else the box is switched on)
    };
    // Two choices in each of four places give 16 cases, which include an unchanged password state
    // (none before and none after).
    std::vector<ReencodeCase> cases;
    for (bool writable : {true, false})
        for (const char* oldPassword : {"", "pw-old"})
            for (const char* newPassword : {"", "pw-new"})
                for (bool certSimpleOn : {true, false})
                    cases.push_back({writable, oldPassword, newPassword, certSimpleOn});
    for (const ReencodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.writable ? "writable" : "read-only") + ", old '" +
                     c.oldPassword + "', new '" + c.newPassword + "', copies " +
                     (c.certSimpleOn ? "kept" : "taken now"));
        // The file starts with the old password in force; without one, the encryption box is off
        // and the stored password is empty.
        std::string file = std::string("<key>CustomAESEnable</key><string>") +
                           (*c.oldPassword ? "True" : "False") +
                           "</string><key>CustomAESKeyInfo</key><string>" +
                           sOutputHex(c.oldPassword) + "</string>";
        // With copies kept, the file has its own key under the old password, which a password
        // change has to encode again.
        if (c.certSimpleOn)
            file += "<key>CertSimpleAuthReq</key><string>True</string><key>UserKey</key><string>" +
                    sStoreUnder("Tr0ub4dor", c.oldPassword) + "</string>";
        folder.writeAdminFile(file.c_str());
        // The user file holds a third kind of stored text, so the change is checked in all three
        // stores.
        folder.writeUserFile(("<key>SecureName</key><string>" +
                              sStoreUnder("alice", c.oldPassword) + "</string>")
                                 .c_str());
        // The values start under the old password as well; a value in the wrong encoding would not
        // read back at the end.
        seeds = {{"UserName", sStoreUnder("dana", c.oldPassword)},
                 {"UserKey", sStoreUnder("Tr0ub4dor", c.oldPassword)}};
        load("3M");
        EXPECT_EQ(show([&](QVHarnessModal& dialog) {
                      bool on = dialog.value(12012) == "True";
                      // Clicks only when the box is not yet in the wanted state, since a click
                      // always toggles it.
                      if (on != (*c.newPassword != 0))
                          dialog.click(12012);
                      if (*c.newPassword)
                          dialog.type(12013, c.newPassword);
                      // Switching the box on makes OK take the copies in the same step as the
                      // password change, so the copies must come out under the new password.
                      if (!c.certSimpleOn)
                          dialog.click(12007);
                      // Changed only now, after the dialog has locked or unlocked its controls, so
                      // the steps above work in the read-only cases too.
                      QVPanekitSettings().adminFileWritable = c.writable ? 1 : 0;
                      dialog.click(kOK);
                  }),
                  1);
        // For example, old "pw-old" and new "pw-new" give "pw-new" when the file can be written
        // and "pw-old" when it cannot. Values encoded under a password that was never stored could
        // not be read again.
        const std::string expected = c.writable ? c.newPassword : c.oldPassword;
        EXPECT_EQ(oStoredText(setting("UserName"), expected), "dana");
        EXPECT_EQ(oStoredText(setting("UserKey"), expected), "Tr0ub4dor");
        EXPECT_EQ(oStoredText(userValue("SecureName"), expected), "alice");
        // The one state left out is a read-only file that had no copies: OK could not add any, so
        // there is no key to read.
        if (c.writable || c.certSimpleOn) {
            EXPECT_EQ(oStoredText(fileValue("UserKey"), expected), "Tr0ub4dor");
        }
        // Under no other password.
        for (const char* other : {"", "pw-old", "pw-new"}) {
            // Tries the remaining two of the three passwords, so a value that would read the same
            // under any of them cannot pass.
            if (expected != other) {
                EXPECT_NE(oStoredText(setting("UserName"), other), "dana") << other;
            }
        }
        // Whatever happened to the file, the password itself must not have reached the print
        // settings.
        EXPECT_EQ(setting("CustomAESKeyInfo"), "<none>");
    }
}
