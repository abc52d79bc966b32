// The main Output pane.

#include "OutputMain1MP.h"

#include "OutputKeyTable.h"
#include "OutputPolicy.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Runs the main Output pane: it ties outlets to control IDs, opens the dialog behind a choice or a
// box, and applies the administrator's rules to two boxes. CMMakeCTLtable must run before
// CMInitialize, because the handle it stores in mCTLtableRef serves the later lookups by ID.
// CMSetSubWindow supplies the borrowed dialogs, which the event handlers show and CMSummary asks
// for their rows. Panes and dialogs share state through the context block mOutputInfo, above all
// onOKFlag, which decides whether a new output method stays. Summaries read the job ticket, not
// the controls.
enum : int {
    kOutMethodLabelID = 1001,
    kOutMethodID = 1002,
    kSendEmailID = 1003,
    kAuthenticationID = 1004,
    kAccountTrackID = 1005,
    kOffsetID = 1006,
    kCollateID = 1007,
    kJobNameSummaryID = 1099,
    kOutMethodIconID = 1501,
    kDetailSettingsID = 1201,
};

// Both strings must be non-NULL as far as this helper is concerned; CMSetSubWindow turns a NULL
// role away before the first comparison.
bool bRoleIs(CFStringRef role, CFStringRef name)
{
    return CFStringEqualTo(role, name, 1);
}

bool bIsBoxChoice(CFStringRef choice, Boolean exact)
{
    // The NULL test comes first, so a popup without a current choice is simply no box choice.
    return choice && (CFStringEqualTo(choice, CFSTR("Store"), exact) ||
                      CFStringEqualTo(choice, CFSTR("StorePrint"), exact));
}

// The user settings file holds the key as the boolean true.
bool bUserFileHoldsTrue(QVSession session, CFStringRef key)
{
    // The file is read anew on each call. The value found below belongs to this dictionary, so it
    // has to be examined before the owner goes out of scope.
    PMOwned user(CreateUserPlistQVDictionaryArgument(session));
    if (!user)
        return false;
    CFTypeRef value = QVDictionaryGetValue(user.get(), key);
    // The type is tested before CFBooleanGetValue, which may only be given a CFBoolean. A string
    // "True" or a number 1 under the key therefore counts as not set.
    return value && CFGetTypeID(value) == CFBooleanGetTypeID() &&
           CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

// The name-server rule on the authentication and account-track boxes is the pane's own
// (CMPreUIUpdate, CMUIUpdate) and follows the administrator settings file. A static record
// would read the print settings' copy of "NameServerEnable" instead, and where the two
// disagreed the box would look usable but snap back on every click.
const CstDefinition kOutputMainConstraints[] = {
    {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

} // namespace

// No count travels with this table, so the zero row is what marks its end. The ID 1099 belongs to
// no control in CMMakeCTLtable; its row exists so that CMSummary can reach the job-name dialog.
const _SummaryKeyTable kOutputMainSummaryTable[] = {
    {kCollateID, "Output_Collate", 0},
    {kOffsetID, "Output_Offset", 0},
    {kOutMethodID, "Output_OutputMethod", 1},
    {kSendEmailID, "Output_Email", 0},
    {kAuthenticationID, "Output_Authentication", 1},
    {kAccountTrackID, "Output_AccountTrack", 1},
    {kJobNameSummaryID, "JobName1P_JobName", 1},
    {0, nullptr, 0},
};

OutputMain1MP::OutputMain1MP() = default;

const _KEYTABLE_UICST_PPD* OutputMain1MP::CMPPDKeyTable(int* outCount)
{
    // The count includes the terminator row, so it is 86 for 85 bindings. A caller that does not
    // want it may pass NULL.
    if (outCount)
        *outCount = kOutputPPDKeyTableCount;
    return kOutputPPDKeyTable;
}

const CstDefinition* OutputMain1MP::CMCstTableSOLID()
{
    // The table holds nothing but its end record, so the pane adds no static constraint.
    return kOutputMainConstraints;
}

const _SummaryKeyTable* OutputMain1MP::CMSummaryTable()
{
    return kOutputMainSummaryTable;
}

void OutputMain1MP::CMMakeCTLtable()
{
    // The outlets are copied into the table here, so they must be connected before this call. A
    // control and its icon share one ID, as 1004 does for the authentication box and its picture;
    // the kind tells the two rows apart.
    const _CTLTableEntry table[] = {
        {kOutMethodID, oOutMethodChoiceList, kQVControlPopup, "OutputMethod"},
        {kOutMethodID, oOutMethodChoiceIcon, kQVControlIcon, nullptr},
        {kOutMethodLabelID, oOutMethodCheckBox, kQVControlStaticText, nullptr},
        {kOutMethodIconID, oOutMethodIcon, kQVControlIcon, nullptr},
        {kSendEmailID, oSendEmailCheckBox, kQVControlCheckBox, "SendEMail"},
        {kSendEmailID, oSendEmailIcon, kQVControlIcon, nullptr},
        {kAuthenticationID, oAuthenticateCheckBox, kQVControlCheckBox, "QVAuthentication"},
        {kAuthenticationID, oAuthenticateIcon, kQVControlIcon, nullptr},
        {kAccountTrackID, oAccountTrackCheckBox, kQVControlCheckBox, "QVSection"},
        {kAccountTrackID, oAccountTrackIcon, kQVControlIcon, nullptr},
        {kOffsetID, oOffsetCheckBox, kQVControlCheckBox, "Offset"},
        {kOffsetID, oOffsetIcon, kQVControlIcon, nullptr},
        {kCollateID, oCollateCheckBox, kQVControlCheckBox, "QVCollate"},
        {kCollateID, oCollateIcon, kQVControlIcon, nullptr},
        {kDetailSettingsID, oDetailSetButton, kQVControlPushButton, "DetailSettings"},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table);
}

CFStringRef OutputMain1MP::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Output_Title");
}

void OutputMain1MP::CMInitialize(void* context)
{
    // The cast is unchecked, so the caller must pass the plug-in's context block or NULL. With
    // NULL the session stays NULL too, and later methods test mOutputInfo before using it.
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    if (!mOutputInfo)
        return;
    mQVSession = mOutputInfo->QVSession;
    // Publishes the two box controls in the shared block, for code that holds the block but not
    // this pane.
    mOutputInfo->cMainAuthCheckBox = PDEControlDataGetByID(mCTLtableRef, kAuthenticationID);
    mOutputInfo->cMainAccountCheckBox = PDEControlDataGetByID(mCTLtableRef, kAccountTrackID);
}

void OutputMain1MP::CMTerminate()
{
}

void OutputMain1MP::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    // A later call for the same role replaces the dialog, and a NULL window empties the role.
    // Secure print, name server and pop-up are also recorded in the context block, which works
    // only once CMInitialize has set it. An unknown role changes nothing.
    if (!role)
        return;
    if (bRoleIs(role, CFSTR("SecurePrint"))) {
        oSecurePrintDlg = window;
        if (mOutputInfo)
            mOutputInfo->oSecurePrint = window;
    } else if (bRoleIs(role, CFSTR("StoreInBox"))) {
        oStoreInBoxDlg = window;
    } else if (bRoleIs(role, CFSTR("SendEmail"))) {
        oSendEmailDlg = window;
    } else if (bRoleIs(role, CFSTR("Authentication"))) {
        oAuthenticationDlg = window;
    } else if (bRoleIs(role, CFSTR("ServerSet"))) {
        oServerSetDlg = window;
    } else if (bRoleIs(role, CFSTR("AccountTrack"))) {
        oAccountTrackDlg = window;
    } else if (bRoleIs(role, CFSTR("Admin"))) {
        oAdminDlg = window;
    } else if (bRoleIs(role, CFSTR("JobName"))) {
        oJobNameDlg = window;
    } else if (bRoleIs(role, CFSTR("DetailSet"))) {
        oOutputDetailSetDlg = window;
    } else if (bRoleIs(role, CFSTR("NameServer"))) {
        oNameServerDlg = window;
        if (mOutputInfo) {
            mOutputInfo->oIntermediate = window;
            // Without the test for a window, a NULL one would match an unset oIntermediate2M and
            // raise the flag. The flag is only raised here; assigning another dialog does not
            // lower it.
            if (window && window == mOutputInfo->oIntermediate2M)
                mOutputInfo->isDinamicMidSrv = 1;
        }
    } else if (bRoleIs(role, CFSTR("Popup"))) {
        if (mOutputInfo)
            mOutputInfo->oPopup = window;
    }
}

void OutputMain1MP::CMWillShow()
{
    vReloadDetailView();
}

void OutputMain1MP::vReloadDetailView()
{
    if (mOutputInfo && mOutputInfo->ViewInfo.DetailView)
        mOutputInfo->ViewInfo.DetailView->CMReloadView();
}

void OutputMain1MP::vSetBox(int controlID, bool on)
{
    // The control is set first because the ticket update that follows is given only the ID, not
    // the new state.
    PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, controlID), on ? 1 : 0, 0);
    SpCTLUpdateTicket(controlID);
}

void OutputMain1MP::CMPreUIUpdate()
{
    // The name server outranks the two pop-up rules: authentication goes on and account track off.
    // Returning here keeps the account-track rule below from switching that box on again.
    if (IsNameServerEnableArgument(mQVSession)) {
        vSetBox(kAuthenticationID, true);
        vSetBox(kAccountTrackID, false);
        return;
    }
    // These rules only switch a box on. Where a rule is off, the box keeps the user's state.
    if (IsPopupAuthenticationEnableArgument(mQVSession))
        vSetBox(kAuthenticationID, true);
    if (IsPopupAccountTrackEnableArgument(mQVSession))
        vSetBox(kAccountTrackID, true);
}

void OutputMain1MP::CMUIUpdate(bool flag)
{
    (void)flag;
    PDEControlDataRef authentication = PDEControlDataGetByID(mCTLtableRef, kAuthenticationID);
    PDEControlDataRef account = PDEControlDataGetByID(mCTLtableRef, kAccountTrackID);
    // Greys out the boxes whose state CMPreUIUpdate forces, by the same tests in the same order,
    // so the two methods must change together. With only the account-track rule on, that box is
    // checked and disabled while authentication stays free.
    if (IsNameServerEnableArgument(mQVSession)) {
        PDEControlDataSetEnabled(authentication, false);
        PDEControlDataSetEnabled(account, false);
        return;
    }
    PDEControlDataSetEnabled(authentication, !IsPopupAuthenticationEnableArgument(mQVSession));
    PDEControlDataSetEnabled(account, !IsPopupAccountTrackEnableArgument(mQVSession));
}

OSStatus OutputMain1MP::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // Only container type 1 receives the entry; other types are left untouched.
    if (ContainerType == 1)
        MyTicketSetKeyValueArgument(container, 1, CFSTR("UserPublicKey"), CFSTR("Public"), 1,
                                    mQVSession);
    return 0;
}

OSStatus OutputMain1MP::CMLoadValues(PMPrintSettings container, int ContainerType,
                                     bool couldBePreset)
{
    (void)container, (void)ContainerType, (void)couldBePreset;
    // Loaded values may contradict the administrator's rules, so the forced boxes are set once
    // more.
    CMPreUIUpdate();
    return 0;
}

bool OutputMain1MP::isOutputMethodSecurePrint()
{
    // Asks the control, so it sees a choice that the job ticket may not hold yet.
    CFStringRef choice = SpCTLKeyValue(kOutMethodID, false);
    return choice && CFStringEqualTo(choice, CFSTR("Secure"), 1);
}

void OutputMain1MP::mEventPopup(QVSubWindow* dialog)
{
    // A suppressed dialog counts as confirmed. Otherwise a 0 left in onOKFlag by an earlier Cancel
    // would make mEventMethodChoiceList take back the new choice.
    if (dialog && dialog->willShow(nullptr, true) == kQVWillShowSuppressed && mOutputInfo)
        mOutputInfo->onOKFlag = 1;
}

void OutputMain1MP::mEventMethodChoiceList(int controlID)
{
    CFStringRef choice = SpCTLKeyValue(controlID, false);
    QVSubWindow* dialog = nullptr;
    // Kept apart from the dialog pointer: a choice that needs a dialog still goes through the
    // check of onOKFlag below when its role is empty.
    bool opens = false;
    if (choice && CFStringEqualTo(choice, CFSTR("Secure"), 0)) {
        dialog = oSecurePrintDlg;
        opens = true;
    } else if (bIsBoxChoice(choice, 0)) {
        if (mOutputInfo)
            mOutputInfo->StoreInBoxDlgType = 0;
        dialog = oStoreInBoxDlg;
        opens = true;
    }
    if (opens) {
        mEventPopup(dialog);
        // Cancel, or no dialog after a cancelled one: back to what the job ticket holds.
        // Before the first choice is written the ticket holds none, and the cancelled choice
        // would stay; the PPD's default is what the ticket stands for then.
        if (mOutputInfo && mOutputInfo->onOKFlag == 0) {
            // If the ticket holds "Store" and the user picks "Secure" and cancels, held becomes
            // "Store" and the popup returns to it. When neither the ticket nor the PPD gives a
            // value, the popup is left as it is.
            CFStringRef held = nullptr;
            if (PDECustomGetJobTicketPPDDict(mQVSession, CFSTR("OutputMethod"), &held) != 0 ||
                !held)
                held = PDEControlDataGetPPDDefaultString(
                    PDEControlDataGetByID(mCTLtableRef, controlID), 0);
            if (held)
                SpCTLSetKeyValue(controlID, held);
        }
    }
    vReloadDetailView();
}

void OutputMain1MP::mEventCheckBox(NSView* sender, QVSubWindow* Window)
{
    NSControl* box = dynamic_cast<NSControl*>(sender);
    // The order matters, since willShow puts the dialog up: it must run only for a box that was
    // just switched on. A suppressed dialog is not a Cancel, so the box then stays on. The tag of
    // the sender serves as its control ID.
    if (Window && box && box->intValue() == 1 &&
        Window->willShow(nullptr, true) == kQVWillShowCancel)
        PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, box->tag()), 0, 0);
    vReloadDetailView();
}

void OutputMain1MP::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)outDoUpdate;
    switch (ControlID) {
    case kOutMethodID:
        mEventMethodChoiceList(kOutMethodID);
        break;
    case kSendEmailID:
        mEventCheckBox(sender, oSendEmailDlg);
        break;
    case kAuthenticationID:
        mEventCheckBox(sender, oAuthenticationDlg);
        break;
    case kAccountTrackID:
        mEventCheckBox(sender, oAccountTrackDlg);
        break;
    case kDetailSettingsID:
        // This button carries no setting of its own, so the dialog's answer needs no undoing here.
        if (oOutputDetailSetDlg)
            oOutputDetailSetDlg->willShow(nullptr, false);
        vReloadDetailView();
        break;
    default:
        break;
    }
}

void OutputMain1MP::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                              CFMutableArrayRef Value, bool IndentOn)
{
    (void)IndentOn;
    if (!row)
        return;
    QVSubWindow* dialog = nullptr;
    bool indent = true;
    // Picks the dialog whose details belong below this row. It stays NULL for a box that is off,
    // for an output method without a dialog and for a role never assigned, and then nothing is
    // added.
    switch (row->controlID) {
    case kOutMethodID:
        if (CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Secure"), mQVSession)) {
            dialog = oSecurePrintDlg;
        } else if (CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Store"),
                                                     mQVSession) ||
                   CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("StorePrint"),
                                                     mQVSession)) {
            dialog = oStoreInBoxDlg;
        }
        break;
    case kAuthenticationID:
        // While the name server is enabled, the user's details come from its dialog instead of the
        // authentication dialog.
        if (CoreJobTicketValueCompareArgument(CFSTR("QVAuthentication"), CFSTR("True"), mQVSession))
            dialog = IsNameServerEnableArgument(mQVSession) ? oNameServerDlg : oAuthenticationDlg;
        break;
    case kAccountTrackID:
        if (CoreJobTicketValueCompareArgument(CFSTR("QVSection"), CFSTR("True"), mQVSession))
            dialog = oAccountTrackDlg;
        break;
    case kJobNameSummaryID:
        dialog = oJobNameDlg;
        indent = false;
        break;
    default:
        break;
    }
    if (!dialog)
        return;
    dialog->summary(Label, Value, indent);
}

void OutputMain1MP::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    if (!ifLoad)
        return;
    // A setting whose details are kept in the user settings file is loaded only if its save key is
    // true there; a missing file or key gives false. Controls without a case here are always
    // loaded.
    switch (controlID) {
    case kAccountTrackID:
        *ifLoad = bUserFileHoldsTrue(mQVSession, CFSTR("SectionSaveConfig"));
        break;
    case kAuthenticationID:
        *ifLoad = bUserFileHoldsTrue(mQVSession, CFSTR("UserSaveConfig"));
        break;
    case kOutMethodID:
        // The key depends on the method in the job ticket: "StorePrint" asks for "BoxSaveConfig",
        // "Secure" for "SecureSaveConfig", and any other method loads without a condition.
        if (CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Secure"), mQVSession))
            *ifLoad = bUserFileHoldsTrue(mQVSession, CFSTR("SecureSaveConfig"));
        else if (CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Store"),
                                                   mQVSession) ||
                 CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("StorePrint"),
                                                   mQVSession))
            *ifLoad = bUserFileHoldsTrue(mQVSession, CFSTR("BoxSaveConfig"));
        else
            *ifLoad = true;
        break;
    default:
        *ifLoad = true;
        break;
    }
}
