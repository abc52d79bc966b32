// Strings tables and lookups: the classic text form, UTF-16 and property-list files,
// malformed files, and the fallback from the plug-in's table to panekit's and to the key.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/QVLocalization.h"

namespace {

using namespace std::string_literals;  // "..."s keeps the NUL bytes of UTF-16 text

struct StringsCase
{
    const char* name;
    std::string bytes;
    const char* key;
    const char* value; // NULL: the table is refused
};

const StringsCase kStringsCases[] = {
    {"quoted pair with comments", "/* c */ \"A\" = \"Alpha\"; // trailing\n", "A", "Alpha"},
    {"escapes", "\"Q\" = \"say \\\"hi\\\"\\n\\U00E9\";", "Q", "say \"hi\"\n\xC3\xA9"},
    {"bare words", "Key = Value;", "Key", "Value"},
    {"key without a value stands for itself", "\"Lonely\";", "Lonely", "Lonely"},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF\"A\" = \"B\";", "A", "B"},
    {"UTF-16 little endian", "\xFF\xFE\"\0A\0\"\0=\0\"\0B\0\"\0;\0"s, "A", "B"},
    {"property list", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A</key>"
                      "<string>B</string></dict></plist>", "A", "B"},
    {"unterminated string", "\"A\" = \"B;", "A", nullptr},
    {"missing semicolon", "\"A\" = \"B\"", "A", nullptr},
    {"unterminated comment", "\"A\" = \"B\"; /* open", "A", nullptr},
    {"bad unicode escape", "\"A\" = \"\\U12\";", "A", nullptr},
    {"property list with a number", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                    "<key>A</key><integer>1</integer></dict></plist>", "A", nullptr},
};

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
        if (!c.value) {
            EXPECT_FALSE(table);
            continue;
        }
        ASSERT_TRUE(table);
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8(c.key));
        EXPECT_EQ(sCF(CFDictionaryGetValue(table.get(), key.get())), c.value);
    }
}

TEST(Localization, MissingKeyAnswersTheKey)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    EXPECT_EQ(sLocalized(session, "Main_Duplex", "Localizable"), "Two-Sided");
    EXPECT_EQ(sLocalized(session, "Main_JobName", "Localizable"), "Main_JobName");
    EXPECT_EQ(sLocalized(session, "Main_Duplex", "NoSuchTable"), "Main_Duplex");
    EXPECT_EQ(sLocalized(session, "NoSetting", "Core"), "No Setting");
    EXPECT_EQ(sLocalized(session, "Main_Duplex", "Core"), "Main_Duplex");
    // A pane looks in its own table first, then in panekit's.
    QVPaneView* pane = harness.host()->mainPane();
    EXPECT_EQ(sCF(pane->SpLocalizedString(CFSTR("Quoted"))), "say \"hi\" \xC3\xA9");
    EXPECT_EQ(sCF(pane->SpLocalizedString(CFSTR("Cancel"))), "Cancel");
    EXPECT_EQ(sCF(pane->SpLocalizedString(CFSTR("Unknown_Key"))), "Unknown_Key");
}

TEST(Localization, IndentsLabels)
{
    struct IndentCase
    {
        const char* text;
        int indent;
        int flag;
        const char* expect;
    };
    const IndentCase cases[] = {
        {"Label", 0, 0, "Label"},
        {"Label", 2, 0, "        Label"},
        {"  Label  ", 1, 1, "    Label"},
        {"  Label", 1, 0, "      Label"},
    };
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(c.expect);
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        CFOwned<CFStringRef> result(MyCopyCFStringWithIndent(text.get(), c.indent, c.flag));
        EXPECT_EQ(sCF(result.get()), c.expect);
    }
    EXPECT_EQ(MyCopyCFStringWithIndent(nullptr, 1, 0), nullptr);
}
