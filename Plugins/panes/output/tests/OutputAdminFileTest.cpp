// What the administrator settings file sets off without a dialog: the name server's "off"
// spellings, clearing its credentials, resetting its keys to the PPD's defaults, and the
// re-encoding after a change of the encryption password (checked with OpenSSL).

#include "OutputAdminFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppKit/NSString.h"
#include "CipherCheck.h"
#include "OutputSessionFixture.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The path macro has to expand to a string literal, because it is joined to the file name at
// compile time. The two PPDs differ in what clearing leaves in NameServerPublic: "False" with the
// first, "True" with the second.
const std::string kDefaultsPPD = QV_OUTPUT_FIXTURES "/name-server-defaults.ppd";
const std::string kNoDefaultsPPD = QV_OUTPUT_FIXTURES "/no-box-output.ppd";

std::string sText(CFTypeRef value)
{
    return value && CFGetTypeID(value) == CFStringGetTypeID()
               ? NSStringToUTF8(static_cast<CFStringRef>(value))
               : "<none>";
}

// Reads the session's live print settings. The text is copied into a std::string before the key's
// owner releases it, so the result stays valid when the dictionary changes later.
std::string sSetting(QVSession session, const char* key)
{
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
    return sText(QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(session), name.get()));
}

std::string sUserValue(QVSession session, const char* key)
{
    CFOwned<CFDictionaryRef> user(CreateUserPListDictionaryArgument(session));
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
    return user ? sText(CFDictionaryGetValue(user.get(), name.get())) : "<no file>";
}

const char* const kCredentials[] = {"NameServerName", "NameServerUserName", "NameServerPassword",
                                    "NameServerProjectCode", "NameServerProjectPassword"};

} // namespace

TEST(AdminFile, NameServerOffIsFalseOrNoneExactly)
{
    // Only the exact spellings "False" and "None" count as off, so "false" and "none" answer 0.
    // The null entry leaves the key out of the settings altogether, which also answers 0.
    const std::pair<const char*, int> kCases[] = {
        {"False", 1}, {"None", 1}, {"none", 0}, {"false", 0}, {"True", 0}, {"NameServer", 0},
        {nullptr, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.first ? c.first : "(missing)");
        PMPrintSettings settings = nullptr;
        PMCreatePrintSettings(&settings);
        PMOwned owned(settings);
        if (c.first) {
            CFOwned<CFStringRef> value(NSStringCreateWithUTF8(c.first));
            QVDictionarySetValue(settings, CFSTR("NameServerEnable"), value.get());
        }
        EXPECT_EQ(UtilOutput_IsIntermediateServerOn2Off(settings), c.second);
    }
    EXPECT_EQ(UtilOutput_IsIntermediateServerOn2Off(nullptr), 0);
}

TEST(AdminFile, NameServerOffClearsItsCredentialsAndSetsThePublicUser)
{
    struct ClearCase
    {
        // Points at one of the path constants above, which outlive the table.
        const std::string* ppd;
        const char* publicUser;
    };
    const ClearCase kCases[] = {{&kDefaultsPPD, "False"}, {&kNoDefaultsPPD, "True"}};
    for (const ClearCase& c : kCases) {
        SCOPED_TRACE(*c.ppd);
        OutputSessionFixture fixture(*c.ppd);
        // Collects the inside of a property list as key and string pairs, so the file starts with
        // the same "41" values as the session.
        std::string user;
        for (const char* key : kCredentials) {
            fixture.setPrintSetting(key, "41");
            // The second set, such as NameServerName_2, goes only into the print settings. The
            // different value 42 tells it apart from the first set.
            fixture.setPrintSetting((std::string(key) + "_2").c_str(), "42");
            user += std::string("<key>") + key + "</key><string>41</string>";
        }
        fixture.setPrintSetting("NameServerSaveConfig", "True");
        fixture.writeUserFile((user + "<key>SecureName</key><string>61</string>").c_str());

        UtilOutput_AdminIntermediatePublicSet2OnArgument(fixture.session());
        for (const char* key : kCredentials) {
            EXPECT_EQ(sSetting(fixture.session(), key), "<none>") << key;
            EXPECT_EQ(sSetting(fixture.session(), (std::string(key) + "_2").c_str()), "<none>");
            EXPECT_EQ(sUserValue(fixture.session(), key), "<none>") << key;
        }
        // The public user is written to the session and to the file alike, and its value depends
        // on the PPD the fixture was opened with.
        EXPECT_EQ(sSetting(fixture.session(), "NameServerPublic"), c.publicUser);
        EXPECT_EQ(sUserValue(fixture.session(), "NameServerPublic"), c.publicUser);
        // Other keys stay.
        EXPECT_EQ(sSetting(fixture.session(), "NameServerSaveConfig"), "True");
        EXPECT_EQ(sUserValue(fixture.session(), "SecureName"), "61");
    }
}

TEST(AdminFile, NameServerResetTakesThePPDsDefaultsIntoBoth)
{
    // The five credentials plus NameServerPublic and NameServerSaveConfig. Every key starts at
    // "41", which is no expected result, so a key the reset misses shows up.
    const char* const kReset[] = {"NameServerName",      "NameServerPublic",
                                  "NameServerUserName",  "NameServerPassword",
                                  "NameServerProjectCode", "NameServerProjectPassword",
                                  "NameServerSaveConfig"};
    OutputSessionFixture fixture(kDefaultsPPD);
    std::string user;
    for (const char* key : kReset) {
        fixture.setPrintSetting(key, "41");
        user += std::string("<key>") + key + "</key><string>41</string>";
    }
    // Not among the reset keys; the last check expects it unchanged.
    fixture.setPrintSetting("NameServerEnable", "NameServer");

    // Without a user settings file nothing changes.
    UtilOutput_NameServerSetDefault(fixture.session());
    EXPECT_EQ(sSetting(fixture.session(), "NameServerUserName"), "41");

    // The same call now finds a file, and this alone makes the reset take effect in the session as
    // well as in the file.
    fixture.writeUserFile(user.c_str());
    UtilOutput_NameServerSetDefault(fixture.session());
    for (const char* key : kReset) {
        const char* expected = std::string(key) == "NameServerPublic"       ? "False"
                               : std::string(key) == "NameServerSaveConfig" ? "True"
                                                                            : "<none>";
        EXPECT_EQ(sSetting(fixture.session(), key), expected) << key;
        EXPECT_EQ(sUserValue(fixture.session(), key), expected) << key;
    }
    EXPECT_EQ(sSetting(fixture.session(), "NameServerEnable"), "NameServer");
}

TEST(AdminFile, ReencodingTakesEveryEncodedValueToTheNewPassword)
{
    OutputSessionFixture fixture;
    QVSession session = fixture.session();
    fixture.setPrintSetting("SecureName", sStoreUnder("alice", "").c_str());
    fixture.setPrintSetting("JobName", sStoreUnder("report", "").c_str());
    fixture.setPrintSetting("QVCollate", "True");

    // No user settings file: none is written.
    UtilOutput_AdminReplaceCustomAESTicket(session, nullptr, CFSTR("pw-one"));
    EXPECT_EQ(sUserValue(session, "SecureName"), "<no file>");
    EXPECT_EQ(oStoredText(sSetting(session, "SecureName"), "pw-one"), "alice");
    // Decoding with the empty password must fail to give the name; otherwise the value could still
    // be the plain hexadecimal it started as.
    EXPECT_NE(oStoredText(sSetting(session, "SecureName"), ""), "alice");

    // The file's value is stored under "pw-one" because the next call names that as the old
    // password, for the session and the file together.
    fixture.writeUserFile(("<key>SecureKey</key><string>" + sStoreUnder("s3cret", "pw-one") +
                           "</string>").c_str());
    UtilOutput_AdminReplaceCustomAESTicket(session, CFSTR("pw-one"), CFSTR("pw-two"));
    EXPECT_EQ(oStoredText(sSetting(session, "SecureName"), "pw-two"), "alice");
    // Shows that the value really moved on: the old password no longer opens it.
    EXPECT_NE(oStoredText(sSetting(session, "SecureName"), "pw-one"), "alice");
    EXPECT_EQ(oStoredText(sUserValue(session, "SecureKey"), "pw-two"), "s3cret");
    // An encoded key that is never enciphered stays hexadecimal; others are left alone.
    EXPECT_EQ(sSetting(session, "JobName"), sStoreUnder("report", ""));
    EXPECT_EQ(sSetting(session, "QVCollate"), "True");

    // The empty password is plain hexadecimal.
    UtilOutput_AdminReplaceCustomAESTicket(session, CFSTR("pw-two"), CFSTR(""));
    // With the empty password the stored text itself can be compared, without decoding it first.
    EXPECT_EQ(sSetting(session, "SecureName"), sStoreUnder("alice", ""));
    EXPECT_EQ(sUserValue(session, "SecureKey"), sStoreUnder("s3cret", ""));
}
