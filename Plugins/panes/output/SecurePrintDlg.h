#pragma once
// The secure print dialogs: the ID and password the printer asks for before it releases a
// held job, saved as "SecureName" and "SecureKey" (both encoded). Three variants fill the
// "SecurePrint" role:
//   1M  ID and password, save and do-not-show boxes;
//   1P  a password only, in a plain and a masked twin field of which the hide box shows one;
//   2M  ID and password, whose behaviour follows one of six modes decided on every show
//       (shown from the pane or at print time, the administrator's secure-print pop-up, the
//       user's save flag).
// The minimum lengths follow the print settings' "PopupSecureMode" ("ID", "IDPW"). Passwords
// never appear in the clear in a summary. Main thread.

#include <cstdint>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "OutputDialogMessages.h"
#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class SecurePrintDlg : public QVSubWindow, public OutputPopupableDialog
{
public:
    bool isDialogPopupable() override { return false; }

    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
    PDEControlTableRef mCTLtableRef = nullptr;
    // The fields' initial minimum lengths, taken on the first show (65535: not yet).
    uint16_t mBakIDMinLength = 65535;
    uint16_t mBakPWMinLength = 65535;
};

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
