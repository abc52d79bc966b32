/*
 * Declares a dialog that adds five encryption outlets to AdminDlg1M and overrides its hooks for
 * the control table, the control numbers, the password's label key and the summary rows. The
 * outlets are null until a window connects them.
 */
#pragma once
// The administrator dialog 3M: 1M with the encryption password. Main thread.

#include "AdminDlg1M.h"
#include "AppKit/NSImage.h"

class AdminDlg3M : public AdminDlg1M
{
public:
    NSBox* oEncPasswordGroup = nullptr;
    NSButton* oEncPasswordCheckBox = nullptr;
    NSTextField* oEncPasswordEditText = nullptr;
    NSImageView* oEncPasswordHintIcon = nullptr;
    NSTextField* oEncPasswordHintText = nullptr;

    void CMMakeCTLtable() override;

protected:
    void vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels) override;
    int iEncryptionBoxID() const override;
    int iPasswordID() const override;
    CFStringRef cfPasswordLabelKey() const override;
    const AdminSummaryRow* pSummaryRows(int* count) const override;
};
