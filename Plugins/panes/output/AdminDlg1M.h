#pragma once
// The administrator dialog 1M, and what every variant shares: the load from and save into
// the administrator file, the preference answers, the read-only disabling, the OK sequence and
// the summary lines. Main thread.

#include <initializer_list>
#include <vector>

#include "AdminDlg.h"
#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSTextField.h"

// One line of a variant's summary.
struct AdminSummaryRow
{
    enum class Value
    {
        Empty,       // a heading without a value
        OnOff,       // "On" when the print settings hold "True" for the key, else "Off"
        NameServer,  // "On"/"Off" for "True"/"False", else the name-server choice's translation
        Password,    // the password field, masked
        SecureMode,  // the secure print pop-up mode
    };
    const char* labelKey;
    Value value;
    const char* key;  // the print-settings key of an on/off value
    int controlID;    // the control the line stands for, 0: always shown
    bool nested;      // indented one step more
};

class AdminDlg1M : public AdminDlg
{
public:
    NSBox* oShowPopupGroup = nullptr;
    NSTextField* oShowPopupLabelText = nullptr;
    NSButton* oAuthenticationCheckBox = nullptr;
    NSButton* oAccountTrackCheckBox = nullptr;
    NSButton* oSecurePrintCheckBox = nullptr;
    NSButton* oCertSimpleAuthReqCheckBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;

    // OK checks the password field while the user can change it and the variant's own
    // condition, writes the administrator file and, once a new password is stored there,
    // re-encodes the encoded values; both store the OK flag and close.
    virtual void mEventOK_Cancel(bool ok);
    // The "CertSimpleAuthReq" box: 1 on, 0 off.
    int isCertSimpleAuthReqState();

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    // Keeps the block and session, then shows the administrator file.
    void CMInitialize(void* context) override;
    void CMWillShow() override;
    void CMTerminate() override;
    void CMPostUIUpdate() override;
    // OK and Cancel; unchecking the encryption box empties the password field.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // Every line of the variant's summary, at its one summary row.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // The listed controls into the container; the encryption password never into the print
    // settings (nothing there reads it, and it would travel with every job).
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    bool CMSubWindowIsAdminDlg() override { return true; }

protected:
    // Registers the table (Return 9201, Escape 9202) and keeps a copy of the variant's list of
    // the controls stored in the administrator file.
    void vRegister(const _CTLTableEntry* table, std::initializer_list<int32_t> plistIDs);
    // The settable controls of the variant, and its labels, which read-only disabling greys.
    virtual void vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels);
    // Enables or disables them; enabling spares what the PPD left disabled.
    void vSetSettable(bool enabled);
    // The variant's check before OK saves; NO keeps the dialog open.
    virtual bool bMayConfirm() { return true; }
    // The variant's controls: its encryption box, password field (with the label key of its
    // validation alert) and name-server popup, 0 (NULL) for none; its summary lines.
    virtual int iEncryptionBoxID() const { return 0; }
    virtual int iPasswordID() const { return 0; }
    virtual CFStringRef cfPasswordLabelKey() const { return nullptr; }
    virtual int iNameServerID() const { return 0; }
    virtual const AdminSummaryRow* pSummaryRows(int* count) const;

private:
    CFStringRef cfRowValue(const AdminSummaryRow& row);
    // Read-only disabling was applied at an earlier show.
    bool mReadOnlyShown = false;
};
