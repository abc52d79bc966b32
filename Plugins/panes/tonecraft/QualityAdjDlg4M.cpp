// The quality adjustment dialog 4M.

#include "QualityAdjDlg4M.h"

namespace {

// Offers screen and smoothing options only, with its own control table, summary rows and headings.
// It derives from 1M but overrides CMSummary too, because its headings are appended after the last
// line of the kind before, where 1M inserts them ahead of a kind's first line. That makes the row
// order below part of the layout.
const _SummaryKeyTable kSummary4M[] = {
    {0, nullptr, 1},
    {7002, "QualityAdjustment4M_TextScreen", 1},
    {7102, "QualityAdjustment4M_PhotoScreen", 1},
    {7104, "QualityAdjustment4M_PhotoSmoothing", 1},
    {7202, "QualityAdjustment4M_FigureScreen", 1},
    {7204, "QualityAdjustment4M_FigureSmoothing", 1},
    {0, nullptr, 0},
};

} // namespace

QualityAdjDlg4M::QualityAdjDlg4M() : QualityAdjDlg1M({7701, 7702, 7703, 7704}) {}

void QualityAdjDlg4M::CMMakeCTLtable()
{
    std::vector<_CTLTableEntry> table = {
        {7001, oQualityAdjustment4MTextScreenText, kQVControlStaticText, nullptr},
        {7002, oQualityAdjustment4MTextScreenPopupList, kQVControlPopup, "TextScreen"},
        {7101, oQualityAdjustment4MPhotoScreenText, kQVControlStaticText, nullptr},
        {7102, oQualityAdjustment4MPhotoScreenPopupList, kQVControlPopup, "PhotoScreen"},
        {7103, oQualityAdjustment4MPhotoSmoothingText, kQVControlStaticText, nullptr},
        {7104, oQualityAdjustment4MPhotoSmoothingPopupList, kQVControlPopup, "PhotoSmoothing"},
        {7201, oQualityAdjustment4MFigureScreenText, kQVControlStaticText, nullptr},
        {7202, oQualityAdjustment4MFigureScreenPopupList, kQVControlPopup, "GraphicScreen"},
        {7203, oQualityAdjustment4MFigureSmoothingText, kQVControlStaticText, nullptr},
        {7204, oQualityAdjustment4MFigureSmoothingPopupList, kQVControlPopup,
         "GraphicSmoothing"},
    };
    // Has to come before data() is taken, since adding rows can move the vector's storage.
    vAppendButtons(&table);
    vInitControls(table.data());
}

const _SummaryKeyTable* QualityAdjDlg4M::CMSummaryTable()
{
    return kSummary4M;
}

void QualityAdjDlg4M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    (void)IndentOn;
    // The opening row of the table has no option line and only starts the summary with two
    // headings.
    if (row && row->controlID == 0) {
        vAddLine(Label, Value, "QualityAdjustment4M_Top", 0, CFSTR(""));
        vAddLine(Label, Value, "QualityAdjustment4M_Text", 4, CFSTR(""));
        return;
    }
    if (!bRowHasLine(row))
        return;
    // Indents the option's label while it is still the last one; a heading added below would take
    // its place.
    vIndentLastLabel(Label);
    // 7002 is the only text row and 7104 the last photo row, so the next kind's heading follows
    // them. 7204 ends the summary and adds none.
    if (row->controlID == 7002)
        vAddLine(Label, Value, "QualityAdjustment4M_Photo", 4, CFSTR(""));
    else if (row->controlID == 7104)
        vAddLine(Label, Value, "QualityAdjustment4M_Figure", 4, CFSTR(""));
}
