#pragma once
// The carbon copy dialog of variant 1M: the body tray (the job's tray), six copy trays, the
// output order, and the save and do-not-show boxes. Its controls are bound to the carbon copy
// keys, which panekit loads and saves; the print-time argument is in CarbonCopyPjl.h. OK
// with no copy tray shows "CarbonCopy1M_AllTrayOffAlert" and keeps the dialog open; Reset
// puts every control back to its default. Main thread.

#include "AppKit/AppKit.h"
#include "CarbonCopyDlg.h"

class CarbonCopyDlg1M : public CarbonCopyDlg
{
public:
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    const CstDefinition* CMCstTableSOLID() override;
    // Saved into the user settings file while the save box is checked; loaded from it when
    // it holds "CarbonCopySaveSettings" as the boolean true.
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
    // Saving and loading beyond the bound controls, updating, hints and the end are panekit's
    // defaults: the dialog keeps nothing of its own.

    // The translation of the job's tray into the body tray field.
    void mSetCurrentTray();
    // Whether no copy tray is checked.
    bool mIsCarbonCopyTrayDeselectAll();

    NSTextField* oBobyLabelText = nullptr;
    NSTextField* oBobyEditText = nullptr;
    NSImageView* oHintIcon = nullptr;
    NSTextField* oHintText = nullptr;
    NSTextField* oTrayGroupTitle = nullptr;
    NSBox* oTrayGroup = nullptr;
    NSButton* oTray1CheckBox = nullptr;
    NSButton* oTray2CheckBox = nullptr;
    NSButton* oTray3CheckBox = nullptr;
    NSButton* oTray4CheckBox = nullptr;
    NSButton* oTray5CheckBox = nullptr;
    NSButton* oTray6CheckBox = nullptr;
    NSTextField* oOrderGroupTitle = nullptr;
    NSBox* oOrderGroup = nullptr;
    NSMatrix* oOrderRadio = nullptr;
    NSBox* oConfigGroup = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSImageView* oSetDefaultIcon = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oOKButton = nullptr;
};
