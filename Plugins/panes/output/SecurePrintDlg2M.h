#pragma once
// The secure print dialog 2M: ID and password, whose behaviour follows one of six modes
// decided on every show. Main thread.

#include "SecurePrintDlg1M.h"

class SecurePrintDlg2M : public SecurePrintDlg1M
{
public:
    ~SecurePrintDlg2M() override;

    NSImageView* oExplanationIcon = nullptr;
    CFStringRef mSecureKeyEditText = nullptr; // owned: the password while the field is emptied
    int32_t mDialogMode = 0;
    uint8_t mPopupUseSaveHint = 1;
    uint8_t mPopupHideSaveHint = 1;
    uint8_t mMakedFirstResponderFlg = 0; // the first update after a show is still to come

    // The administrator's secure-print pop-up.
    bool mIsPopup() override;
    // The user's saved secure print settings.
    bool mIsSave();
    // 1 or 2 from the pane (administrator pop-up off/on); at print time 3 (off, no save),
    // 0 (off, save), 4 (on, no save), 5 (on, save).
    int32_t mIsDialogMode();
    void mEventOK_Cancel(bool ok) override;
    // The two hints' switches from the dialog dictionary of the custom-information file.
    void mGetPopupHintEnable();
    bool isDialogPopupable() override;
    OSStatus mModifyPasswordMinLength() override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMWillShow() override;
    void CMUIUpdate(bool flag) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMPreSaveValues(int ContainerType) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

private:
    void vForgetPassword();
};
