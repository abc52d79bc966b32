// The quality adjustment dialog 1M.

#include "QualityAdjDlg1M.h"

#include "common/CFUtility.h"
#include "panekit/QVSummaryText.h"

namespace {

// Binds the dialog's option controls to setting keys and shapes the summary lines of those
// options. CMMakeCTLtable hands a table of controls to vInitControls, CMSummaryTable gives out the
// rows below, and CMSummary reworks the line of one row at a time. Control IDs tie the tables
// together: each row ID here is that of a control with a key there. CMSummary expects the row's
// own line to be the last in Label and Value when it is called.
const _SummaryKeyTable kSummary1M[] = {
    {3202, "QualityAdjustment1M_TextColorMatching", 1},
    {3204, "QualityAdjustment1M_TextPureBlack", 1},
    {3206, "QualityAdjustment1M_TextScreen", 1},
    {3302, "QualityAdjustment1M_PhotoColorMatching", 1},
    {3304, "QualityAdjustment1M_PhotoPureBlack", 1},
    {3306, "QualityAdjustment1M_PhotoScreen", 1},
    {3308, "QualityAdjustment1M_PhotoSmoothing", 1},
    {3402, "QualityAdjustment1M_FigureColor", 1},
    {3404, "QualityAdjustment1M_FigureScreen", 1},
    {0, nullptr, 0},
};

} // namespace

QualityAdjDlg1M::QualityAdjDlg1M() : QualityAdjDlg({3101, 3102, 3103, 3004}) {}

void QualityAdjDlg1M::CMMakeCTLtable()
{
    // The outlet pointers are copied into the rows at this point, so the outlets have to be
    // connected before the method runs.
    std::vector<_CTLTableEntry> table = {
        {3201, oQualityAdjustment1MTextColorMatchingText, kQVControlStaticText, nullptr},
        {3202, oQualityAdjustment1MTextColorMatchingPopupList, kQVControlPopup,
         "TextColorMatching"},
        {3203, oQualityAdjustment1MTextPureBlackText, kQVControlStaticText, nullptr},
        {3204, oQualityAdjustment1MTextPureBlackPopupList, kQVControlPopup, "TextPureBlack"},
        {3205, oQualityAdjustment1MTextScreenText, kQVControlStaticText, nullptr},
        {3206, oQualityAdjustment1MTextScreenPopupList, kQVControlPopup, "TextScreen"},
        {3300, oQualityAdjustment1MPhotoGroupBox, kQVControlGroupBox, nullptr},
        {3301, oQualityAdjustment1MPhotoColorMatchingText, kQVControlStaticText, nullptr},
        {3302, oQualityAdjustment1MPhotoColorMatchingPopupList, kQVControlPopup,
         "PhotoColorMatching"},
        {3303, oQualityAdjustment1MPhotoPureBlackText, kQVControlStaticText, nullptr},
        {3304, oQualityAdjustment1MPhotoPureBlackPopupList, kQVControlPopup, "PhotoPureBlack"},
        {3305, oQualityAdjustment1MPhotoScreenText, kQVControlStaticText, nullptr},
        {3306, oQualityAdjustment1MPhotoScreenPopupList, kQVControlPopup, "PhotoScreen"},
        {3307, oQualityAdjustment1MPhotoSmoothingText, kQVControlStaticText, nullptr},
        {3308, oQualityAdjustment1MPhotoSmoothingPopupList, kQVControlPopup, "PhotoSmoothing"},
        {3400, oQualityAdjustment1MFigureGroupBox, kQVControlGroupBox, nullptr},
        {3401, oQualityAdjustment1MFigureColorText, kQVControlStaticText, nullptr},
        {3402, oQualityAdjustment1MFigureColorRadio, kQVControlRadioGroup, "GraphicColorSetting"},
        {3403, oQualityAdjustment1MFigureScreenText, kQVControlStaticText, nullptr},
        {3404, oQualityAdjustment1MFigureScreenRadio, kQVControlRadioGroup, "GraphicSmoothing"},
    };
    vAppendButtons(&table);
    // data() is taken after vAppendButtons because growing the vector can move its rows. The table
    // is local, so the pointer is good only until this method returns.
    vInitControls(table.data());
}

const _SummaryKeyTable* QualityAdjDlg1M::CMSummaryTable()
{
    return kSummary1M;
}

void QualityAdjDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    (void)IndentOn;
    // A row without a line leaves both arrays alone; otherwise the value of an earlier row would
    // be indented again.
    if (!bRowHasLine(row))
        return;
    CFIndex last = CFArrayGetCount(Value) - 1;
    // The copy is released when the method ends, so the array has to hold its own reference. If no
    // copy comes back, the value stays unindented.
    CFOwned<CFStringRef> value(MyCopyCFStringWithIndent(
        static_cast<CFStringRef>(CFArrayGetValueAtIndex(Value, last)), 8, 0));
    if (value)
        CFArraySetValueAtIndex(Value, last, value.get());
    // The headings go before the first line of their object kind.
    if (row->controlID == 3202) {
        vAddLine(Label, Value, "QualityAdjustment1M_Top", 0, CFSTR(""), last);
        // With five lines last is 4: the top heading goes in at 4 and pushes the row's line to 5,
        // so the text heading needs the new count minus one, 5, to land between them.
        vAddLine(Label, Value, "QualityAdjustment1M_Text", 0, CFSTR("    "),
                 CFArrayGetCount(Value) - 1);
    } else if (row->controlID == 3302) {
        vAddLine(Label, Value, "QualityAdjustment1M_Photo", 0, CFSTR(""), last);
    } else if (row->controlID == 3402) {
        vAddLine(Label, Value, "QualityAdjustment1M_Figure", 0, CFSTR(""), last);
    }
}
