#pragma once
// The box dialog 1M: file name and box number ("BoxName", "BoxNumber", both encoded) with
// save and do-not-show boxes. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "StoreInBoxDlg.h"

class StoreInBoxDlg1M : public StoreInBoxDlg
{
public:
    NSTextField* oFileNameLabelText = nullptr;
    NSTextField* oFileNameEditText = nullptr;
    NSTextField* oBoxNumberLabelText = nullptr;
    NSTextField* oBoxNumberEditText = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSTextField* oExplanationText = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSImageView* oFileNameLabelIcon = nullptr;
    NSImageView* oFileNameEditIcon = nullptr;
    NSImageView* oBoxNumberLabelIcon = nullptr;
    NSImageView* oBoxNumberEditIcon = nullptr;
    NSImageView* oSaveConfigIcon = nullptr;
    NSBox* oSaveGroupBox = nullptr;

    // The box dialog is never a print-time pop-up.
    bool mIsPopup() { return false; }
    // OK checks the file name, then the box number (a failure focuses the field and keeps
    // the dialog open); both store the OK flag in the block and close.
    void mEventOK_Cancel(bool ok);

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMTerminate() override {}
    void CMWillShow() override {}
    void CMUIUpdate(bool flag) override { (void)flag; }
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // An empty file name or box number reads "No Setting".
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMPreSaveValues(int ContainerType) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
};
