#pragma once
// The secure print dialog 1P: a password only, in a plain and a masked twin field of which
// the hide box shows one. Main thread.

#include "SecurePrintDlg1M.h"

class SecurePrintDlg1P : public SecurePrintDlg1M
{
public:
    NSButton* oHidingKeyCheckBox = nullptr;
    NSImageView* oHidingKeyIcon = nullptr;
    NSSecureTextField* oMaskedPassEditText = nullptr;
    NSTextField* oNormalPassEditText = nullptr;
    NSTextField* oPasswordLabelText = nullptr;
    NSTextField* oSecureKeyRangeText = nullptr;

    // Keeps the twin fields equal after the event of the control.
    void mPassEditTextCopy(int controlID);
    void mEventOK_Cancel(bool ok) override;
    OSStatus mModifyPasswordMinLength() override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMWillShow() override;
    // Shows the masked or the plain field by the hide box.
    void CMUIUpdate(bool flag) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

private:
    bool bHiding() const { return oHidingKeyCheckBox && oHidingKeyCheckBox->intValue() == 1; }
};
