// The quality adjustment dialog 3M.

#include "QualityAdjDlg3M.h"

namespace {

// Supplies the layout, control table and summary rows with which 2M's code runs this dialog. The
// constructor passes the layout to the base class, whose methods then find the profile pop-ups,
// the download and manage buttons and the heading prefix through it. The two overrides replace the
// tables only; summary lines, button events and the update after a UI change stay with 2M. An ID
// used here therefore has to agree between the layout, the control table and the summary rows.
const QualityAdjProfileLayout kLayout3M = {
    {6010, 6012, 6110, 6112, 6210, 6212, 6302}, 6501, 6502, "QualityAdjustment3M_"};

// The order serves 2M's CMSummary. Row 6012 has place 1 in the layout, so the photo heading
// follows it; 6112 has place 3 and brings the figure heading, 6212 place 5 and the simulation
// heading. A row put after one of these in its group would end up under the next heading.
const _SummaryKeyTable kSummary3M[] = {
    {0, nullptr, 1},
    {6002, "QualityAdjustment3M_TextColorMatching", 1},
    {6004, "QualityAdjustment3M_TextPureBlack", 1},
    {6006, "QualityAdjustment3M_TextScreen", 1},
    {6010, "QualityAdjustment3M_TextInputProfile", 1},
    {6012, "QualityAdjustment3M_TextOutputProfile", 1},
    {6102, "QualityAdjustment3M_PhotoColorMatching", 1},
    {6104, "QualityAdjustment3M_PhotoPureBlack", 1},
    {6106, "QualityAdjustment3M_PhotoScreen", 1},
    {6108, "QualityAdjustment3M_PhotoSmoothing", 1},
    {6110, "QualityAdjustment3M_PhotoInputProfile", 1},
    {6112, "QualityAdjustment3M_PhotoOutputProfile", 1},
    {6202, "QualityAdjustment3M_FigureColorMatching", 1},
    {6204, "QualityAdjustment3M_FigurePureBlack", 1},
    {6206, "QualityAdjustment3M_FigureScreen", 1},
    {6208, "QualityAdjustment3M_FigureSmoothing", 1},
    {6210, "QualityAdjustment3M_FigureInputProfile", 1},
    {6212, "QualityAdjustment3M_FigureOutputProfile", 1},
    {6302, "QualityAdjustment3M_SimulationProfile", 1},
    {6304, "QualityAdjustment3M_SimulationGrayTreatment", 1},
    {6305, "QualityAdjustment3M_SimulationMatchPaperColor", 1},
    {0, nullptr, 0},
};

} // namespace

// The base keeps a reference to kLayout3M, which works because the constant lives as long as the
// program. The first list holds the IDs of the common buttons, which are not part of the layout.
QualityAdjDlg3M::QualityAdjDlg3M() : QualityAdjDlg2M({6704, 6703, 6701, 6702}, kLayout3M) {}

// Replaces 2M's table altogether instead of extending it: that one would list the inherited 2M
// outlets, which stay null in this dialog.
void QualityAdjDlg3M::CMMakeCTLtable()
{
    // The setting keys for text, photo, profiles and simulation are the same as in 2M. The graphic
    // rows differ: "GraphicColorMatching", "GraphicPureBlack" and "GraphicScreen" take the place
    // of "GraphicColorSetting", and "GraphicSmoothing" moves from a radio group to a pop-up.
    // Captions and the group box have no key.
    std::vector<_CTLTableEntry> table = {
        {6001, oQualityAdjustment3MTextColorMatchingText, kQVControlStaticText, nullptr},
        {6002, oQualityAdjustment3MTextColorMatchingPopupList, kQVControlPopup,
         "TextColorMatching"},
        {6003, oQualityAdjustment3MTextPureBlackText, kQVControlStaticText, nullptr},
        {6004, oQualityAdjustment3MTextPureBlackPopupList, kQVControlPopup, "TextPureBlack"},
        {6005, oQualityAdjustment3MTextScreenText, kQVControlStaticText, nullptr},
        {6006, oQualityAdjustment3MTextScreenPopupList, kQVControlPopup, "TextScreen"},
        {6009, oQualityAdjustment3MTextInputProfileText, kQVControlStaticText, nullptr},
        {6010, oQualityAdjustment3MTextInputProfilePopupList, kQVControlPopup, "TextSourceProfile"},
        {6011, oQualityAdjustment3MTextOutputProfileText, kQVControlStaticText, nullptr},
        {6012, oQualityAdjustment3MTextOutputProfilePopupList, kQVControlPopup,
         "TextDestinationProfile"},
        {6101, oQualityAdjustment3MPhotoColorMatchingText, kQVControlStaticText, nullptr},
        {6102, oQualityAdjustment3MPhotoColorMatchingPopupList, kQVControlPopup,
         "PhotoColorMatching"},
        {6103, oQualityAdjustment3MPhotoPureBlackText, kQVControlStaticText, nullptr},
        {6104, oQualityAdjustment3MPhotoPureBlackPopupList, kQVControlPopup, "PhotoPureBlack"},
        {6105, oQualityAdjustment3MPhotoScreenText, kQVControlStaticText, nullptr},
        {6106, oQualityAdjustment3MPhotoScreenPopupList, kQVControlPopup, "PhotoScreen"},
        {6107, oQualityAdjustment3MPhotoSmoothingText, kQVControlStaticText, nullptr},
        {6108, oQualityAdjustment3MPhotoSmoothingPopupList, kQVControlPopup, "PhotoSmoothing"},
        {6109, oQualityAdjustment3MPhotoInputProfileText, kQVControlStaticText, nullptr},
        {6110, oQualityAdjustment3MPhotoInputProfilePopupList, kQVControlPopup,
         "PhotoSourceProfile"},
        {6111, oQualityAdjustment3MPhotoOutputProfileText, kQVControlStaticText, nullptr},
        {6112, oQualityAdjustment3MPhotoOutputProfilePopupList, kQVControlPopup,
         "PhotoDestinationProfile"},
        {6201, oQualityAdjustment3MFigureColorMatchingText, kQVControlStaticText, nullptr},
        {6202, oQualityAdjustment3MFigureColorMatchingPopupList, kQVControlPopup,
         "GraphicColorMatching"},
        {6203, oQualityAdjustment3MFigurePureBlackText, kQVControlStaticText, nullptr},
        {6204, oQualityAdjustment3MFigurePureBlackPopupList, kQVControlPopup, "GraphicPureBlack"},
        {6205, oQualityAdjustment3MFigureScreenText, kQVControlStaticText, nullptr},
        {6206, oQualityAdjustment3MFigureScreenPopupList, kQVControlPopup, "GraphicScreen"},
        {6207, oQualityAdjustment3MFigureSmoothingText, kQVControlStaticText, nullptr},
        {6208, oQualityAdjustment3MFigureSmoothingPopupList, kQVControlPopup, "GraphicSmoothing"},
        {6209, oQualityAdjustment3MFigureInputProfileText, kQVControlStaticText, nullptr},
        {6210, oQualityAdjustment3MFigureInputProfilePopupList, kQVControlPopup,
         "GraphicSourceProfile"},
        {6211, oQualityAdjustment3MFigureOutputProfileText, kQVControlStaticText, nullptr},
        {6212, oQualityAdjustment3MFigureOutputProfilePopupList, kQVControlPopup,
         "GraphicDestinationProfile"},
        {6300, oQualityAdjustment3MSimulationGroupBox, kQVControlGroupBox, nullptr},
        {6301, oQualityAdjustment3MSimulationProfileText, kQVControlStaticText, nullptr},
        {6302, oQualityAdjustment3MSimulationProfilePopupList, kQVControlPopup,
         "SimulationProfile"},
        {6303, oQualityAdjustment3MSimGrayTreatmentText, kQVControlStaticText, nullptr},
        {6304, oQualityAdjustment3MSimGrayTreatmentPopupList, kQVControlPopup, "SimGrayTreatment"},
        {6305, oQualityAdjustment3MSimMatchPaperColorCheckBox, kQVControlCheckBox,
         "SimMatchPaperColor"},
        {6501, oQualityAdjustment3MDownLoadButton, kQVControlPushButton, "DownLoad"},
        {6502, oQualityAdjustment3MManageProfileButton, kQVControlPushButton, "ManageProfile"},
    };
    vAppendButtons(&table);
    // Only a pointer goes over, without a length, and it points into a local vector that is gone
    // once this method returns.
    vInitControls(table.data());
}

const _SummaryKeyTable* QualityAdjDlg3M::CMSummaryTable()
{
    // The inherited CMSummary handles these rows, starting with the ID 0 row, which yields
    // "QualityAdjustment3M_Top" and "QualityAdjustment3M_Text".
    return kSummary3M;
}
