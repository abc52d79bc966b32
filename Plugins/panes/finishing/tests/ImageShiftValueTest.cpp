// Image-shift distances between the displayed unit and stored tenths of a millimetre, the
// field labels, and the stored values through panekit's value encoder.

#include <gtest/gtest.h>

#include <string>

#include "FinishingSessionFixture.h"
#include "ImageShiftValue.h"
#include "common/CFUtility.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Feeds tables of texts to the image-shift functions and compares the strings they give. The unit
// comes from LC_ALL in the environment, while the C library's locale is set apart from it, so a
// German number format can meet either unit. vCheckConversions and vCheckLabels walk the tables
// under the row's own locale and again under a German one, with the same expected texts. Scoped
// objects set both locales for one row at a time.
const char* const kMetric = "de_DE.UTF-8";
const char* const kInches = "en_US.UTF-8";

std::string sConvert(const char* text, const char* direction = nullptr)
{
    CFOwned<CFStringRef> value(cfText(text));
    CFOwned<CFStringRef> way(cfText(direction));
    CFOwned<CFStringRef> stored(convertImageShiftValue(value.get(), way.get(), nullptr, nullptr,
                                                       nullptr));
    return sText(stored.get());
}

std::string sReverse(const char* stored)
{
    CFOwned<CFStringRef> value(cfText(stored));
    CFOwned<CFStringRef> shown(reverseConvertImageShiftValue(value.get()));
    // A NULL result becomes "(null)", so a test can tell it from an empty string.
    return shown ? sText(shown.get()) : "(null)";
}

struct ConvertCase
{
    const char* name;
    const char* locale;
    const char* text;
    // NULL where the row gives no direction; the number then keeps its typed sign.
    const char* direction;
    const char* stored;
};

// The stored number is the distance in millimetres times ten, rounded to a whole number. 0.10 inch
// is 2.54 mm, or 25.4 tenths, and stores 25; 0.25 inch is 63.5 tenths and stores 64. 0.04 mm Up
// gives -0.4, which rounds to zero and must lose its sign.
const ConvertCase kConvertCases[] = {
    {"millimetres to tenths", kMetric, "12.5", nullptr, "125"},
    {"inches to tenths of a millimetre", kInches, "0.10", nullptr, "25"},
    {"Up negates", kMetric, "3", "Up", "-30"},
    {"Left negates", kMetric, "3", "Left", "-30"},
    {"Down keeps the sign", kMetric, "3", "Down", "30"},
    {"Right keeps the sign", kMetric, "3", "Right", "30"},
    {"direction compared exactly", kMetric, "3", "up", "30"},
    {"zero Up is never -0", kMetric, "0", "Up", "0"},
    {"zero Left is never -0", kMetric, "0.0", "Left", "0"},
    {"a tiny value rounding to zero is never -0", kMetric, "0.04", "Up", "0"},
    {"rounds as printf does", kMetric, "1.26", nullptr, "13"},
    {"leading number, rest ignored", kMetric, "7.5mm", nullptr, "75"},
    {"leading blanks and plus sign", kMetric, "  +2", nullptr, "20"},
    {"a typed minus sign stays", kMetric, "-2", nullptr, "-20"},
    {"text that is no number stores 0", kMetric, "abc", nullptr, "0"},
    {"empty text stores 0", kMetric, "", nullptr, "0"},
    {"a point alone is no number", kMetric, ".", nullptr, "0"},
    {"trailing point", kMetric, "5.", nullptr, "50"},
    {"exponent", kMetric, "1e1", nullptr, "100"},
    {"hexadecimal is no decimal number", kMetric, "0x10", nullptr, "0"},
    {"infinity is no number", kMetric, "inf", nullptr, "0"},
    {"a number too large to hold stores 0", kMetric, "1e999", nullptr, "0"},
    {"a quarter inch rounds up", kInches, "0.25", nullptr, "64"},
    {"a leading point", kMetric, ".5", nullptr, "5"},
    {"a typed plus sign", kMetric, "+3", nullptr, "30"},
};

struct ReverseCase
{
    const char* locale;
    const char* stored;
    const char* shown;
};

// Millimetres show one decimal, inches two: 125 tenths are 12.5 mm, and 12.5 / 25.4 = 0.492 gives
// 0.49. In inches -1 is -0.0039, which must read 0.00 without a minus sign. Text that is no number
// counts as 0.
const ReverseCase kReverseCases[] = {
    {kMetric, "125", "12.5"}, {kInches, "125", "0.49"}, {kMetric, "-30", "-3.0"},
    {kInches, "-30", "-0.12"}, {kMetric, "0", "0.0"},   {kInches, "-1", "0.00"},
    {kMetric, "junk", "0.0"}, {kInches, "2000", "7.87"},
};

struct LabelCase
{
    const char* locale;
    double minimum;
    double maximum;
    const char* range;
};

const LabelCase kLabelCases[] = {
    {kMetric, 0, 200, "[0.0 ... 200.0]"},
    {kInches, 0, 200, "[0.00 ... 7.87]"},
    {kMetric, -50, 50, "[-50.0 ... 50.0]"},
    {kMetric, 0.9, 10.7, "[0.0 ... 10.0]"},
};

// The rows in the user's unit; library names the C library's locale (NULL: the user's), which
// must change nothing: numbers are read and written in the C locale.
void vCheckConversions(const char* library)
{
    for (const ConvertCase& c : kConvertCases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment unit("LC_ALL", c.locale);
        ScopedLocale numbers(LC_ALL, library ? library : c.locale);
        // Only a locale asked for by name must be installed, or the run would not test its number
        // format. With library NULL a missing one is let through, since the expected texts hold in
        // either format.
        ASSERT_TRUE(!library || numbers) << library << " is not installed";
        EXPECT_EQ(sConvert(c.text, c.direction), c.stored);
    }
    for (const ReverseCase& c : kReverseCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.stored);
        ScopedEnvironment unit("LC_ALL", c.locale);
        // Needs no check of its own: a missing library locale has already ended the function in
        // the loop above.
        ScopedLocale numbers(LC_ALL, library ? library : c.locale);
        EXPECT_EQ(sReverse(c.stored), c.shown);
    }
}

void vCheckLabels(const char* library)
{
    FinishingSessionFixture fixture;
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(c.range);
        ScopedEnvironment unit("LC_ALL", c.locale);
        ScopedLocale numbers(LC_ALL, library ? library : c.locale);
        ASSERT_TRUE(!library || numbers) << library << " is not installed";
        // A new dialog for each row, so that a label left by the row before cannot satisfy the
        // checks.
        ShiftDialog dialog({{25103, c.minimum, c.maximum, 0}});
        ImageShift_SetUnitRangeEx(dialog.control(25105), dialog.control(25106),
                                  dialog.control(25103), fixture.session());
        // No plug-in bundle in this session: the unit name has no translation, and its label
        // shows nothing rather than the key.
        EXPECT_EQ(dialog.text(25105), "");
        EXPECT_EQ(dialog.text(25106), c.range);
    }
}

} // namespace

TEST(ImageShiftValue, DisplayedTextToStoredTenthsAndBack)
{
    vCheckConversions(nullptr);
}

TEST(ImageShiftValue, GermanNumberFormatsChangeNoValue)
{
    // "12,5" would be read as 12 and written back for 12.5.
    vCheckConversions("de_DE.UTF-8");
    // Runs even when the conversions stopped at a missing locale, because a failed ASSERT returns
    // only from the helper it stands in.
    vCheckLabels("de_DE.UTF-8");
}

TEST(ImageShiftValue, NullAndOverlongTexts)
{
    ScopedEnvironment unit("LC_ALL", kMetric);
    ScopedLocale numbers(LC_ALL, kMetric);
    EXPECT_EQ(convertImageShiftValue(nullptr, CFSTR("Up"), nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(reverseConvertImageShiftValue(nullptr), nullptr);

    // 255 bytes do not fit the reader with its NUL: stored unchanged, displayed as nothing.
    std::string overlong = "1" + std::string(254, '0');
    // The text comes back whole and without a minus sign, although the direction is Up.
    EXPECT_EQ(sConvert(overlong.c_str(), "Up"), overlong);
    EXPECT_EQ(sReverse(overlong.c_str()), "(null)");
    // One byte less, 254 and the NUL, is still read; the trailing blanks are ignored and 1 mm
    // stores 10.
    std::string fits = "1" + std::string(253, ' ');
    EXPECT_EQ(sConvert(fits.c_str()), "10");
}

// Only the environment changes between rows, so a unit remembered from an earlier call would fail
// at the first inch row. The typed 1 stores 10 as a millimetre and 254 as an inch.
TEST(ImageShiftValue, UnitFollowsTheLocaleOnEveryCall)
{
    const struct
    {
        const char* locale;
        const char* stored;
    } cases[] = {{"C", "10"}, {"POSIX", "10"}, {"", "10"}, {"en_GB.UTF-8", "10"},
                 {"en_US", "254"}, {"en_US.UTF-8@euro", "254"}, {"my_MM.UTF-8", "254"},
                 {"en_LR.UTF-8", "254"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ScopedEnvironment unit("LC_ALL", c.locale);
        EXPECT_EQ(sConvert("1"), c.stored);
    }
}

TEST(ImageShiftValue, StoredValuesRoundTripThroughThePanekitEncoder)
{
    // What the dialog saves (encoded under the value key) and loads back into its field.
    const struct
    {
        const char* locale;
        const char* key;
        const char* shown;
        const char* direction;
        // The stored text's characters in hexadecimal: "-30" is 2D 33 30. 7.87 inches Left are
        // 1998.98 tenths, stored as -1999; loading turns -199.9 mm back into -7.87.
        const char* encoded;
        const char* reloaded;
    } cases[] = {
        {kMetric, "FrontUDValue", "12.5", nullptr, "313235", "12.5"},
        {kMetric, "FrontUDValue_2", "3", "Up", "2D3330", "-3.0"},
        {kInches, "BackLRValue", "0.10", nullptr, "3235", "0.10"},
        {kInches, "BackLRValue_2", "7.87", "Left", "2D31393939", "-7.87"},
        {kMetric, "FrontCreap", "0", nullptr, "30", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ScopedEnvironment unit("LC_ALL", c.locale);
        ScopedLocale numbers(LC_ALL, c.locale);
        CFOwned<CFStringRef> key(cfText(c.key));
        CFOwned<CFStringRef> shown(cfText(c.shown));
        CFOwned<CFStringRef> direction(cfText(c.direction));
        CFOwned<CFStringRef> stored(
            convertImageShiftValue(shown.get(), direction.get(), nullptr, nullptr, nullptr));
        ASSERT_TRUE(bQVIsEncodedKey(key.get()));
        CFOwned<CFStringRef> encoded(cfQVCreateEncodedValue(key.get(), stored.get(), nullptr));
        EXPECT_EQ(sText(encoded.get()), c.encoded);
        // An administrator password leaves distances readable by the filter.
        CFOwned<CFStringRef> underPassword(
            cfQVCreateEncodedValue(key.get(), stored.get(), CFSTR("admin-secret")));
        EXPECT_EQ(sText(underPassword.get()), c.encoded);
        CFOwned<CFStringRef> decoded(cfQVCreateDecodedValue(key.get(), encoded.get(), nullptr));
        CFOwned<CFStringRef> reloaded(reverseConvertImageShiftValue(decoded.get()));
        EXPECT_EQ(sText(reloaded.get()), c.reloaded);
    }
}

TEST(ImageShiftValue, UndecodableStoredValueGivesNothingToShow)
{
    // "313" has an odd number of digits, "ZZ" is not hexadecimal, and FF is a byte that never
    // occurs in UTF-8. The NULL from decoding must pass through the reverse conversion as NULL.
    for (const char* bad : {"313", "ZZ", "FF"}) {
        SCOPED_TRACE(bad);
        CFOwned<CFStringRef> value(cfText(bad));
        CFOwned<CFStringRef> decoded(cfQVCreateDecodedValue(CFSTR("FrontUDValue"), value.get(), nullptr));
        EXPECT_EQ(decoded.get(), nullptr);
        EXPECT_EQ(reverseConvertImageShiftValue(decoded.get()), nullptr);
    }
}

TEST(ImageShiftValue, UnitAndRangeLabels)
{
    vCheckLabels(nullptr);

    // Missing labels are skipped; a missing field gives no range.
    FinishingSessionFixture fixture;
    ScopedEnvironment unit("LC_ALL", kMetric);
    ScopedLocale numbers(LC_ALL, kMetric);
    ShiftDialog dialog({{25103, 0, 200, 0}});
    ImageShift_SetUnitRangeEx(nullptr, nullptr, dialog.control(25103), fixture.session());
    ImageShift_SetUnitRangeEx(dialog.control(25105), dialog.control(25106), nullptr,
                              fixture.session());
    // The second call had no field to ask, so the upper limit is 0 and not the 200 given to the
    // dialog's field.
    EXPECT_EQ(dialog.text(25106), "[0.0 ... 0.0]");
}
