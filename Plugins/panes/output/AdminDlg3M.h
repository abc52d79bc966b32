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

    void mEventOK_Cancel(bool ok) override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;

protected:
    void vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels) override;
};
