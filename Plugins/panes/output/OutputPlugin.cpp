// The Output plug-in object: pane table, supported keys, context block, print-time sequence.

#include "OutputPlugin.h"

#include <cstring>
#include <string>
#include <vector>

#include "OutputDialogMessages.h"
#include "OutputPolicy.h"
#include "panekit/PaneTypes.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSession.h"

namespace {

// The plug-in's PPD keywords, in the order panekit receives them.
const char* const kSupportedKeys[] = {
    "QVCollate",        "Offset",           "OutputMethod",     "SendEMail",
    "QVAuthentication", "QVSection",        "SecureName",       "SecureKey",
    "SecureHidePass",   "BoxName",          "BoxNumber",        "JobNameType",
    "JobName",          "EmailAddress",     "UserType",         "UserName",
    "UserKey",          "SectionName",      "SectionKey",       "CertServerType",
    "CertServerNum",    "CertDomainName",   "CertDeptCode",     "CertDeptKey",
    "CertServerNames",  "NameServerEnable", "NameServerPublic", "PopupSecureMode",
    "NameCertServerType",
};

// Shows a dialog with the PPD's nickname as its title and puts the kept title back after.
int iShowTitled(QVSubWindow* dialog, QVSession session, bool useDontShow)
{
    // The extra reference keeps the old title alive until it is put back, whatever setTitle does
    // with the dialog's own reference.
    CFOwned<CFStringRef> kept = CFOwned<CFStringRef>::retain(dialog->title());
    CFOwned<CFStringRef> nickname(CreateNickNameCFStringFromPPDArgument(session));
    // Without a nickname the dialog keeps its title, and the restore below sets the same one
    // again.
    if (nickname)
        dialog->setTitle(nickname.get());
    int answer = dialog->willShow(nullptr, useDontShow);
    dialog->setTitle(kept.get());
    return answer;
}

} // namespace

OutputPlugin::OutputPlugin()
{
    // Makes every pointer null and every flag 0. This works only while the block stays a plain
    // struct; a member with a constructor, such as a CFOwned, would have its state overwritten.
    std::memset(&mPluginContext, 0, sizeof mPluginContext);
    // CMPanelKind lends the string out, so it is built once and kept in a member that owns the
    // Create reference.
    std::string kind = std::string(kQVPanelKindPrefix) + "Output";
    mPanelKind = CFOwned<CFStringRef>(
        CFStringCreateWithCString(nullptr, kind.c_str(), kCFStringEncodingUTF8));
}

OutputPlugin::~OutputPlugin()
{
    // In a destructor the virtual call reaches OutputPlugin's own version; an override in a
    // subclass would not run from here.
    CMReleasePluginOutlet();
}

CFStringRef OutputPlugin::CMNibName()
{
    return CFSTR("Output");
}

CFStringRef OutputPlugin::CMPluginName()
{
    return CFSTR("Output");
}

CFStringRef OutputPlugin::CMPanelKind()
{
    return mPanelKind.get();
}

void OutputPlugin::CMDefinePaneKind()
{
    // The table reads the outlets as they are now, so the nib must be connected before this call.
    // Name and variant together tell dialogs apart: SecurePrint has the rows 1M, 2M and 1P.
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1MP"), oOutput1MP, kQVPaneKindMain},
        {CFSTR("SecurePrint"), CFSTR("1M"), oSecure1M, kQVPaneKindSubWindow},
        {CFSTR("SecurePrint"), CFSTR("2M"), oSecure2M, kQVPaneKindSubWindow},
        {CFSTR("SecurePrint"), CFSTR("1P"), oSecure1P, kQVPaneKindSubWindow},
        {CFSTR("AccountTrack"), CFSTR("1M"), oAccount1M, kQVPaneKindSubWindow},
        {CFSTR("AccountTrack"), CFSTR("1P"), oAccount1P, kQVPaneKindSubWindow},
        {CFSTR("StoreInBox"), CFSTR("1M"), oBox1M, kQVPaneKindSubWindow},
        {CFSTR("JobName"), CFSTR("1P"), oJobname1P, kQVPaneKindSubWindow},
        {CFSTR("Authentication"), CFSTR("1M"), oAuthentic1M, kQVPaneKindSubWindow},
        {CFSTR("NameServer"), CFSTR("1M"), oIntermediate1M, kQVPaneKindSubWindow},
        {CFSTR("NameServer"), CFSTR("2M"), oIntermediate2M, kQVPaneKindSubWindow},
        {CFSTR("NameServer"), CFSTR("3M"), oIntermediate3M, kQVPaneKindSubWindow},
        {CFSTR("SendEmail"), CFSTR("1MP"), oEmail1, kQVPaneKindSubWindow},
        {CFSTR("Admin"), CFSTR("1M"), oAdmin1M, kQVPaneKindSubWindow},
        {CFSTR("Admin"), CFSTR("2M"), oAdmin2M, kQVPaneKindSubWindow},
        {CFSTR("Admin"), CFSTR("3M"), oAdmin3M, kQVPaneKindSubWindow},
        {CFSTR("Admin"), CFSTR("4M"), oAdmin4M, kQVPaneKindSubWindow},
        {CFSTR("ServerSet"), CFSTR("1M"), oServerSet1M, kQVPaneKindSubWindow},
        {CFSTR("Popup"), CFSTR("1M"), oPopup1M, kQVPaneKindSubWindow},
        {CFSTR("DetailSet"), nullptr, oDetailSet, kQVPaneKindSubWindow},
        {nullptr, nullptr, oDetailInfo, kQVPaneKindDetailView},
    };
    // A dialog that this build does not carry has no object; its row would make the whole
    // plug-in fail to load.
    std::vector<_PaneTableEntry> present;
    for (const _PaneTableEntry& row : rows) {
        if (row.object)
            present.push_back(row);
    }
    // The size is in bytes, not rows: with all 21 outlets connected it is 21 *
    // sizeof(_PaneTableEntry), and each empty outlet takes one row off.
    SpSetPaneTable(present.data(), present.size() * sizeof(_PaneTableEntry));
    mPluginContext.ViewInfo.DetailView = oDetailInfo;
    mPluginContext.oIntermediate2M = oIntermediate2M;
}

CFMutableArrayRef OutputPlugin::CMSupportedPPDOptionKeys()
{
    // Capacity 0 means no size limit. The callbacks make the array retain its strings, so each
    // local name can drop its own reference after its pass.
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (!keys)
        return nullptr;
    for (const char* key : kSupportedKeys) {
        CFOwned<CFStringRef> name(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
        CoArrayAddObject(keys, name.get());
    }
    // The autorelease gives up the Create reference, so a caller that keeps the array must retain
    // it.
    CFAutorelease(keys);
    return keys;
}

void* OutputPlugin::CMInitialize()
{
    // CMDefinePaneKind fills other fields of this block, so only these two are set and the rest is
    // not cleared. The returned address points into this object and is good only while the plug-in
    // lives.
    mPluginContext.QVSession = SpQVSession();
    mPluginContext.waitWindow = SpWaitingWindow();
    return &mPluginContext;
}

void OutputPlugin::CMTerminate()
{
}

bool OutputPlugin::CMShouldPrint()
{
    _OutputPluginContextBlock& block = mPluginContext;
    QVSession session = block.QVSession;
    // The mark is set before any dialog is shown, so each Cancel path below has to take it back
    // before it returns false.
    PDECoreSetPrintedArgument(session, true);
    int answer = 0;

    // The name-server login replaces the authentication/account-track pop-up.
    if (IsNameServerEnableArgument(session)) {
        // With the name server enabled but no active login dialog, the other pop-ups are still
        // skipped and control goes on to secure print.
        if (QVSubWindow* login = block.oIntermediate) {
            // The cast finds out whether the login dialog also has the pop-up hooks. The after
            // hook must run on Cancel too, so the answer is tested only after it.
            OutputAsPopupDialog* popupForm = dynamic_cast<OutputAsPopupDialog*>(login);
            if (popupForm)
                popupForm->beforeAsPopupDlg();
            answer = iShowTitled(login, session, !IsPopupAuthenticationEnableArgument(session));
            if (popupForm)
                popupForm->afterAsPopupDlg();
            if (answer == kQVWillShowCancel) {
                PDECoreSetPrintedArgument(session, false);
                return false;
            }
        }
    } else if ((IsPopupAccountTrackEnableArgument(session) ||
                IsPopupAuthenticationEnableArgument(session)) &&
               block.oPopup) {
        block.popResult = 1;
        answer = block.oPopup->willShow(nullptr, false);
        if (answer == kQVWillShowCancel) {
            PDECoreSetPrintedArgument(session, false);
            return false;
        }
    }

    // A dynamic_cast of null gives null, so one test covers both a missing dialog and one that is
    // no pop-up. A Cancel above has already returned.
    OutputPopupableDialog* secure = dynamic_cast<OutputPopupableDialog*>(block.oSecurePrint);
    if (secure && secure->isDialogPopupable()) {
        block.isSecurePopup = 1;
        answer = iShowTitled(block.oSecurePrint, session, false);
        block.isSecurePopup = 0;
    }

    // If secure print was shown, its answer has replaced the earlier one and alone decides.
    bool result = answer != kQVWillShowCancel;
    PDECoreSetPrintedArgument(session, result);
    return result;
}

bool OutputPlugin::CMDoCleanJobticketAndPlist()
{
    return true;
}

void OutputPlugin::CMReleasePluginOutlet()
{
    // A new outlet needs a line here, a row in CMDefinePaneKind and an entry in
    // kOutputPluginAllOutlets.
    NSReleaseAndClear(oOutput1MP);
    NSReleaseAndClear(oSecure1M);
    NSReleaseAndClear(oSecure2M);
    NSReleaseAndClear(oSecure1P);
    NSReleaseAndClear(oAccount1M);
    NSReleaseAndClear(oAccount1P);
    NSReleaseAndClear(oBox1M);
    NSReleaseAndClear(oJobname1P);
    NSReleaseAndClear(oAuthentic1M);
    NSReleaseAndClear(oIntermediate1M);
    NSReleaseAndClear(oIntermediate2M);
    NSReleaseAndClear(oIntermediate3M);
    NSReleaseAndClear(oEmail1);
    NSReleaseAndClear(oAdmin1M);
    NSReleaseAndClear(oAdmin2M);
    NSReleaseAndClear(oAdmin3M);
    NSReleaseAndClear(oAdmin4M);
    NSReleaseAndClear(oServerSet1M);
    NSReleaseAndClear(oPopup1M);
    NSReleaseAndClear(oDetailSet);
    NSReleaseAndClear(oDetailInfo);
    // The block only borrowed these objects.
    mPluginContext.oIntermediate2M = nullptr;
    mPluginContext.oIntermediate = nullptr;
    mPluginContext.oPopup = nullptr;
    mPluginContext.oSecurePrint = nullptr;
    mPluginContext.ViewInfo.DetailView = nullptr;
    mPluginContext.cMainAuthCheckBox = nullptr;
    mPluginContext.cMainAccountCheckBox = nullptr;
}
