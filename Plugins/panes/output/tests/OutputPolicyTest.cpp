// The administrator-policy predicates and the other readers of files and print settings.

#include <gtest/gtest.h>

#include "OutputPolicy.h"
#include "OutputSessionFixture.h"

namespace {

// The reverse of the shipped defaults, so that a result shows which source decided. If the file
// says False and these say true, a false answer proves that the file won.
const char kAdminDefaultsTrue[] =
    "<key>Admin</key><dict>"
    "<key>PopupAuthentication</key><dict><key>Default</key><true/></dict>"
    "<key>PopupAccountTrack</key><dict><key>Default</key><true/></dict>"
    "<key>PopupSecurePrint</key><dict><key>Default</key><true/></dict></dict>";

// One combination of the two sources, with the answer expected from each of the three predicates.
struct PopupCase
{
    const char* name;
    const char* admin;      // NULL: no administrator file
    const char* customInfo; // NULL: the shipped section (defaults false)
    bool authentication;
    bool accountTrack;
    bool securePrint;
};

// The rules in order: without an administrator file the answer is false, whatever the defaults
// say. A string in the file decides, and just "true" in any case is on, so "Yes" and an empty
// string are off. A missing key or a value that is no string falls back to the default, which must
// itself be a boolean.
const PopupCase kPopupCases[] = {
    {"no administrator file, defaults false", nullptr, nullptr, false, false, false},
    {"no administrator file, defaults true", nullptr, kAdminDefaultsTrue, false, false, false},
    {"keys in any case",
     "<key>PopupAuthentication</key><string>true</string>"
     "<key>PopupAccountTrack</key><string>TRUE</string>"
     "<key>PopupSecurePrint</key><string>True</string>",
     nullptr, true, true, true},
    {"keys off",
     "<key>PopupAuthentication</key><string>False</string>"
     "<key>PopupAccountTrack</key><string>Yes</string>"
     "<key>PopupSecurePrint</key><string></string>",
     kAdminDefaultsTrue, false, false, false},
    {"keys missing: the custom-information default decides", "<key>Other</key><string>x</string>",
     kAdminDefaultsTrue, true, true, true},
    {"keys missing, shipped defaults", "", nullptr, false, false, false},
    {"keys missing, no Admin dictionary", "", "<key>JobName</key><dict/>", false, false, false},
    {"default of the wrong type", "",
     "<key>Admin</key><dict><key>PopupAuthentication</key><dict><key>Default</key>"
     "<string>True</string></dict></dict>",
     false, false, false},
    {"value of the wrong type counts as missing",
     "<key>PopupAuthentication</key><true/><key>PopupSecurePrint</key><integer>1</integer>",
     kAdminDefaultsTrue, true, true, true},
};

} // namespace

// Each row has its own fixture, so custom information written for one cannot reach the next.
TEST(OutputPolicy, PopupPredicatesReadTheAdministratorFileThenTheDefaults)
{
    for (const PopupCase& c : kPopupCases) {
        SCOPED_TRACE(c.name);
        OutputSessionFixture fixture;
        fixture.writeAdminFile(c.admin);
        // NULL skips the write and leaves the shipped section in force.
        if (c.customInfo)
            fixture.writeCustomInfoOutput(c.customInfo);
        EXPECT_EQ(IsPopupAuthenticationEnableArgument(fixture.session()), c.authentication);
        EXPECT_EQ(IsPopupAccountTrackEnableArgument(fixture.session()), c.accountTrack);
        EXPECT_EQ(IsPopupSecurePrintEnableArgument(fixture.session()), c.securePrint);
    }
    EXPECT_FALSE(IsPopupAuthenticationEnableArgument(nullptr));
}

// The rows share one fixture, so each relies on its administrator file replacing the one before.
TEST(OutputPolicy, NameServerIsOnForItsThreeSpellingsInAnyCase)
{
    struct Case
    {
        const char* admin;
        bool on;
    };
    // The value must be a string: a boolean true leaves the name server off, just as None does.
    const Case cases[] = {
        {"<key>NameServerEnable</key><string>True</string>", true},
        {"<key>NameServerEnable</key><string>nameserver</string>", true},
        {"<key>NameServerEnable</key><string>devicename</string>", true},
        {"<key>NameServerEnable</key><string>None</string>", false},
        {"<key>NameServerEnable</key><string>False</string>", false},
        {"<key>NameServerEnable</key><true/>", false},
        {"", false},
        {nullptr, false},
    };
    OutputSessionFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.admin ? c.admin : "no administrator file");
        fixture.writeAdminFile(c.admin);
        EXPECT_EQ(IsNameServerEnableArgument(fixture.session()), c.on);
    }
}

// One table drives three predicates through a function pointer; the first two ignore case, the
// third does not.
TEST(OutputPolicy, PrintSettingPredicates)
{
    struct Case
    {
        const char* key;
        const char* value;
        bool (*predicate)(QVSession);
        bool expected;
    };
    const Case cases[] = {
        {"QVAuthentication", "true", IsMainAuthenticationEnableArgument, true},
        {"QVAuthentication", "False", IsMainAuthenticationEnableArgument, false},
        {"QVAuthentication", nullptr, IsMainAuthenticationEnableArgument, false},
        {"QVSection", "TRUE", IsMainAccountTrackEnableArgument, true},
        {"QVSection", "1", IsMainAccountTrackEnableArgument, false},
        {"CertSimpleAuthReq", "True", IsCertSimpleAuthReqEnableArgument, true},
        // A PPD choice is matched exactly.
        {"CertSimpleAuthReq", "true", IsCertSimpleAuthReqEnableArgument, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "(missing)"));
        OutputSessionFixture fixture;
        fixture.setPrintSetting(c.key, c.value);
        EXPECT_EQ(c.predicate(fixture.session()), c.expected);
    }
    OutputSessionFixture fixture;
    fixture.setPrintSetting("CertSimpleAuthReq", "True");
    // With the same setting in force the second argument alone changes the answer: true for 2,
    // false for 1.
    EXPECT_TRUE(IsKeepUserPassInfoFromUserPlist(fixture.session(), 2));
    EXPECT_FALSE(IsKeepUserPassInfoFromUserPlist(fixture.session(), 1));
}

// The result has three values, not two: 0 for "ID", 1 for "IDPW" and -1 for anything else. A
// caller that tests it as a boolean would take -1 for a yes and "ID" for a no.
TEST(OutputPolicy, SecurePrintModeIsExact)
{
    struct Case
    {
        const char* mode;
        int expected;
    };
    const Case cases[] = {{"ID", 0}, {"IDPW", 1}, {"idpw", -1}, {"", -1}, {nullptr, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "(missing)");
        OutputSessionFixture fixture;
        fixture.setPrintSetting("PopupSecureMode", c.mode);
        EXPECT_EQ(UtilOutput_IsSecurePrintMode(fixture.session()), c.expected);
    }
    EXPECT_EQ(UtilOutput_IsSecurePrintMode(nullptr), -1);
}

// This key has to be a boolean. The string "True", which switches the administrator file's pop-up
// keys on, counts as off here, and so does a missing file.
TEST(OutputPolicy, UserFilePredicates)
{
    OutputSessionFixture fixture;
    EXPECT_FALSE(IsSecurePrintSaveEnableArgument(fixture.session()));
    fixture.writeUserFile("<key>SecureSaveConfig</key><string>True</string>");
    EXPECT_FALSE(IsSecurePrintSaveEnableArgument(fixture.session()));
    fixture.writeUserFile("<key>SecureSaveConfig</key><true/>");
    EXPECT_TRUE(IsSecurePrintSaveEnableArgument(fixture.session()));

}
