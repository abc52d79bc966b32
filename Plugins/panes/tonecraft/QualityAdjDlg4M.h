#pragma once
// The quality adjustment dialog 4M: the screen of text, photos and graphics and the smoothing
// of photos and graphics, as pop-ups. Its summary heads its lines with the object kinds.
// Main thread.

#include "QualityAdjDlg1M.h"

class QualityAdjDlg4M : public QualityAdjDlg1M
{
public:
    QualityAdjDlg4M();

    NSTextField* oQualityAdjustment4MTextScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment4MTextScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment4MPhotoScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment4MPhotoScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment4MPhotoSmoothingText = nullptr;
    NSPopUpButton* oQualityAdjustment4MPhotoSmoothingPopupList = nullptr;
    NSTextField* oQualityAdjustment4MFigureScreenText = nullptr;
    NSPopUpButton* oQualityAdjustment4MFigureScreenPopupList = nullptr;
    NSTextField* oQualityAdjustment4MFigureSmoothingText = nullptr;
    NSPopUpButton* oQualityAdjustment4MFigureSmoothingPopupList = nullptr;

    void CMMakeCTLtable() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
};
