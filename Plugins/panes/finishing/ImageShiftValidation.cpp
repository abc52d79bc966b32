// Field validation of the Finishing dialogs.

#include "ImageShiftValidation.h"

#include <algorithm>
#include <cmath>

#include "CoreServices/CoreServices.h"
#include "ImageShiftValue.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVTextCheck.h"

namespace {

const double kMillimetresPerInch = 25.4;
const int kValueBufferSize = 255;

// A limit in hundredths of an inch, kept in the 16 bits the printer's field holds.
double dInchBound(int millimetres)
{
    // Adding 0.5 before the cast cuts the fraction rounds a positive limit to the nearest
    // hundredth: 10 mm is 39.37 hundredths, 39.87 after the addition, 39 after the cast, so 0.39
    // inch.
    double hundredths = millimetres / kMillimetresPerInch * 100 + 0.5;
    // Clamping has to come before the cast, because converting a double outside the 16-bit range
    // is undefined.
    hundredths = std::clamp(hundredths, -32768.0, 32767.0);
    return static_cast<int16_t>(hundredths) / 100.0;
}

// Whether the typed number keeps the unit's decimals: one point at most, and at most one
// (millimetres) or two (inches) characters after it.
bool bDecimalsFit(const char* text, bool isMetric)
{
    // "1.25" has one point and two characters after it, so it fits inches but not millimetres.
    // "1.2.3" fails in both units for its second point.
    int points = 0;
    int afterPoint = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '.') {
            ++points;
            afterPoint = 0;
        } else if (points > 0) {
            ++afterPoint;
        }
    }
    return points <= 1 && afterPoint <= (isMetric ? 1 : 2);
}

} // namespace

// Checks length, then characters, then range, and stops at the first failure with one alert, which
// the caller must release. False can also come without an alert, when an argument is missing.
bool FinishingControlDataValidationArgument(PDEControlDataRef control, CFStringRef itemName,
                                            bool isMetric, QVSession session,
                                            CFStringRef* outAlert)
{
    // This return leaves outAlert untouched, so a caller has to clear it beforehand, as
    // UtilFinishing_ValidateImageShiftControl does.
    if (!control || !outAlert)
        return false;
    *outAlert = nullptr;
    CFStringRef item = itemName ? itemName : CFSTR("");
    CFStringRef current = PDEControlDataGetPPDValueString(control, 0);
    // The checks work on a copy of their own, with a missing value treated as empty text.
    CFOwned<CFStringRef> text(CFStringCreateCopy(nullptr, current ? current : CFSTR("")));
    const ControlTextInfo* info = PDEControlDataTextInfo(control);

    if (info && info->minLength > 0 && MyGetCFStringTextByteSize(text.get()) < info->minLength) {
        QVFormatArgument arguments[] = {QVFormatText(item)};
        *outAlert = cfQVCopyLocalizedFormattedText(session, CFSTR("TextLengthAlert"), CFSTR("Core"),
                                                   arguments, 1);
        return false;
    }
    // The check takes the address of this second pointer, so the alert shows whatever string it
    // leaves there, while the range check still reads the whole text.
    CFStringRef typed = text.get();
    if (CFStringGetLength(typed) > 0 && MyValidateCFString(&typed, info, -1) != 0) {
        QVFormatArgument arguments[] = {QVFormatText(item), QVFormatText(typed)};
        *outAlert = cfQVCopyLocalizedFormattedText(session, CFSTR("IllegalTextAlert"), CFSTR("Core"),
                                                   arguments, 2);
        return false;
    }
    if (!info || info->kind != kQVTextKindNumeric)
        return true;
    // Both limits at 0 mean that the field has no range, and any number is accepted. Starting them
    // at 0 gives the same result if the call sets neither.
    int minimum = 0;
    int maximum = 0;
    bImageShiftFieldLimits(control, &minimum, &maximum);
    if (minimum == 0 && maximum == 0)
        return true;

    // The limits are whole millimetres. For a range of 0 to 10 in inches, low is 0 and high is
    // 0.39, so 0.35 passes and 0.4 is refused.
    double low = isMetric ? minimum : dInchBound(minimum);
    double high = isMetric ? maximum : dInchBound(maximum);
    // A maximum below the minimum is raised to it, leaving the minimum as the one accepted value.
    high = std::max(low, high);
    char buffer[kValueBufferSize] = {};
    double value = 0;
    bool fits = true;
    if (CFStringGetCString(text.get(), buffer, sizeof buffer, kCFStringEncodingUTF8)) {
        value = dImageShiftReadDecimal(buffer);
        fits = bDecimalsFit(buffer, isMetric);
    }
    if (fits && value <= high && value >= low)
        return true;
    // Too many decimals end here too: 5.25 mm gets the range alert even when it lies between the
    // limits.
    QVFormatArgument arguments[] = {QVFormatText(item), QVFormatNumber(low), QVFormatNumber(high)};
    *outAlert = cfQVCopyLocalizedFormattedText(
        session, isMetric ? CFSTR("InputRangeAlertMilli") : CFSTR("InputRangeAlertInch"),
        CFSTR("Core"), arguments, 3);
    return false;
}

bool UtilFinishing_ValidateImageShiftControl(PDEControlDataRef editControl, CFStringRef sideKey,
                                             CFStringRef itemKey, QVSession session,
                                             CFStringRef* outAlert)
{
    if (outAlert)
        *outAlert = nullptr;
    // A missing argument fails without an alert, so callers must not take a NULL alert for
    // success.
    if (!editControl || !sideKey || !itemKey || !session || !outAlert)
        return false;
    CFOwned<CFStringRef> side(
        QVCopyLocalizedStringFromTableInBundle(session, sideKey, CFSTR("Localizable"), 0));
    CFOwned<CFStringRef> itemLabel(
        QVCopyLocalizedStringFromTableInBundle(session, itemKey, CFSTR("Localizable"), 0));
    // The alerts name the field by side and item together. A missing translation becomes empty
    // text, so that no NULL reaches the format.
    CFOwned<CFStringRef> item(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@ %@"),
                                                       side ? side.get() : CFSTR(""),
                                                       itemLabel ? itemLabel.get() : CFSTR("")));
    return FinishingControlDataValidationArgument(editControl, item.get(), IsMetric(),
                                                  session, outAlert);
}

// Stops at the first field that fails, so one alert comes back with that field's index. When the
// fields pass, or there are none, the result is 0 and the index stays -1.
OSStatus oImageShiftValidateFields(const ImageShiftFieldCheck* fields, int count,
                                   QVSession session, int* outFailedIndex, CFStringRef* outAlert)
{
    if (outFailedIndex)
        *outFailedIndex = -1;
    if (outAlert)
        *outAlert = nullptr;
    for (int i = 0; fields && i < count; ++i) {
        CFStringRef alert = nullptr;
        if (UtilFinishing_ValidateImageShiftControl(fields[i].editControl, fields[i].sideKey,
                                                    fields[i].itemKey, session, &alert))
            continue;
        if (outFailedIndex)
            *outFailedIndex = i;
        // Ownership of the alert passes to the caller; if the caller did not ask for it, it is
        // released here so that it does not leak.
        if (outAlert)
            *outAlert = alert;
        else if (alert)
            CFRelease(alert);
        return -50;
    }
    return 0;
}
