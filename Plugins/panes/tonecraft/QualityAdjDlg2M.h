#pragma once
// The quality adjustment dialog 2M (and, with its own controls, 3M): colour matching, pure
// black, screen and smoothing per object kind, the simulation options, and seven colour-profile
// pop-ups whose menus hold the PPD's profiles followed by the user's driver profiles of the
// pop-up's type. A chosen driver profile is no PPD choice, so it travels in companion keys:
// for a profile key K, "K_2" holds the chosen profile (PPD choice key or the driver profile's
// file name) and "K_MIB" "True" when it is a driver profile; the job's K then holds
// "__Custom_Profile__". One button opens the profile manager, another the download manager
// application. Main thread.

#include "QualityAdjDlg.h"

// What differs between 2M and 3M: the IDs of the seven profile pop-ups in their fixed order
// (text source and destination, photo source and destination, graphic source and destination,
// simulation), of the download and manage buttons, and the prefix of the summary's headings.
struct QualityAdjProfileLayout
{
    int popups[7];
    int download;
    int manage;
    const char* headingPrefix;
};

class QualityAdjDlg2M : public QualityAdjDlg
{
public:
    QualityAdjDlg2M();

    NSTextField* oQualityAdjustment2MTextColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment2MTextColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment2MTextPureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment2MTextPureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment2MTextScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment2MTextScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment2MTextInputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MTextInputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment2MTextOutputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MTextOutputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment2MPhotoColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment2MPhotoColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment2MPhotoPureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment2MPhotoPureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment2MPhotoScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment2MPhotoScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment2MPhotoSmoothingText = nullptr;
    NSPopUpButton* oQualityAdjustment2MPhotoSmoothingPopupList = nullptr;
    NSTextField* oQualityAdjustment2MPhotoInputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MPhotoInputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment2MPhotoOutputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MPhotoOutputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment2MFigureColorText = nullptr;
    NSMatrix* oQualityAdjustment2MFigureColorRadio = nullptr;
    NSTextField* oQualityAdjustment2MFigureScreenText = nullptr;
    NSMatrix* oQualityAdjustment2MFigureScreenRadio = nullptr;
    NSTextField* oQualityAdjustment2MFigureInputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MFigureInputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment2MFigureOutputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MFigureOutputProfilePopupList = nullptr;
    NSBox* oQualityAdjustment2MSimulationGroupBox = nullptr;
    NSTextField* oQualityAdjustment2MSimulationProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment2MSimulationProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment2MSimGrayTreatmentText = nullptr;
    NSPopUpButton* oQualityAdjustment2MSimGrayTreatmentPopupList = nullptr;
    NSButton* oQualityAdjustment2MSimMatchPaperColorCheckBox = nullptr;
    NSButton* oQualityAdjustment2MDownLoadButton = nullptr;
    NSButton* oQualityAdjustment2MManageProfileButton = nullptr;

    void CMMakeCTLtable() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    // The pop-ups rebuilt with the driver profiles as they are now.
    void CMWillShow() override;
    // The chosen driver profiles' file names into the job ticket, so that panekit's handling
    // of the keys sees the profiles.
    void CMPreUIUpdate() override;
    // The manage button needs a writable user settings file, the download button the
    // download manager.
    void CMPostUIUpdate() override;
    // Keeps the first sub-window of the role "ProfileManage".
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // The download and manage buttons, then the common buttons.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    // The companion keys into the print settings, the chosen profiles into the user settings
    // file; see the class comment.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // The driver profiles the containers name, chosen again.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;

    // Rebuilds the seven pop-ups from the PPD and appends the driver profiles of their types;
    // a pop-up whose chosen item is gone (another index or title) goes back to its default.
    // Nothing without a profile context.
    void mRebuildProfilePopups();
    // The file name of the driver profile chosen in the pop-up (borrowed), NULL when a PPD
    // choice is chosen or the item names no driver profile of its type.
    const char* mCustomProfileValueByID(int controlID);
    // Chooses the first driver profile of the pop-up's type whose file name is the value
    // (case-sensitive); no such profile, or no value, leaves the pop-up as it is.
    void mCustomProfileSelectWithValue(CFStringRef value, int ID);

protected:
    // For 3M, which has other controls.
    QualityAdjDlg2M(const QualityAdjButtons& buttons, const QualityAdjProfileLayout& layout);
    const QualityAdjProfileLayout& mLayout;

private:
    // The pop-up's place in the fixed order, -1 for another control.
    int iProfilePopup(int controlID) const;
};
