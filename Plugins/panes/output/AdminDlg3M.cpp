// The administrator dialog 3M.

#include "AdminDlg3M.h"

namespace {

// Describes an administrator dialog that needs no printer query: it supplies tables, control
// numbers and a label key, and leaves the behaviour to AdminDlg1M. CMMakeCTLtable ties the outlets
// to numbers and keys, and the overrides below hand the same numbers back, so both have to use the
// constants of this enum. The numbers equal those of the 2M's window for the controls the two have
// in common.
enum : int {
    kAuthentication = 12003,
    kAccountTrack = 12004,
    kSecurePrint = 12005,
    kCertSimpleAuthReq = 12007,
    kEncryptionBox = 12012,
    kPassword = 12013,
    kOK = 9201,
    kCancel = 9202,
};

// The 2M's rows without the name server, under label keys of their own. The password row has no
// key here, only its kind.
const AdminSummaryRow kRows3M[] = {
    {"Admin3M_Popup", AdminSummaryRow::Value::Empty, nullptr, 0, false},
    {"Admin3M_Authentication", AdminSummaryRow::Value::OnOff, "PopupAuthentication",
     kAuthentication, true},
    {"Admin3M_AccountTrack", AdminSummaryRow::Value::OnOff, "PopupAccountTrack", kAccountTrack,
     true},
    {"Admin3M_SecurePrint", AdminSummaryRow::Value::OnOff, "PopupSecurePrint", kSecurePrint, true},
    {"Admin3M_CertSimpleAuthentication", AdminSummaryRow::Value::OnOff, "CertSimpleAuthReq",
     kCertSimpleAuthReq, false},
    {"Admin3M_CustomAES", AdminSummaryRow::Value::OnOff, "CustomAESEnable", 0, false},
    {"Admin3M_CustomAESKey", AdminSummaryRow::Value::Password, nullptr, 0, true},
};

} // namespace

void AdminDlg3M::CMMakeCTLtable()
{
    // The hint icon and text are listed so that they have numbers, but with no key. The zero row
    // closes the table and stays last.
    const _CTLTableEntry table[] = {
        {12001, oShowPopupGroup, kQVControlGroupBox, nullptr},
        {12002, oShowPopupLabelText, kQVControlStaticText, nullptr},
        {kAuthentication, oAuthenticationCheckBox, kQVControlCheckBox, "PopupAuthentication"},
        {kAccountTrack, oAccountTrackCheckBox, kQVControlCheckBox, "PopupAccountTrack"},
        {kSecurePrint, oSecurePrintCheckBox, kQVControlCheckBox, "PopupSecurePrint"},
        {kCertSimpleAuthReq, oCertSimpleAuthReqCheckBox, kQVControlCheckBox, "CertSimpleAuthReq"},
        {12011, oEncPasswordGroup, kQVControlGroupBox, nullptr},
        {kEncryptionBox, oEncPasswordCheckBox, kQVControlCheckBox, "CustomAESEnable"},
        {kPassword, oEncPasswordEditText, kQVControlEditText, "CustomAESKeyInfo"},
        {12014, oEncPasswordHintIcon, kQVControlIcon, nullptr},
        {12015, oEncPasswordHintText, kQVControlStaticText, nullptr},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {9203, oHelpButton, kQVControlHelpButton, nullptr},
        {9204, oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // The six controls with a key in the table, and no others.
    vRegister(table, {kAuthentication, kAccountTrack, kSecurePrint, kCertSimpleAuthReq,
                      kEncryptionBox, kPassword});
}

// Only the two encryption controls are added to the 1M's list; labels is passed on and gets
// nothing more here.
void AdminDlg3M::vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels)
{
    AdminDlg1M::vSettableControls(controls, labels);
    controls->insert(controls->end(), {kEncryptionBox, kPassword});
}

// The count comes from the array's size, so it follows the table when rows change.
const AdminSummaryRow* AdminDlg3M::pSummaryRows(int* count) const
{
    *count = static_cast<int>(sizeof kRows3M / sizeof kRows3M[0]);
    return kRows3M;
}

// Has to be the number the table above gives to oEncPasswordCheckBox.
int AdminDlg3M::iEncryptionBoxID() const
{
    return kEncryptionBox;
}

int AdminDlg3M::iPasswordID() const
{
    return kPassword;
}

CFStringRef AdminDlg3M::cfPasswordLabelKey() const
{
    return CFSTR("Admin3M_CustomAESKey");
}
