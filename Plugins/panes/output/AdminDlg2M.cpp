// The administrator dialog 2M.

#include "AdminDlg2M.h"

#include <cstdlib>
#include <cstring>

#include "OutputDevAPIEntry.h"
#include "OutputScreenCache.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVIcons.h"

namespace {

// Runs an administrator dialog that can fill its settings from the printer. CMMakeCTLtable ties
// the outlets to control numbers and keys, and later code reaches most controls by number through
// mCTLtableRef. Showing the dialog leaves the printer's answer in bDevAPIConnect, which
// CMPostUIUpdate and the check on OK then go by. Acquire Info writes what the printer reports into
// the controls and clears the flag when its first query fails. mMiddleServierInformation compares
// renewal numbers before it fetches a screen, and its result is what bMayConfirm returns.
enum : int {
    kAuthentication = 12003,
    kAccountTrack = 12004,
    kSecurePrint = 12005,
    kCertSimpleAuthReq = 12007,
    kEncryptionBox = 12012,
    kPassword = 12013,
    kNameServer = 12017,
    kNameServerHintIcon = 12018,
    kNameServerHintText = 12019,
    kAcquireInfo = 12030,
    kOK = 9201,
    kCancel = 9202,
};

// The name-server popup's item that stands for the name server on.
constexpr int kNameServerOnItem = 1;
// The reported server type that makes Acquire Info choose the name server; with other types it
// chooses the popup's first item.
constexpr uint16_t kMiddleServerType = 3;

// Only the OnOff rows name a key; the Empty, NameServer and Password rows carry null, so their
// kind has to tell where the value comes from. pSummaryRows takes the count from the array, so a
// new row needs no number changed.
const AdminSummaryRow kRows2M[] = {
    {"Admin2M_Popup", AdminSummaryRow::Value::Empty, nullptr, 0, false},
    {"Admin2M_Authentication", AdminSummaryRow::Value::OnOff, "PopupAuthentication",
     kAuthentication, true},
    {"Admin2M_AccountTrack", AdminSummaryRow::Value::OnOff, "PopupAccountTrack", kAccountTrack,
     true},
    {"Admin2M_SecurePrint", AdminSummaryRow::Value::OnOff, "PopupSecurePrint", kSecurePrint, true},
    {"Admin2M_IntermediateServer", AdminSummaryRow::Value::NameServer, nullptr, 0, false},
    {"Admin2M_CertSimpleAuthentication", AdminSummaryRow::Value::OnOff, "CertSimpleAuthReq",
     kCertSimpleAuthReq, false},
    {"Admin2M_CustomAES", AdminSummaryRow::Value::OnOff, "CustomAESEnable", 0, false},
    {"Admin2M_CustomAESKey", AdminSummaryRow::Value::Password, nullptr, 0, true},
};

// A null outlet counts as not shown, so a window without the control skips the work tied to it.
bool bShown(NSView* view)
{
    return view && !view->isHidden();
}

} // namespace

void AdminDlg2M::CMMakeCTLtable()
{
    // The row of zeros ends the table and has to stay last. Controls with null in the last column,
    // such as labels, icons and OK, have no key.
    const _CTLTableEntry table[] = {
        {12016, oNameServerGroup, kQVControlGroupBox, nullptr},
        {kNameServer, oNameServerChoiceList, kQVControlPopup, "NameServerEnable"},
        {kNameServerHintIcon, oNameServerHintIcon, kQVControlIcon, nullptr},
        {kNameServerHintText, oNameServerHintText, kQVControlStaticText, nullptr},
        {12020, oNameServerLabelText, kQVControlStaticText, nullptr},
        {kCertSimpleAuthReq, oCertSimpleAuthReqCheckBox, kQVControlCheckBox, "CertSimpleAuthReq"},
        {12001, oShowPopupGroup, kQVControlGroupBox, nullptr},
        {12002, oShowPopupLabelText, kQVControlStaticText, nullptr},
        {kAuthentication, oAuthenticationCheckBox, kQVControlCheckBox, "PopupAuthentication"},
        {kAccountTrack, oAccountTrackCheckBox, kQVControlCheckBox, "PopupAccountTrack"},
        {kSecurePrint, oSecurePrintCheckBox, kQVControlCheckBox, "PopupSecurePrint"},
        {12011, oEncPasswordGroup, kQVControlGroupBox, nullptr},
        {kEncryptionBox, oEncPasswordCheckBox, kQVControlCheckBox, "CustomAESEnable"},
        {kPassword, oEncPasswordEditText, kQVControlEditText, "CustomAESKeyInfo"},
        {12014, oEncPasswordHintIcon, kQVControlIcon, nullptr},
        {12015, oEncPasswordHintText, kQVControlStaticText, nullptr},
        {kAcquireInfo, oAcquireInfoButton, kQVControlPushButton, "AcquireInfo"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {9203, oHelpButton, kQVControlPushButton, nullptr},
        {9204, oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // These are the rows above that have a key, except Acquire Info, which is an action and not a
    // setting. A new setting goes into both lists.
    vRegister(table, {kNameServer, kCertSimpleAuthReq, kAuthentication, kAccountTrack, kSecurePrint,
                      kEncryptionBox, kPassword});
}

const CstDefinition* AdminDlg2M::CMCstTableSOLID()
{
    return kAdminNameServerConstraints;
}

// The popup's value counts from 1, so 1 is taken off: value 2 gives 1, which is kNameServerOnItem,
// and value 0 gives -1.
int AdminDlg2M::iNameServerIndex()
{
    return PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kNameServer), 0) - 1;
}

void AdminDlg2M::CMWillShow()
{
    // Both hints start hidden because CMPostUIUpdate returns without touching them while the
    // printer answers; a hint from an earlier show would otherwise stay up.
    if (oNameServerHintIcon)
        oNameServerHintIcon->setHidden(true);
    if (oNameServerHintText)
        oNameServerHintText->setHidden(true);
    if (bShown(oAcquireInfoButton)) {
        QVWaitMessageRef wait = WaitMessageStart(this, mPluginContext ? mPluginContext->waitWindow
                                                                      : nullptr,
                                                 1, oOKButton);
        // Starts at 0, so a query that fails without writing anything counts as no answer.
        uint8_t reachable = 0;
        MyDAPIGetInformartion(mQVSession, kDevAPIModeReachable, &reachable);
        bDevAPIConnect = reachable != 0;
        WaitMessageEnd(wait);
    }
    // Comes after the query, so bDevAPIConnect already holds the answer for this show when the
    // 1M's part runs.
    AdminDlg1M::CMWillShow();
}

// Adds to the 1M's lists. Acquire Info is left out, as CMPostUIUpdate works out its state from the
// administrator right and the connection.
void AdminDlg2M::vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels)
{
    AdminDlg1M::vSettableControls(controls, labels);
    controls->insert(controls->end(), {kNameServer, kEncryptionBox, kPassword});
    labels->insert(labels->end(), {oNameServerLabelText, oNameServerHintText});
}

void AdminDlg2M::CMPostUIUpdate()
{
    // The 1M's update goes first so that the states set below are the last word.
    AdminDlg1M::CMPostUIUpdate();
    if (!bShown(oAcquireInfoButton))
        return;
    // Acquire Info asks the printer: only for an administrator, and only when it answered.
    PDEControlDataSetEnabled(PDEControlDataGetByID(mCTLtableRef, kAcquireInfo),
                             mIsAdmin && bDevAPIConnect);
    if (bDevAPIConnect)
        return;
    // The hint is for a chosen name server while the printer does not answer. It can also appear
    // while the dialog is open, since a failed Acquire Info clears the flag.
    bool hint = iNameServerIndex() == kNameServerOnItem;
    if (hint) {
        NSImage* caution = GetSystemIconRefArgument(QVFourCharCode("caut"));
        PDEControlDataSetIcon(PDEControlDataGetByID(mCTLtableRef, kNameServerHintIcon), caution);
        // This method runs again at later updates, so the icon's reference is given up here rather
        // than piling up.
        if (caution)
            caution->release();
        if (oNameServerHintText)
            oNameServerHintText->setStringValue(
                SpLocalizedString(CFSTR("NameServer2M_ConnectAlert")));
    }
    if (oNameServerHintIcon)
        oNameServerHintIcon->setHidden(!hint);
    if (oNameServerHintText)
        oNameServerHintText->setHidden(!hint);
}

void AdminDlg2M::mDAPIErrorProc(int32_t result)
{
    (void)result;
}

void AdminDlg2M::mEventAcquireInfoButton()
{
    QVWaitMessageRef wait =
        WaitMessageStart(this, mPluginContext ? mPluginContext->waitWindow : nullptr, 0, oOKButton);
    // The buffer has to fit the mode: the server type is read into 16 bits, reachability into 8,
    // the renewal number into 32, and the screen mode fills in a pointer.
    uint16_t type = 0;
    int32_t result = MyDAPIGetInformartion(mQVSession, kDevAPIModeServerType, &type);
    if (result != 0) {
        // Without a server type nothing is changed in the controls, and the cleared flag keeps a
        // later OK from asking the printer.
        mDAPIErrorProc(result);
        bDevAPIConnect = false;
        WaitMessageEnd(wait);
        return;
    }
    // Back to the popup's count from 1: type 3 gives 1 + 1 = 2, another type gives 0 + 1 = 1.
    PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kNameServer),
                              (type == kMiddleServerType ? kNameServerOnItem : 0) + 1, 0);
    _PrinterEncryptionSetting encryption = {};
    result = MyDAPIGetInformartion(mQVSession, kDevAPIModeEncryption, &encryption);
    if (result != 0) {
        // A failure here, unlike the first one, keeps the connection flag, and the name server
        // chosen above stays.
        mDAPIErrorProc(result);
    } else if (std::strncmp(encryption.Type, "UserDefined", sizeof encryption.Type) == 0) {
        // The string is created up to its terminator, so one is forced into the last byte; a word
        // that filled the whole buffer would lose its last character.
        encryption.EncryptionWord[sizeof encryption.EncryptionWord - 1] = '\0';
        CFOwned<CFStringRef> word(
            CFStringCreateWithCString(nullptr, encryption.EncryptionWord, kCFStringEncodingASCII));
        // Null when the bytes cannot be made into a string; the check box and the password then
        // stay as they were.
        if (word) {
            PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kEncryptionBox), 1, 0);
            PDEControlDataSetStringValue(PDEControlDataGetByID(mCTLtableRef, kPassword), word.get());
        }
    }
    // The printer's word stays in the field only.
    explicit_bzero(&encryption, sizeof encryption);
    WaitMessageEnd(wait);
}

bool AdminDlg2M::mMiddleServierInformation()
{
    if (!bDevAPIConnect || !mIsAdmin || !mPluginContext || !mPluginContext->isDinamicMidSrv ||
        iNameServerIndex() == 0)
        return true;
    // From here on, each way out has to end the wait message, and does so before an alert is put
    // up.
    QVWaitMessageRef wait = WaitMessageStart(this, mPluginContext->waitWindow, 0, oOKButton);
    uint32_t renewal = 0;
    int32_t result = MyDAPIGetInformartion(mQVSession, kDevAPIModeRenewal, &renewal);
    if (result == 0) {
        uint32_t cached = 0;
        LoadCustomDevAPIFlag(mQVSession, &cached);
        // The cached screen is still current when the numbers match: with 7 on both sides nothing
        // is fetched, with 7 cached and 8 reported the screen is read again.
        if (cached == renewal) {
            WaitMessageEnd(wait);
            return true;
        }
        // The query fills in the pointer and this method frees it, whether or not the save worked.
        // If the save fails, the old number stays, so the next OK finds a difference and fetches
        // again.
        _MiddleServerSetting* screen = nullptr;
        result = MyDAPIGetInformartion(mQVSession, kDevAPIModeScreen, &screen);
        // The number goes with the screen it belongs to, never without it.
        if (result == 0 && screen && SaveCustomDevAPIStruct(mQVSession, screen))
            SaveCustomDevAPIFlag(mQVSession, renewal);
        std::free(screen);
        if (result == 0) {
            WaitMessageEnd(wait);
            return true;
        }
    }
    WaitMessageEnd(wait);
    // Reached when either query fails. The cache is emptied so that no outdated screen stays
    // behind, and false is returned after the alert.
    ClearCustomDevAPISaveData(mQVSession);
    SpShowAlertAndSetAppDelegate(nullptr, SpLocalizedString(CFSTR("NameServer2M_PublicCheckAlert")),
                                 nullptr);
    return false;
}

// Acquire Info is handled here alone and leaves outDoUpdate as the caller set it; other controls
// go on to the 1M.
void AdminDlg2M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    if (ControlID == kAcquireInfo)
        mEventAcquireInfoButton();
    else
        AdminDlg1M::CMActEvent(sender, ControlID, outDoUpdate);
}

const AdminSummaryRow* AdminDlg2M::pSummaryRows(int* count) const
{
    *count = static_cast<int>(sizeof kRows2M / sizeof kRows2M[0]);
    return kRows2M;
}

// Virtual because the number depends on the window: the 4M gives 17022 for the same check box.
int AdminDlg2M::iEncryptionBoxID() const
{
    return kEncryptionBox;
}

int AdminDlg2M::iPasswordID() const
{
    return kPassword;
}

CFStringRef AdminDlg2M::cfPasswordLabelKey() const
{
    return CFSTR("Admin2M_CustomAESKey");
}

int AdminDlg2M::iNameServerID() const
{
    return kNameServer;
}
