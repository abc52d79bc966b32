#pragma once
// The quality adjustment dialog 1M: colour matching, pure black and screen of text, the same
// and smoothing of photos, colour setting and smoothing of graphics (radio groups). Its summary
// lines sit under the headings of the three object kinds, their values indented by 8. Main
// thread.

#include "AppKit/NSButton.h"
#include "QualityAdjDlg.h"

class QualityAdjDlg1M : public QualityAdjDlg
{
public:
    QualityAdjDlg1M();

    NSTextField* oQualityAdjustment1MTextColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment1MTextColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment1MTextPureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment1MTextPureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment1MTextScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment1MTextScreenPopupList = nullptr;
    NSBox* oQualityAdjustment1MPhotoGroupBox = nullptr;
    NSTextField* oQualityAdjustment1MPhotoColorMatchingText = nullptr;
    NSPopUpButton* oQualityAdjustment1MPhotoColorMatchingPopupList = nullptr;
    NSTextField* oQualityAdjustment1MPhotoPureBlackText = nullptr;
    NSPopUpButton* oQualityAdjustment1MPhotoPureBlackPopupList = nullptr;
    NSTextField* oQualityAdjustment1MPhotoScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment1MPhotoScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment1MPhotoSmoothingText = nullptr;
    NSPopUpButton* oQualityAdjustment1MPhotoSmoothingPopupList = nullptr;
    NSBox* oQualityAdjustment1MFigureGroupBox = nullptr;
    NSTextField* oQualityAdjustment1MFigureColorText = nullptr;
    NSMatrix* oQualityAdjustment1MFigureColorRadio = nullptr;
    NSTextField* oQualityAdjustment1MFigureScreenText = nullptr;
    NSMatrix* oQualityAdjustment1MFigureScreenRadio = nullptr;

    void CMMakeCTLtable() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;

protected:
    // For 4M, which takes the rest from 1M.
    explicit QualityAdjDlg1M(const QualityAdjButtons& buttons) : QualityAdjDlg(buttons) {}
};
