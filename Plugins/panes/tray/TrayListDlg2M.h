#pragma once
// The tray list dialog of variant 2M: besides the paper type, the colour, pre-punched and
// weight of each tray; no hint area and no warning marks. Main thread.

#include "TrayListDlg1M.h"

class TrayListDlg2M : public TrayListDlg1M
{
public:
    // 1M's table with the colour pop-up (3014), the pre-punched box (3015) and the weight
    // pop-up (3017) in place of the hint controls; the edit controls' icons hidden.
    void CMMakeCTLtable() override;
    void CMSetHintInfo(int* outHintID, int* icon) override;
    const CstDefinition* CMCstTableSOLID() override;
    // The backups keep paper type, colour, pre-punched and weight.
    void copyTrContext(TrContext* destination, const TrContext* source) override;
    // Also the tray's colour, pre-punched and weight.
    void SelectTray(int64_t index) override;

    NSPopUpButton* oColorPopup = nullptr;
    NSButton* oPrePunchedCBox = nullptr;
    NSPopUpButton* oWeightPopup = nullptr;

protected:
    FourCharCode iEditedProperty(int controlID) override;
    bool bMarksTrays() override { return false; }
};
