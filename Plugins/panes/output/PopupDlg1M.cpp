// The print-time authentication and account-track pop-up 1M.

#include "PopupDlg1M.h"

#include "OutputConstraintRecords.h"
#include "OutputIcon.h"
#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "OutputUserFileCredentials.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"

namespace {

// Runs the dialog that asks for user and account credentials when a job is printed. CMInitialize
// stores the plug-in context and fits the layout; on each show CMWillShow reloads the fields from
// the print settings, keeps copies for Cancel, checks the two halves and clears what must not be
// reused, and CMPostUIUpdate locks the check boxes. mEventOK_Cancel validates or restores the
// texts and puts its answer in popResult, which CMIsCommomSaveJobTicket and CMSaveValues read and
// CMSaveValues clears. The control table has to exist first, since controls are looked up in it by
// ID.
enum : int {
    kAuthenticationCheck = 13001,
    kAuthenticationGroup = 13002,
    kUserType = 13003,
    kUserNameLabel = 13004,
    kUserName = 13005,
    kUserKeyLabel = 13006,
    kUserKey = 13007,
    kServer = 13008,
    kAccountTrackCheck = 13011,
    kAccountTrackGroup = 13012,
    kSectionNameLabel = 13013,
    kSectionName = 13014,
    kSectionKeyLabel = 13015,
    kSectionKey = 13016,
    kHintText = 13020,
    kHintIcon = 13520,
    kOK = 9201,
    kCancel = 9202,
    kHelp = 9203,
    kReset = 9204,
};

// Icon kinds for DrawOutputIconArgument. CMInitialize draws the on pictures, and CMWillShow
// replaces them with the kind that matches each half's check box.
enum : int {
    kAuthenticationOn = 6,
    kAccountTrackOn = 7,
    kAuthenticationOff = 8,
    kAccountTrackOff = 9,
};

const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kOutputPublicUser, kOutputUserNameTarget),
    stOutputDisableRecord(kOutputPublicUser, kOutputUserKeyTarget),
    stOutputDisableRecord(kOutputCredentialsKept, kOutputUserNameTarget),
    stOutputDisableRecord(kOutputCredentialsKept, kOutputUserKeyTarget),
    kOutputEndRecord,
};

// The controls of each half that follow its check box, and the labels among them.
const int kHalfControls[2][4] = {
    {kUserType, kUserName, kUserKey, kServer},
    {kSectionName, kSectionKey, 0, 0},
};
const int kHalfLabels[2][2] = {
    {kUserNameLabel, kUserKeyLabel},
    {kSectionNameLabel, kSectionKeyLabel},
};

// Hides the view and answers the height it took.
CGFloat fHide(NSView* view)
{
    if (!view)
        return 0;
    view->setHidden(true);
    return view->frame().size.height;
}

// Moves a view down inside its parent: AppKit's y axis points up unless a view is flipped, so
// lowering means subtracting. With y 150 and room 108 the view lands at 42.
void vLower(NSView* view, CGFloat room)
{
    if (!view)
        return;
    NSRect frame = view->frame();
    frame.origin.y -= room;
    view->setFrame(frame);
}

// Answers an owned copy, so clearing the field later leaves the saved text alone; a missing field
// gives an empty holder, which vPutBack skips.
CFOwned<CFStringRef> cfTextOf(NSTextField* field)
{
    return field ? CFOwned<CFStringRef>(CFStringCreateCopy(nullptr, field->stringValue()))
                 : CFOwned<CFStringRef>();
}

void vPutBack(NSTextField* field, const CFOwned<CFStringRef>& text)
{
    if (field && text)
        field->setStringValue(text.get());
}

void vEmpty(NSTextField* field)
{
    if (field)
        field->setStringValue(CFSTR(""));
}

} // namespace

// Ties each control ID to its view, its kind and, for those that carry a job value, its settings
// key. The array lives for this call; later lookups go through mCTLtableRef, so this has to run
// before them. The two half icons have no row and are drawn directly through their outlets.
void PopupDlg1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {kAuthenticationCheck, oAuthenticationCheck, kQVControlCheckBox, "QVAuthentication"},
        {kAuthenticationGroup, oAuthenticationGroup, kQVControlGroupBox, nullptr},
        {kUserType, oUserTypeList, kQVControlRadioGroup, "UserType"},
        {kUserNameLabel, oUserNameLabelText, kQVControlStaticText, nullptr},
        {kUserName, oUserNameEditText, kQVControlEditText, "UserName"},
        {kUserKeyLabel, oUserKeyLabelText, kQVControlStaticText, nullptr},
        {kUserKey, oUserKeyEditText, kQVControlEditText, "UserKey"},
        {kServer, oServerButton, kQVControlPushButton, nullptr},
        {kAccountTrackCheck, oAccountTrackCheck, kQVControlCheckBox, "QVSection"},
        {kAccountTrackGroup, oAccountTrackGroup, kQVControlGroupBox, nullptr},
        {kSectionNameLabel, oSectionNameLabelText, kQVControlStaticText, nullptr},
        {kSectionName, oSectionNameEditText, kQVControlEditText, "SectionName"},
        {kSectionKeyLabel, oSectionKeyLabelText, kQVControlStaticText, nullptr},
        {kSectionKey, oSectionKeyEditText, kQVControlEditText, "SectionKey"},
        {kHintIcon, oHintIcon, kQVControlIcon, nullptr},
        {kHintText, oHintText, kQVControlStaticText, nullptr},
        {kHelp, oHelpButton, kQVControlPushButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOK, kCancel);
}

void PopupDlg1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (role && CFStringEqualTo(role, CFSTR("ServerSet"), 1))
        oServerSetDlg = window;
}

const CstDefinition* PopupDlg1M::CMCstTableSOLID()
{
    return kConstraints;
}

void PopupDlg1M::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    QVSession s = session();
    DrawOutputIconArgument(s, oAuthenticationIcon, kAuthenticationOn);
    DrawOutputIconArgument(s, oAccountTrackIcon, kAccountTrackOn);
    CFOwned<CFStringRef> nickname(CreateNickNameCFStringFromPPDArgument(s));
    if (nickname)
        setTitle(nickname.get());
    vLayOutHalves();
    // The login name becomes a default, not the current text: CMPostUIUpdate can apply it later,
    // and CMWillShow still loads the job's own user name.
    if (CFStringRef login = PDECoreGetLoginNameArgument(s))
        SpCTLSetDefaultString(kUserName, login);
}

// Has to run once, from CMInitialize, as each run takes the hidden heights off the window again.
// For example, an account check box 18 high and a group 90 high give a room of 108: a window 300
// high becomes 192 and the authentication views move down by 108. With both halves hidden their
// heights add up and nothing is moved.
void PopupDlg1M::vLayOutHalves()
{
    if (!mOutputInfo)
        return;
    CGFloat room = 0;
    PDEControlDataRef mainAuthentication = mOutputInfo->cMainAuthCheckBox;
    bool authenticationShown = mainAuthentication && PDEControlDataInitEnable(mainAuthentication);
    if (mainAuthentication && !authenticationShown)
        room += fHide(oAuthenticationCheck) + fHide(oAuthenticationGroup);
    PDEControlDataRef mainAccount = mOutputInfo->cMainAccountCheckBox;
    if (mainAccount && !PDEControlDataInitEnable(mainAccount))
        room += fHide(oAccountTrackCheck) + fHide(oAccountTrackGroup);
    if (room == 0)
        return;
    // The window shrinks from its top edge; the authentication half above follows it down.
    if (authenticationShown) {
        vLower(oAuthenticationCheck, room);
        vLower(oAuthenticationGroup, room);
    }
    if (NSWindow* dialog = window()) {
        NSRect frame = dialog->frame();
        frame.size.height -= room;
        dialog->setFrame(frame, true, false);
    }
}

// Reads the check box back from the table; zero and negative values count as off.
bool PopupDlg1M::bChecked(int controlID)
{
    return PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, controlID), 1) > 0;
}

void PopupDlg1M::vEnableHalf(int half, bool enabled)
{
    // Zeros pad the shorter account row and become null controls.
    for (int id : kHalfControls[half]) {
        PDEControlDataRef control = id ? PDEControlDataGetByID(mCTLtableRef, id) : nullptr;
        // What the printer's options leave disabled stays so.
        PDEControlDataSetEnabled(control, enabled && PDEControlDataInitEnable(control));
    }
    for (int id : kHalfLabels[half])
        QVStaticTextSetEnable(PDEControlDataControl(PDEControlDataGetByID(mCTLtableRef, id)),
                              enabled);
}

// The order matters: load, copy for Cancel, decide the two halves, then clear. If the copies were
// taken after clearing, Cancel would bring back blanks in place of the loaded texts.
void PopupDlg1M::CMWillShow()
{
    QVSession s = session();
    // The fields were loaded with the plug-in, long before Print; the main pane and the
    // authentication and account-track dialogs may have changed the job's values since.
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(s);
    CMLoadValues(settings, 1, false);
    CFStringRef userType = nullptr;
    if (PDECustomGetJobTicketPPDDict(s, CFSTR("UserType"), &userType) == 0 && userType)
        SpCTLSetKeyValue(kUserType, userType);
    mUserNameEditText_BK = cfTextOf(oUserNameEditText);
    mSectionNameEditText_BK = cfTextOf(oSectionNameEditText);
    mUserKeyEditText_BK = cfTextOf(oUserKeyEditText);
    mSectionKeyEditText_BK = cfTextOf(oSectionKeyEditText);

    // Each half is checked as the main pane holds it now, or because the administrator asks
    // for it at print time.
    const bool authenticationPopup = IsPopupAuthenticationEnableArgument(s);
    const bool accountPopup = IsPopupAccountTrackEnableArgument(s);
    // The boxes must be set before bChecked reads them below. With the main pane off and the
    // pop-up policy on the box is still checked; with both off the half is treated as off.
    PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kAuthenticationCheck),
                              authenticationPopup || IsMainAuthenticationEnableArgument(s), 0);
    PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kAccountTrackCheck),
                              accountPopup || IsMainAccountTrackEnableArgument(s), 0);

    // A password asked for at print time is not taken from earlier; a half that is off
    // sends nothing.
    const bool authentication = bChecked(kAuthenticationCheck);
    // With the pop-up policy on, the user name stays filled in and just the key goes, from both
    // the settings and the field; clearing one alone would leave the old key in the other. Main
    // pane on without the policy takes neither branch and keeps the loaded key.
    if (authentication && authenticationPopup) {
        QVDictionaryRemoveValue(settings, CFSTR("UserKey"));
        vEmpty(oUserKeyEditText);
    } else if (!authentication) {
        for (CFStringRef key : {CFSTR("UserType"), CFSTR("UserName"), CFSTR("UserKey")})
            QVDictionaryRemoveValue(settings, key);
        SpCTLSetKeyValue(kUserType, CFSTR("Public"));
        vEmpty(oUserNameEditText);
        vEmpty(oUserKeyEditText);
    }
    DrawOutputIconArgument(s, oAuthenticationIcon,
                           authentication ? kAuthenticationOn : kAuthenticationOff);
    const bool account = bChecked(kAccountTrackCheck);
    if (account && accountPopup) {
        QVDictionaryRemoveValue(settings, CFSTR("SectionKey"));
        vEmpty(oSectionKeyEditText);
    } else if (!account) {
        for (CFStringRef key : {CFSTR("SectionName"), CFSTR("SectionKey")})
            QVDictionaryRemoveValue(settings, key);
        vEmpty(oSectionNameEditText);
        vEmpty(oSectionKeyEditText);
    }
    DrawOutputIconArgument(s, oAccountTrackIcon, account ? kAccountTrackOn : kAccountTrackOff);
    // A half locked at an earlier print is usable again once it is on.
    vEnableHalf(0, authentication);
    vEnableHalf(1, account);

    // The first key the user has to type gets the focus. A public user has none, so with both
    // policies on the focus goes to the section key; with neither on it is left alone.
    CFStringRef type = SpCTLKeyValue(kUserType, false);
    NSView* focus = nullptr;
    if (authenticationPopup && type && CFStringEqualTo(type, CFSTR("Private"), 0))
        focus = oUserKeyEditText;
    else if (accountPopup)
        focus = oSectionKeyEditText;
    if (focus && window())
        window()->makeFirstResponder(focus);
}

void PopupDlg1M::CMPostUIUpdate()
{
    PDEControlDataSetEnabled(PDEControlDataGetByID(mCTLtableRef, kAuthenticationCheck), false);
    if (!bChecked(kAuthenticationCheck))
        vEnableHalf(0, false);
    PDEControlDataSetEnabled(PDEControlDataGetByID(mCTLtableRef, kAccountTrackCheck), false);
    if (!bChecked(kAccountTrackCheck))
        vEnableHalf(1, false);
    if (!IsCertSimpleAuthReqEnableArgument(session()))
        return;
    // The administrator's credentials: the defaults, whether the fields are locked or not.
    for (int id : {kUserName, kUserKey}) {
        PDEControlDataRef control = PDEControlDataGetByID(mCTLtableRef, id);
        // The field is enabled for the reset and then returned to its former state, so a locked
        // field takes its default and remains locked.
        bool enabled = PDEControlDataIsEnabled(control);
        PDEControlDataSetEnabled(control, true);
        PDEControlDataSetDefault(control);
        PDEControlDataSetEnabled(control, enabled);
    }
}

// Each early return leaves the pop-up open with popResult untouched. Authentication is checked
// before account track, and Cancel skips both checks.
void PopupDlg1M::mEventOK_Cancel(bool ok)
{
    QVSession s = session();
    if (ok && IsMainAuthenticationEnableArgument(s)) {
        // Having no selected type keeps the pop-up open, and a type other than Private needs
        // neither field. For Private the test stops at the first failure, so a bad name ends it
        // before the key is looked at.
        CFStringRef type = SpCTLKeyValue(kUserType, false);
        if (!type)
            return;
        if (CFStringEqualTo(type, CFSTR("Private"), 0) &&
            (!UtilOutput_ValidateEdit(this, kUserName, CFSTR("Authentic1M_UserName")) ||
             !UtilOutput_ValidateEdit(this, kUserKey, CFSTR("Authentic1M_UserKey"))))
            return;
    }
    if (ok && IsMainAccountTrackEnableArgument(s)) {
        const struct
        {
            int controlID;
            CFStringRef label;
        } fields[] = {
            {kSectionName, CFSTR("Account1M_SectionName")},
            {kSectionKey, CFSTR("Account1M_SectionKey")},
        };
        for (const auto& field : fields) {
            PDEControlDataRef control = PDEControlDataGetByID(mCTLtableRef, field.controlID);
            if (!control)
                return;
            PDEControlDataUpdateSetting(control);
            if (!UtilOutput_ValidateEdit(this, field.controlID, field.label))
                return;
        }
    }
    if (!ok) {
        // These are the texts as CMWillShow loaded them, so a key it emptied for typing comes back
        // in its field too.
        vPutBack(oUserNameEditText, mUserNameEditText_BK);
        vPutBack(oSectionNameEditText, mSectionNameEditText_BK);
        vPutBack(oUserKeyEditText, mUserKeyEditText_BK);
        vPutBack(oSectionKeyEditText, mSectionKeyEditText_BK);
    }
    // The answer is stored before the window closes, so a save that follows the close finds it.
    if (mOutputInfo)
        mOutputInfo->popResult = ok ? 1 : 0;
    SpCloseWindow(ok);
}

void PopupDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kServer && oServerSetDlg)
        oServerSetDlg->willShow(this, false);
    else if (ControlID == kOK || ControlID == kCancel)
        mEventOK_Cancel(ControlID == kOK);
}

bool PopupDlg1M::CMIsSavePreference(bool* outFlag)
{
    if (outFlag)
        *outFlag = false;
    return false;
}

bool PopupDlg1M::CMIsLoadJobTicket(PMPrintSettings settings, bool preset)
{
    (void)settings;
    return !preset;
}

// True between a confirmed OK and the first save that gets through; CMSaveValues then clears
// popResult.
bool PopupDlg1M::CMIsCommomSaveJobTicket()
{
    return mOutputInfo && mOutputInfo->popResult;
}

OSStatus PopupDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    (void)container;
    if (!mOutputInfo || !mOutputInfo->popResult)
        return 0;
    QVSession s = session();
    OutputUserFileCredentials kept(this, s, ContainerType, oUserNameEditText, oUserKeyEditText,
                                   CFSTR("UserName"), CFSTR("UserKey"));
    // Leaving here keeps popResult set, so the job still counts as waiting for its save.
    if (kept.bWritesNothing())
        return 0;
    OSStatus status = 0;
    // Keeps the first error but goes on with the remaining texts, and looks the settings up anew
    // for each one. A missing field is stored as an empty string.
    auto store = [&](CFStringRef key, NSTextField* field) {
        PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(s);
        OSStatus stored = MyTicketSetKeyValueArgument(
            settings, 1, key, field ? field->stringValue() : CFSTR(""), 1, s);
        if (stored && !status)
            status = stored;
    };
    if (PDECoreGetPrintSettingQVDictionary(s)) {
        // Either source is enough: a half asked for at print time is stored even if the main pane
        // has it off. A half that is off in both is left out, so the keys CMWillShow removed are
        // not written back.
        if (IsPopupAuthenticationEnableArgument(s) || IsMainAuthenticationEnableArgument(s)) {
            store(CFSTR("UserName"), oUserNameEditText);
            store(CFSTR("UserKey"), oUserKeyEditText);
        }
        if (IsPopupAccountTrackEnableArgument(s) || IsMainAccountTrackEnableArgument(s)) {
            store(CFSTR("SectionName"), oSectionNameEditText);
            store(CFSTR("SectionKey"), oSectionKeyEditText);
        }
    }
    // Only the first save after the pop-up closed writes anything.
    mOutputInfo->popResult = 0;
    return status;
}

// Also called by CMWillShow with the job's print settings, which refreshes the four texts on each
// show.
OSStatus PopupDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                  bool couldBePreset)
{
    (void)ContainerType, (void)couldBePreset;
    UtilOutput_loadDictEditText(this, container, oUserNameEditText, CFSTR("UserName"));
    UtilOutput_loadDictEditText(this, container, oUserKeyEditText, CFSTR("UserKey"));
    UtilOutput_loadDictEditText(this, container, oSectionNameEditText, CFSTR("SectionName"));
    UtilOutput_loadDictEditText(this, container, oSectionKeyEditText, CFSTR("SectionKey"));
    return 0;
}
