// The administrator's encryption password from end to end: a session with the authentication
// credentials in its print settings, three OKs of the administrator dialog 3M (a password kept
// with "CertSimpleAuthReq", a new password, both off again), then Print. After each OK the
// exported options decipher under that step's password only (checked with OpenSSL); at the
// end the filter, with the shipped FilterCustomize.plist, writes the credentials that the
// administrator file kept, readable again.

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppKit/NSString.h"
#include "CipherCheck.h"
#include "FilterProcess.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"
#include "panekit/QVPaths.h"

namespace {

// Checks that credentials kept by the administrator follow each password change and still reach
// the filter's output as plain text. Helpers pick single values out of the exported CUPS options
// and the administrator file, and the OpenSSL check tries to open them under a given password. The
// test drives one dialog three times on one harness, each OK starting from the state the previous
// one left, then prints and hands the exported options to the filter. The whole course runs twice,
// the second time with the administrator file read-only during the second OK.
constexpr int kCertSimpleAuthReq = 12007;
constexpr int kEncryption = 12012;
constexpr int kPassword = 12013;
constexpr int kOK = 9201;

// One option of a CUPS option string ("" when missing).
std::string sOption(const std::string& options, const char* name)
{
    cups_option_t* parsed = nullptr;
    int count = cupsParseOptions(options.c_str(), 0, &parsed);
    const char* value = cupsGetOption(name, count, parsed);
    // The value points into the parsed array, so it is copied before cupsFreeOptions releases that
    // array.
    std::string text = value ? value : "";
    cupsFreeOptions(count, parsed);
    return text;
}

// A missing file, a missing key and a value that is no string all give "", the same as an empty
// text. The dictionary keeps ownership of the value, so the text is converted while the file is
// still held.
std::string sAdminValue(QVHarness& harness, const char* key)
{
    CFOwned<CFDictionaryRef> file(harness.copyAdminFile());
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
    CFTypeRef value = file ? CFDictionaryGetValue(file.get(), name.get()) : nullptr;
    return value && CFGetTypeID(value) == CFStringGetTypeID()
               ? NSStringToUTF8(static_cast<CFStringRef>(value))
               : "";
}

// The exported credentials hold their texts under exactly that password.
void vExpectUnder(QVHarness& harness, const std::string& password, const char* userKey)
{
    const std::string options = harness.exportOptions();
    EXPECT_EQ(options.find("CustomAESKeyInfo"), std::string::npos);
    // Trying all three passwords also catches a value that still opens under an earlier step's
    // password. For "pw-two" the expected results are false, false, true.
    for (const char* candidate : {"", "pw-one", "pw-two"}) {
        SCOPED_TRACE(std::string("under '") + candidate + "'");
        bool expected = password == candidate;
        // A failed decipher returns nothing, which compares unequal to "dana" and so counts as
        // false. Under "" an encrypted value merely turns into its IV and ciphertext bytes, which
        // differ as well.
        EXPECT_EQ(oStoredText(sOption(options, "UserName"), candidate) == "dana", expected);
        EXPECT_EQ(oStoredText(sOption(options, "UserKey"), candidate) == userKey, expected);
    }
}

// Reads in binary so that the bytes arrive unchanged; a file that cannot be opened gives an empty
// text.
std::string sReadSource(const std::string& relative)
{
    std::ifstream in(sOutputSourcePath(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(AdminEndToEnd, CredentialsKeptUnderThePasswordComeBackReadable)
{
    for (bool readOnlyAtSecondOK : {false, true}) {
        SCOPED_TRACE(readOnlyAtSecondOK ? "read-only file at OK 2" : "writable file");
        OutputHarnessFolder folder;
        std::filesystem::copy_file(sOutputSourcePath("Resources/V4620/FilterCustomize.plist"),
                                   folder.path() +
                                       "/Printers/QUARVOVELSTIN/V4620/Plist/FilterCustomize.plist");
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants["Admin"] = "3M";
        fixture.adminFileWritable = 1;
        // Declared outside the block because the filter runs after the harness is destroyed.
        std::string options;
        {
            QVHarness harness(fixture);
            // As the authentication dialog writes them, without a password.
            harness.setPrintSetting("QVAuthentication", "True");
            harness.setPrintSetting("UserType", "Private");
            harness.setPrintSetting("UserName", sOutputHex("dana"));
            harness.setPrintSetting("UserKey", sOutputHex("Tr0ub4dor"));
            ASSERT_TRUE(harness.load("Output"));
            QVSubWindow* admin = harness.host()->subWindow("Admin");
            ASSERT_NE(admin, nullptr);

            harness.onModal("Admin", [](QVHarnessModal& dialog) {
                // The clicks toggle: both boxes go on here, stay on through the second OK, which
                // clicks neither, and go off in the third.
                dialog.click(kEncryption);
                dialog.type(kPassword, "pw-one");
                dialog.click(kCertSimpleAuthReq);
                dialog.click(kOK);
            });
            ASSERT_EQ(admin->willShow(nullptr, false), 1);
            vExpectUnder(harness, "pw-one", "Tr0ub4dor");
            EXPECT_EQ(oStoredText(sAdminValue(harness, "UserKey"), "pw-one"), "Tr0ub4dor");

            // Makes the print settings differ from the administrator file, so the checks can tell
            // the two sources apart. The value is stored under "pw-one", the password in force
            // since the first OK.
            harness.setPrintSetting("UserKey", sStoreUnder("other", "pw-one"));
            if (readOnlyAtSecondOK)
                QVPanekitSettings().adminFileWritable = 0;
            harness.onModal("Admin", [&](QVHarnessModal& dialog) {
                // With the file read-only no new password is typed, so "pw-one" remains the one to
                // check.
                if (!readOnlyAtSecondOK)
                    dialog.type(kPassword, "pw-two");
                dialog.click(kOK);
            });
            ASSERT_EQ(admin->willShow(nullptr, false), 1);
            // The third OK has to change the file, so it must be writable again.
            QVPanekitSettings().adminFileWritable = 1;
            const char* second = readOnlyAtSecondOK ? "pw-one" : "pw-two";
            vExpectUnder(harness, second, "other");
            // The file still holds the first key, now under this step's password, while the
            // options hold "other".
            EXPECT_EQ(oStoredText(sAdminValue(harness, "UserKey"), second), "Tr0ub4dor");

            harness.onModal("Admin", [](QVHarnessModal& dialog) {
                dialog.click(kEncryption);
                dialog.click(kCertSimpleAuthReq);
                dialog.click(kOK);
            });
            ASSERT_EQ(admin->willShow(nullptr, false), 1);
            // The file's copy replaced what the print settings held since.
            vExpectUnder(harness, "", "Tr0ub4dor");
            EXPECT_EQ(sAdminValue(harness, "UserKey"), "");

            ASSERT_TRUE(harness.print());
            options = harness.exportOptions();
            for (const std::string& failure : harness.failures())
                ADD_FAILURE() << failure;
        }
        EXPECT_EQ(options.find("CustomAESKeyInfo"), std::string::npos) << options;

        // The arguments follow the CUPS filter order: job id, user, title, copies, options. The
        // printers root is the folder that received the customization plist above.
        filter_test::FilterResult run = filter_test::stRunFilter(
            {"42", "tester", "report", "1", options},
            {{"PPD", sOutputSourcePath("Resources/V4620/V4620.ppd")},
             {"TMPDIR", folder.path()},
             {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
             {"QV_APPSUPPORT_ROOT", folder.path()}},
            sReadSource("Resources/V4620/sample.ps"));
        ASSERT_EQ(run.status, 0) << run.err;
        // The literals join into one text, so these lines must follow each other directly and in
        // this order. The password must be the file's, not "other".
        EXPECT_NE(run.out.find("@PJL SET QVUSERAUTH = ON\n@PJL SET QVAUTHUSERTYPE = PRIVATE\n"
                               "@PJL SET QVAUTHUSERNAME = \"dana\"\n"
                               "@PJL SET QVAUTHPASSWORD = \"Tr0ub4dor\"\n"),
                  std::string::npos)
            << run.out.substr(0, 2000);
    }
}
