// The administrator dialog 4M.

#include "AdminDlg4M.h"

namespace {

// Adapts the 2M dialog to a window with its own control numbers and a secure print mode. The class
// inherits the 2M's outlets but replaces its control table, number hooks and summary rows, and its
// show and update steps go straight to AdminDlg1M. As no printer query is made on that path,
// bDevAPIConnect keeps its initial false. OK, Cancel, Help and Reset keep the numbers the other
// variants use.
enum : int {
    kLabel = 17002,
    kAuthentication = 17003,
    kAccountTrack = 17004,
    kNameServer = 17006,
    kCertSimpleAuthReq = 17007,
    kSecurePrint = 17012,
    kSecureMode = 17014,
    kEncryptionBox = 17022,
    kPassword = 17023,
    kOK = 9201,
    kCancel = 9202,
};

// The secure print mode has its own row kind and, like the name server and the password, no key in
// its row.
const AdminSummaryRow kRows4M[] = {
    {"Admin4M_Popup", AdminSummaryRow::Value::Empty, nullptr, 0, false},
    {"Admin4M_Authentication", AdminSummaryRow::Value::OnOff, "PopupAuthentication",
     kAuthentication, true},
    {"Admin4M_AccountTrack", AdminSummaryRow::Value::OnOff, "PopupAccountTrack", kAccountTrack,
     true},
    {"Admin4M_IntermediateServer", AdminSummaryRow::Value::NameServer, nullptr, 0, false},
    {"Admin4M_CertSimpleAuthentication", AdminSummaryRow::Value::OnOff, "CertSimpleAuthReq",
     kCertSimpleAuthReq, false},
    {"Admin4M_SecurePrint", AdminSummaryRow::Value::OnOff, "PopupSecurePrint", kSecurePrint, false},
    {"Admin4M_SecurePrintMode", AdminSummaryRow::Value::SecureMode, nullptr, 0, true},
    {"Admin4M_CustomAES", AdminSummaryRow::Value::OnOff, "CustomAESEnable", 0, false},
    {"Admin4M_CustomAESKey", AdminSummaryRow::Value::Password, nullptr, 0, true},
};

} // namespace

void AdminDlg4M::CMMakeCTLtable()
{
    // The name-server hint, the password hint and Acquire Info have no row, so those inherited
    // outlets stay unused. The zero row ends the table.
    const _CTLTableEntry table[] = {
        {17001, oShowPopupGroup, kQVControlGroupBox, nullptr},
        {kLabel, oShowPopupLabelText, kQVControlStaticText, nullptr},
        {kAuthentication, oAuthenticationCheckBox, kQVControlCheckBox, "PopupAuthentication"},
        {kAccountTrack, oAccountTrackCheckBox, kQVControlCheckBox, "PopupAccountTrack"},
        {17005, oNameServerLabelText, kQVControlStaticText, nullptr},
        {kNameServer, oNameServerChoiceList, kQVControlPopup, "NameServerEnable"},
        {kCertSimpleAuthReq, oCertSimpleAuthReqCheckBox, kQVControlCheckBox, "CertSimpleAuthReq"},
        {17011, oSecurePrintGroupBox, kQVControlGroupBox, nullptr},
        {kSecurePrint, oSecurePrintCheckBox, kQVControlCheckBox, "PopupSecurePrint"},
        {17013, oSecurePrintModeLabelText, kQVControlStaticText, nullptr},
        {kSecureMode, oSecurePrintModeRadio, kQVControlRadioGroup, "PopupSecureMode"},
        {17021, oEncPasswordGroup, kQVControlGroupBox, nullptr},
        {kEncryptionBox, oEncPasswordCheckBox, kQVControlCheckBox, "CustomAESEnable"},
        {kPassword, oEncPasswordEditText, kQVControlEditText, "CustomAESKeyInfo"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {9203, oHelpButton, kQVControlPushButton, nullptr},
        {9204, oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // The eight controls with a key above; kSecureMode is the one the 2M does not have.
    vRegister(table, {kNameServer, kCertSimpleAuthReq, kAuthentication, kAccountTrack, kSecurePrint,
                      kSecureMode, kEncryptionBox, kPassword});
}

// Calls the 1M's version and not that of the direct base, whose hints and Acquire Info button this
// window does not have.
void AdminDlg4M::CMWillShow()
{
    AdminDlg1M::CMWillShow();
}

// Builds the whole list without calling a base version: the 2M's would add numbers from the 12000
// range, which this window's table does not hold, and the label of a hint that is not connected.
void AdminDlg4M::vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels)
{
    controls->insert(controls->end(), {kAuthentication, kAccountTrack, kSecurePrint,
                                       kCertSimpleAuthReq, kEncryptionBox, kPassword, kNameServer,
                                       kSecureMode});
    labels->insert(labels->end(),
                   {oShowPopupLabelText, oNameServerLabelText, oSecurePrintModeLabelText});
}

// Passes over the 2M's step as CMWillShow does; with bDevAPIConnect still false, that step is
// where the connection hint would be worked out.
void AdminDlg4M::CMPostUIUpdate()
{
    AdminDlg1M::CMPostUIUpdate();
}

const AdminSummaryRow* AdminDlg4M::pSummaryRows(int* count) const
{
    *count = static_cast<int>(sizeof kRows4M / sizeof kRows4M[0]);
    return kRows4M;
}

// Replaces the 2M's 12012. Without these overrides the inherited hooks would name controls that
// are not in this window's table.
int AdminDlg4M::iEncryptionBoxID() const
{
    return kEncryptionBox;
}

int AdminDlg4M::iPasswordID() const
{
    return kPassword;
}

CFStringRef AdminDlg4M::cfPasswordLabelKey() const
{
    return CFSTR("Admin4M_CustomAESKey");
}

// The popup is 17006 here, against 12017 in the 2M.
int AdminDlg4M::iNameServerID() const
{
    return kNameServer;
}
