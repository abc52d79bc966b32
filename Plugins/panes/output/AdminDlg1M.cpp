// The administrator dialog 1M and what every variant shares.

#include "AdminDlg1M.h"

#include <cstdlib>
#include <cstring>

#include "AppKit/NSString.h"
#include "OutputAdminFile.h"
#include "OutputSubWindowUtil.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVSummaryText.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Drives an administrator dialog whose controls mirror the administrator settings file, and
// supplies the shared steps that variants adapt through virtual methods. vRegister records the
// control table and the list of stored controls, which loading and saving both use, so
// CMMakeCTLtable must run before CMInitialize loads the values. Each show captures the current
// encryption password and checks whether the file is writable; CMPostUIUpdate then locks the
// controls if it is not. OK validates, writes the file, closes and finally re-encodes the stored
// values using the captured password. The summary is built from a row table, mostly out of the
// print settings.
enum : int {
    kGroup = 12001,
    kLabel = 12002,
    kAuthentication = 12003,
    kAccountTrack = 12004,
    kSecurePrint = 12005,
    kCertSimpleAuthReq = 12007,
    kOK = 9201,
    kCancel = 9202,
    kHelp = 9203,
    kReset = 9204,
};

// The heading has control ID 0 and so is always listed; the other rows depend on their control.
// pSummaryRows takes the count from the array size, so no end row is needed.
const AdminSummaryRow kRows1M[] = {
    {"Admin1M_Popup", AdminSummaryRow::Value::Empty, nullptr, 0, false},
    {"Admin1M_Authentication", AdminSummaryRow::Value::OnOff, "PopupAuthentication",
     kAuthentication, true},
    {"Admin1M_AccountTrack", AdminSummaryRow::Value::OnOff, "PopupAccountTrack", kAccountTrack,
     true},
    {"Admin1M_SecurePrint", AdminSummaryRow::Value::OnOff, "PopupSecurePrint", kSecurePrint, true},
    {"Admin1M_CertSimpleAuthentication", AdminSummaryRow::Value::OnOff, "CertSimpleAuthReq",
     kCertSimpleAuthReq, false},
};

// The result is autoreleased: callers must not release it, nor keep it beyond the current pool
// without retaining it.
CFStringRef cfKey(const char* text)
{
    return static_cast<CFStringRef>(CFAutorelease(NSStringCreateWithUTF8(text)));
}

} // namespace

void AdminDlg1M::vRegister(const _CTLTableEntry* table, std::initializer_list<int32_t> plistIDs)
{
    mCTLtableRef = SpInitControls(table, kOK, kCancel);
    // Frees the list of an earlier registration, so registering twice does not leak.
    std::free(mPlistIDs);
    mPlistIDCount = static_cast<int32_t>(plistIDs.size());
    mPlistIDs = static_cast<int32_t*>(std::calloc(plistIDs.size(), sizeof(int32_t)));
    // Without memory the count goes back to 0, so that loading and saving do not walk a NULL list.
    if (!mPlistIDs) {
        mPlistIDCount = 0;
        return;
    }
    std::memcpy(mPlistIDs, plistIDs.begin(), plistIDs.size() * sizeof(int32_t));
}

void AdminDlg1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {kGroup, oShowPopupGroup, kQVControlGroupBox, nullptr},
        {kLabel, oShowPopupLabelText, kQVControlStaticText, nullptr},
        {kAuthentication, oAuthenticationCheckBox, kQVControlCheckBox, "PopupAuthentication"},
        {kAccountTrack, oAccountTrackCheckBox, kQVControlCheckBox, "PopupAccountTrack"},
        {kSecurePrint, oSecurePrintCheckBox, kQVControlCheckBox, "PopupSecurePrint"},
        {kCertSimpleAuthReq, oCertSimpleAuthReqCheckBox, kQVControlCheckBox, "CertSimpleAuthReq"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    vRegister(table, {kAuthentication, kAccountTrack, kSecurePrint, kCertSimpleAuthReq});
}

void AdminDlg1M::CMInitialize(void* context)
{
    mPluginContext = static_cast<_OutputPluginContextBlock*>(context);
    mQVSession = mPluginContext ? mPluginContext->QVSession : nullptr;
    // CMLoadValues ignores the container itself, but its type matters: with the user file type
    // nothing would be loaded.
    CMLoadValues(PDECoreGetPrintSettingQVDictionary(mQVSession), kQVContainerPrintSettings, false);
}

void AdminDlg1M::CMTerminate()
{
    std::free(mPlistIDs);
    // The destructor frees mPlistIDs too, so the pointer must be cleared here to avoid a double
    // free.
    mPlistIDs = nullptr;
    mPlistIDCount = 0;
}

const CstDefinition* AdminDlg1M::CMCstTableSOLID()
{
    return kAdminConstraints;
}

const _SummaryKeyTable* AdminDlg1M::CMSummaryTable()
{
    return kAdminSummaryTable;
}

void AdminDlg1M::CMWillShow()
{
    // Taken before the user can type a new password. After OK has stored another one, this is the
    // only copy here of the password the existing values were encoded with.
    tmpCustomAESKey.reset(MyCopyCustomEncryptionKeyArgument(mQVSession));
    mIsAdmin = IsAdminPListWritable(PDECoreGetPPDProductNameArgument(mQVSession),
                                    PDECoreGetPrintQueueNameArgument(mQVSession));
    // The file became writable since a show that locked the controls.
    if (mIsAdmin && mReadOnlyShown) {
        vSetSettable(true);
        mReadOnlyShown = false;
    }
}

// Appends to both lists instead of replacing them, so an override can call this one and add its
// own controls and labels.
void AdminDlg1M::vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels)
{
    controls->insert(controls->end(),
                     {kAuthentication, kAccountTrack, kSecurePrint, kCertSimpleAuthReq});
    labels->push_back(oShowPopupLabelText);
}

void AdminDlg1M::vSetSettable(bool enabled)
{
    std::vector<int> controls;
    std::vector<NSView*> labels;
    vSettableControls(&controls, &labels);
    for (int id : controls) {
        PDEControlDataRef control = PDEControlDataGetByID(mCTLtableRef, id);
        // Disabling applies to every listed control, enabling only to those that were enabled
        // initially. A control the PPD left disabled therefore stays so after a lock and unlock.
        if (!enabled || PDEControlDataInitEnable(control))
            PDEControlDataSetEnabled(control, enabled);
    }
    for (NSView* label : labels) {
        if (label)
            QVStaticTextSetEnable(label, enabled);
    }
}

void AdminDlg1M::CMPostUIUpdate()
{
    if (mIsAdmin)
        return;
    vSetSettable(false);
    // Tells the next CMWillShow that there is a lock to undo; without it, a file that became
    // writable would still show disabled controls.
    mReadOnlyShown = true;
}

void AdminDlg1M::mEventOK_Cancel(bool ok)
{
    int password = iPasswordID();
    // A variant without a password field returns 0 and skips the check. Returning here keeps
    // tmpCustomAESKey, so a later OK can still re-encode.
    if (ok && password && !UtilOutput_ValidateEdit(this, password, cfPasswordLabelKey()))
        return;
    if (ok && !bMayConfirm())
        return;
    // False on Cancel, and also when the save reports failure; the dialog then still closes, but
    // nothing is re-encoded.
    bool written = ok && UtilOutput_AdminSaveToAdminPlist(this, mQVSession);
    UtilOutput_CloseDialog(this, mPluginContext, ok);
    // Re-encode only once the new password is stored: before that the values would be under
    // a password nobody holds.
    if (written)
        UtilOutput_AdminReencodeAfterSave(mQVSession, tmpCustomAESKey.get());
    // Must come last, since the re-encoding above borrows the string this releases.
    tmpCustomAESKey.reset();
}

int AdminDlg1M::isCertSimpleAuthReqState()
{
    // A missing box counts as off, and any nonzero state as on.
    return oCertSimpleAuthReqCheckBox && oCertSimpleAuthReqCheckBox->state() ? 1 : 0;
}

void AdminDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kOK || ControlID == kCancel) {
        // A check that fails inside leaves the dialog open, so this call does not always close it.
        mEventOK_Cancel(ControlID == kOK);
    } else if (ControlID != 0 && ControlID == iEncryptionBoxID()) {
        PDEControlDataRef box = PDEControlDataGetByID(mCTLtableRef, ControlID);
        if (PDEControlDataGetIntValue(box, 0) == 0)
            PDEControlDataSetStringValue(PDEControlDataGetByID(mCTLtableRef, iPasswordID()),
                                         CFSTR(""));
    }
}

const AdminSummaryRow* AdminDlg1M::pSummaryRows(int* count) const
{
    *count = static_cast<int>(sizeof kRows1M / sizeof kRows1M[0]);
    return kRows1M;
}

// The value is for the caller to append, not to release. NULL means that CMSummary leaves out the
// whole line, label included.
CFStringRef AdminDlg1M::cfRowValue(const AdminSummaryRow& row)
{
    switch (row.value) {
    case AdminSummaryRow::Value::Empty:
        return CFSTR("");
    case AdminSummaryRow::Value::OnOff:
        return SpLocalizedString(
            CoreJobTicketValueCompareArgument(cfKey(row.key), CFSTR("True"), mQVSession)
                ? CFSTR("On")
                : CFSTR("Off"));
    case AdminSummaryRow::Value::NameServer:
        if (CoreJobTicketValueCompareArgument(CFSTR("NameServerEnable"), CFSTR("True"), mQVSession))
            return SpLocalizedString(CFSTR("On"));
        // "True" and "False" are tested separately because the key can hold a third kind of value:
        // "DeviceName" matches neither and falls through to the popup's own text.
        if (CoreJobTicketValueCompareArgument(CFSTR("NameServerEnable"), CFSTR("False"), mQVSession))
            return SpLocalizedString(CFSTR("Off"));
        return SpCTLKeyValue(iNameServerID(), true);
    case AdminSummaryRow::Value::Password: {
        // Read from the field, not the print settings, because the password is not stored there.
        CFStringRef text =
            PDEControlDataGetEditTextString(PDEControlDataGetByID(mCTLtableRef, iPasswordID()));
        return text ? static_cast<CFStringRef>(CFAutorelease(QVChangePasswordMaskString(text)))
                    : nullptr;
    }
    // Only "ID" selects the first label; any other value shows the second.
    case AdminSummaryRow::Value::SecureMode:
        return SpLocalizedString(
            CoreJobTicketValueCompareArgument(CFSTR("PopupSecureMode"), CFSTR("ID"), mQVSession)
                ? CFSTR("Admin4M_SecurePrintModeID")
                : CFSTR("Admin4M_SecurePrintModeIDPW"));
    }
    return nullptr;
}

void AdminDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                           CFMutableArrayRef Value, bool IndentOn)
{
    if (!row || row->controlID != 0 || !Label || !Value)
        return;
    int base = IndentOn ? 4 : 0;
    int count = 0;
    const AdminSummaryRow* rows = pSummaryRows(&count);
    for (int i = 0; i < count; ++i) {
        const AdminSummaryRow& line = rows[i];
        if (line.controlID != 0) {
            PDEControlDataRef control = PDEControlDataGetByID(mCTLtableRef, line.controlID);
            // Lines for controls that this window lacks or the PPD disabled are left out. A lock
            // for missing write permission does not hide them, as the initial state is what
            // counts.
            if (!control || !PDEControlDataInitEnable(control))
                continue;
        }
        CFStringRef value = cfRowValue(line);
        // The value is fetched before the label is added and appended only if adding the label
        // succeeded, so entry n of Label always belongs to entry n of Value.
        if (value &&
            MakeSummaryLabelWithIndent(Label, SpLocalizedString(cfKey(line.labelKey)),
                                       line.nested ? base + 4 : base, 0))
            CFArrayAppendValue(Value, value);
    }
}

// Answers no both ways, in the result and in outFlag, which may be NULL.
bool AdminDlg1M::CMIsSavePreference(bool* outFlag)
{
    if (outFlag)
        *outFlag = false;
    return false;
}

bool AdminDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return false;
}

OSStatus AdminDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // Reports success without storing anything, which keeps administrator values out of the user's
    // file.
    if (ContainerType == kQVContainerUserFile)
        return 0;
    return UtilOutput_AdminSaveValues(container, ContainerType, mCTLtableRef, mPlistIDs,
                                      mPlistIDCount, mQVSession);
}

OSStatus AdminDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
{
    (void)container, (void)couldBePreset;
    // Whatever container is passed, even a preset, the controls are filled from the administrator
    // file, so a preset cannot change them.
    if (ContainerType != kQVContainerUserFile)
        UtilOutput_AdminLoadFromAdminPlist(mCTLtableRef, mPlistIDs, mPlistIDCount, mQVSession);
    return 0;
}
