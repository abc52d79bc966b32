#pragma once
// The name-server login dialog 1M: server name, public user, user name (the login name by
// default) and password, project code and password, the save box and the do-not-show box in
// its group. Opened from the Output pane it saves into the print settings and, with its save
// box on, into the user settings file; at print time it pops up (beforeAsPopupDlg /
// afterAsPopupDlg), saves what was typed into the print settings only, and cannot be
// suppressed while the administrator's authentication pop-up is on, when the passwords are
// typed only then. Its edit texts are stored encoded. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSTextField.h"
#include "NameServerDlg.h"
#include "OutputDialogMessages.h"

class NameServerDlg1M : public NameServerDlg, public OutputAsPopupDialog
{
public:
    // The control IDs and the label keys' word of a variant.
    struct Controls
    {
        int certServerTypeLabel; // 0: the variant has no server type
        int certServerTypeList;
        int srvNameLabel, srvName, publicUser, userNameLabel, userName, passwordLabel, password;
        int projectCodeLabel, projectCode, projectPasswordLabel, projectPassword;
        int save, dontShow, dontGroup, ok, cancel, help, reset;
        const char* variant; // "1M": "NameServer1M_UserName"
    };

    NameServerDlg1M();

    bool mIsPopup = false; // shown as the print-time pop-up

    NSTextField* oNameServerSrvNameLabelText = nullptr;
    NSTextField* oNameServerSrvNameEditText = nullptr;
    NSButton* oNameServerPublicUserCheckBox = nullptr;
    NSTextField* oNameServerUserNameLabelText = nullptr;
    NSTextField* oNameServerUserNameEditText = nullptr;
    NSTextField* oNameServerPasswordLabelText = nullptr;
    NSTextField* oNameServerPasswordEditText = nullptr;
    NSTextField* oNameServerProjectCodeLabelText = nullptr;
    NSTextField* oNameServerProjectCodeEditText = nullptr;
    NSTextField* oNameServerProjectPasswordLabelText = nullptr;
    NSTextField* oNameServerProjectPasswordEditText = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oDontShowCheckBox = nullptr;
    NSBox* oDontGroupBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;

    // OK checks the fields the user can fill, in the dialog's order (the first failure takes
    // the focus and keeps the dialog open); both close. The block's OK flag is left alone.
    void mEventOK_Cancel(bool ok);
    // The authentication dialog's title, NULL without one.
    CFStringRef CMWindowTitle() override;
    // The login name becomes the user name's default.
    void CMInitialize(void* context) override;
    // From the pane: the save box opens checked; with the authentication pop-up on the
    // do-not-show group is hidden (and its box off). With that pop-up on the passwords are
    // emptied, also at print time.
    void CMWillShow() override;
    // With the authentication pop-up on, from the pane, the passwords are locked.
    void CMUIUpdate(bool flag) override;
    const CstDefinition* CMCstTableSOLID() override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    // Around the print-time show: the do-not-show box comes from the user settings file while
    // the authentication pop-up is off; with it on the group is hidden and the box off.
    void beforeAsPopupDlg() override;
    void afterAsPopupDlg() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // All rows at the table's one row, while the name server is on: the public user, and for a
    // named user the user name, the passwords masked, project code and server name (masked
    // when empty).
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    // Neither is asked of the user settings file once the job is printed.
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // Once the job is printed the user settings file keeps what it holds, boxes included.
    bool CMPreSaveValues(int ContainerType) override;
    // With "CertSimpleAuthReq", user name and password go back to their defaults.
    void CMPostUIUpdate() override;
    // Every control the PPD left enabled, the edit texts encoded; into the print settings
    // also while the job is printed. The user settings file only with the save box on, and
    // it keeps its own credentials while the administrator keeps them ("CertSimpleAuthReq").
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // The boxes from the user settings file, the edit texts decoded (their defaults for an
    // empty text, and when the user settings file has none); a do-not-show box the PPD
    // disabled stays checked.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

protected:
    explicit NameServerDlg1M(const Controls& controls);
    // Registers the table, with the server type's two rows first when the variant has them.
    void vInitControls(NSObject* serverTypeLabel, NSObject* serverTypeList);
    // Whether the summary row is the one that carries the dialog's rows and the name server
    // is on.
    bool bSummarises(const _SummaryKeyTable* row);
    // A summary row with the variant's label ("NameServer" + variant + "_" + item).
    void vAddRow(CFMutableArrayRef labels, CFMutableArrayRef values, const char* item,
                 CFStringRef value, int indent);
    PDEControlDataRef control(int controlID) const;

    const Controls& mControls;

private:
    bool bGroupShownAtStart() const;
    void vShowGroup(bool shown);
    void vLockPasswords(bool locked);
};
