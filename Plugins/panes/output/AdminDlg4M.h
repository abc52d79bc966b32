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

    void CMMakeCTLtable() override;
    // Shows without asking the printer, and shows no connection hint.
    void CMWillShow() override;
    void CMPostUIUpdate() override;

protected:
    void vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels) override;
    bool bMayConfirm() override { return true; }
    int iEncryptionBoxID() const override;
    int iPasswordID() const override;
    CFStringRef cfPasswordLabelKey() const override;
    int iNameServerID() const override;
    const AdminSummaryRow* pSummaryRows(int* count) const override;
};
