// Strings tables and lookups: the classic text form, UTF-16 and property-list files,
// malformed files, the fallback from the plug-in's table to panekit's, and a key found
// nowhere.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/QVLocalization.h"

namespace {

// Checks the reading of strings tables and the lookup of localized texts. The first test parses
// raw bytes from a table of cases, each naming either the value expected for a key or a refusal.
// The second loads the test pane and asks through the session, by key and table name, and then
// through the pane's own lookup. In both lookups a missing translation must come back as null.
struct StringsCase
{
    const char* name;
    // A std::string and not a char pointer, because the UTF-16 row contains zero bytes.
    std::string bytes;
    const char* key;
    const char* value; // NULL: the table is refused
};

// The UTF-16 row states its length because a plain literal would end at the first zero byte: 2
// bytes of byte-order mark and 8 characters of 2 bytes make 18. In the escapes row \U00E9 becomes
// one character, two bytes in UTF-8, while \U12 has too few digits and makes the whole table fail.
const StringsCase kStringsCases[] = {
    {"quoted pair with comments", "/* c */ \"A\" = \"Alpha\"; // trailing\n", "A", "Alpha"},
    {"escapes", "\"Q\" = \"say \\\"hi\\\"\\n\\U00E9\";", "Q", "say \"hi\"\n\xC3\xA9"},
    {"bare words", "Key = Value;", "Key", "Value"},
    {"key without a value stands for itself", "\"Lonely\";", "Lonely", "Lonely"},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF\"A\" = \"B\";", "A", "B"},
    {"UTF-16 little endian", std::string("\xFF\xFE\"\0A\0\"\0=\0\"\0B\0\"\0;\0", 18), "A", "B"},
    {"property list", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A</key>"
                      "<string>B</string></dict></plist>", "A", "B"},
    {"unterminated string", "\"A\" = \"B;", "A", nullptr},
    {"missing semicolon", "\"A\" = \"B\"", "A", nullptr},
    {"unterminated comment", "\"A\" = \"B\"; /* open", "A", nullptr},
    {"bad unicode escape", "\"A\" = \"\\U12\";", "A", nullptr},
    {"property list with a number", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                    "<key>A</key><integer>1</integer></dict></plist>", "A", nullptr},
};

// A null table name is passed on as null instead of being converted.
std::string sLocalized(QVSession session, const char* key, const char* table)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> cfTable(table ? NSStringCreateWithUTF8(table) : nullptr);
    CFOwned<CFStringRef> text(QVCopyLocalizedStringFromTableInBundle(session, cfKey.get(), cfTable.get(), 0));
    return sCF(text.get());
}

} // namespace

TEST(Localization, ReadsStringsTables)
{
    for (const StringsCase& c : kStringsCases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFDictionaryRef> table(cfQVCreateStringsTableFromBytes(
            reinterpret_cast<const UInt8*>(c.bytes.data()), c.bytes.size()));
        // For a refused table the key is not looked up. One error discards the table, even when a
        // complete pair came first, as in the unterminated comment row.
        if (!c.value) {
            EXPECT_FALSE(table);
            continue;
        }
        // CFDictionaryGetValue must not be given a null dictionary, so a failure here ends the
        // test.
        ASSERT_TRUE(table);
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8(c.key));
        // The value is borrowed from the table and therefore not wrapped in CFOwned. It stays
        // valid until the table goes at the end of the pass.
        EXPECT_EQ(sCF(CFDictionaryGetValue(table.get(), key.get())), c.value);
    }
}

TEST(Localization, MissingKeyAnswersNothing)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    EXPECT_EQ(sLocalized(session, "Main_Duplex", "Localizable"), "Two-Sided");
    EXPECT_EQ(sLocalized(session, "NoSetting", "Core"), "No Setting");
    EXPECT_EQ(sLocalized(session, "InputSlot", "Core"), "Paper Tray");
    // Never the key: a caller shows nothing for a translation that is missing.
    const struct
    {
        CFStringRef key;
        CFStringRef table;
    } missing[] = {
        {CFSTR("Main_JobName"), CFSTR("Localizable")},
        {CFSTR("Main_Duplex"), CFSTR("NoSuchTable")},
        {CFSTR("Main_Duplex"), CFSTR("Core")},
        {nullptr, CFSTR("Core")},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(sCF(m.key) + " in " + sCF(m.table));
        // The result is compared directly, since a passing row returns null and leaves nothing to
        // release.
        EXPECT_EQ(QVCopyLocalizedStringFromTableInBundle(session, m.key, m.table, 0), nullptr);
    }
    // A pane looks in its own table first, then in panekit's.
    QVPaneView* pane = harness.host()->mainPane();
    // The pane's results are read in place without taking ownership, unlike the copied string that
    // sLocalized holds in CFOwned.
    EXPECT_EQ(sCF(pane->SpLocalizedString(CFSTR("Quoted"))), "say \"hi\" \xC3\xA9");
    EXPECT_EQ(sCF(pane->SpLocalizedString(CFSTR("Cancel"))), "Cancel");
    // A key in neither table gives null here too, so the fallback does not end in the key itself.
    EXPECT_EQ(pane->SpLocalizedString(CFSTR("Unknown_Key")), nullptr);
}
