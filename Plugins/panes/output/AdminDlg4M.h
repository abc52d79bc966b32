#pragma once
// The administrator dialog 4M: the pop-ups, the name server, "CertSimpleAuthReq", the secure
// print pop-up with its mode ("ID", "IDPW") and the encryption password, in a window of its
// own (controls 17001-17023); it does not ask the printer. Main thread.

#include "AdminDlg2M.h"

class AdminDlg4M : public AdminDlg2M
{
public:
    NSBox* oSecurePrintGroupBox = nullptr;
    NSTextField* oSecurePrintModeLabelText = nullptr;
    NSMatrix* oSecurePrintModeRadio = nullptr;

    void mEventOK_Cancel(bool ok) override;
    const CstDefinition* CMCstTableSOLID() override;
    void CMMakeCTLtable() override;
    // Shows without asking the printer.
    void CMWillShow() override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;

protected:
    void vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels) override;
    bool bMayConfirm() override { return true; }
};
