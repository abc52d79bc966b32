// The secure print dialogs 1M, 1P and 2M.

#include "SecurePrintDlg.h"

#include "OutputIcon.h"
#include "OutputPolicy.h"
#include "OutputSecretMask.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "common/CstEvaluator.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVIcons.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVSummaryText.h"
#include "panekit/QVSession.h"

namespace {

enum : int {
    // 1M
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
    // 1P
    k1PLabel = 5001,
    k1PPlainField = 5002,
    k1PHide = 5003,
    k1PSave = 5004,
    k1PRange = 5005,
    k1PMaskedField = 5006,
    k1PDontShow = 5007,
    k1PExplanation = 5101,
    k1POK = 5201,
    k1PCancel = 5202,
    k1PHelp = 5203,
    k1PReset = 5204,
    // 2M
    k2MIDLabel = 16001,
    k2MIDField = 16002,
    k2MKeyLabel = 16003,
    k2MKeyField = 16004,
    k2MSave = 16005,
    k2MExplanation = 16101,
    k2MOK = 16201,
    k2MCancel = 16202,
    k2MHelp = 16203,
    k2MReset = 16204,
    k2MHintIcon = 16506,
};

constexpr int kSecureIconKind = 1;

// While the save box is off, the do-not-show box is off.
const CstCondition kSaveOff[] = {
    {"SecureSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
const CstOption kDisable[] = {{kCstActionDisable, 0}};
constexpr CstCondition kDontShowOff = {"SecureDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};
const CstDefinition kSecureConstraints[] = {
    {kCstKindValueChange, 0, 1, kSaveOff, 0, nullptr, kDontShowOff, kDontShowOff, 1, kDisable},
    {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

const _SummaryKeyTable kSummary1M[] = {
    {k1MIDField, "Secure1M_SecurePrintID", 0},
    {k1MKeyField, "Secure1M_SecurePrintKey", 1},
    {0, nullptr, 0},
};
const _SummaryKeyTable kSummary1P[] = {
    {k1PPlainField, "Secure1P_Password", 1},
    {0, nullptr, 0},
};
const _SummaryKeyTable kSummary2M[] = {
    {k2MIDField, "Secure2M_SecurePrintID", 0},
    {k2MKeyField, "Secure2M_SecurePrintKey", 1},
    {0, nullptr, 0},
};

ControlTextInfo* pTextInfo(PDEControlTableRef table, int controlID)
{
    return PDEControlDataTextInfo(PDEControlDataGetByID(table, controlID));
}

bool bIsEmpty(NSControl* field)
{
    CFStringRef text = field ? field->stringValue() : nullptr;
    return !text || CFStringGetLength(text) == 0;
}

bool bChoiceIs(QVSession session, CFStringRef key, CFStringRef choice)
{
    return CoreJobTicketValueCompareArgument(key, choice, session);
}

// The print settings hold "True" (any case) for a plain key.
bool bSettingIsTrue(QVSession session, CFStringRef key)
{
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 && value &&
           CFStringEqualTo(value, CFSTR("True"), 0);
}

// panekit appends a row's line only while its control is shown; a hidden row leaves the
// last line to another row.
bool bRowDelivered(PDEControlTableRef table, int controlID)
{
    NSView* view = PDEControlDataControl(PDEControlDataGetByID(table, controlID));
    return view && !view->isHiddenOrHasHiddenAncestor();
}

void vReplaceLast(CFMutableArrayRef values, CFStringRef text)
{
    CFIndex count = values ? CFArrayGetCount(values) : 0;
    if (count > 0 && text)
        CFArraySetValueAtIndex(values, count - 1, text);
}

void vMaskLast(CFMutableArrayRef values, CFStringRef noSetting)
{
    if (values)
        vOutputMaskValueAtIndex(values, CFArrayGetCount(values) - 1, noSetting);
}

} // namespace

// ---- 1M ----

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
    mBakIDMinLength = 65535;
    mBakPWMinLength = 65535;
}

const CstDefinition* SecurePrintDlg1M::CMCstTableSOLID()
{
    return kSecureConstraints;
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

OSStatus SecurePrintDlg1M::mModifyPasswordMinLength()
{
    ControlTextInfo* id = pTextInfo(mCTLtableRef, k1MIDField);
    ControlTextInfo* key = pTextInfo(mCTLtableRef, k1MKeyField);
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
    if (mode == 0)
        key->minLength = mBakPWMinLength;
    else if (key->minLength < 1)
        key->minLength = 1;
    return 0;
}

void SecurePrintDlg1M::mEventOK_Cancel(bool ok)
{
    if (ok) {
        if (!SpValidateEdit(k1MIDField, CFSTR("Secure1M_SecurePrintID"), nullptr)) {
            vFocus(oSecureIdEditText);
            return;
        }
        if (!SpValidateEdit(k1MKeyField, CFSTR("Secure1M_SecurePrintKey"), nullptr)) {
            vFocus(oSecureKeyEditText);
            return;
        }
    }
    if (mOutputInfo)
        mOutputInfo->onOKFlag = ok ? 1 : 0;
    SpCloseWindow(ok);
}

void SecurePrintDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == k1MReset)
        SpSetDefault();
    else if (ControlID == k1MOK || ControlID == k1MCancel)
        mEventOK_Cancel(ControlID == k1MOK);
}

bool SecurePrintDlg1M::isDialogPopupable()
{
    return bChoiceIs(mQVSession, CFSTR("OutputMethod"), CFSTR("Secure")) &&
           bChoiceIs(mQVSession, CFSTR("PopupSecureMode"), CFSTR("IDPW")) &&
           bIsEmpty(oSecureKeyEditText);
}

void SecurePrintDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                 CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    if (!row || row->controlID != k1MKeyField || !bRowDelivered(mCTLtableRef, k1MKeyField))
        return;
    CFStringRef noSetting = SpLocalizedString(CFSTR("NoSetting"));
    if (IsPopupSecurePrintEnableArgument(mQVSession) &&
        bSettingIsTrue(mQVSession, CFSTR("SecurePrintOnly")))
        vReplaceLast(Value, noSetting);
    else
        vMaskLast(Value, noSetting);
}

bool SecurePrintDlg1M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return !PDECoreIsPrintedArgument(mQVSession) || !mIsPopup();
}

bool SecurePrintDlg1M::CMIsSavePreference(bool* outFlag)
{
    bool save = UtilOutput_isSavePreference(&mSubWindowData);
    if (outFlag)
        *outFlag = save;
    return save;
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

OSStatus SecurePrintDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                        bool couldBePreset)
{
    (void)couldBePreset;
    return UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   false);
}

// ---- 1P ----

void SecurePrintDlg1P::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {k1PLabel, oPasswordLabelText, kQVControlStaticText, nullptr},
        {k1PPlainField, oNormalPassEditText, kQVControlEditText, "SecureKey"},
        {k1PHide, oHidingKeyCheckBox, kQVControlCheckBox, "SecureHidePass"},
        {k1PSave, oSaveConfigCheckBox, kQVControlCheckBox, "SecureSaveConfig"},
        {k1PDontShow, oDoNotShowDialogCheckBox, kQVControlCheckBox, "SecureDoNotShowDialog"},
        {k1PRange, oSecureKeyRangeText, kQVControlStaticText, nullptr},
        {k1PMaskedField, oMaskedPassEditText, kQVControlEditText, "SecureKey"},
        {k1PExplanation, oExplanationText, kQVControlStaticText, nullptr},
        {k1POK, oOKButton, kQVControlPushButton, nullptr},
        {k1PCancel, oCancelButton, kQVControlPushButton, nullptr},
        {k1PHelp, oHelpButton, kQVControlPushButton, nullptr},
        {k1PReset, oResetButton, kQVControlPushButton, nullptr},
        {5500, oDialogIcon, kQVControlIcon, nullptr},
        {5501, oSecureIdLabelIcon, kQVControlIcon, nullptr},
        {5502, oSecureKeyEditIcon, kQVControlIcon, nullptr},
        {5503, oHidingKeyIcon, kQVControlIcon, nullptr},
        {5504, oSaveConfigIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("SecureSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("SecureDoNotShowDialog")},
        {oNormalPassEditText, CFSTR("SecureKey")},
        {oMaskedPassEditText, CFSTR("SecureKey")},
    };
    vRegister(table, k1POK, k1PCancel, data);
}

const CstDefinition* SecurePrintDlg1P::CMCstTableSOLID()
{
    return kSecureConstraints;
}

const _SummaryKeyTable* SecurePrintDlg1P::CMSummaryTable()
{
    return kSummary1P;
}

void SecurePrintDlg1P::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = k1PSave;
    if (DontShowControlID)
        *DontShowControlID = k1PDontShow;
}

void SecurePrintDlg1P::CMWillShow()
{
    if (window())
        window()->makeFirstResponder(nullptr);
    mModifyPasswordMinLength();
}

OSStatus SecurePrintDlg1P::mModifyPasswordMinLength()
{
    ControlTextInfo* plain = pTextInfo(mCTLtableRef, k1PPlainField);
    ControlTextInfo* masked = pTextInfo(mCTLtableRef, k1PMaskedField);
    if (!plain || !masked)
        return -50;
    if (mBakPWMinLength == 65535)
        mBakPWMinLength = plain->minLength;
    if (UtilOutput_IsSecurePrintMode(mQVSession) != 1) {
        plain->minLength = mBakPWMinLength;
        masked->minLength = mBakPWMinLength;
    } else if (plain->minLength < 1) {
        plain->minLength = 1;
        masked->minLength = 1;
    }
    return 0;
}

void SecurePrintDlg1P::mPassEditTextCopy(int controlID)
{
    if (!oNormalPassEditText || !oMaskedPassEditText)
        return;
    NSTextField* from = nullptr;
    NSTextField* to = nullptr;
    if (controlID == k1PMaskedField || (controlID == k1PHide && !bHiding()) ||
        (controlID != k1PPlainField && controlID != k1PHide && bHiding())) {
        from = oMaskedPassEditText;
        to = oNormalPassEditText;
    } else {
        from = oNormalPassEditText;
        to = oMaskedPassEditText;
    }
    // An emptied field empties its twin too, so both always save the same password.
    if (CFStringRef text = from->stringValue())
        to->setStringValue(text);
}

void SecurePrintDlg1P::CMUIUpdate(bool flag)
{
    (void)flag;
    if (!oNormalPassEditText || !oMaskedPassEditText)
        return;
    bool hiding = bHiding();
    NSTextField* shown = hiding ? oMaskedPassEditText : oNormalPassEditText;
    NSTextField* hidden = hiding ? oNormalPassEditText : oMaskedPassEditText;
    shown->setHidden(false);
    hidden->setHidden(true);
    // The user goes on typing in the field that is now shown.
    if (window() && window()->firstResponder() == hidden)
        window()->makeFirstResponder(shown);
}

void SecurePrintDlg1P::mEventOK_Cancel(bool ok)
{
    if (ok) {
        int field = bHiding() ? k1PMaskedField : k1PPlainField;
        if (!SpValidateEdit(field, CFSTR("Secure1P_Password"), nullptr)) {
            vFocus(bHiding() ? static_cast<NSView*>(oMaskedPassEditText) : oNormalPassEditText);
            return;
        }
    }
    if (mOutputInfo)
        mOutputInfo->onOKFlag = ok ? 1 : 0;
    SpCloseWindow(ok);
}

void SecurePrintDlg1P::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    mPassEditTextCopy(ControlID);
    if (ControlID == k1PReset)
        SpSetDefault();
    else if (ControlID == k1POK || ControlID == k1PCancel)
        mEventOK_Cancel(ControlID == k1POK);
}

void SecurePrintDlg1P::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                 CFMutableArrayRef Value, bool IndentOn)
{
    if (!row || row->controlID != k1PPlainField || !Label || !Value)
        return;
    // While the password is hidden its plain field is too; the row is listed all the same.
    if (!bRowDelivered(mCTLtableRef, k1PPlainField)) {
        if (!MakeSummaryLabelWithIndent(Label, SpLocalizedString(CFSTR("Secure1P_Password")),
                                        IndentOn ? 4 : 0, 0))
            return;
        CFArrayAppendValue(Value, CFSTR(""));
    }
    if (bIsEmpty(oNormalPassEditText)) {
        vReplaceLast(Value, SpLocalizedString(CFSTR("NoSetting")));
        return;
    }
    // Shown or hidden in the dialog, the password is listed as one "*" per character.
    CFOwned<CFStringRef> mask(cfOutputCreateMask(oNormalPassEditText->stringValue()));
    vReplaceLast(Value, mask.get());
}

// ---- 2M ----

SecurePrintDlg2M::~SecurePrintDlg2M()
{
    vForgetPassword();
}

void SecurePrintDlg2M::vForgetPassword()
{
    if (mSecureKeyEditText)
        CFRelease(mSecureKeyEditText);
    mSecureKeyEditText = nullptr;
}

void SecurePrintDlg2M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {k2MIDLabel, oSecureIDLabelText, kQVControlStaticText, nullptr},
        {k2MIDField, oSecureIdEditText, kQVControlEditText, "SecureName"},
        {k2MKeyLabel, oSecureKeyLabelText, kQVControlStaticText, nullptr},
        {k2MKeyField, oSecureKeyEditText, kQVControlEditText, "SecureKey"},
        {k2MSave, oSaveConfigCheckBox, kQVControlCheckBox, "SecureSaveConfig"},
        {k2MExplanation, oExplanationText, kQVControlStaticText, nullptr},
        {k2MOK, oOKButton, kQVControlPushButton, nullptr},
        {k2MCancel, oCancelButton, kQVControlPushButton, nullptr},
        {k2MHelp, oHelpButton, kQVControlPushButton, nullptr},
        {k2MReset, oResetButton, kQVControlPushButton, nullptr},
        {16500, oDialogIcon, kQVControlIcon, nullptr},
        {16501, oSecureIdLabelIcon, kQVControlIcon, nullptr},
        {16502, oSecureIdEditIcon, kQVControlIcon, nullptr},
        {16503, oSecureKeyLabelIcon, kQVControlIcon, nullptr},
        {16504, oSecureKeyEditIcon, kQVControlIcon, nullptr},
        {16505, oSaveConfigIcon, kQVControlIcon, nullptr},
        {k2MHintIcon, oExplanationIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // No do-not-show box; its key is still cleared from the print settings on every save.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("SecureSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("SecureDoNotShowDialog")},
        {oSecureIdEditText, CFSTR("SecureName")},
        {oSecureKeyEditText, CFSTR("SecureKey")},
    };
    vRegister(table, k2MOK, k2MCancel, data);
}

void SecurePrintDlg2M::CMInitialize(void* context)
{
    SecurePrintDlg1M::CMInitialize(context);
    mPopupUseSaveHint = 1;
    mPopupHideSaveHint = 1;
    mMakedFirstResponderFlg = 0;
    mGetPopupHintEnable();
}

const CstDefinition* SecurePrintDlg2M::CMCstTableSOLID()
{
    return kSecureConstraints;
}

const _SummaryKeyTable* SecurePrintDlg2M::CMSummaryTable()
{
    return kSummary2M;
}

void SecurePrintDlg2M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    (void)DontShowControlID;
    if (outSaveID)
        *outSaveID = k2MSave;
}

bool SecurePrintDlg2M::mIsPopup()
{
    return IsPopupSecurePrintEnableArgument(mQVSession);
}

bool SecurePrintDlg2M::mIsSave()
{
    return IsSecurePrintSaveEnableArgument(mQVSession);
}

int32_t SecurePrintDlg2M::mIsDialogMode()
{
    bool admin = mIsPopup();
    if (!mOutputInfo || !mOutputInfo->isSecurePopup)
        return admin ? 2 : 1;
    bool save = mIsSave();
    if (admin)
        return save ? 5 : 4;
    return save ? 0 : 3;
}

void SecurePrintDlg2M::mGetPopupHintEnable()
{
    CFDictionaryRef dialog = SpGetDialogDictOfPlist();
    if (!dialog)
        return;
    const struct
    {
        CFStringRef key;
        uint8_t* flag;
    } hints[] = {
        {CFSTR("Secure2M_PopupUseSaveHint"), &mPopupUseSaveHint},
        {CFSTR("Secure2M_PopupHideSaveHint"), &mPopupHideSaveHint},
    };
    for (const auto& hint : hints) {
        CFTypeRef entry = CFDictionaryGetValueWithType(dialog, hint.key, kQVTypeDictionary);
        CFTypeRef enable = entry ? CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(entry),
                                                                CFSTR("Enable"), kQVTypeBoolean)
                                 : nullptr;
        if (enable)
            *hint.flag = CFBooleanGetValue(static_cast<CFBooleanRef>(enable)) ? 1 : 0;
    }
}

bool SecurePrintDlg2M::isDialogPopupable()
{
    if (mIsPopup())
        return true;
    if (!bChoiceIs(mQVSession, CFSTR("OutputMethod"), CFSTR("Secure")))
        return false;
    if (!mIsSave())
        return true;
    return bChoiceIs(mQVSession, CFSTR("PopupSecureMode"), CFSTR("IDPW")) &&
           bIsEmpty(oSecureKeyEditText);
}

OSStatus SecurePrintDlg2M::mModifyPasswordMinLength()
{
    ControlTextInfo* id = pTextInfo(mCTLtableRef, k2MIDField);
    ControlTextInfo* key = pTextInfo(mCTLtableRef, k2MKeyField);
    if (!id || !key)
        return -50;
    if (mBakIDMinLength == 65535)
        mBakIDMinLength = id->minLength;
    if (mBakPWMinLength == 65535)
        mBakPWMinLength = key->minLength;
    // From the pane with the administrator's pop-up on, the password waits for print time.
    bool keepPassword = mDialogMode == 2;
    int mode = UtilOutput_IsSecurePrintMode(mQVSession);
    if (mode == -1) {
        id->minLength = mBakIDMinLength;
        if (!keepPassword)
            key->minLength = mBakPWMinLength;
        return 0;
    }
    if (id->minLength < 1)
        id->minLength = 1;
    if (keepPassword)
        return 0;
    if (mode == 0)
        key->minLength = mBakPWMinLength;
    else if (key->minLength < 1)
        key->minLength = 1;
    return 0;
}

void SecurePrintDlg2M::CMWillShow()
{
    mDialogMode = 0;
    mMakedFirstResponderFlg = 1;
    mDialogMode = mIsDialogMode();
    mModifyPasswordMinLength();
}

void SecurePrintDlg2M::CMUIUpdate(bool flag)
{
    (void)flag;
    const int mode = mDialogMode;
    const bool passwordOn = mode != 2;
    QVStaticTextSetEnable(oSecureKeyLabelText, passwordOn);
    PDEControlDataSetEnabled(PDEControlDataGetByID(mCTLtableRef, k2MKeyField), passwordOn);

    const bool adminAsks = mode == 4 || mode == 5;
    if (oSaveConfigCheckBox)
        oSaveConfigCheckBox->setHidden(adminAsks);

    PDEControlDataRef hintIcon = PDEControlDataGetByID(mCTLtableRef, k2MHintIcon);
    if (hintIcon) {
        NSImage* image = GetIconRefArgument(CFSTR("Hint"), nullptr, nullptr, 0x49434E43);
        if (image) {
            PDEControlDataSetIcon(hintIcon, image);
            NSReleaseAndClear(image);
        }
    }

    CFStringRef hint = CFSTR("");
    bool hintShown = false;
    if (adminAsks) {
        hint = SpLocalizedString(CFSTR("Secure2M_PopupHideSaveHint"));
        hintShown = mPopupHideSaveHint != 0;
    } else if (mode == 3) {
        hint = SpLocalizedString(CFSTR("Secure2M_PopupUseSaveHint"));
        hintShown = mPopupUseSaveHint != 0;
    }
    if (oExplanationText) {
        oExplanationText->setStringValue(hint);
        oExplanationText->setHidden(!hintShown);
    }
    if (oExplanationIcon)
        oExplanationIcon->setHidden(!hintShown);

    if (!mMakedFirstResponderFlg)
        return;
    vForgetPassword();
    if ((mode == 2 || adminAsks) && oSecureKeyEditText) {
        CFStringRef kept = oSecureKeyEditText->stringValue();
        mSecureKeyEditText = kept ? CFStringCreateCopy(nullptr, kept) : nullptr;
        oSecureKeyEditText->setStringValue(CFSTR(""));
    }
    vFocus(mode == 2 || mode == 5 ? static_cast<NSView*>(oSecureKeyEditText) : oSecureIdEditText);
    mMakedFirstResponderFlg = 0;
}

void SecurePrintDlg2M::mEventOK_Cancel(bool ok)
{
    const int mode = mDialogMode;
    if (ok) {
        if (!SpValidateEdit(k2MIDField, CFSTR("Secure2M_SecurePrintID"), nullptr)) {
            vFocus(oSecureIdEditText);
            return;
        }
        int secureMode = UtilOutput_IsSecurePrintMode(mQVSession);
        bool checkPassword = secureMode != -1 ? mode != 2 : (mode == 1 || mode == 3 || mode == 4);
        if (checkPassword &&
            !SpValidateEdit(k2MKeyField, CFSTR("Secure2M_SecurePrintKey"), nullptr)) {
            vFocus(oSecureKeyEditText);
            return;
        }
    } else if (mSecureKeyEditText && oSecureKeyEditText) {
        oSecureKeyEditText->setStringValue(mSecureKeyEditText);
    }
    if (mOutputInfo && (mode == 1 || mode == 2))
        mOutputInfo->onOKFlag = ok ? 1 : 0;
    SpCloseWindow(ok);
}

void SecurePrintDlg2M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == k2MReset)
        SpSetDefault();
    else if (ControlID == k2MOK || ControlID == k2MCancel)
        mEventOK_Cancel(ControlID == k2MOK);
}

void SecurePrintDlg2M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                 CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    if (!row || row->controlID != k2MKeyField || !bRowDelivered(mCTLtableRef, k2MKeyField))
        return;
    CFStringRef noSetting = SpLocalizedString(CFSTR("NoSetting"));
    if (mIsPopup())
        vReplaceLast(Value, noSetting);
    else
        vMaskLast(Value, noSetting);
}

bool SecurePrintDlg2M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return true;
}

OSStatus SecurePrintDlg2M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   false);
}
