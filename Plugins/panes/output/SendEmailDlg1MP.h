#pragma once
// The e-mail dialog 1MP: one address field with save and do-not-show boxes. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "SendEmailDlg.h"

class SendEmailDlg1MP : public SendEmailDlg
{
public:
    NSTextField* oSecureKeyLabelText = nullptr; // the address label
    NSTextField* oSecureKeyEditText = nullptr;  // the address field
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSImageView* oSecureIdLabelIcon = nullptr;
    NSImageView* oSecureKeyEditIcon = nullptr;
    NSImageView* oSaveConfigIcon = nullptr;
    NSBox* oSaveGroupBox = nullptr;

    // The e-mail dialog is never a print-time pop-up.
    bool mIsPopup() { return false; }
    // OK checks the address (a failure focuses it and keeps the dialog open); both store the
    // OK flag in the block and close.
    void mEventOK_Cancel(bool ok);

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    // Opens with no field focused.
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // An empty address reads "No Setting".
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
