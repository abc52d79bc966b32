// Checks of typed texts: the characters each kind of field takes, byte sizes, a field's own
// limits from its nib, and the whole check of a field with its message.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/PDEControlData.h"
#include "panekit/QVTextCheck.h"

namespace {

// Checks typed texts at three levels: the characters a kind accepts, the size in UTF-8 bytes, and
// a pane field's full check with its message. The tests run over tables of cases, each named by
// SCOPED_TRACE so that a failure tells its case. TextCheckFields loads the TestPane bundle in a
// harness and finds controls by window role and ID, so its limits come from real fields.
struct CharacterCase
{
    const char* name;
    UInt16 kind;
    const char* text;
    // How many characters to check, with -1 for all. "12a" passes with 2 because the letter is not
    // reached, and 10 on "12" simply stops at the end.
    CFIndex length;
    bool valid;
};

// A numeric text may have one sign, only in front, and one point anywhere; an empty text passes,
// so a half-typed field is not refused. The other kind takes signs, blanks and letters beyond
// ASCII but no control characters or line separators. The last case tells the two apart: "1-3,5"
// would fail as a number.
const CharacterCase kCharacterCases[] = {
    {"digits", kQVTextKindNumeric, "120", -1, true},
    {"a leading minus", kQVTextKindNumeric, "-1", -1, true},
    {"a leading plus and a point", kQVTextKindNumeric, "+3.5", -1, true},
    {"a trailing point", kQVTextKindNumeric, "5.", -1, true},
    {"a leading point", kQVTextKindNumeric, ".5", -1, true},
    {"empty", kQVTextKindNumeric, "", -1, true},
    {"a sign inside", kQVTextKindNumeric, "1-2", -1, false},
    {"two signs at the end", kQVTextKindNumeric, "5--", -1, false},
    {"two leading signs", kQVTextKindNumeric, "+-3", -1, false},
    {"two points", kQVTextKindNumeric, "1.2.3", -1, false},
    {"a blank", kQVTextKindNumeric, "1 2", -1, false},
    {"a letter", kQVTextKindNumeric, "12a", -1, false},
    {"an exponent", kQVTextKindNumeric, "1e3", -1, false},
    {"digits of another script", kQVTextKindNumeric, "\xD9\xA1\xD9\xA2", -1, false},
    {"a decimal comma", kQVTextKindNumeric, "1,5", -1, false},
    {"only the first characters counted", kQVTextKindNumeric, "12a", 2, true},
    {"a length past the end", kQVTextKindNumeric, "12", 10, true},
    {"any text with signs, points and blanks", kQVTextKindAny, "a b-c.d+", -1, true},
    {"any text beyond ASCII", kQVTextKindAny, "Caf\xC3\xA9 \xE2\x82\xAC", -1, true},
    {"a tab", kQVTextKindAny, "a\tb", -1, false},
    {"a line feed", kQVTextKindAny, "ab\n", -1, false},
    {"delete", kQVTextKindAny, "\x7F", -1, false},
    {"a C1 control", kQVTextKindAny, "a\xC2\x85", -1, false},
    {"a line separator", kQVTextKindAny, "a\xE2\x80\xA8", -1, false},
    {"a kind panekit does not know checks as any", 12, "1-3,5", -1, true},
};

} // namespace

TEST(TextCheck, CharactersEachKindTakes)
{
    for (const CharacterCase& c : kCharacterCases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        CFStringRef checked = text.get();
        // Only the kind is set; the length limits stay zero, so the result depends on the
        // characters alone.
        ControlTextInfo info{};
        info.kind = c.kind;
        EXPECT_EQ(MyValidateCFString(&checked, &info, c.length), c.valid ? 0 : -50);
        // The function gets the address of the reference and could swap in another string, so the
        // pointers are compared, not the texts.
        EXPECT_EQ(checked, text.get()); // the text is left as it was
    }
    CFStringRef none = nullptr;
    // -50 is the system's paramErr. It stands for a bad character as well as for a missing string
    // or a null address.
    EXPECT_EQ(MyValidateCFString(&none, nullptr, -1), -50);
    EXPECT_EQ(MyValidateCFString(nullptr, nullptr, -1), -50);
    CFStringRef letters = CFSTR("abc");
    // Letters pass without any info, so its absence does not mean a numeric check.
    EXPECT_EQ(MyValidateCFString(&letters, nullptr, -1), 0);
}

TEST(TextCheck, ByteSizeIsTheUTF8Size)
{
    // The last four cases tell bytes from characters: three letters take 3 bytes, while single
    // characters take 2, 3 and 4. The 4-byte one is two UTF-16 units in a CFString, so its
    // CFString length would be wrong here too.
    const struct
    {
        const char* text;
        CFIndex bytes;
    } cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 2}, {"\xE2\x82\xAC", 3}, {"\xF0\x9D\x84\x9E", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        EXPECT_EQ(MyGetCFStringTextByteSize(text.get()), c.bytes);
    }
    EXPECT_EQ(MyGetCFStringTextByteSize(nullptr), 0);
}

class TextCheckFields : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on a loaded
    // pane.
    void SetUp() override { ASSERT_TRUE(harness.load("TestPane")); }
    // A null role means the main pane. A window that is not there leads to a lookup in a null
    // table, so callers check the control they get.
    PDEControlDataRef control(const char* role, int controlID)
    {
        QVPaneObject* owner = role ? static_cast<QVPaneObject*>(harness.host()->subWindow(role))
                                   : harness.host()->mainPane();
        return PDEControlDataGetByID(owner ? owner->mmCTLtableRef : nullptr, controlID);
    }
    // Order matters: the fixture is made from the folder and the harness from the fixture. Members
    // go in reverse order, so the folder outlives both.
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    QVHarness harness{fixture};
};

TEST_F(TextCheckFields, LimitsAreTheFieldsOwn)
{
    // The two limits are values for a number field and a stepper but lengths for a text field:
    // 2006 runs from -50 to 200, while 3001 takes 4 to 8 characters. Zero in both means no limits.
    const struct
    {
        const char* name;
        const char* role;
        int controlID;
        double minimum;
        double maximum;
    } cases[] = {
        {"a number field's range from its nib", "Options", 2006, -50, 200},
        {"a text field's lengths", "Secret", 3001, 4, 8},
        {"a text field without limits", "Options", 2001, 0, 0},
        {"a stepper", nullptr, 1006, 1, 99},
        {"a check box has none", "Options", 2002, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PDEControlDataRef field = control(c.role, c.controlID);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(PDEControlDataMinValue(field), c.minimum);
        EXPECT_EQ(PDEControlDataMaxValue(field), c.maximum);
    }
    // No field answers 0, just like a field without limits, so 0 alone does not show that the
    // control exists.
    EXPECT_EQ(PDEControlDataMinValue(nullptr), 0);
    const ControlTextInfo* info = PDEControlDataTextInfo(control("Options", 2006));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, kQVTextKindNumeric);
    // Held apart from the value range: the field takes numbers up to 200 but texts of up to 6
    // characters.
    EXPECT_EQ(info->maxLength, 6);
    // A dialog that raises a field's minimum length changes what the field answers.
    ControlTextInfo* secret = PDEControlDataTextInfo(control("Secret", 3001));
    // The pointer leads to the field's own record, not a copy, as the fresh lookup on the next
    // line shows.
    secret->minLength = 6;
    EXPECT_EQ(PDEControlDataMinValue(control("Secret", 3001)), 6);
}

TEST_F(TextCheckFields, CheckTextExAnswersNonzeroWithAMessage)
{
    PDEControlDataRef shift = control("Options", 2006);
    PDEControlDataRef secret = control("Secret", 3001);
    const struct
    {
        const char* name;
        PDEControlDataRef field;
        const char* text;
        const char* message; // NULL: the text passes
    } cases[] = {
        {"a number within the length", shift, "-12.5", nullptr},
        {"an empty number field", shift, "", nullptr},
        {"a sign inside a number", shift, "1-2", "characters that cannot be used"},
        {"longer than the field", shift, "1234567", "Enter at most 6 characters."},
        {"a password long enough", secret, "abcd", nullptr},
        {"a password too short", secret, "ab", "Enter at least 4 characters."},
        {"a password too long", secret, "abcdefghi", "Enter at most 8 characters."},
        {"a control character", secret, "abc\td", "characters that cannot be used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        // The text goes into the field first, because the check below gets a null text and then
        // reads the field's own.
        PDEControlDataSetStringValue(c.field, text.get());
        // Starts as null so that a passing text can be shown to leave it alone.
        CFStringRef message = nullptr;
        int answer = PDEControlDataCheckTextEx(c.field, nullptr, nullptr, harness.session(),
                                               &message);
        // The message belongs to the caller. Wrapping it here releases it on the continue path
        // too.
        CFOwned<CFStringRef> owned(message);
        if (!c.message) {
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(message, nullptr);
            continue;
        }
        // Only nonzero is asked for, and the message is searched for a part, so the exact code and
        // the rest of the wording may change.
        EXPECT_NE(answer, 0);
        EXPECT_NE(sCF(message).find(c.message), std::string::npos) << sCF(message);
        // The same answer without a message, as the profile rules ask it.
        EXPECT_NE(PDEControlDataCheckTextEx(c.field, nullptr, nullptr, harness.session(), nullptr),
                  0);
    }
    // A text and limits of the caller's own, with or without a field.
    ControlTextInfo numeric{};
    // The maximum length stays 0, yet "42" passes below, so 0 means no limit rather than no
    // characters.
    numeric.kind = kQVTextKindNumeric;
    EXPECT_EQ(PDEControlDataCheckTextEx(nullptr, CFSTR("42"), &numeric, harness.session(), nullptr),
              0);
    EXPECT_NE(PDEControlDataCheckTextEx(secret, CFSTR("4-2"), &numeric, harness.session(), nullptr),
              0);
    EXPECT_EQ(PDEControlDataCheckTextEx(secret, CFSTR("4-2"), nullptr, harness.session(), nullptr),
              -50); // too short for the password field
    // Nothing to check.
    EXPECT_EQ(PDEControlDataCheckTextEx(nullptr, nullptr, nullptr, harness.session(), nullptr),
              -50);
    // 2002 is the check box from the limits test. It holds no text, so it is answered like a
    // missing field.
    EXPECT_EQ(PDEControlDataCheckTextEx(control("Options", 2002), nullptr, nullptr,
                                        harness.session(), nullptr),
              -50);
}
