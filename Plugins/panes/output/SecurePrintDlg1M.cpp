// The secure print dialog 1M.

#include "SecurePrintDlg1M.h"

#include "OutputIcon.h"
#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"

namespace {

// Drives the dialog that takes an ID and a password for a held print job. CMInitialize stores the
// session, vRegister the control table and the field-to-key pairs, and each show goes through
// mModifyPasswordMinLength, which fits the minimum lengths to the job's current mode. OK validates
// both fields before closing; loading, saving and preferences are handed to shared UtilOutput
// helpers, with mSubWindowData telling them which field belongs to which key.
enum : int {
    k1MIDLabel = 4001,
    k1MIDField = 4002,
    k1MKeyLabel = 4003,
    k1MKeyField = 4004,
    k1MSave = 4005,
    k1MDontShow = 4006,
    k1MExplanation = 4101,
    k1MOK = 4201,
    k1MCancel = 4202,
    k1MHelp = 4203,
    k1MReset = 4204,
};

constexpr int kSecureIconKind = 1;

const _SummaryKeyTable kSummary1M[] = {
    {k1MIDField, "Secure1M_SecurePrintID", 0},
    {k1MKeyField, "Secure1M_SecurePrintKey", 1},
    {0, nullptr, 0},
};

// The print settings hold "True" (any case) for a plain key.
bool bSettingIsTrue(QVSession session, CFStringRef key)
{
    // A failed lookup and a missing value both count as false.
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 && value &&
           CFStringEqualTo(value, CFSTR("True"), 0);
}

} // namespace

// Called from CMMakeCTLtable, and used by the 1P dialog for its own controls as well. The caller's
// arrays are locals, so what is needed later is kept in mCTLtableRef and mSubWindowData.
void SecurePrintDlg1M::vRegister(const _CTLTableEntry* table, int okID, int cancelID,
                                 const _SubWindowData& data)
{
    mCTLtableRef = SpInitControls(table, okID, cancelID);
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
    DrawOutputIconArgument(mQVSession, oDialogIcon, kSecureIconKind);
}

void SecurePrintDlg1M::vFocus(NSView* field)
{
    if (field && window())
        window()->makeFirstResponder(field);
}

void SecurePrintDlg1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {k1MIDLabel, oSecureIDLabelText, kQVControlStaticText, nullptr},
        {k1MIDField, oSecureIdEditText, kQVControlEditText, "SecureName"},
        {k1MKeyLabel, oSecureKeyLabelText, kQVControlStaticText, nullptr},
        {k1MKeyField, oSecureKeyEditText, kQVControlEditText, "SecureKey"},
        {k1MSave, oSaveConfigCheckBox, kQVControlCheckBox, "SecureSaveConfig"},
        {k1MDontShow, oDoNotShowDialogCheckBox, kQVControlCheckBox, "SecureDoNotShowDialog"},
        {k1MExplanation, oExplanationText, kQVControlStaticText, nullptr},
        {k1MOK, oOKButton, kQVControlPushButton, nullptr},
        {k1MCancel, oCancelButton, kQVControlPushButton, nullptr},
        {k1MHelp, oHelpButton, kQVControlPushButton, nullptr},
        {k1MReset, oResetButton, kQVControlPushButton, nullptr},
        {4500, oDialogIcon, kQVControlIcon, nullptr},
        {4501, oSecureIdLabelIcon, kQVControlIcon, nullptr},
        {4502, oSecureIdEditIcon, kQVControlIcon, nullptr},
        {4503, oSecureKeyLabelIcon, kQVControlIcon, nullptr},
        {4504, oSecureKeyEditIcon, kQVControlIcon, nullptr},
        {4505, oSaveConfigIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // Pairs the fields with the settings keys used for loading and saving; the keys match those in
    // the control table above.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("SecureSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("SecureDoNotShowDialog")},
        {oSecureIdEditText, CFSTR("SecureName")},
        {oSecureKeyEditText, CFSTR("SecureKey")},
    };
    vRegister(table, k1MOK, k1MCancel, data);
}

void SecurePrintDlg1M::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
    // 65535 marks the initial lengths as not taken, so a new context makes the next show record
    // them again.
    mBakIDMinLength = 65535;
    mBakPWMinLength = 65535;
}

const CstDefinition* SecurePrintDlg1M::CMCstTableSOLID()
{
    return kSecurePrintConstraints;
}

const _SummaryKeyTable* SecurePrintDlg1M::CMSummaryTable()
{
    return kSummary1M;
}

void SecurePrintDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = k1MSave;
    if (DontShowControlID)
        *DontShowControlID = k1MDontShow;
}

void SecurePrintDlg1M::CMWillShow()
{
    mModifyPasswordMinLength();
}

// The initial lengths are recorded before the first change, otherwise a raised 1 would later be
// restored as the original. A missing field returns -50 with nothing changed. With both initial
// lengths 0, mode 1 gives 1 for the ID and 1 for the key, a later mode 0 gives 1 and 0, and mode
// -1 gives 0 and 0; an initial 4 is not lowered to 1.
OSStatus SecurePrintDlg1M::mModifyPasswordMinLength()
{
    ControlTextInfo* id = pSecurePrintTextInfo(mCTLtableRef, k1MIDField);
    ControlTextInfo* key = pSecurePrintTextInfo(mCTLtableRef, k1MKeyField);
    if (!id || !key)
        return -50;
    if (mBakIDMinLength == 65535)
        mBakIDMinLength = id->minLength;
    if (mBakPWMinLength == 65535)
        mBakPWMinLength = key->minLength;
    int mode = UtilOutput_IsSecurePrintMode(mQVSession);
    if (mode == -1) {
        id->minLength = mBakIDMinLength;
        key->minLength = mBakPWMinLength;
        return 0;
    }
    if (id->minLength < 1)
        id->minLength = 1;
    // Mode 0 demands an ID alone, so the key goes back to its initial length in case an earlier
    // show raised it.
    if (mode == 0)
        key->minLength = mBakPWMinLength;
    else if (key->minLength < 1)
        key->minLength = 1;
    return 0;
}

// A bad ID stops here before the key is tested; Cancel skips both tests.
void SecurePrintDlg1M::mEventOK_Cancel(bool ok)
{
    if (ok) {
        if (!UtilOutput_ValidateEdit(this, k1MIDField, CFSTR("Secure1M_SecurePrintID")))
            return;
        if (!UtilOutput_ValidateEdit(this, k1MKeyField, CFSTR("Secure1M_SecurePrintKey")))
            return;
    }
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void SecurePrintDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == k1MReset)
        SpSetDefault();
    else if (ControlID == k1MOK || ControlID == k1MCancel)
        mEventOK_Cancel(ControlID == k1MOK);
}

// All three conditions have to hold. With "PopupSecureMode" set to "ID" the answer is false even
// if the password is blank, and a password already in the field gives false too.
bool SecurePrintDlg1M::isDialogPopupable()
{
    return CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Secure"), mQVSession) &&
           CoreJobTicketValueCompareArgument(CFSTR("PopupSecureMode"), CFSTR("IDPW"), mQVSession) &&
           UtilOutput_IsEmptyText(oSecureKeyEditText);
}

void SecurePrintDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                 CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    if (!row || !bSecurePrintRowShown(mCTLtableRef, row->controlID))
        return;
    if (row->controlID == k1MIDField) {
        UtilOutput_SetLastSummaryValue(this, Value, oSecureIdEditText, false);
    } else if (row->controlID == k1MKeyField) {
        // Secure print only, with the administrator's pop-up: the password comes at print time.
        bool later = IsPopupSecurePrintEnableArgument(mQVSession) &&
                     bSettingIsTrue(mQVSession, CFSTR("SecurePrintOnly"));
        // A null field stands for the password that is still to come, so text already typed is not
        // summarised.
        UtilOutput_SetLastSummaryValue(this, Value, later ? nullptr : oSecureKeyEditText, true);
    }
}

// mIsPopup is virtual, so a derived dialog can change the answer given here and in CMSaveValues.
bool SecurePrintDlg1M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return UtilOutput_CMPreSaveValues(mQVSession, mIsPopup());
}

bool SecurePrintDlg1M::CMIsSavePreference(bool* outFlag)
{
    return UtilOutput_CMIsSavePreference(&mSubWindowData, outFlag);
}

bool SecurePrintDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    return UtilOutput_isLoadPreference(container, &mSubWindowData);
}

OSStatus SecurePrintDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}

// Passes a fixed false where CMSaveValues passes mIsPopup(), so overriding mIsPopup affects saving
// but not loading.
OSStatus SecurePrintDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                        bool couldBePreset)
{
    (void)couldBePreset;
    return UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   false);
}
