// The main Output pane through the harness: the output method and the check boxes with their
// dialogs, the administrator's rules, presets, summaries, the detail view and the
// detail-settings outline.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSTableView.h"
#include "OutputHarnessFixture.h"

namespace {

constexpr int kOK = 201;
constexpr int kCancel = 202;
constexpr int kOutputMethod = 1002;
constexpr int kSendEmail = 1003;
constexpr int kAuthentication = 1004;
constexpr int kAccountTrack = 1005;
constexpr int kDetailSettings = 1201;

class OutputMainPane : public ::testing::Test
{
protected:
    void load(const std::string& ppd = "")
    {
        harness.reset();
        harness.reset(new QVHarness(folder.fixture(ppd)));
        ASSERT_TRUE(harness->load("OutputScripted"));
        ASSERT_TRUE(harness->show());
    }
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    bool enabled(int controlID)
    {
        return PDEControlDataIsEnabled(
            PDEControlDataGetByID(harness->host()->mainPane()->mmCTLtableRef, controlID));
    }
    static QVModalScript press(int button)
    {
        return [button](QVHarnessModal& dialog) { dialog.click(button); };
    }

    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

struct MethodCase
{
    const char* name;
    const char* choice;
    const char* role;
    const char* user; // user file inside, NULL none
    int button;
    const char* kept;
    int shown;
};

const MethodCase kMethodCases[] = {
    {"secure print, OK", "Secure", "SecurePrint", nullptr, kOK, "Secure", 1},
    {"secure print, Cancel", "Secure", "SecurePrint", nullptr, kCancel, "Normal", 1},
    {"store and print, OK", "StorePrint", "StoreInBox", nullptr, kOK, "StorePrint", 1},
    {"store, Cancel", "Store", "StoreInBox", nullptr, kCancel, "Normal", 1},
    {"store, dialog kept hidden by its do-not-show box", "Store", "StoreInBox",
     "<key>BoxDoNotShowDialog</key><true/>", kCancel, "Store", 0},
};

} // namespace

TEST_F(OutputMainPane, OutputMethodOpensItsDialogAndRevertsOnCancel)
{
    for (const MethodCase& c : kMethodCases) {
        SCOPED_TRACE(c.name);
        folder.writeUserFile(c.user);
        load();
        harness->onModal(c.role, press(c.button));
        EXPECT_TRUE(harness->choose(kOutputMethod, c.choice));
        EXPECT_EQ(harness->value(kOutputMethod), c.kept);
        EXPECT_EQ(harness->printSetting("OutputMethod"), c.kept);
        EXPECT_EQ(harness->modalCount(c.role), c.shown);
        // A plain choice opens nothing.
        EXPECT_TRUE(harness->choose(kOutputMethod, "Normal"));
        EXPECT_EQ(harness->modalCount(c.role), c.shown);
        EXPECT_EQ(harness->printSetting("OutputMethod"), "Normal");
    }
}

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
        harness->onModal(box.role, press(kCancel));
        EXPECT_TRUE(harness->click(box.controlID));
        EXPECT_EQ(harness->printSetting(box.key), "False");
        harness->onModal(box.role, press(kOK));
        EXPECT_TRUE(harness->click(box.controlID));
        EXPECT_EQ(harness->printSetting(box.key), "True");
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
        const char* authentication;
        const char* authenticationSetting;
        bool authenticationEnabled;
        const char* accountTrack;
        const char* accountTrackSetting;
        bool accountTrackEnabled;
    };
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
    folder.writeAdminFile("<key>NameServerEnable</key><string>None</string>");
    load();
    // The administrator dialogs also leave the setting in the print settings.
    harness->setPrintSetting("NameServerEnable", "False");
    harness->onModal("Authentication", press(kOK));
    ASSERT_TRUE(harness->click(kAuthentication));
    ASSERT_EQ(harness->printSetting("QVAuthentication"), "True");
    ASSERT_TRUE(harness->click(kAuthentication));
    EXPECT_EQ(harness->value(kAuthentication), "False");
    EXPECT_EQ(harness->printSetting("QVAuthentication"), "False");
    EXPECT_TRUE(enabled(kAuthentication));
    EXPECT_TRUE(harness->print());
    EXPECT_EQ(harness->printSetting("QVAuthentication"), "False");
}

TEST_F(OutputMainPane, PresetChoosesSecurePrintOnlyWithSavedSecureSettings)
{
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "SecureSaveConfig true" : "SecureSaveConfig false");
        folder.writeUserFile(saved ? "<key>SecureSaveConfig</key><true/>"
                                   : "<key>SecureSaveConfig</key><false/>");
        load();
        CFOwned<CFMutableDictionaryRef> preset(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        CFDictionarySetValue(preset.get(), CFSTR("OutputMethod"), CFSTR("Secure"));
        CFDictionarySetValue(preset.get(), CFSTR("QVCollate"), CFSTR("False"));
        harness->applyPreset(preset.get());
        EXPECT_EQ(harness->value(kOutputMethod), saved ? "Secure" : "Normal");
        EXPECT_EQ(harness->value(1007), "False"); // other controls always follow
    }
}
