// Checks of typed texts: the characters a field's kind takes, sizes, and a field's whole check.

#include "panekit/QVTextCheck.h"

#include "panekit/PDEControlData_private.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"

namespace {

// Control characters never belong in a field: they would end or forge a line of the job's
// header or of a log.
bool bControlCharacter(UniChar c)
{
    // Covers 0x00 to 0x1F, DEL with 0x80 to 0x9F, and the Unicode line and paragraph separators; a
    // tab is therefore refused too.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

OSStatus MyValidateCFString(CFStringRef* text, const ControlTextInfo* info, CFIndex length)
{
    if (!text || !*text)
        return -50;
    const bool numeric = info && info->kind == kQVTextKindNumeric;
    CFIndex count = CFStringGetLength(*text);
    // A negative length means the whole text, and one beyond the end is cut to the real count, so
    // the loop stays inside the string.
    if (length >= 0 && length < count)
        count = length;
    bool point = false;
    for (CFIndex i = 0; i < count; ++i) {
        UniChar c = CFStringGetCharacterAtIndex(*text, i);
        if (bControlCharacter(c))
            return -50;
        if (!numeric || (c >= '0' && c <= '9'))
            continue;
        // A sign counts only at index 0. In "-1.5" the sign passes here, the digits pass above and
        // the point is taken once. An empty text passes as well, since only characters are judged.
        if ((c == '+' || c == '-') && i == 0)
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return -50;
    }
    return 0;
}

CFIndex MyGetCFStringTextByteSize(CFStringRef text)
{
    if (!text)
        return 0;
    CFIndex bytes = 0;
    // With no buffer the call just counts the bytes. A loss byte of 0 makes it stop at a character
    // it cannot convert, and the count then covers the part before it.
    CFStringGetBytes(text, CFRangeMake(0, CFStringGetLength(text)), kCFStringEncodingUTF8, 0,
                     false, nullptr, 0, &bytes);
    return bytes;
}

int PDEControlDataCheckTextEx(PDEControlDataRef control, CFStringRef text,
                              const ControlTextInfo* info, QVSession session, CFStringRef* message)
{
    if (message)
        *message = nullptr;
    // A control of another kind is treated as no control, so text and info must then come from the
    // caller.
    if (control && control->kind != kQVControlEditText)
        control = nullptr;
    if (!text)
        text = control ? PDEControlDataGetEditTextString(control) : nullptr;
    if (!info)
        info = control ? &control->textInfo : nullptr;
    if (!text || !info)
        return -50;
    CFIndex length = CFStringGetLength(text);
    CFStringRef key = nullptr;
    int limit = 0;
    // Lengths are counted in UTF-16 units and checked before the characters, so a text that is
    // both too long and illegal is reported as too long. A maxLength of 0 sets no upper limit.
    if (length < info->minLength) {
        key = CFSTR("Core_EditTooShort");
        limit = info->minLength;
    } else if (info->maxLength > 0 && length > info->maxLength) {
        key = CFSTR("Core_EditTooLong");
        limit = info->maxLength;
    } else if (MyValidateCFString(&text, info, -1) != 0) {
        key = CFSTR("Core_EditIllegal");
    } else {
        return 0;
    }
    if (message) {
        QVFormatArgument argument = QVFormatInteger(limit);
        *message = cfQVCopyLocalizedFormattedText(session, key, CFSTR("Core"), &argument, 1);
    }
    return -50;
}
