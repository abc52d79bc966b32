/*
 * Declares a dialog that brings its own outlets and tables and inherits its behaviour from 2M.
 * Once the outlets are connected, CMMakeCTLtable pairs them with control IDs and setting keys;
 * CMSummaryTable names the IDs that get a summary line. Events, profile handling and summary
 * layout run in the base class, which reaches these controls by ID and not through the outlets.
 */
#pragma once
// The quality adjustment dialog 3M: 2M's dialog with pop-ups for every graphic option
// (colour matching, pure black, screen, smoothing) in place of its radio groups, under its
// own control IDs. Main thread.

#include "QualityAdjDlg2M.h"

// Its outlets are its own: the nib connects these, and the 2M ones it inherits stay NULL.
class QualityAdjDlg3M : public QualityAdjDlg2M
{
public:
    // Takes no arguments because the button IDs and the layout are fixed for 3M and passed on to
    // the protected 2M constructor.
    QualityAdjDlg3M();

    NSTextField* oQualityAdjustment3MTextColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment3MTextColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment3MTextPureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment3MTextPureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment3MTextScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment3MTextScreenPopupList = nullptr;
    // The input and output profile pop-ups appear in the control table under "Source" and
    // "Destination" keys, here "TextSourceProfile" and "TextDestinationProfile".
    NSTextField* oQualityAdjustment3MTextInputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MTextInputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment3MTextOutputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MTextOutputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment3MPhotoColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment3MPhotoColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment3MPhotoPureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment3MPhotoPureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment3MPhotoScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment3MPhotoScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment3MPhotoSmoothingText = nullptr;
    NSPopUpButton* oQualityAdjustment3MPhotoSmoothingPopupList = nullptr;
    NSTextField* oQualityAdjustment3MPhotoInputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MPhotoInputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment3MPhotoOutputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MPhotoOutputProfilePopupList = nullptr;
    // The next eight outlets are the ones without a like-named pop-up in 2M, which has radio
    // groups for its graphic options.
    NSTextField* oQualityAdjustment3MFigureColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment3MFigureColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment3MFigurePureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment3MFigurePureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment3MFigureScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment3MFigureScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment3MFigureSmoothingText = nullptr;
    NSPopUpButton* oQualityAdjustment3MFigureSmoothingPopupList = nullptr;
    NSTextField* oQualityAdjustment3MFigureInputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MFigureInputProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment3MFigureOutputProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MFigureOutputProfilePopupList = nullptr;
    NSBox* oQualityAdjustment3MSimulationGroupBox = nullptr;
    NSTextField* oQualityAdjustment3MSimulationProfileText = nullptr;
    NSPopUpButton* oQualityAdjustment3MSimulationProfilePopupList = nullptr;
    NSTextField* oQualityAdjustment3MSimGrayTreatmentText = nullptr;
    NSPopUpButton* oQualityAdjustment3MSimGrayTreatmentPopupList = nullptr;
    NSButton* oQualityAdjustment3MSimMatchPaperColorCheckBox = nullptr;
    // Clicks on this button and the next are told apart by their layout IDs, 6501 and 6502, in
    // 2M's CMActEvent.
    NSButton* oQualityAdjustment3MDownLoadButton = nullptr;
    NSButton* oQualityAdjustment3MManageProfileButton = nullptr;

    // Reads the outlets above when called; one not yet connected would enter the table as null.
    void CMMakeCTLtable() override;
    const _SummaryKeyTable* CMSummaryTable() override;
};
