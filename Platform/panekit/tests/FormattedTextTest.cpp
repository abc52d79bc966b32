// Texts filled from typed arguments: every conversion, positions, missing arguments and
// arguments of the wrong kind, which stay as written, and numbers in the C locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "ScopedLocale.h"
#include "panekit/QVFormattedText.h"

namespace {

// Checks how format texts are filled from typed arguments. Table rows pass through sFormat, which
// turns UTF-8 into a CFString, calls cfQVCreateFormattedText and turns the result back, so rows
// compare as plain strings. The first test runs the table and the null cases, the second repeats a
// few conversions with a German LC_NUMERIC in force, and the third loads the test pane and fills a
// text found in its localized tables.
std::string sFormat(const char* format, const std::vector<QVFormatArgument>& arguments)
{
    CFOwned<CFStringRef> cfFormat(NSStringCreateWithUTF8(format));
    CFOwned<CFStringRef> text(cfQVCreateFormattedText(cfFormat.get(), arguments.data(),
                                                      static_cast<int>(arguments.size())));
    return NSStringToUTF8(text.get());
}

struct FormatCase
{
    const char* name;
    const char* format;
    // Each argument carries its kind, so a row can pair a conversion with the wrong kind on
    // purpose. The count may also differ from the number of conversions.
    std::vector<QVFormatArgument> arguments;
    const char* expect;
};

// The table is a function-local static, built on the first call instead of at program start. The
// rows can keep the CFSTR texts without owning them, because constant strings live as long as the
// program.
const std::vector<FormatCase>& kFormatCases()
{
    // Some rows turn on which argument is consumed. In "%@ %d" with 5 and 6, the refused %@ still
    // uses up 5, so %d writes 6. In "%hd %qd %lf" with only 2.5, the two unknown forms use up
    // nothing, so %lf still finds it. In the flags row, 3.25 is exact in binary, so the tie rounds
    // to the even digit and %5.1f pads 3.2 to five places, while -0.4 without decimals keeps its
    // sign as -0.
    static const std::vector<FormatCase> cases = {
        {"unsigned numbers", "From %u to %u characters.", {QVFormatInteger(3), QVFormatInteger(63)},
         "From 3 to 63 characters."},
        {"every integer form", "%d %i %ld %li %lld %lli %lu %llu",
         {QVFormatInteger(1), QVFormatInteger(-2), QVFormatInteger(3), QVFormatInteger(4),
          QVFormatInteger(-9000000000), QVFormatInteger(6), QVFormatInteger(7),
          QVFormatInteger(8)},
         "1 -2 3 4 -9000000000 6 7 8"},
        {"text", "\"%@\" has %d pages", {QVFormatText(CFSTR("Report")), QVFormatInteger(5)},
         "\"Report\" has 5 pages"},
        {"text around multibyte characters", "Seite %d \xE2\x80\x93 %@",
         {QVFormatInteger(2), QVFormatText(CFSTR("fertig"))}, "Seite 2 \xE2\x80\x93 fertig"},
        {"positions", "%2$u, then %1$u", {QVFormatInteger(3), QVFormatInteger(63)},
         "63, then 3"},
        {"positional text", "%2$@: %1$d", {QVFormatInteger(7), QVFormatText(CFSTR("Tray"))},
         "Tray: 7"},
        {"a position used twice", "%1$d and %1$d", {QVFormatInteger(3)}, "3 and 3"},
        {"percent", "Up to %u%%", {QVFormatInteger(3)}, "Up to 3%"},
        {"numbers with flags, width and precision", "%-.1f|%.2f|%5.1f|%-5d|%05d|%+d| %.0f",
         {QVFormatNumber(12.5), QVFormatNumber(7.874), QVFormatNumber(3.25), QVFormatInteger(42),
          QVFormatInteger(42), QVFormatInteger(5), QVFormatNumber(-0.4)},
         "12.5|7.87|  3.2|42   |00042|+5| -0"},
        {"a NULL text writes nothing", "[%@]", {QVFormatText(nullptr)}, "[]"},
        {"a missing argument stays", "%u %u %u", {QVFormatInteger(3), QVFormatInteger(63)},
         "3 63 %u"},
        {"a position past the arguments stays", "%9$u is out of range", {QVFormatInteger(3)},
         "%9$u is out of range"},
        {"position zero is none", "%0$d", {QVFormatInteger(3)}, "%0$d"},
        {"text for a number stays", "%d pages", {QVFormatText(CFSTR("many"))}, "%d pages"},
        {"a number for text stays", "%@ and %1$f", {QVFormatInteger(3)}, "%@ and %1$f"},
        {"an integer for %f stays", "%.1f mm", {QVFormatInteger(3)}, "%.1f mm"},
        {"a number for %d stays", "%d", {QVFormatNumber(2.5)}, "%d"},
        {"a negative number for %u stays", "%u", {QVFormatInteger(-1)}, "%u"},
        {"a conversion that stays still takes its argument", "%@ %d",
         {QVFormatInteger(5), QVFormatInteger(6)}, "%@ 6"},
        {"C conversions are never read", "%s %c %x %p %n %S %e",
         {QVFormatText(CFSTR("a")), QVFormatInteger(1)}, "%s %c %x %p %n %S %e"},
        {"text takes no width", "%5@", {QVFormatText(CFSTR("a"))}, "%5@"},
        {"a width of three digits stays", "%100d", {QVFormatInteger(1)}, "%100d"},
        {"a precision of three digits stays", "%.100f", {QVFormatNumber(1)}, "%.100f"},
        {"a length the formatter does not know is no conversion", "%hd %qd %lf",
         {QVFormatNumber(2.5)}, "%hd %qd 2.500000"},
        {"a lone percent at the end", "ends with %", {QVFormatInteger(1)}, "ends with %"},
        {"an unfinished conversion", "%l", {QVFormatInteger(1)}, "%l"},
        {"no arguments at all", "%d%%%@", {}, "%d%%@"},
    };
    return cases;
}

} // namespace

TEST(FormattedText, FillsTypedArgumentsAndLeavesTheRestAsWritten)
{
    for (const FormatCase& c : kFormatCases()) {
        // All rows fail at the same statement, so the trace name is what tells them apart. EXPECT
        // rather than ASSERT lets the remaining rows run after a failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sFormat(c.format, c.arguments), c.expect);
    }
    // Without a format there is no text to return, so the result is null and not an empty string.
    EXPECT_EQ(cfQVCreateFormattedText(nullptr, nullptr, 0), nullptr);
    // No argument list: every conversion stays.
    CFOwned<CFStringRef> text(cfQVCreateFormattedText(CFSTR("%d of %@"), nullptr, 2));
    // The count says 2 although the array is null, so the formatter has to test the pointer before
    // it relies on the count.
    EXPECT_EQ(NSStringToUTF8(text.get()), "%d of %@");
}

TEST(FormattedText, NumbersAreWrittenInTheCLocale)
{
    // This must be a named local: a temporary would be destroyed at the end of the statement,
    // before the checks below run.
    ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    // ASSERT ends the test here. Without the comma locale, a decimal point in the result would
    // prove nothing about the formatter.
    ASSERT_TRUE(german) << "de_DE.UTF-8 is not installed: run scripts/setup";
    char probe[16] = {};
    std::snprintf(probe, sizeof probe, "%.1f", 12.5);
    ASSERT_STREQ(probe, "12,5"); // the locale is in force for the C library
    // 12.5 keeps its point although snprintf has just written the same value with a comma, and
    // 1000 gets no grouping mark.
    EXPECT_EQ(sFormat("%.1f to %-.2f, %d", {QVFormatNumber(12.5), QVFormatNumber(7.874),
                                            QVFormatInteger(1000)}),
              "12.5 to 7.87, 1000");
}

TEST(FormattedText, LocalizedTextsAreLookedUpThenFilled)
{
    // The folder is declared before the harness so that it is destroyed after it. The harness
    // works with settings roots inside this folder.
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    // The bounds are whole but passed as numbers, because an integer would leave an %f conversion
    // unfilled. They come out as -5.0 and 200.0.
    const QVFormatArgument range[] = {QVFormatText(CFSTR("Shift")), QVFormatNumber(-5),
                                      QVFormatNumber(200)};
    CFOwned<CFStringRef> alert(cfQVCopyLocalizedFormattedText(
        harness.session(), CFSTR("InputRangeAlertMilli"), CFSTR("Core"), range, 3));
    // Only the filled part is searched for, so the wording around it is free to differ. The whole
    // text is printed on failure.
    EXPECT_NE(NSStringToUTF8(alert.get()).find("\"Shift\" from -5.0 to 200.0 mm"),
              std::string::npos)
        << NSStringToUTF8(alert.get());
    // A translation that is missing gives nothing to show, not the key.
    EXPECT_EQ(cfQVCopyLocalizedFormattedText(harness.session(), CFSTR("Main_JobName"),
                                             CFSTR("Localizable"), range, 3),
              nullptr);
}
