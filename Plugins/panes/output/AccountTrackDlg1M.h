#pragma once
// The account-track dialog 1M: account name and password with save and do-not-show boxes.
// While the administrator's account-track pop-up is on, the password is typed at print time:
// the dialog shows its field empty and locked and puts the old text back on Cancel. Main
// thread.

#include "AccountTrackDlg.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"

class AccountTrackDlg1M : public AccountTrackDlg
{
public:
    NSTextField* oSectionNameLabelText = nullptr;
    NSTextField* oSectionNameEditText = nullptr;
    NSTextField* oSectionKeyLabelText = nullptr;
    NSTextField* oSectionKeyEditText = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSImageView* oSectionNameLabelIcon = nullptr;
    NSImageView* oSectionNameEditIcon = nullptr;
    NSImageView* oSectionKeyLabelIcon = nullptr;
    NSImageView* oSectionKeyEditIcon = nullptr;
    NSImageView* oSaveConfigIcon = nullptr;

    // Account tracking pops up at print time or is on in the main pane: after Print the
    // dialog saves nothing.
    bool mIsPopup();
    // OK checks the name, and the password while the pop-up is on (a failure focuses the field
    // and keeps the dialog open); Cancel puts a kept password back. Both store the OK flag in
    // the block and close.
    void mEventOK_Cancel(bool ok);

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMTerminate() override {}
    // With the pop-up on, keeps the password and empties its field.
    void CMWillShow() override;
    // With the pop-up on, greys the password label and disables its field.
    void CMUIUpdate(bool flag) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // The password is masked, or "No Setting" while it waits for print time.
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
