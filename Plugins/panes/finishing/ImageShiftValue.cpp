// Conversions between displayed and stored image-shift distances, and the field labels.

#include "ImageShiftValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "AppKit/NSString.h"
#include "CoreServices/CoreServices.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"

namespace {

// Turns the text of a distance field into stored tenths of a millimetre and back, and labels a
// field with its unit and limits. A text goes through a fixed buffer and a locale-independent
// decimal reader, is scaled by way of millimetres, and is printed by one shared helper that drops
// the sign of a zero. IsMetric() is asked anew at each conversion, so a text must be converted
// under the unit it was typed in. Every CFStringRef returned here belongs to the caller, who
// releases it.
const double kMillimetresPerInch = 25.4;
// The platform's conversion buffer: longer texts are not read.
const int kValueBufferSize = 255;

// The terminating NUL counts too, so at most 254 bytes of UTF-8 fit. After false the buffer must
// not be read as the text.
bool bCopyUTF8(CFStringRef text, char (&buffer)[kValueBufferSize])
{
    std::memset(buffer, 0, sizeof buffer);
    return CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
}

bool bEqualsExactly(CFStringRef value, CFStringRef text)
{
    return value && CFStringCompare(value, text, 0) == kCFCompareEqualTo;
}

// printf-style text of a number, in the C locale whatever the user's; a value that rounds to
// zero never carries a minus sign.
CFStringRef cfCreateNumberText(CFStringRef format, double value)
{
    QVFormatArgument number = QVFormatNumber(value);
    CFOwned<CFStringRef> text(cfQVCreateFormattedText(format, &number, 1));
    std::string shown = NSStringToUTF8(text.get());
    // With "%-.1f" the value -0.04 prints as "-0.0": only zeros and the point follow the sign, so
    // the text is rebuilt without it. The printed text is tested, not the value, because only
    // there is the rounding known.
    if (shown.size() > 1 && shown[0] == '-' && shown.find_first_not_of("0.", 1) == std::string::npos)
        return CFStringCreateWithCString(nullptr, shown.c_str() + 1, kCFStringEncodingUTF8);
    return text.release();
}

CFStringRef cfCopyPlugInString(QVSession session, CFStringRef key)
{
    return QVCopyLocalizedStringFromTableInBundle(session, key, CFSTR("Localizable"), 0);
}

} // namespace

double dImageShiftReadDecimal(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // The decimal span: digits, one point, digits, and an exponent only when digits follow.
    const char* start = p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    const char* integerEnd = p;
    if (*p == '.')
        ++p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    // No digit was found: the span is empty or a lone point. "5." and ".5" both pass.
    if (p == start || (p == integerEnd + 1 && integerEnd == start))
        return 0;
    // The exponent joins the span only once a digit is seen, so "3e" and "3e+" both read as 3.
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '-' || *exponent == '+')
            ++exponent;
        if (std::isdigit(static_cast<unsigned char>(*exponent))) {
            p = exponent;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                ++p;
        }
    }
    double value = 0;
    // from_chars accepts no leading plus, so the sign was taken off above. It ignores the locale,
    // and the span ends at a comma: "2,5" reads as 2.
    std::from_chars_result read = std::from_chars(start, p, value);
    if (read.ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

CFStringRef convertImageShiftValue(CFStringRef text, CFStringRef direction, QVSession session,
                                   const BackAutoSettings* settings, CFStringRef shiftKey)
{
    if (!text)
        return nullptr;
    char buffer[kValueBufferSize];
    if (!bCopyUTF8(text, buffer))
        return CFStringCreateCopy(nullptr, text);
    double value = dImageShiftReadDecimal(buffer);
    if (!IsMetric())
        value *= kMillimetresPerInch;
    // 1 inch becomes 25.4 mm and is stored as 254; 0.01 inch becomes 2.54 and is stored as 3.
    value *= 10;
    if (direction) {
        if (bEqualsExactly(direction, CFSTR("Up")) && value != 0)
            value = -value;
        if (bEqualsExactly(direction, CFSTR("Left")) && value != 0)
            value = -value;
    }
    // The mirror comes on top of the direction: 3 mm "Up" is -30 here and turns back to 30.
    if (UtilFinishing_IsBackAutoSettings(session, settings, shiftKey) && value != 0)
        value = -value;
    return cfCreateNumberText(CFSTR("%-.0f"), value);
}

CFStringRef reverseConvertImageShiftValue(CFStringRef stored)
{
    if (!stored)
        return nullptr;
    char buffer[kValueBufferSize];
    if (!bCopyUTF8(stored, buffer))
        return nullptr;
    double millimetres = dImageShiftReadDecimal(buffer) / 10;
    return cfImageShiftCreateShownText(IsMetric() ? millimetres : millimetres / kMillimetresPerInch);
}

CFStringRef cfImageShiftCreateShownText(double value)
{
    return cfCreateNumberText(IsMetric() ? CFSTR("%-.1f") : CFSTR("%-.2f"), value);
}

bool bImageShiftFieldLimits(PDEControlDataRef editControl, int* outMinimum, int* outMaximum)
{
    *outMinimum = 0;
    *outMaximum = 0;
    // Both outputs are already 0 here, so a caller may use them without looking at the result.
    if (!editControl)
        return false;
    // Whole millimetres; a nib's absurd limit must not overflow the conversion.
    *outMinimum = static_cast<int>(std::clamp(PDEControlDataMinValue(editControl), -1.0e6, 1.0e6));
    *outMaximum = static_cast<int>(std::clamp(PDEControlDataMaxValue(editControl), -1.0e6, 1.0e6));
    return true;
}

void ImageShift_SetUnitRangeEx(PDEControlDataRef unitLabel, PDEControlDataRef rangeLabel,
                               PDEControlDataRef editControl, QVSession session)
{
    int minimum = 0;
    int maximum = 0;
    bImageShiftFieldLimits(editControl, &minimum, &maximum);
    bool metric = IsMetric();
    CFOwned<CFStringRef> unit(cfCopyPlugInString(
        session, metric ? CFSTR("ImageShift_UnitMM") : CFSTR("ImageShift_UnitINCH")));
    // The limits are whole millimetres in either unit, so 50 is shown as 50.0 or, divided by 25.4,
    // as 1.97.
    double scale = metric ? 1 : kMillimetresPerInch;
    CFStringRef format = metric ? CFSTR("%-.1f") : CFSTR("%-.2f");
    CFOwned<CFStringRef> low(cfCreateNumberText(format, minimum / scale));
    CFOwned<CFStringRef> high(cfCreateNumberText(format, maximum / scale));
    if (unitLabel && unit)
        PDEControlDataSetStringValue(unitLabel, unit.get());
    if (rangeLabel && low && high) {
        CFOwned<CFStringRef> range(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("[%@ ... %@]"), low.get(), high.get()));
        PDEControlDataSetStringValue(rangeLabel, range.get());
    }
}
