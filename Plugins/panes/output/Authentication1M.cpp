// The user authentication dialog 1M.

#include "Authentication1M.h"

#include "OutputConstraintRecords.h"
#include "OutputIcon.h"
#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "OutputUserFileCredentials.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"

namespace {

// Runs the dialog that collects the user type, name and password, and carries them to and from the
// print settings. CMInitialize supplies the session and the login name, and the control table and
// mSubWindowData link the fields to their keys for the load and save helpers. While the
// authentication pop-up is on, the password is moved out of its field at show, the field is
// locked, and Cancel puts the text back. Credentials kept in the user's file take a separate way
// through loading and saving.
enum : int {
    kUserType = 9001,
    kUserNameLabel = 9002,
    kUserName = 9003,
    kUserKeyLabel = 9004,
    kUserKey = 9005,
    kSave = 9006,
    kDontShow = 9008,
    kServer = 9100,
    kOK = 9201,
    kCancel = 9202,
    kHelp = 9203,
    kReset = 9204,
};

// The icon kind that CMMakeCTLtable passes on for the picture in oDialogIcon.
constexpr int kAuthenticationIconKind = 6;

// A condition list is closed by its kCstOpEnd entry, so further conditions go before that one.
const CstCondition kSaveOff[] = {
    {"UserSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Has the same type as a condition but is used as a target: kCstOpSetValue writes the value
// instead of comparing it.
constexpr CstCondition kDontShowOff = {"UserDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};

// A public user has no name or password; the administrator's kept credentials cannot be
// changed; while the save box is off, the do-not-show box is off.
const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kOutputPublicUser, kOutputUserNameTarget),
    stOutputDisableRecord(kOutputPublicUser, kOutputUserKeyTarget),
    stOutputDisableRecord(kSaveOff, kDontShowOff),
    stOutputDisableRecord(kOutputCredentialsKept, kOutputUserNameTarget),
    stOutputDisableRecord(kOutputCredentialsKept, kOutputUserKeyTarget),
    kOutputEndRecord,
};

// The dialog makes all its rows at the one row.
const _SummaryKeyTable kSummary[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

} // namespace

void Authentication1M::CMMakeCTLtable()
{
    // Four text and check box controls and the user type have keys; the rest are labels, buttons
    // and icons without one. The zero row ends the table.
    const _CTLTableEntry table[] = {
        {kUserType, oUserTypeList, kQVControlRadioGroup, "UserType"},
        {kUserNameLabel, oUserNameLabelText, kQVControlStaticText, nullptr},
        {kUserName, oUserNameEditText, kQVControlEditText, "UserName"},
        {kUserKeyLabel, oUserKeyLabelText, kQVControlStaticText, nullptr},
        {kUserKey, oUserKeyEditText, kQVControlEditText, "UserKey"},
        {kSave, oSaveConfigCheckBox, kQVControlCheckBox, "UserSaveConfig"},
        {kDontShow, oDoNotShowDialogCheckBox, kQVControlCheckBox, "UserDoNotShowDialog"},
        {kServer, oServerButton, kQVControlPushButton, nullptr},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {9500, oDialogIcon, kQVControlIcon, nullptr},
        {9502, oUserNameLabelIcon, kQVControlIcon, nullptr},
        {9503, oUserNameEditIcon, kQVControlIcon, nullptr},
        {9504, oUserKeyLabelIcon, kQVControlIcon, nullptr},
        {9505, oUserKeyEditIcon, kQVControlIcon, nullptr},
        {9507, oSetDefaultIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, kOK, kCancel);
    // Pairs each saved field with its key. The result goes into mSubWindowData, which the
    // preference, load and save methods below all read, so it has to be filled before they run.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("UserSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("UserDoNotShowDialog")},
        {oUserNameEditText, CFSTR("UserName")},
        {oUserKeyEditText, CFSTR("UserKey")},
    };
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
    DrawOutputIconArgument(mQVSession, oDialogIcon, kAuthenticationIconKind);
}

void Authentication1M::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
    // Borrowed, so it is not released here.
    CFStringRef login = PDECoreGetLoginNameArgument(mQVSession);
    if (!login)
        return;
    // Set both as the default, which Reset and CMPostUIUpdate go back to, and as the text now in
    // the field.
    SpCTLSetDefaultString(kUserName, login);
    if (oUserNameEditText)
        oUserNameEditText->setStringValue(login);
}

// Only the server dialog's role is taken; windows with another role are ignored. The pointer may
// stay null, so its users test it.
void Authentication1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (role && CFStringEqualTo(role, CFSTR("ServerSet"), 1))
        oServerSetDlg = window;
}

const CstDefinition* Authentication1M::CMCstTableSOLID()
{
    return kConstraints;
}

const _SummaryKeyTable* Authentication1M::CMSummaryTable()
{
    return kSummary;
}

// Either pointer may be null when the caller wants only one of the numbers.
void Authentication1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = kSave;
    if (DontShowControlID)
        *DontShowControlID = kDontShow;
}

// Wider than the test that locks the password field: main authentication counts here too. The
// result goes to the save helpers.
bool Authentication1M::mIsPopup()
{
    return IsPopupAuthenticationEnableArgument(mQVSession) ||
           IsMainAuthenticationEnableArgument(mQVSession);
}

void Authentication1M::CMWillShow()
{
    // Drops the copy from an earlier show first. Cancel would otherwise put an outdated password
    // back once the pop-up is off.
    vForgetUserKey();
    if (!IsPopupAuthenticationEnableArgument(mQVSession)) {
        // The administrator may have turned the pop-up off since the field was locked.
        QVStaticTextSetEnable(oUserKeyLabelText, true);
        PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, kUserKey), true);
        return;
    }
    if (!oUserKeyEditText)
        return;
    // The copy has to be made before the field is emptied, as it is then the only place from which
    // Cancel can restore the text.
    mUserKeyEditText = CFStringCreateCopy(nullptr, oUserKeyEditText->stringValue());
    oUserKeyEditText->setStringValue(CFSTR(""));
}

// Locks the password field again at each update while the pop-up is on. It never unlocks it: with
// the pop-up off, that is left to CMWillShow and the constraints.
void Authentication1M::CMUIUpdate(bool flag)
{
    (void)flag;
    if (!IsPopupAuthenticationEnableArgument(mQVSession))
        return;
    QVStaticTextSetEnable(oUserKeyLabelText, false);
    PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, kUserKey), false);
}

// While CertSimpleAuthReq is on, the name and the password go back to their defaults after an
// update, so text typed there does not last. The name's default is the login name from
// CMInitialize.
void Authentication1M::CMPostUIUpdate()
{
    if (!IsCertSimpleAuthReqEnableArgument(mQVSession))
        return;
    PDEControlDataSetDefault(PDEControlDataGetByID(mmCTLtableRef, kUserName));
    PDEControlDataSetDefault(PDEControlDataGetByID(mmCTLtableRef, kUserKey));
}

void Authentication1M::mEventOK_Cancel(bool ok)
{
    // Ends the edit in progress before the values are read, so that the checks below see the text
    // just typed.
    UtilOutput_EndEditing(this);
    if (ok) {
        // A public user has nothing to check. The password is checked only while the pop-up
        // is on, when its field is locked and so passes: it is typed at print time.
        CFStringRef type = SpCTLKeyValue(kUserType, false);
        // A failed check returns before the dialog is closed, so the user stays in it and can
        // correct the field.
        if (type && CFStringEqualTo(type, CFSTR("Private"), 0)) {
            if (!UtilOutput_ValidateEdit(this, kUserName, CFSTR("Authentic1M_UserName")))
                return;
            if (IsPopupAuthenticationEnableArgument(mQVSession) &&
                !UtilOutput_ValidateEdit(this, kUserKey, CFSTR("Authentic1M_UserKey")))
                return;
        }
    } else if (mUserKeyEditText && oUserKeyEditText) {
        // Cancel undoes the emptying done in CMWillShow. The copy is null when the pop-up was off
        // at show, and the field is then left alone.
        oUserKeyEditText->setStringValue(mUserKeyEditText);
    }
    // Reached on Cancel, and on OK once the checks have passed.
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void Authentication1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // OK and Cancel share one handler, which tells them apart by its flag. Controls not listed
    // need no action here.
    switch (ControlID) {
    case kOK:
    case kCancel:
        mEventOK_Cancel(ControlID == kOK);
        break;
    case kReset:
        SpSetDefault();
        break;
    case kServer:
        if (oServerSetDlg)
            oServerSetDlg->willShow(this, false);
        break;
    default:
        break;
    }
}

void Authentication1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                 CFMutableArrayRef Value, bool IndentOn)
{
    // The name-server dialog summarises authentication while the name server is on.
    if (!row || row->controlID != 0 || IsNameServerEnableArgument(mQVSession))
        return;
    int indent = IndentOn ? 4 : 0;
    // The type is read from the job ticket, while the name and password rows below take their text
    // from the fields.
    bool publicUser = CoreJobTicketValueCompareArgument(CFSTR("UserType"), CFSTR("Public"),
                                                        mQVSession);
    UtilOutput_AddSummaryRow(this, Label, Value, CFSTR("Authentic1M_UserType"),
                             SpLocalizedString(publicUser ? CFSTR("Authentic1M_PublicUser")
                                                          : CFSTR("Authentic1M_PrivateUser")),
                             indent, false);
    // A public user gets the type row alone; a private user gets three rows, for type, name and
    // password.
    if (!publicUser) {
        UtilOutput_AddSummaryRow(this, Label, Value, CFSTR("Authentic1M_UserName"),
                                 oUserNameEditText ? oUserNameEditText->stringValue() : nullptr,
                                 indent, false);
        // With the pop-up on, the password is entered at print time.
        bool later = IsPopupAuthenticationEnableArgument(mQVSession);
        UtilOutput_AddSummaryRow(this, Label, Value, CFSTR("Authentic1M_UserKey"),
                                 later || !oUserKeyEditText ? nullptr
                                                            : oUserKeyEditText->stringValue(),
                                 indent, true);
    }
    // The server dialog's rows follow for both user types, but not when the name server is on, as
    // the method has returned by then.
    if (oServerSetDlg)
        oServerSetDlg->summary(Label, Value, IndentOn);
}

bool Authentication1M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return UtilOutput_CMPreSaveValues(mQVSession, mIsPopup());
}

bool Authentication1M::CMIsSavePreference(bool* outFlag)
{
    return UtilOutput_CMIsSavePreference(&mSubWindowData, outFlag);
}

bool Authentication1M::CMIsLoadPreference(PMPrintSettings container)
{
    return UtilOutput_isLoadPreference(container, &mSubWindowData);
}

OSStatus Authentication1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // A named local, so it lives until the method returns, past the UtilOutput_CMSaveValues call
    // below; a temporary would be gone before that.
    OutputUserFileCredentials kept(this, mQVSession, ContainerType, oUserNameEditText,
                                   oUserKeyEditText, CFSTR("UserName"), CFSTR("UserKey"));
    // On this path the common save helper is skipped and success is returned.
    if (kept.bWritesNothing()) {
        // panekit's save of the bound fields came first; the file keeps what it holds.
        kept.vKeepFileCredentials(container);
        return 0;
    }
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}

OSStatus Authentication1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                        bool couldBePreset)
{
    (void)couldBePreset;
    // When the credentials are kept in the user's file, nothing is loaded from the container and
    // the fields stay as they are.
    if (IsKeepUserPassInfoFromUserPlist(mQVSession, ContainerType))
        return 0;
    UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession, false);
    // Comes after the load so that a stored name wins. The login name fills only a field that is
    // still empty, and only for container type 2.
    CFStringRef login = PDECoreGetLoginNameArgument(mQVSession);
    if (ContainerType == 2 && UtilOutput_IsEmptyText(oUserNameEditText) && login)
        oUserNameEditText->setStringValue(login);
    return 0;
}
