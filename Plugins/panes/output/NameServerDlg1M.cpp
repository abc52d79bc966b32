// The name-server login dialog 1M, and what its variant 3M shares with it.

#include "NameServerDlg1M.h"

#include <string>

#include "AppKit/NSString.h"
#include "OutputConstraintRecords.h"
#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "OutputUserFileCredentials.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVSummaryText.h"

namespace {

// Runs a login form whose control IDs and label prefix come from a Controls record, so the same
// methods can serve another form with other IDs. vInitControls builds the control table, and the
// other methods find their records in it through control(), so it has to run before them.
// beforeAsPopupDlg and afterAsPopupDlg set and clear mIsPopup, which CMWillShow reads to tell a
// print-time showing from an ordinary one. Saving and loading use the base's walks over the table,
// after deciding whether this container may be written and how the two preference boxes are
// treated.
const NameServerDlg1M::Controls k1MControls = {
    0,    0,    9700, 9701, 9702, 9703, 9704, 9705, 9706, 9707,
    9708, 9720, 9721, 9710, 9715, 9716, 9711, 9712, 9713, 9714, "1M",
};

// The test is "not False" and not "True", so any other value of the key locks the fields as well.
constexpr CstCondition kPublicUser[] = {
    {"NameServerPublic", "False", 0, kCstOpNotEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstCondition kUserName = {"NameServerUserName", "", 0, kCstOpEnd};
constexpr CstCondition kPassword = {"NameServerPassword", "", 0, kCstOpEnd};
constexpr CstCondition kProjectCode = {"NameServerProjectCode", "", 0, kCstOpEnd};
constexpr CstCondition kServerName = {"NameServerName", "", 0, kCstOpEnd};
constexpr CstCondition kProjectPassword = {"NameServerProjectPassword", "", 0, kCstOpEnd};

// The public user gives no credentials; those the administrator keeps cannot be changed.
const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kPublicUser, kUserName),
    stOutputDisableRecord(kPublicUser, kPassword),
    stOutputDisableRecord(kPublicUser, kProjectCode),
    stOutputDisableRecord(kPublicUser, kServerName),
    stOutputDisableRecord(kPublicUser, kProjectPassword),
    stOutputDisableRecord(kOutputCredentialsKept, kUserName),
    stOutputDisableRecord(kOutputCredentialsKept, kPassword),
    kOutputEndRecord,
};

// The dialog makes all its rows at the one row.
const _SummaryKeyTable kSummary[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// This key and the next must match the strings in the save and do-not-show rows of vInitControls.
// CMSaveValues removes entries by these names, and a mismatch would leave the boxes' entries in
// the job.
const CFStringRef kSaveKey = CFSTR("NameServerSaveConfig");
const CFStringRef kDontShowKey = CFSTR("NameServerPopupDontShow");

} // namespace

NameServerDlg1M::NameServerDlg1M() : NameServerDlg1M(k1MControls)
{
}

NameServerDlg1M::NameServerDlg1M(const Controls& controls) : mControls(controls)
{
}

// An ID of 0 marks a control that the form does not have, as with the server type in k1MControls;
// it gives null without a lookup.
PDEControlDataRef NameServerDlg1M::control(int controlID) const
{
    return controlID ? PDEControlDataGetByID(mCTLtableRef, controlID) : nullptr;
}

// The fields are checked in list order and the first failure returns before SpCloseWindow, so the
// dialog stays open and later fields are not looked at. Cancel closes without any check.
void NameServerDlg1M::mEventOK_Cancel(bool ok)
{
    // Editing ends before the checks, so that they read finished text and not text still being
    // typed.
    UtilOutput_EndEditing(this);
    if (ok) {
        const std::pair<int, const char*> fields[] = {
            {mControls.srvName, "ServerName"},     {mControls.userName, "UserName"},
            {mControls.password, "Password"},      {mControls.projectCode, "ProjectCode"},
            {mControls.projectPassword, "ProjectPassword"},
        };
        for (const auto& field : fields) {
            // What the PPD locked at set-up, or is locked now, is not the user's to fill.
            PDEControlDataRef record = control(field.first);
            if (!record || !PDEControlDataInitEnable(record) || !PDEControlDataIsEnabled(record))
                continue;
            // The key is put together from the variant and the item: "1M" and "UserName" give
            // "NameServer1M_UserName". Each form therefore needs its own set of localized strings.
            std::string label = std::string("NameServer") + mControls.variant + "_" + field.second;
            CFOwned<CFStringRef> labelKey(NSStringCreateWithUTF8(label));
            if (!UtilOutput_ValidateEdit(this, field.first, labelKey.get()))
                return;
        }
    }
    SpCloseWindow(ok);
}

// The title comes from the window that CMSetSubWindow stored; until one is given the result is
// null.
CFStringRef NameServerDlg1M::CMWindowTitle()
{
    return mWindAuthentication ? mWindAuthentication->title() : nullptr;
}

void NameServerDlg1M::CMInitialize(void* context)
{
    mIsPopup = false;
    // session() reads mPluginContext, so the context has to be stored before the login name is
    // asked for.
    mPluginContext = static_cast<_OutputPluginContextBlock*>(context);
    CFStringRef login = PDECoreGetLoginNameArgument(session());
    if (!login)
        return;
    // The login name goes in twice: as the default that a later reset returns to, and below as the
    // text shown now. Without a login name neither is touched.
    SpCTLSetDefaultString(mControls.userName, login);
    // What a job without the dialog's values shows (their loads keep the field then).
    if (oNameServerUserNameEditText)
        oNameServerUserNameEditText->setStringValue(login);
}

// The answer rests on the PPD's state at set-up and not on whether the group is visible now.
// Hiding the group does not change it, which is why afterAsPopupDlg can still find out that the
// group should come back.
bool NameServerDlg1M::bGroupShownAtStart() const
{
    return oDontGroupBox && PDEControlDataInitEnable(control(mControls.dontGroup));
}

// Hiding the group also clears its box, so that a tick nobody can see has no effect. Showing it
// does not bring the tick back; beforeAsPopupDlg reads it again from the user file.
void NameServerDlg1M::vShowGroup(bool shown)
{
    PDEControlDataSetHidden(control(mControls.dontGroup), !shown);
    if (!shown && oDontShowCheckBox)
        oDontShowCheckBox->setIntValue(0);
}

// Each label is switched together with its field. Locking applies to both passwords whatever their
// state at set-up; only unlocking asks for that state.
void NameServerDlg1M::vLockPasswords(bool locked)
{
    const std::pair<NSView*, int> passwords[] = {
        {oNameServerPasswordLabelText, mControls.password},
        {oNameServerProjectPasswordLabelText, mControls.projectPassword},
    };
    for (const auto& password : passwords) {
        PDEControlDataRef field = control(password.second);
        // What the PPD locked at set-up stays locked.
        if (!locked && !PDEControlDataInitEnable(field))
            continue;
        QVStaticTextSetEnable(password.first, !locked);
        PDEControlDataSetEnabled(field, !locked);
    }
}

void NameServerDlg1M::CMWillShow()
{
    QVSession S = session();
    bool popupAuthentication = IsPopupAuthenticationEnableArgument(S);
    // Outside print time the dialog opens with the save box ticked, and the group is shown only
    // while pop-up authentication is off. At print time both are left alone, since
    // beforeAsPopupDlg has already set the group.
    if (!mIsPopup) {
        if (oSaveConfigCheckBox && oSaveConfigCheckBox->intValue() == 0)
            oSaveConfigCheckBox->setIntValue(1);
        if (bGroupShownAtStart())
            vShowGroup(!popupAuthentication);
    }
    // The passwords were locked for print time; open them wherever that no longer holds (the
    // constraints that follow lock again what they must).
    if (!popupAuthentication || PDECoreIsPrintedArgument(S))
        vLockPasswords(false);
    // While pop-up authentication is on, each showing starts with empty password fields, so a
    // password loaded or typed earlier does not reappear.
    if (popupAuthentication) {
        for (NSTextField* field : {oNameServerPasswordEditText, oNameServerProjectPasswordEditText}) {
            if (field)
                field->setStringValue(CFSTR(""));
        }
    }
}

// The condition is the exact opposite of the one under which CMWillShow unlocks: pop-up
// authentication on and the job not yet printing. Change the two together, or the passwords could
// stay locked when they are needed.
void NameServerDlg1M::CMUIUpdate(bool flag)
{
    (void)flag;
    QVSession S = session();
    if (IsPopupAuthenticationEnableArgument(S) && !PDECoreIsPrintedArgument(S))
        vLockPasswords(true);
}

const CstDefinition* NameServerDlg1M::CMCstTableSOLID()
{
    return kConstraints;
}

// Other roles are ignored and leave the stored window as it is.
void NameServerDlg1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (role && CFStringEqualTo(role, CFSTR("Authentication"), 1))
        mWindAuthentication = window;
}

const _SummaryKeyTable* NameServerDlg1M::CMSummaryTable()
{
    return kSummary;
}

void NameServerDlg1M::vInitControls(NSObject* serverTypeLabel, NSObject* serverTypeList)
{
    const Controls& c = mControls;
    // Keep the two server type rows first. A form whose certServerTypeLabel is 0 passes table + 2
    // and so starts at the server name label; a row put in front would shift that start and let a
    // server type row in. The casts to int16_t mean that no ID may exceed 32767.
    const _CTLTableEntry table[] = {
        {static_cast<int16_t>(c.certServerTypeLabel), serverTypeLabel, kQVControlStaticText,
         nullptr},
        {static_cast<int16_t>(c.certServerTypeList), serverTypeList, kQVControlPopup,
         "NameCertServerType"},
        {static_cast<int16_t>(c.srvNameLabel), oNameServerSrvNameLabelText, kQVControlStaticText,
         nullptr},
        {static_cast<int16_t>(c.srvName), oNameServerSrvNameEditText, kQVControlEditText,
         "NameServerName"},
        {static_cast<int16_t>(c.publicUser), oNameServerPublicUserCheckBox, kQVControlCheckBox,
         "NameServerPublic"},
        {static_cast<int16_t>(c.userNameLabel), oNameServerUserNameLabelText,
         kQVControlStaticText, nullptr},
        {static_cast<int16_t>(c.userName), oNameServerUserNameEditText, kQVControlEditText,
         "NameServerUserName"},
        {static_cast<int16_t>(c.passwordLabel), oNameServerPasswordLabelText,
         kQVControlStaticText, nullptr},
        {static_cast<int16_t>(c.password), oNameServerPasswordEditText, kQVControlEditText,
         "NameServerPassword"},
        {static_cast<int16_t>(c.projectCodeLabel), oNameServerProjectCodeLabelText,
         kQVControlStaticText, nullptr},
        {static_cast<int16_t>(c.projectCode), oNameServerProjectCodeEditText, kQVControlEditText,
         "NameServerProjectCode"},
        {static_cast<int16_t>(c.projectPasswordLabel), oNameServerProjectPasswordLabelText,
         kQVControlStaticText, nullptr},
        {static_cast<int16_t>(c.projectPassword), oNameServerProjectPasswordEditText,
         kQVControlEditText, "NameServerProjectPassword"},
        {static_cast<int16_t>(c.save), oSaveConfigCheckBox, kQVControlCheckBox,
         "NameServerSaveConfig"},
        {static_cast<int16_t>(c.dontShow), oDontShowCheckBox, kQVControlCheckBox,
         "NameServerPopupDontShow"},
        {static_cast<int16_t>(c.dontGroup), oDontGroupBox, kQVControlGroupBox,
         "NameServerPopupDontGroup"},
        {static_cast<int16_t>(c.ok), oOKButton, kQVControlPushButton, nullptr},
        {static_cast<int16_t>(c.cancel), oCancelButton, kQVControlPushButton, nullptr},
        {static_cast<int16_t>(c.help), oHelpButton, kQVControlPushButton, nullptr},
        {static_cast<int16_t>(c.reset), oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // The 1M has no server type: its table starts after those two rows.
    mCTLtableRef = SpInitControls(c.certServerTypeLabel ? table : table + 2, c.ok, c.cancel);
    // Only the two boxes are listed, by position. The texts are not, because CMSaveValues and
    // CMLoadValues carry them through the base's walks over the control table.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, kSaveKey},
        {oDontShowCheckBox, kDontShowKey},
        {nullptr, nullptr},
        {nullptr, nullptr},
    };
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
}

void NameServerDlg1M::CMMakeCTLtable()
{
    vInitControls(nullptr, nullptr);
}

void NameServerDlg1M::beforeAsPopupDlg()
{
    // Set before the early returns, so that CMWillShow knows of the pop-up even when the PPD
    // disabled the group.
    mIsPopup = true;
    if (!bGroupShownAtStart())
        return;
    QVSession S = session();
    // With pop-up authentication on, the do-not-show choice is not offered, and hiding the group
    // also unticks it.
    if (IsPopupAuthenticationEnableArgument(S)) {
        vShowGroup(false);
        return;
    }
    vShowGroup(true);
    // The box is read afresh from the user's settings because an earlier vShowGroup(false) may
    // have cleared it. The dictionary is owned here and released on return.
    PMOwned user(CreateUserPlistQVDictionaryArgument(S));
    UtilOutput_loadDictBoolean(user.get(), oDontShowCheckBox, kDontShowKey);
}

// The group is shown again without asking about pop-up authentication; the next CMWillShow, which
// then sees mIsPopup false, decides that anew.
void NameServerDlg1M::afterAsPopupDlg()
{
    mIsPopup = false;
    if (bGroupShownAtStart())
        vShowGroup(true);
}

void NameServerDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == mControls.reset)
        SpSetDefault();
    else if (ControlID == mControls.ok || ControlID == mControls.cancel)
        mEventOK_Cancel(ControlID == mControls.ok);
}

// The ID 0 is that of the one row in kSummary, which stands for the whole dialog and not for a
// control. While the name server is off, no rows are made.
bool NameServerDlg1M::bSummarises(const _SummaryKeyTable* row)
{
    return row && row->controlID == 0 && IsNameServerEnableArgument(session());
}

// A null value adds no row, which is how controls absent from the form drop out; an empty string
// is still passed on. The label key is built as in mEventOK_Cancel, so a field's summary row and
// its check use the same string.
void NameServerDlg1M::vAddRow(CFMutableArrayRef labels, CFMutableArrayRef values, const char* item,
                              CFStringRef value, int indent)
{
    if (!value)
        return;
    std::string label = std::string("NameServer") + mControls.variant + "_" + item;
    CFOwned<CFStringRef> labelKey(NSStringCreateWithUTF8(label));
    UtilOutput_AddSummaryRow(this, labels, values, labelKey.get(), value, indent, false);
}

void NameServerDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    if (!bSummarises(row))
        return;
    QVSession S = session();
    int indent = IndentOn ? 4 : 0;
    // The box shows what the job holds, and the row its translation.
    bool publicUser = CoreJobTicketValueCompareArgument(CFSTR("NameServerPublic"), CFSTR("True"), S);
    PDEControlDataRef box = control(mControls.publicUser);
    // The box has to be set before SpCTLKeyValue reads it below, or the row could show an earlier
    // choice instead of the job's.
    PDEControlDataSetIntValue(box, publicUser ? 1 : 0, 0);
    // panekit answers a box's choice, "True" or "False"; the row shows the PPD's words for it.
    CFStringRef choice = SpCTLKeyValue(mControls.publicUser, true);
    CFStringRef translation = PPDUIOptionKeyToAlias(PDEControlDataPPDInfo(box), choice);
    vAddRow(Label, Value, "PublicUser", translation ? translation : choice, indent);
    // For the public user the summary ends after this one row; otherwise up to five more follow.
    if (publicUser)
        return;
    // A field that is not connected gives null, which vAddRow then skips.
    auto text = [](NSTextField* field) { return field ? field->stringValue() : nullptr; };
    // Passwords are always masked; an empty project code or server name too, rather than
    // showing that nothing was given.
    auto masked = [&](NSTextField* field, bool always) {
        // With always false, "abc" is shown as it is and "" is masked; with always true, "abc" is
        // masked too. Both returns hand over an owned reference, the second by retaining the
        // field's string, so the caller releases either in the same way.
        CFStringRef shown = text(field);
        if (shown && (always || CFStringGetLength(shown) == 0))
            return CFOwned<CFStringRef>(QVChangePasswordMaskString(shown));
        return CFOwned<CFStringRef>::retain(shown);
    };
    vAddRow(Label, Value, "UserName", text(oNameServerUserNameEditText), indent);
    // The temporary returned by masked() lives until the end of the full statement, so the pointer
    // from get() stays valid throughout the call.
    vAddRow(Label, Value, "Password", masked(oNameServerPasswordEditText, true).get(), indent);
    vAddRow(Label, Value, "ProjectCode", masked(oNameServerProjectCodeEditText, false).get(),
            indent);
    vAddRow(Label, Value, "ProjectPassword",
            masked(oNameServerProjectPasswordEditText, true).get(), indent);
    vAddRow(Label, Value, "ServerName", masked(oNameServerSrvNameEditText, false).get(), indent);
}

// outFlag is only ever cleared here. When saving is allowed the caller's value stands, so it has
// to be initialized beforehand.
bool NameServerDlg1M::CMIsSavePreference(bool* outFlag)
{
    bool save = UtilOutput_isSavePreference(&mSubWindowData) &&
                !PDECoreIsPrintedArgument(session());
    if (!save && outFlag)
        *outFlag = false;
    return save;
}

// The container plays no part; only a job that is already printing refuses the load.
bool NameServerDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return !PDECoreIsPrintedArgument(session());
}

// Only the user settings file is refused, and only while the job is printing; any other container
// type may proceed at all times.
bool NameServerDlg1M::CMPreSaveValues(int ContainerType)
{
    return ContainerType != kQVContainerUserFile || !PDECoreIsPrintedArgument(session());
}

// With this kind of authentication the user name and password go back to their defaults after a UI
// update, so typed ones do not last. The user name's default is the login name if CMInitialize
// found one.
void NameServerDlg1M::CMPostUIUpdate()
{
    if (!IsCertSimpleAuthReqEnableArgument(session()))
        return;
    PDEControlDataSetDefault(control(mControls.userName));
    PDEControlDataSetDefault(control(mControls.password));
}

OSStatus NameServerDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // With no container there is nothing to write, and that counts as success.
    if (!container)
        return 0;
    // A job is written whatever the save box says, but first loses the entries of the two boxes.
    // Any other container is written only if the user asked for saving.
    if (ContainerType == kQVContainerPrintSettings) {
        QVDictionaryRemoveValue(container, kSaveKey);
        QVDictionaryRemoveValue(container, kDontShowKey);
    } else if (!UtilOutput_isSavePreference(&mSubWindowData)) {
        return 0;
    }
    // This question comes before vStoreControls, which would otherwise write the user name and
    // password along with the other fields.
    OutputUserFileCredentials kept(this, session(), ContainerType, oNameServerUserNameEditText,
                                   oNameServerPasswordEditText, CFSTR("NameServerUserName"),
                                   CFSTR("NameServerPassword"));
    if (kept.bWritesNothing()) {
        // panekit's save of the bound fields came first; the file keeps what it holds.
        kept.vKeepFileCredentials(container);
        return 0;
    }
    // The save and do-not-show boxes are panekit's to keep, in the user settings file only.
    vStoreControls(container, ContainerType, mControls.save, mControls.dontShow);
    return 0;
}

OSStatus NameServerDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                       bool couldBePreset)
{
    (void)couldBePreset;
    // Only the user settings file sets the two boxes. The save box is loaded first because the
    // test that follows depends on it: without saving, a do-not-show entry in the file is not
    // read.
    if (ContainerType == kQVContainerUserFile) {
        UtilOutput_loadDictBoolean(container, oSaveConfigCheckBox, kSaveKey);
        if (UtilOutput_isSavePreference(&mSubWindowData))
            UtilOutput_loadDictBoolean(container, oDontShowCheckBox, kDontShowKey);
    }
    // A box (or group) the PPD locked keeps the dialog from popping up.
    PDEControlDataRef dontShow = control(mControls.dontShow);
    // This runs after the load above so that the forced tick wins over a value from the file. A
    // form without the box skips it.
    if (dontShow && (!PDEControlDataInitEnable(dontShow) ||
                     !PDEControlDataInitEnable(control(mControls.dontGroup))))
        PDEControlDataSetIntValue(dontShow, 1, 0);
    // The texts are loaded for any container type and whatever the save box says; the base decides
    // for each field whether to keep, reset or replace it.
    vLoadEditTexts(container, ContainerType);
    return 0;
}

// The two IDs reported are those that CMSaveValues has vStoreControls leave out. Either pointer
// may be null if the caller does not want that ID.
void NameServerDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = mControls.save;
    if (DontShowControlID)
        *DontShowControlID = mControls.dontShow;
}
