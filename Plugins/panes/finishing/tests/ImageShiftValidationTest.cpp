// Validation of the image-shift fields: length, characters, decimals and range in the user's
// unit, the alert each failure gives, and the dialog's OK check (-50 and the failing field).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FinishingSessionFixture.h"
#include "ImageShiftValidation.h"
#include "common/CFUtility.h"

namespace {

// Checks image-shift validation on two levels. The rows of kCases go one at a time through
// FinishingControlDataValidationArgument: sValidate builds a new dialog for the row, and
// vCheckFields compares answer and alert, once under the starting C locale and once under a German
// one. The remaining tests pass missing arguments and run oImageShiftValidateFields over an array
// of fields, expecting a status, the index of the first failing field and its alert. Alerts come
// back through an out argument, and the tests that expect one release it through CFOwned.
struct ValidationCase
{
    const char* name;
    bool metric;
    double minimum; // the field's limits in millimetres
    double maximum;
    // Counted in UTF-8 bytes, not characters: the two bytes of one accented letter satisfy a
    // minimum of 2.
    int minLength;
    // Selects the field's text kind. When false, letters and blanks pass and the range is skipped,
    // but control characters still fail.
    bool numeric;
    const char* text;
    const char* alert; // "" valid; else a text the alert holds
};

// Limits stay in millimetres even for inch rows, so the inch bounds are derived: 200 / 25.4 is
// 7.874, cut to 7.87, which passes while 7.88 fails. A limit of 10000 mm would be 39370 hundredths
// of an inch, more than 16 signed bits hold, so the bound becomes 32767 hundredths, or 327.67.
// Decimals beyond the unit's one or two give the range alert, not the character alert.
const ValidationCase kCases[] = {
    {"whole millimetres", true, 0, 200, 0, true, "12", ""},
    {"one decimal in millimetres", true, 0, 200, 0, true, "12.5", ""},
    {"two decimals fail in millimetres", true, 0, 200, 0, true, "1.25", "0.0 to 200.0 mm"},
    {"two decimals pass in inches", false, 0, 200, 0, true, "1.25", ""},
    {"three decimals fail in inches", false, 0, 200, 0, true, "0.125", "0.00 to 7.87 inches"},
    {"two points are characters a number cannot hold", true, 0, 200, 0, true, "1.2.3",
     "cannot be used: 1.2.3"},
    {"a sign inside the number", true, 0, 200, 0, true, "1-2", "cannot be used: 1-2"},
    {"two signs after the number", true, 0, 200, 0, true, "5--", "cannot be used: 5--"},
    {"two leading signs", true, 0, 200, 0, true, "+-3", "cannot be used: +-3"},
    {"a sign between digits", true, 0, 200, 0, true, "1+1",
     "\"Front Up/Down\" contains characters that cannot be used: 1+1"},
    {"two leading minus signs", true, 0, 200, 0, true, "--5",
     "\"Front Up/Down\" contains characters that cannot be used: --5"},
    {"one leading plus sign passes", true, 0, 200, 0, true, "+3", ""},
    {"a trailing point passes", true, 0, 200, 0, true, "5.", ""},
    {"upper bound in millimetres", true, 0, 200, 0, true, "200", ""},
    {"above the bound", true, 0, 200, 0, true, "200.1", "0.0 to 200.0 mm"},
    {"below the bound", true, 10, 200, 0, true, "9.9", "10.0 to 200.0 mm"},
    {"inch bounds in hundredths", false, 0, 200, 0, true, "7.87", ""},
    {"just above the inch bound", false, 0, 200, 0, true, "7.88", "0.00 to 7.87 inches"},
    {"inch limit kept within 16 bits", false, 0, 10000, 0, true, "327.67", ""},
    {"above the 16-bit inch limit", false, 0, 10000, 0, true, "327.68", "0.00 to 327.67 inches"},
    {"negative typed value", true, 0, 200, 0, true, "-1", "0.0 to 200.0 mm"},
    {"no range: limits both 0", true, 0, 0, 0, true, "123456.7", ""},
    {"no range still checks characters", true, 0, 0, 0, true, "12a", "cannot be used: 12a"},
    {"letters in a numeric field", true, 0, 200, 0, true, "abc", "cannot be used: abc"},
    {"blank in a numeric field", true, 0, 200, 0, true, "1 2", "cannot be used"},
    {"empty numeric field reads 0", true, 0, 200, 0, true, "", ""},
    {"empty field below a nonzero minimum", true, 5, 200, 0, true, "", "5.0 to 200.0 mm"},
    {"too short", true, 0, 200, 2, true, "5", "too short"},
    {"minimum length counts bytes", true, 0, 0, 2, false, "\xC3\xA9", ""},
    {"non-numeric field skips the range", true, 0, 200, 0, false, "999 mm", ""},
    {"control characters in any field", true, 0, 200, 0, false, "a\tb", "cannot be used"},
};

// Returns the alert's text, or "" when there is none, and stores the answer in valid.
std::string sValidate(const ValidationCase& c, FinishingSessionFixture& fixture, bool* valid)
{
    ShiftDialog dialog(
        {{25103, c.minimum, c.maximum, c.minLength, c.numeric ? kQVTextKindNumeric : kQVTextKindAny}});
    dialog.type(25103, c.text);
    CFStringRef alert = nullptr;
    *valid = FinishingControlDataValidationArgument(dialog.control(25103), CFSTR("Front Up/Down"),
                                                    c.metric, fixture.session(), &alert);
    // Takes over the alert's reference. The returned string is built before this owner is
    // destroyed, so sText still reads a live object.
    CFOwned<CFStringRef> owned(alert);
    return sText(alert);
}

// library names a locale for the C library (NULL: as the process started), which must change
// neither the reading of the typed number nor the bounds the alerts show. The unit is the
// row's.
void vCheckFields(const char* library)
{
    // Declared outside the if so that the locale stays in force for the whole loop; left empty, it
    // changes nothing.
    std::unique_ptr<ScopedLocale> numbers;
    if (library) {
        numbers = std::make_unique<ScopedLocale>(LC_ALL, library);
        // A failing ASSERT_TRUE returns from the function, which is why it must be void. Without
        // this check a missing locale would let the German run pass under the wrong number format.
        ASSERT_TRUE(*numbers) << library << " is not installed";
    }
    // One session serves all rows; only the dialog is new for each, so no text or limit carries
    // over.
    FinishingSessionFixture fixture;
    for (const ValidationCase& c : kCases) {
        SCOPED_TRACE(c.name);
        bool valid = false;
        std::string alert = sValidate(c, fixture, &valid);
        if (!*c.alert) {
            EXPECT_TRUE(valid);
            EXPECT_EQ(alert, "");
            continue;
        }
        EXPECT_FALSE(valid);
        // The rows give only the telling part of an alert, so this searches instead of comparing.
        // The next check adds the field label that sValidate passed in.
        EXPECT_NE(alert.find(c.alert), std::string::npos) << alert;
        EXPECT_NE(alert.find("Front Up/Down"), std::string::npos) << alert;
    }
}

} // namespace

TEST(ImageShiftValidation, FieldValuesAgainstLimitsAndUnit)
{
    vCheckFields(nullptr);
}

TEST(ImageShiftValidation, GermanNumberFormatsChangeNoCheck)
{
    // German numbers use a decimal comma, so a locale-bound parser would stop at the point:
    // "200.1" would read as 200 and pass the upper bound, and alerts would show "200,0".
    vCheckFields("de_DE.UTF-8");
}

TEST(ImageShiftValidation, MissingArgumentsFailWithoutAlert)
{
    FinishingSessionFixture fixture;
    ShiftDialog dialog({{25103, 0, 200, 0}});
    // A constant string serves as a marker and needs no release.
    CFStringRef alert = CFSTR("untouched");
    EXPECT_FALSE(FinishingControlDataValidationArgument(nullptr, nullptr, true, fixture.session(),
                                                        &alert));
    EXPECT_FALSE(FinishingControlDataValidationArgument(dialog.control(25103), nullptr, true,
                                                        fixture.session(), nullptr));
    // Each row leaves out exactly one of the four arguments, so every null has to be refused by
    // itself.
    const struct
    {
        PDEControlDataRef field;
        CFStringRef side;
        CFStringRef item;
        QVSession session;
    } cases[] = {
        {nullptr, CFSTR("S"), CFSTR("I"), fixture.session()},
        {dialog.control(25103), nullptr, CFSTR("I"), fixture.session()},
        {dialog.control(25103), CFSTR("S"), nullptr, fixture.session()},
        {dialog.control(25103), CFSTR("S"), CFSTR("I"), nullptr},
    };
    for (const auto& c : cases) {
        // Set again for each row, because only a non-null start proves that the call cleared the
        // alert.
        alert = CFSTR("untouched");
        EXPECT_FALSE(UtilFinishing_ValidateImageShiftControl(c.field, c.side, c.item, c.session,
                                                             &alert));
        EXPECT_EQ(alert, nullptr);
    }
}

TEST(ImageShiftValidation, OKCheckAnswersMinus50AndTheFirstFailingField)
{
    // The field check takes no unit argument, so the unit comes from the environment, here
    // millimetres. The C library's locale is set separately, since changing the variable alone
    // does not switch it.
    ScopedEnvironment unit("LC_ALL", "de_DE.UTF-8");
    ScopedLocale numbers(LC_ALL, "de_DE.UTF-8");
    FinishingSessionFixture fixture;
    // Up/down fields reach 200 and left/right fields 100, so the bound in an alert also shows
    // which kind of field failed.
    ShiftDialog dialog({{25103, 0, 200, 0}, {25108, 0, 100, 0}, {25153, 0, 200, 0},
                        {25158, 0, 100, 0}});
    const int fields[] = {25103, 25108, 25153, 25158};
    // The order matters: failures are reported as an index into this array, and the front fields
    // come first so that a count of 2 leaves out the back side.
    const ImageShiftFieldCheck checks[] = {
        {dialog.control(25103), CFSTR("ImageShift3M_FrontSide"), CFSTR("ImageShift3M_FrontSideUD")},
        {dialog.control(25108), CFSTR("ImageShift3M_FrontSide"), CFSTR("ImageShift3M_FrontSideLR")},
        {dialog.control(25153), CFSTR("ImageShift3M_BackSide"), CFSTR("ImageShift3M_BackSideUD")},
        {dialog.control(25158), CFSTR("ImageShift3M_BackSide"), CFSTR("ImageShift3M_BackSideLR")},
    };
    struct Case
    {
        const char* name;
        const char* texts[4];
        int checked; // fields the dialog checks (2: back side follows the front)
        OSStatus status;
        // Index into checks, or -1 when all checked fields pass.
        int failed;
        const char* alert; // "" none; else a text the alert holds: the session has no
                           // translations, so the item's side and label parts are empty
    };
    // In "first failure decides", index 1 fails for its second decimal before the "x" at index 2
    // is reported. In the last row "1.2.3" and "-4" would both fail, but a count of 2 never
    // reaches them. The blank between the quotes in the alerts is what remains between the empty
    // side and label.
    const Case cases[] = {
        {"all valid", {"3", "1.5", "0", "100"}, 4, 0, -1, ""},
        {"front up/down out of range", {"201", "1.5", "0", "0"}, 4, -50, 0,
         "\" \" from 0.0 to 200.0 mm"},
        {"first failure decides", {"3", "1.25", "x", "0"}, 4, -50, 1,
         "\" \" from 0.0 to 100.0 mm"},
        {"back left/right", {"3", "1", "2", "100.5"}, 4, -50, 3, "\" \" from 0.0 to 100.0 mm"},
        {"back fields not checked while following the front", {"3", "1", "1.2.3", "-4"}, 2, 0,
         -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is shared by all cases, so all four texts are replaced each time, even those
        // beyond the checked count.
        for (int i = 0; i < 4; ++i)
            dialog.type(fields[i], c.texts[i]);
        // Neither an index nor -1, so a call that left it unwritten would show.
        int failed = 99;
        CFStringRef alert = nullptr;
        EXPECT_EQ(oImageShiftValidateFields(checks, c.checked, fixture.session(), &failed, &alert),
                  c.status);
        CFOwned<CFStringRef> owned(alert);
        EXPECT_EQ(failed, c.failed);
        if (*c.alert)
            EXPECT_NE(sText(alert).find(c.alert), std::string::npos) << sText(alert);
        else
            EXPECT_EQ(alert, nullptr);
    }
    // Without out arguments the alert is not leaked and the answer stays.
    dialog.type(25103, "999");
    EXPECT_EQ(oImageShiftValidateFields(checks, 4, fixture.session(), nullptr, nullptr), -50);
}
