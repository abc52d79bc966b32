// Field validation of the Finishing dialogs.

#include "ImageShiftValidation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CoreServices/CoreServices.h"
#include "ImageShiftValue.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"

namespace {

const double kMillimetresPerInch = 25.4;
const int kValueBufferSize = 255;

// The format of an alert: panekit's table only, so that no bundle text becomes a format.
CFStringRef cfCopyAlertFormat(QVSession session, CFStringRef key)
{
    return QVCopyLocalizedStringFromTableInBundle(session, key, CFSTR("Core"), 0);
}

// The text's size in bytes as the printer receives it (UTF-8).
CFIndex iTextByteSize(CFStringRef text)
{
    CFIndex bytes = 0;
    CFStringGetBytes(text, CFRangeMake(0, CFStringGetLength(text)), kCFStringEncodingUTF8, 0,
                     false, nullptr, 0, &bytes);
    return bytes;
}

// Characters a field may not hold: control characters anywhere, and in a numeric field
// anything but digits, points and signs.
bool bHasIllegalCharacter(CFStringRef text, const ControlTextInfo* info)
{
    bool numeric = info && info->reserved1 == kFinishingTextKindNumeric;
    CFIndex length = CFStringGetLength(text);
    for (CFIndex i = 0; i < length; ++i) {
        UniChar c = CFStringGetCharacterAtIndex(text, i);
        if (c < 0x20 || c == 0x7F)
            return true;
        if (numeric && !((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'))
            return true;
    }
    return false;
}

// A limit in hundredths of an inch, kept in the 16 bits the printer's field holds.
double dInchBound(int millimetres)
{
    double hundredths = millimetres / kMillimetresPerInch * 100 + 0.5;
    hundredths = std::clamp(hundredths, -32768.0, 32767.0);
    return static_cast<int16_t>(hundredths) / 100.0;
}

// Whether the typed number keeps the unit's decimals: one point at most, and at most one
// (millimetres) or two (inches) characters after it.
bool bDecimalsFit(const char* text, bool isMetric)
{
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

void UtilFinishing_SetNumericTextKind(PDEControlDataRef control)
{
    if (ControlTextInfo* info = PDEControlDataTextInfo(control))
        info->reserved1 = kFinishingTextKindNumeric;
}

bool FinishingControlDataValidationArgument(PDEControlDataRef control, CFStringRef itemName,
                                            bool isMetric, QVSession session,
                                            CFStringRef* outAlert)
{
    if (!control || !outAlert)
        return false;
    *outAlert = nullptr;
    CFStringRef item = itemName ? itemName : CFSTR("");
    CFStringRef current = PDEControlDataGetPPDValueString(control, 0);
    CFOwned<CFStringRef> text(CFStringCreateCopy(nullptr, current ? current : CFSTR("")));
    const ControlTextInfo* info = PDEControlDataTextInfo(control);

    if (info && info->minLength > 0 && iTextByteSize(text.get()) < info->minLength) {
        CFOwned<CFStringRef> format(cfCopyAlertFormat(session, CFSTR("TextLengthAlert")));
        QVFormatArgument arguments[] = {QVFormatText(item)};
        *outAlert = cfQVCreateFormattedText(format.get(), arguments, 1);
        return false;
    }
    if (CFStringGetLength(text.get()) > 0 && bHasIllegalCharacter(text.get(), info)) {
        CFOwned<CFStringRef> format(cfCopyAlertFormat(session, CFSTR("IllegalTextAlert")));
        QVFormatArgument arguments[] = {QVFormatText(item), QVFormatText(text.get())};
        *outAlert = cfQVCreateFormattedText(format.get(), arguments, 2);
        return false;
    }
    if (!info || info->reserved1 != kFinishingTextKindNumeric)
        return true;
    int minimum = 0;
    int maximum = 0;
    bImageShiftFieldLimits(control, &minimum, &maximum);
    if (minimum == 0 && maximum == 0)
        return true;

    double low = isMetric ? minimum : dInchBound(minimum);
    double high = isMetric ? maximum : dInchBound(maximum);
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
    CFOwned<CFStringRef> format(cfCopyAlertFormat(
        session, isMetric ? CFSTR("InputRangeAlertMilli") : CFSTR("InputRangeAlertInch")));
    QVFormatArgument arguments[] = {QVFormatText(item), QVFormatNumber(low), QVFormatNumber(high)};
    *outAlert = cfQVCreateFormattedText(format.get(), arguments, 3);
    return false;
}

bool UtilFinishing_ValidateImageShiftControl(PDEControlDataRef editControl, CFStringRef sideKey,
                                             CFStringRef itemKey, QVSession session,
                                             CFStringRef* outAlert)
{
    if (outAlert)
        *outAlert = nullptr;
    if (!editControl || !sideKey || !itemKey || !session || !outAlert)
        return false;
    CFOwned<CFStringRef> side(
        QVCopyLocalizedStringFromTableInBundle(session, sideKey, CFSTR("Localizable"), 0));
    CFOwned<CFStringRef> itemLabel(
        QVCopyLocalizedStringFromTableInBundle(session, itemKey, CFSTR("Localizable"), 0));
    CFOwned<CFStringRef> item(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@ %@"),
                                                       side ? side.get() : CFSTR(""),
                                                       itemLabel ? itemLabel.get() : CFSTR("")));
    return FinishingControlDataValidationArgument(editControl, item.get(), IsMetric(),
                                                  session, outAlert);
}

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
        if (outAlert)
            *outAlert = alert;
        else if (alert)
            CFRelease(alert);
        return -50;
    }
    return 0;
}
