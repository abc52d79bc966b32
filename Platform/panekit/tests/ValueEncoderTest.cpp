// The value encoder: hexadecimal without a password, AES-256-CBC with a random IV for the
// cipher keys under a password, checked against the openssl command, and the password in
// force from the administrator settings file.

#include <cstdio>

#include <gtest/gtest.h>

#include <openssl/sha.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPlistFile.h"
#include "panekit/QVValueEncoder.h"

namespace {

// A null password reaches the encoder as NULL, which keeps "no password" apart from the empty
// password. A refused encoding comes back as the text "<null>", so it can be told from the valid
// empty result "".
std::string sEncode(const char* key, const std::string& value, const char* password)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> cfValue(NSStringCreateWithUTF8(value));
    CFOwned<CFStringRef> cfPassword(password ? NSStringCreateWithUTF8(password) : nullptr);
    CFOwned<CFStringRef> encoded(cfQVCreateEncodedValue(cfKey.get(), cfValue.get(), cfPassword.get()));
    return encoded ? NSStringToUTF8(encoded.get()) : "<null>";
}

// Mirrors sEncode, with the same "<null>" text for a refusal, so one table column can hold either
// decoded text or a refusal.
std::string sDecode(const char* key, const std::string& text, const char* password)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> cfText(NSStringCreateWithUTF8(text));
    CFOwned<CFStringRef> cfPassword(password ? NSStringCreateWithUTF8(password) : nullptr);
    CFOwned<CFStringRef> decoded(cfQVCreateDecodedValue(cfKey.get(), cfText.get(), cfPassword.get()));
    return decoded ? NSStringToUTF8(decoded.get()) : "<null>";
}

// One round trip: plain must encode to exactly encoded, and encoded must decode back to plain
// under the same key and password.
struct HexCase
{
    const char* name;
    const char* key;
    const char* plain;
    // nullptr means no password at all; "" passes an empty CFString.
    const char* password;
    const char* encoded;
};

// "1-3" gives 31 2D 33, one pair of digits for each UTF-8 byte, so the two-byte é takes four
// digits.
const HexCase kHexCases[] = {
    {"ASCII text", "JobName", "Report", nullptr, "5265706F7274"},
    {"UTF-8 bytes", "JobName", "\xC3\xA9t\xC3\xA9", nullptr, "C3A974C3A9"},
    {"empty text", "JobName", "", nullptr, ""},
    {"a non-cipher key stays hexadecimal under a password", "PageNumber", "1-3", "secret", "312D33"},
    {"an empty password is no password", "SecureKey", "1234", "", "31323334"},
};

struct DecodeCase
{
    const char* name;
    const char* text;
    // Expected text, or "<null>" where the decoder must refuse.
    const char* plain;
};

// The refusals cover both stages: "526" and "52G5" are not whole hexadecimal bytes, while "520065"
// (R, NUL, e) and "FF" are, but give no acceptable text.
const DecodeCase kDecodeCases[] = {
    {"upper case", "5265706F7274", "Report"},
    {"lower case digits are accepted", "5265706f7274", "Report"},
    {"odd length", "526", "<null>"},
    {"a digit that is not hexadecimal", "52G5", "<null>"},
    {"an embedded NUL", "520065", "<null>"},
    {"bytes that are not UTF-8", "FF", "<null>"},
};

// Returns what the command writes to standard output. A pipe that can't be opened yields empty
// text and the exit status is not looked at, so callers must compare the output itself.
std::string sRun(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    size_t got = 0;
    // Appending by count rather than as a C string keeps NUL bytes in the output.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

} // namespace

TEST(ValueEncoder, EncodesHexadecimalWithoutACipher)
{
    for (const HexCase& c : kHexCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sEncode(c.key, c.plain, c.password), c.encoded);
        EXPECT_EQ(sDecode(c.key, c.encoded, c.password), c.plain);
    }
}

TEST(ValueEncoder, RefusesTextThatIsNoEncoding)
{
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sDecode("JobName", c.text, nullptr), c.plain);
    }
}

TEST(ValueEncoder, TextWithoutAStorableFormIsRefusedAndLeavesNoOldValue)
{
    // Written as UTF-16 units because a C string would end at the NUL and UTF-8 has no form for a
    // lone surrogate.
    const UniChar nul[] = {'b', 'o', 0, 'b'};
    // 0xD800 opens a surrogate pair, but the unit after it is a plain 'b'.
    const UniChar surrogate[] = {'b', 'o', 0xD800, 'b'};
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    PMPrintSettings settings = harness.printSettings();
    for (const UniChar* text : {nul, surrogate}) {
        SCOPED_TRACE(text == nul ? "a NUL" : "a lone surrogate");
        // The explicit length of 4 carries the text past the embedded NUL.
        CFOwned<CFStringRef> value(CFStringCreateWithCharacters(nullptr, text, 4));
        // Both the hexadecimal and the cipher path must refuse the text. The cast gives the two
        // list elements one type, without which the loop would not compile.
        for (const char* password : {static_cast<const char*>(nullptr), "secret"}) {
            CFOwned<CFStringRef> cfPassword(password ? NSStringCreateWithUTF8(password) : nullptr);
            EXPECT_EQ(cfQVCreateEncodedValue(CFSTR("SecureKey"), value.get(), cfPassword.get()),
                      nullptr);
        }
        // The key's earlier value does not stand in for the one that could not be stored.
        ASSERT_EQ(MyTicketSetKeyValueArgument(settings, 1, CFSTR("SecureKey"), CFSTR("old"), 1,
                                              harness.session()),
                  0);
        EXPECT_EQ(MyTicketSetKeyValueArgument(settings, 1, CFSTR("SecureKey"), value.get(), 1,
                                              harness.session()),
                  -50);
        // A failed set must also remove "old"; otherwise the job would carry a value the user had
        // replaced.
        EXPECT_FALSE(harness.hasPrintSetting("SecureKey"));
    }
}

TEST(ValueEncoder, CipherKeysUseAesWithAFreshIv)
{
    std::string first = sEncode("SecureKey", "1234", "secret");
    std::string second = sEncode("SecureKey", "1234", "secret");
    // IV (16 bytes) and one block of ciphertext, in upper-case hexadecimal.
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // Same key, text and password, so only the random IV can make the results differ.
    EXPECT_NE(first, second);
    EXPECT_EQ(sDecode("SecureKey", first, "secret"), "1234");
    EXPECT_EQ(sDecode("SecureKey", second, "secret"), "1234");
    // Compared with the plain text rather than "<null>": a wrong key can by chance produce valid
    // padding, so a refusal is not guaranteed.
    EXPECT_NE(sDecode("SecureKey", first, "wrong"), "1234");
    EXPECT_EQ(sDecode("SecureKey", first, nullptr), "<null>"); // the IV bytes are no text
    EXPECT_EQ(sDecode("SecureKey", "00112233", "secret"), "<null>"); // shorter than IV + block
}

TEST(ValueEncoder, OpensslDecipherReadsOurCiphertext)
{
    // Eleven bytes of text pad to one 16-byte block; with the IV that makes 32 bytes, or 64
    // digits.
    std::string encoded = sEncode("UserKey", "pass phrase", "admin password");
    ASSERT_EQ(encoded.size(), 64u);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    std::string password = "admin password";
    // The AES-256 key is the plain SHA-256 digest of the password bytes, whose 32 bytes are just
    // the key size. The test derives it separately, so a change of derivation in the encoder shows
    // up here.
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest);
    // 64 digits and the closing NUL.
    char key[65] = {};
    // Each call writes two digits and a NUL, and the next call overwrites that NUL.
    for (int i = 0; i < 32; ++i)
        snprintf(key + 2 * i, 3, "%02x", digest[i]);
    // The first 32 digits are the IV and can go to the command as they are, since -iv takes
    // hexadecimal.
    std::string iv = encoded.substr(0, 32);
    std::string cipher;
    // The remaining digits are turned back into raw bytes, because the command reads its input
    // file as binary.
    for (size_t i = 32; i + 1 < encoded.size(); i += 2)
        cipher += static_cast<char>(std::stoi(encoded.substr(i, 2), nullptr, 16));
    TemporaryFolder folder;
    vWriteFile(folder.file("cipher"), cipher);
    // With -K and -iv given, no salt or key derivation takes part. Padding is left at the default,
    // so the command strips it and the output is the bare text.
    std::string command = "openssl enc -d -aes-256-cbc -K " + std::string(key) + " -iv " + iv +
                          " -in " + folder.file("cipher");
    EXPECT_EQ(sRun(command), "pass phrase");
}

TEST(ValueEncoder, AdministratorPasswordInForceComesFromTheAdminFile)
{
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    // Before the file exists there must be no password.
    CFOwned<CFStringRef> none(MyCopyCustomEncryptionKeyArgument(session));
    EXPECT_FALSE(none);

    std::string path = fixture.adminRoot + "/V4620/TestQueue.plist";
    ASSERT_TRUE(bQVMakeParentFolders(path));
    // "secret" in hexadecimal, switched on.
    vWriteFile(path, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                     "<key>CustomAESEnable</key><string>true</string>"
                     "<key>CustomAESKeyInfo</key><string>736563726574</string></dict></plist>");
    // Uses the session made before the file was written, so the settings must be read afresh and
    // not kept from the first call.
    CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(session));
    ASSERT_TRUE(password);
    EXPECT_EQ(sCF(password.get()), "secret");

    // Edit texts are stored under it, and the dialog's decoder reads them back.
    PMPrintSettings settings = harness.printSettings();
    ASSERT_EQ(MyTicketSetKeyValueArgument(settings, 1, CFSTR("SecureKey"), CFSTR("1234"), 1, session), 0);
    std::string stored = harness.printSetting("SecureKey");
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_EQ(sDecode("SecureKey", stored, "secret"), "1234");
    // SpDecode is given no password here and has to find the one in force itself.
    CFOwned<CFStringRef> decoded(harness.host()->mainPane()->SpDecode(
        CFSTR("SecureKey"), static_cast<CFStringRef>(QVDictionaryGetValue(settings, CFSTR("SecureKey")))));
    EXPECT_EQ(sCF(decoded.get()), "1234");

    // The key text is still present, so only the switch can turn the password off.
    vWriteFile(path, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                     "<key>CustomAESEnable</key><string>False</string>"
                     "<key>CustomAESKeyInfo</key><string>736563726574</string></dict></plist>");
    CFOwned<CFStringRef> off(MyCopyCustomEncryptionKeyArgument(session));
    EXPECT_FALSE(off);
}

// Keeps the compiled-in key list equal to the one in the filter's property list. A key added on
// one side only would be encoded by one and not expected by the other.
TEST(ValueEncoder, EncodedKeysAreTheShippedFiltersEncodeList)
{
    CFOwned<CFStringRef> path(NSStringCreateWithUTF8(QV_SOURCE_DIR "/Resources/V4620/FilterCustomize.plist"));
    CFOwned<CFPropertyListRef> file(MyPListCreateDictionaryFromPath(path.get()));
    ASSERT_TRUE(file);
    CFTypeRef list = CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(file.get()),
                                                  CFSTR("JobTicketEncodeType"), kQVTypeArray);
    // Null if the entry is absent or not an array, which would make the casts below invalid.
    ASSERT_TRUE(list);
    std::vector<std::string> shipped;
    for (CFIndex i = 0; i < CFArrayGetCount(static_cast<CFArrayRef>(list)); ++i)
        shipped.push_back(sCF(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(list), i)));
    std::vector<std::string> ours;
    for (int i = 0; i < iQVEncodedKeyCount(); ++i)
        ours.push_back(QVEncodedKeyAtIndex(i));
    // Vector comparison also checks the order, so a new key must take the same position in both
    // lists.
    EXPECT_EQ(ours, shipped);
}
