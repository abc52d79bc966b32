// Summary texts: labels indented by spaces, summary labels that are missing, and password
// masks.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/QVSummaryText.h"

// Compares the strings that the indent, summary label and password mask functions return with
// literal texts. The label case goes through a shared array, so it also checks which calls append
// and in what order. Null input is tried on each of the three.
TEST(SummaryText, IndentsBySpaces)
{
    struct IndentCase
    {
        const char* text;
        int indent;
        int flag;
        const char* expect;
    };
    // With flag 1 the text loses its outer spaces before the indent is added: "  Label  " by 4
    // gives four spaces. With flag 0 they stay, so "  Label" by 4 gives six. A negative indent
    // adds nothing.
    const IndentCase cases[] = {
        {"Label", 0, 0, "Label"},
        {"Label", 4, 0, "    Label"},
        {"Label", 8, 0, "        Label"},
        {"Label", 2, 0, "  Label"},
        {"  Label  ", 4, 1, "    Label"},
        {"  Label", 4, 0, "      Label"},
        {"Label", -3, 0, "Label"},
        {"", 4, 0, "    "},
    };
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by " + std::to_string(c.indent));
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        CFOwned<CFStringRef> result(MyCopyCFStringWithIndent(text.get(), c.indent, c.flag));
        EXPECT_EQ(sCF(result.get()), c.expect);
    }
    // The indent is capped: 65 characters are 64 spaces and the "x".
    CFOwned<CFStringRef> huge(MyCopyCFStringWithIndent(CFSTR("x"), 1 << 30, 0));
    EXPECT_EQ(CFStringGetLength(huge.get()), 65);
    EXPECT_EQ(MyCopyCFStringWithIndent(nullptr, 4, 0), nullptr);
}

TEST(SummaryText, SummaryLabelOnlyWhenItsTextExists)
{
    CFOwned<CFMutableArrayRef> labels(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    EXPECT_TRUE(MakeSummaryLabelWithIndent(labels.get(), CFSTR("User Name"), 4, 0));
    EXPECT_TRUE(MakeSummaryLabelWithIndent(labels.get(), CFSTR(" Key "), 8, 1));
    EXPECT_FALSE(MakeSummaryLabelWithIndent(labels.get(), nullptr, 4, 0));
    EXPECT_FALSE(MakeSummaryLabelWithIndent(nullptr, CFSTR("Lost"), 4, 0));
    // ASSERT ends the test here on a wrong count, because the reads by index below need both
    // entries.
    ASSERT_EQ(CFArrayGetCount(labels.get()), 2);
    EXPECT_EQ(sCF(CFArrayGetValueAtIndex(labels.get(), 0)), "    User Name");
    EXPECT_EQ(sCF(CFArrayGetValueAtIndex(labels.get(), 1)), "        Key");
}

TEST(SummaryText, PasswordMaskHidesTheTextAndItsLength)
{
    const char* const texts[] = {"", "a", "s3cr\xC3\xA9t", "a much longer pass phrase"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CFOwned<CFStringRef> password(NSStringCreateWithUTF8(text));
        CFOwned<CFStringRef> mask(QVChangePasswordMaskString(password.get()));
        EXPECT_EQ(sCF(mask.get()), "********");
    }
    EXPECT_EQ(QVChangePasswordMaskString(nullptr), nullptr);
}
