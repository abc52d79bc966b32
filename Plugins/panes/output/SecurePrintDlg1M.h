#pragma once
// The secure print dialog 1M: ID and password with save and do-not-show boxes. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "SecurePrintDlg.h"

class SecurePrintDlg1M : public SecurePrintDlg
{
public:
    NSTextField* oSecureIDLabelText = nullptr;
    NSTextField* oSecureIdEditText = nullptr;
    NSTextField* oSecureKeyLabelText = nullptr;
    NSTextField* oSecureKeyEditText = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSTextField* oExplanationText = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSImageView* oSecureIdLabelIcon = nullptr;
    NSImageView* oSecureIdEditIcon = nullptr;
    NSImageView* oSecureKeyLabelIcon = nullptr;
    NSImageView* oSecureKeyEditIcon = nullptr;
    NSImageView* oSaveConfigIcon = nullptr;
    NSBox* oSaveGroupBox = nullptr;

    // Whether this dialog saves nothing while the job is marked printed.
    virtual bool mIsPopup() { return false; }
    // OK validates the fields (a failure focuses the field and keeps the dialog open); both
    // store the OK flag in the block and close.
    virtual void mEventOK_Cancel(bool ok);
    // Secure print with "IDPW" chosen and no password entered.
    bool isDialogPopupable() override;
    // Raises or restores the minimum lengths for the current "PopupSecureMode"; -50 when a
    // field is missing from the control table.
    virtual OSStatus mModifyPasswordMinLength();

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMTerminate() override {}
    void CMWillShow() override;
    void CMUIUpdate(bool flag) override { (void)flag; }
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMPreSaveValues(int ContainerType) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

protected:
    // The table's reference and the sub-window data, once the table is registered.
    void vRegister(const _CTLTableEntry* table, int okID, int cancelID, const _SubWindowData& data);
    // The field whose validation failed becomes first responder.
    void vFocus(NSView* field);
};
