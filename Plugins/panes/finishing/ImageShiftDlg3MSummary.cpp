// The image-shift dialogs' summary and detail lines, read from the print settings.

#include "ImageShiftDlg3M.h"

#include "CoreServices/CoreServices.h"
#include "FinishingDetailLines.h"
#include "ImageShiftValue.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSummaryText.h"

namespace {

// The print settings' text under the key (borrowed), NULL when there is none.
CFStringRef cfSetting(QVSession session, CFStringRef key)
{
    // A failed lookup gives NULL whatever the call left in the variable, so callers test one thing
    // for a missing setting.
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 ? value : nullptr;
}

// A missing setting is equal to nothing. Asking for "True" therefore treats it as off, while
// asking for not "False" treats it as on; the two summaries below differ in just this way.
bool bSettingIs(QVSession session, CFStringRef key, CFStringRef value)
{
    CFStringRef held = cfSetting(session, key);
    return held && CFStringEqualTo(held, value, 0);
}

// A summary row, added only when both its label and its value exist.
void vAddRow(CFMutableArrayRef labels, CFMutableArrayRef values, CFStringRef label, int indent,
             CFStringRef value)
{
    // The value is appended only after the label went in, which keeps both arrays in step. An
    // empty value still makes a row, as the side headings need; a NULL value drops the row.
    if (label && value && MakeSummaryLabelWithIndent(labels, label, indent, 0))
        CFArrayAppendValue(values, value);
}

// The label with one blank after it, as the back side's direction rows show it (+1).
CFStringRef cfCreateTrailingBlank(CFStringRef label)
{
    // The caller owns the result. A NULL label stays NULL, and vAddRow then leaves the row out.
    return label ? CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@ "), label) : nullptr;
}

CFStringRef cfKey(const char* key)
{
    return CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
}

} // namespace

// Builds the text from up to three parts: the direction looked up from the stored choice, the
// decoded distance and the unit. A missing distance or unit gives nil, and vAddRow then skips the
// row.
CFStringRef ImageShiftDlg3M::mEditShiftAlias(CFStringRef shiftKey, CFStringRef valueKey,
                                             bool NoSetting)
{
    QVSession s = session();
    CFStringRef direction = nullptr;
    // The direction stays NULL for a row without a shift key, for a missing setting and for a
    // choice outside the four below.
    if (CFStringRef chosen = shiftKey ? cfSetting(s, shiftKey) : nullptr) {
        const struct
        {
            CFStringRef choice;
            const char* name;
        } kDirections[] = {{CFSTR("Up"), "ShiftUp"},
                           {CFSTR("Down"), "ShiftDown"},
                           {CFSTR("Left"), "ShiftLeft"},
                           {CFSTR("Right"), "ShiftRight"}};
        for (const auto& known : kDirections) {
            if (CFStringEqualTo(chosen, known.choice, 0))
                direction = cfText(known.name);
        }
    }
    CFOwned<CFStringRef> distance;
    if (NoSetting) {
        // The localized text is borrowed, so it is retained to balance the release by its owner.
        distance = CFOwned<CFStringRef>::retain(SpLocalizedString(CFSTR("NoSetting")));
    } else if (CFStringRef stored = valueKey ? cfSetting(s, valueKey) : nullptr) {
        // The distance is stored encoded and is decoded with the same key it is stored under. If
        // decoding fails, the distance stays empty and the row has no text.
        CFOwned<CFStringRef> plain(SpDecode(valueKey, stored));
        if (plain)
            distance.reset(reverseConvertImageShiftValue(plain.get()));
    }
    CFStringRef unit =
        SpLocalizedString(IsMetric() ? CFSTR("ImageShift_UnitMM") : CFSTR("ImageShift_UnitINCH"));
    if (!distance || !unit)
        return nullptr;
    // With the choice "Up", distance 5 and millimetres, the text is the "ShiftUp" label, 5 and the
    // unit label, separated by blanks. Without a direction, 3M gives nil and the other variants
    // give distance and unit.
    CFStringRef text = nullptr;
    if (direction)
        text = CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@ %@ %@"), direction,
                                        distance.get(), unit);
    else if (mVariant().printerSetting)
        // The variants with the printer's setting also have rows without a direction.
        text = CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@ %@"), distance.get(), unit);
    // CFAutorelease must not be given NULL, hence the test. Callers use the text at once and must
    // not release it.
    return text ? static_cast<CFStringRef>(CFAutorelease(text)) : nullptr;
}

void ImageShiftDlg3M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    if (!row || row->controlID != 0 || row->indent != 1 || !Label || !Value)
        return;
    // The lines are read from the print settings, so the back side has to be brought up to date
    // there first. Building the summary can therefore write to the print settings.
    mSynchronizeBackAutoValue();
    int indent = IndentOn ? 4 : 0;
    if (mVariant().printerSetting)
        vSummaryWithPrinterSetting(Label, Value, indent);
    else
        vSummary3M(Label, Value, indent);
}

void ImageShiftDlg3M::vSummary3M(CFMutableArrayRef labels, CFMutableArrayRef values, int indent)
{
    // Here a missing "BackAutoSetup" counts as off, unlike in vSummaryWithPrinterSetting.
    bool backAuto = bSettingIs(session(), CFSTR("BackAutoSetup"), CFSTR("True"));
    vAddRow(labels, values, cfText("FrontSide"), indent, CFSTR(""));
    vAddRow(labels, values, cfText("FrontSideUD"), indent + 4,
            mEditShiftAlias(CFSTR("FrontUDShift"), CFSTR("FrontUDValue"), false));
    vAddRow(labels, values, cfText("FrontSideLR"), indent + 4,
            mEditShiftAlias(CFSTR("FrontLRShift"), CFSTR("FrontLRValue"), false));
    vAddRow(labels, values, cfText("BackSide"), indent,
            backAuto ? cfText("BackAuto") : CFSTR(""));
    CFOwned<CFStringRef> backUD(cfCreateTrailingBlank(cfText("BackSideUD")));
    // With the automatic back side on, the direction is still shown, but the "NoSetting" text
    // takes the place of the distance.
    vAddRow(labels, values, backUD.get(), indent + 4,
            mEditShiftAlias(CFSTR("BackUDShift"), CFSTR("BackUDValue"), backAuto));
    CFOwned<CFStringRef> backLR(cfCreateTrailingBlank(cfText("BackSideLR")));
    vAddRow(labels, values, backLR.get(), indent + 4,
            mEditShiftAlias(CFSTR("BackLRShift"), CFSTR("BackLRValue"), backAuto));
}

// Walks the variant's row table instead of naming the rows, so the page interval and creep rows
// appear where the variant has them.
void ImageShiftDlg3M::vSummaryWithPrinterSetting(CFMutableArrayRef labels,
                                                 CFMutableArrayRef values, int indent)
{
    QVSession s = session();
    CFStringRef setting = cfSetting(s, CFSTR("ShiftSettings"));
    // No stored choice means the printer's setting. That also forces the back side to automatic
    // below.
    bool printer = !setting || CFStringEqualTo(setting, CFSTR("Printer"), 0);
    // A missing "BackAutoSetup" counts as on.
    bool backAuto = printer || !bSettingIs(s, CFSTR("BackAutoSetup"), CFSTR("False"));
    // Row IDs are 3M IDs; the control table is asked with the variant's own ID, after its offset
    // is subtracted.
    auto offered = [&](int controlID3M) {
        return PDEControlDataInitEnableByTblID(mCTLtableRef, iID(controlID3M));
    };
    if (offered(25002))
        vAddRow(labels, values, cfText("ImageSetting"), indent,
                cfText(printer ? "PrinterSetting" : "DriverSetting"));
    for (const ImageShiftRow* row : vRows()) {
        // Each side's heading hangs on the row with that side's radio group 25152 or 25102. It is
        // added before the test below, so it appears even if that row itself is left out.
        if (row->back && row->radioID == 25152)
            vAddRow(labels, values, cfText("BackSide"), indent,
                    backAuto ? cfText("BackAuto") : CFSTR(""));
        else if (!row->back && row->radioID == 25102)
            vAddRow(labels, values, cfText("FrontSide"), indent, CFSTR(""));
        if (!offered(row->fieldID))
            continue;
        CFOwned<CFStringRef> label = CFOwned<CFStringRef>::retain(cfText(row->itemKey));
        // The new label is made from the old one before reset releases it, so the order inside
        // this call is sound only with the label held here.
        if (row->back && row->shiftKey)
            label.reset(cfCreateTrailingBlank(label.get()));
        // The page interval and creep rows have no shift key. NULL leads mEditShiftAlias to the
        // text without a direction.
        CFOwned<CFStringRef> shiftKey(row->shiftKey ? cfKey(row->shiftKey) : nullptr);
        CFOwned<CFStringRef> valueKey(cfKey(row->valueKey));
        // Front rows lose their distance with the printer's setting, back rows with the automatic
        // back side. As the first implies the second, the printer's setting shows "NoSetting" on
        // both sides.
        vAddRow(labels, values, label.get(), indent + 4,
                mEditShiftAlias(shiftKey.get(), valueKey.get(), row->back ? backAuto : printer));
    }
}

void ImageShiftDlg3M::detailView(CFMutableArrayRef lines)
{
    if (!lines)
        return;
    // Unlike CMSummary, this does not synchronize the back side first; it shows the print settings
    // as they stand.
    QVSession s = session();
    vFinishingAddDetailLine(lines, title(), 4);
    // These variants name just the chosen setting and list no distances, then close with the
    // separator as the long form does.
    if (mVariant().printerSetting) {
        CFStringRef setting = cfSetting(s, CFSTR("ShiftSettings"));
        bool printer = !setting || CFStringEqualTo(setting, CFSTR("Printer"), 0);
        vFinishingAddDetailLine(lines, cfText(printer ? "PrinterSetting" : "DriverSetting"), 8);
        vFinishingAddDetailLine(lines, kFinishingDetailSeparator, 4);
        return;
    }
    vFinishingAddDetailLine(lines, cfText("FrontSide"), 8);
    vFinishingAddDetailLine(lines, cfText("FrontSideUD"), 12, 1);
    vFinishingAddDetailLine(
        lines, mEditShiftAlias(CFSTR("FrontUDShift"), CFSTR("FrontUDValue"), false), 16);
    vFinishingAddDetailLine(lines, cfText("FrontSideLR"), 12, 1);
    vFinishingAddDetailLine(
        lines, mEditShiftAlias(CFSTR("FrontLRShift"), CFSTR("FrontLRValue"), false), 16);
    vFinishingAddDetailLine(lines, cfText("BackSide"), 8);
    // One line replaces the back rows here, whereas the summary keeps them with the "NoSetting"
    // text.
    if (bSettingIs(s, CFSTR("BackAutoSetup"), CFSTR("True"))) {
        vFinishingAddDetailLine(lines, cfText("BackAuto"), 12);
    } else {
        vFinishingAddDetailLine(lines, cfText("BackSideUD"), 12, 1);
        vFinishingAddDetailLine(
            lines, mEditShiftAlias(CFSTR("BackUDShift"), CFSTR("BackUDValue"), false), 16);
        vFinishingAddDetailLine(lines, cfText("BackSideLR"), 12, 1);
        vFinishingAddDetailLine(
            lines, mEditShiftAlias(CFSTR("BackLRShift"), CFSTR("BackLRValue"), false), 16);
    }
    vFinishingAddDetailLine(lines, kFinishingDetailSeparator, 4);
}
