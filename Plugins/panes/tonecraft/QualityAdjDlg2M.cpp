// The quality adjustment dialog 2M: its controls, summary and buttons. The profile pop-ups'
// menus and companion keys are in QualityAdjProfilePopups.cpp.

#include "QualityAdjDlg2M.h"

#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Builds the dialog's control table, writes its summary headings and handles its profile buttons.
// The shared methods take control IDs and the heading prefix from mLayout instead of fixed
// numbers, so a subclass can reuse them with another layout. CMSummary works on the rows of
// CMSummaryTable and uses iProfilePopup both to show driver profile titles and to decide where the
// next heading goes. CMActEvent opens the manage window that CMSetSubWindow stored earlier and
// then has the pop-ups rebuilt.
const QualityAdjProfileLayout kLayout2M = {
    {4010, 4012, 4110, 4112, 4206, 4208, 4302}, 4501, 4502, "QualityAdjustment2M_"};

// Row order matters: CMSummary adds the photo, figure and simulation headings after the output
// profile row of the kind before, so 4012, 4112 and 4208 have to stay last in their groups. The
// opening row makes the first two headings; it differs from the closing row only in its third
// field.
const _SummaryKeyTable kSummary2M[] = {
    {0, nullptr, 1},
    {4002, "QualityAdjustment2M_TextColorMatching", 1},
    {4004, "QualityAdjustment2M_TextPureBlack", 1},
    {4006, "QualityAdjustment2M_TextScreen", 1},
    {4010, "QualityAdjustment2M_TextInputProfile", 1},
    {4012, "QualityAdjustment2M_TextOutputProfile", 1},
    {4102, "QualityAdjustment2M_PhotoColorMatching", 1},
    {4104, "QualityAdjustment2M_PhotoPureBlack", 1},
    {4106, "QualityAdjustment2M_PhotoScreen", 1},
    {4108, "QualityAdjustment2M_PhotoSmoothing", 1},
    {4110, "QualityAdjustment2M_PhotoInputProfile", 1},
    {4112, "QualityAdjustment2M_PhotoOutputProfile", 1},
    {4202, "QualityAdjustment2M_FigureColor", 1},
    {4204, "QualityAdjustment2M_FigureScreen", 1},
    {4206, "QualityAdjustment2M_FigureInputProfile", 1},
    {4208, "QualityAdjustment2M_FigureOutputProfile", 1},
    {4302, "QualityAdjustment2M_SimulationProfile", 1},
    {4304, "QualityAdjustment2M_SimulationGrayTreatment", 1},
    {4305, "QualityAdjustment2M_SimulationMatchPaperColor", 1},
    {0, nullptr, 0},
};

} // namespace

QualityAdjDlg2M::QualityAdjDlg2M() : QualityAdjDlg2M({4704, 4703, 4701, 4702}, kLayout2M) {}

// mLayout is a reference, not a copy, so the layout has to outlive the dialog. The file-level
// constants do; a temporary would leave it dangling.
QualityAdjDlg2M::QualityAdjDlg2M(const QualityAdjButtons& buttons,
                                 const QualityAdjProfileLayout& layout)
    : QualityAdjDlg(buttons), mLayout(layout)
{
}

void QualityAdjDlg2M::CMMakeCTLtable()
{
    // The IDs of the seven profile pop-ups and of the last two buttons also stand in kLayout2M.
    // Change them in both places, or iProfilePopup and CMActEvent no longer recognise the
    // controls.
    std::vector<_CTLTableEntry> table = {
        {4001, oQualityAdjustment2MTextColorMatchingText, kQVControlStaticText, nullptr},
        {4002, oQualityAdjustment2MTextColorMatchingPopupList, kQVControlPopup,
         "TextColorMatching"},
        {4003, oQualityAdjustment2MTextPureBlackText, kQVControlStaticText, nullptr},
        {4004, oQualityAdjustment2MTextPureBlackPopupList, kQVControlPopup, "TextPureBlack"},
        {4005, oQualityAdjustment2MTextScreenText, kQVControlStaticText, nullptr},
        {4006, oQualityAdjustment2MTextScreenPopupList, kQVControlPopup, "TextScreen"},
        {4009, oQualityAdjustment2MTextInputProfileText, kQVControlStaticText, nullptr},
        {4010, oQualityAdjustment2MTextInputProfilePopupList, kQVControlPopup,
         "TextSourceProfile"},
        {4011, oQualityAdjustment2MTextOutputProfileText, kQVControlStaticText, nullptr},
        {4012, oQualityAdjustment2MTextOutputProfilePopupList, kQVControlPopup,
         "TextDestinationProfile"},
        {4101, oQualityAdjustment2MPhotoColorMatchingText, kQVControlStaticText, nullptr},
        {4102, oQualityAdjustment2MPhotoColorMatchingPopupList, kQVControlPopup,
         "PhotoColorMatching"},
        {4103, oQualityAdjustment2MPhotoPureBlackText, kQVControlStaticText, nullptr},
        {4104, oQualityAdjustment2MPhotoPureBlackPopupList, kQVControlPopup, "PhotoPureBlack"},
        {4105, oQualityAdjustment2MPhotoScreenText, kQVControlStaticText, nullptr},
        {4106, oQualityAdjustment2MPhotoScreenPopupList, kQVControlPopup, "PhotoScreen"},
        {4107, oQualityAdjustment2MPhotoSmoothingText, kQVControlStaticText, nullptr},
        {4108, oQualityAdjustment2MPhotoSmoothingPopupList, kQVControlPopup, "PhotoSmoothing"},
        {4109, oQualityAdjustment2MPhotoInputProfileText, kQVControlStaticText, nullptr},
        {4110, oQualityAdjustment2MPhotoInputProfilePopupList, kQVControlPopup,
         "PhotoSourceProfile"},
        {4111, oQualityAdjustment2MPhotoOutputProfileText, kQVControlStaticText, nullptr},
        {4112, oQualityAdjustment2MPhotoOutputProfilePopupList, kQVControlPopup,
         "PhotoDestinationProfile"},
        {4201, oQualityAdjustment2MFigureColorText, kQVControlStaticText, nullptr},
        {4202, oQualityAdjustment2MFigureColorRadio, kQVControlRadioGroup, "GraphicColorSetting"},
        {4203, oQualityAdjustment2MFigureScreenText, kQVControlStaticText, nullptr},
        {4204, oQualityAdjustment2MFigureScreenRadio, kQVControlRadioGroup, "GraphicSmoothing"},
        {4205, oQualityAdjustment2MFigureInputProfileText, kQVControlStaticText, nullptr},
        {4206, oQualityAdjustment2MFigureInputProfilePopupList, kQVControlPopup,
         "GraphicSourceProfile"},
        {4207, oQualityAdjustment2MFigureOutputProfileText, kQVControlStaticText, nullptr},
        {4208, oQualityAdjustment2MFigureOutputProfilePopupList, kQVControlPopup,
         "GraphicDestinationProfile"},
        {4300, oQualityAdjustment2MSimulationGroupBox, kQVControlGroupBox, nullptr},
        {4301, oQualityAdjustment2MSimulationProfileText, kQVControlStaticText, nullptr},
        {4302, oQualityAdjustment2MSimulationProfilePopupList, kQVControlPopup,
         "SimulationProfile"},
        {4303, oQualityAdjustment2MSimGrayTreatmentText, kQVControlStaticText, nullptr},
        {4304, oQualityAdjustment2MSimGrayTreatmentPopupList, kQVControlPopup,
         "SimGrayTreatment"},
        {4305, oQualityAdjustment2MSimMatchPaperColorCheckBox, kQVControlCheckBox,
         "SimMatchPaperColor"},
        {4501, oQualityAdjustment2MDownLoadButton, kQVControlPushButton, "DownLoad"},
        {4502, oQualityAdjustment2MManageProfileButton, kQVControlPushButton, "ManageProfile"},
    };
    // The common buttons join the vector before data() is taken, as adding rows may move the
    // storage.
    vAppendButtons(&table);
    vInitControls(table.data());
}

const _SummaryKeyTable* QualityAdjDlg2M::CMSummaryTable()
{
    return kSummary2M;
}

int QualityAdjDlg2M::iProfilePopup(int controlID) const
{
    // 7 is the length of popups. In 2M's layout 4110 gives 2 and 4302 gives 6, while 4002, a
    // pop-up without profiles, gives -1.
    for (int i = 0; i < 7; ++i) {
        if (mLayout.popups[i] == controlID)
            return i;
    }
    return -1;
}

void QualityAdjDlg2M::CMPostUIUpdate()
{
    QVSession session = SpQVSession();
    // This method only disables, so the two buttons need their normal state set before it runs.
    // Whether the file is writable is asked for the session's product and print queue.
    if (!IsUserPListWritable(PDECoreGetPPDProductNameArgument(session),
                             PDECoreGetPrintQueueNameArgument(session)))
        PDEControlDataSetEnabled(PDEControlDataGetByID(mCTLtableRef, mLayout.manage), false);
    PDEControlDataRef download = PDEControlDataGetByID(mCTLtableRef, mLayout.download);
    // The download manager is asked about only while the button is still enabled; a button that is
    // already off stays off without the query.
    if (PDEControlDataIsEnabled(download) && !QualityAdjustmentIsDownloadManagerEnable(session))
        PDEControlDataSetEnabled(download, false);
}

void QualityAdjDlg2M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    // A later window of the same role is ignored, and so is a null one. Only the pointer is
    // stored, so the window has to stay valid as long as the manage button can open it.
    if (!oProfileManageWindow && window && CFStringEqualTo(role, CFSTR("ProfileManage"), 1))
        oProfileManageWindow = window;
}

void QualityAdjDlg2M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    // The IDs come from the layout, so the same branches answer to 4501 and 4502 in 2M and to 6501
    // and 6502 in 3M. Neither branch touches outDoUpdate.
    if (ControlID == mLayout.download) {
        QualityAdjustmentDownloadManagerArgument(SpQVSession());
    } else if (ControlID == mLayout.manage) {
        // What the user added or deleted there shows in the pop-ups at once.
        if (oProfileManageWindow && oProfileManageWindow->willShow(nullptr, false) == kQVWillShowOK)
            mRebuildProfilePopups();
    } else {
        QualityAdjDlg::CMActEvent(sender, ControlID, outDoUpdate);
    }
}

void QualityAdjDlg2M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    (void)IndentOn;
    // A std::string so that the heading names can be joined below. Each joined name lives only
    // until its vAddLine call returns.
    const std::string prefix = mLayout.headingPrefix;
    // The opening row has no option line; it only brings the top and text headings. The test looks
    // at the ID alone, so the closing row, also 0, must not be passed in.
    if (row && row->controlID == 0) {
        vAddLine(Label, Value, (prefix + "Top").c_str(), 0, CFSTR(""));
        vAddLine(Label, Value, (prefix + "Text").c_str(), 4, CFSTR(""));
        return;
    }
    if (!bRowHasLine(row))
        return;
    // This has to come before any heading is added below, or the heading would be the last label
    // and take the indent in place of the option.
    vIndentLastLabel(Label);
    int profile = iProfilePopup(row->controlID);
    if (profile >= 0) {
        // A driver profile shows as the pop-up shows it.
        PDEControlDataRef popup = PDEControlDataGetByID(mCTLtableRef, row->controlID);
        NSPopUpButton* items = dynamic_cast<NSPopUpButton*>(PDEControlDataControl(popup));
        // The control's value counts from 1, the menu index from 0. With three PPD items, value 3
        // gives index 2, a PPD choice whose text stays; value 4 gives index 3, the first driver
        // profile, and the selected title replaces the text.
        int index = PDEControlDataGetIntValue(popup, 1) - 1;
        if (items && index >= PDEControlDataGetPPDItemCount(popup) && items->titleOfSelectedItem())
            CFArraySetValueAtIndex(Value, CFArrayGetCount(Value) - 1, items->titleOfSelectedItem());
    }
    // The next object kind's heading follows its last line.
    const char* next = profile == 1   ? "Photo"
                       : profile == 3 ? "Figure"
                       : profile == 5 ? "Simulation"
                                      : nullptr;
    // Places 1, 3 and 5 are the destination profiles of text, photo and graphic. Row 4112 has
    // place 3, so "QualityAdjustment2M_Figure" follows it; the simulation profile, place 6, and
    // rows with -1 add nothing.
    if (next)
        vAddLine(Label, Value, (prefix + next).c_str(), 4, CFSTR(""));
}
