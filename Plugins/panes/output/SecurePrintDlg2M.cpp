// The secure print dialog 2M.

#include "SecurePrintDlg2M.h"

#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVIcons.h"

namespace {

// Runs a dialog that asks for a secure print ID and password, and adapts it to where it was opened
// and to two settings, the administrator's pop-up and the user's saved settings. CMWillShow
// settles the mode first, and the length rules, the update, the OK check and the way the dialog
// closes all depend on it. The first update after a show may empty the password field and keep its
// text aside, and Cancel puts that text back. The summary can be asked for at other times, so it
// tests the administrator's pop-up directly instead of the stored mode.
enum : int {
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

// CMSummary tests for these control IDs, so a row added here gets no value until that method has a
// branch for it. The row with ID 0 ends the table.
const _SummaryKeyTable kSummary2M[] = {
    {k2MIDField, "Secure2M_SecurePrintID", 0},
    {k2MKeyField, "Secure2M_SecurePrintKey", 1},
    {0, nullptr, 0},
};

} // namespace

SecurePrintDlg2M::~SecurePrintDlg2M()
{
    vForgetPassword();
}

// Drops the copy made by CMUIUpdate. CFRelease must not be given null, and clearing the pointer
// makes a second call harmless: both the destructor and each first update after a show come
// through here.
void SecurePrintDlg2M::vForgetPassword()
{
    if (mSecureKeyEditText)
        CFRelease(mSecureKeyEditText);
    mSecureKeyEditText = nullptr;
}

void SecurePrintDlg2M::CMMakeCTLtable()
{
    // The rows copy the control pointers as they are now, so the controls must be connected before
    // this runs. Rows with a null last field name no option, and the row with ID 0 ends the table.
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
    // Both hints start switched on, because mGetPopupHintEnable writes a flag only when it finds
    // an explicit setting. Without this reset, a value from an earlier initialisation would
    // survive.
    mPopupUseSaveHint = 1;
    mPopupHideSaveHint = 1;
    mMakedFirstResponderFlg = 0;
    mGetPopupHintEnable();
}

const CstDefinition* SecurePrintDlg2M::CMCstTableSOLID()
{
    return kSecurePrintConstraints;
}

const _SummaryKeyTable* SecurePrintDlg2M::CMSummaryTable()
{
    return kSummary2M;
}

void SecurePrintDlg2M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    (void)DontShowControlID;
    // Only the save box is reported. The do-not-show ID keeps whatever value the caller put there,
    // since this dialog registers no such control.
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
    // isSecurePopup separates print time from the pane, and a missing block counts as the pane.
    // The saved settings matter only at print time: with the administrator's pop-up on and nothing
    // saved the result is 4, while the same state opened from the pane gives 2.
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
    // Each hint has its own dictionary holding an "Enable" boolean. When either lookup yields null
    // the flag keeps its earlier value, so a partial file changes only the hints it names.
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
    // The tests run from strongest to weakest. The administrator's pop-up wins whatever the output
    // method is; otherwise the method must be "Secure". Without saved settings the dialog may then
    // appear, and with them only when "PopupSecureMode" is "IDPW" and the password field is empty.
    if (mIsPopup())
        return true;
    if (!CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Secure"), mQVSession))
        return false;
    if (!mIsSave())
        return true;
    return CoreJobTicketValueCompareArgument(CFSTR("PopupSecureMode"), CFSTR("IDPW"), mQVSession) &&
           UtilOutput_IsEmptyText(oSecureKeyEditText);
}

OSStatus SecurePrintDlg2M::mModifyPasswordMinLength()
{
    // Both records are fetched before either is changed, so a failed lookup returns with both
    // minimum lengths intact.
    ControlTextInfo* id = pSecurePrintTextInfo(mCTLtableRef, k2MIDField);
    ControlTextInfo* key = pSecurePrintTextInfo(mCTLtableRef, k2MKeyField);
    if (!id || !key)
        return -50;
    // 65535 marks a backup that has not been taken. The original minimum is stored once, before
    // the code below can raise it: with an original of 0, the first call stores 0 and may set 1,
    // and a later call in mode -1 restores 0. Storing on every call would turn that 1 into the
    // original.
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
    // An ID is required in every mode but -1. The minimum is only raised, so a larger one, such as
    // 4, stays.
    if (id->minLength < 1)
        id->minLength = 1;
    if (keepPassword)
        return 0;
    // Mode 0 requires the ID alone, so the password returns to its original minimum. Any other
    // mode that gets here needs at least one character.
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
    // The mode must be known before the lengths are adjusted, because mModifyPasswordMinLength
    // leaves the password's minimum alone in mode 2.
    mDialogMode = mIsDialogMode();
    mModifyPasswordMinLength();
}

void SecurePrintDlg2M::CMUIUpdate(bool flag)
{
    (void)flag;
    const int mode = mDialogMode;
    // Only mode 2 disables the password. Modes 4 and 5 also belong to the administrator's pop-up,
    // but they are the print-time dialogs in which it is typed.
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
            // The image is handed to the control before this method gives up its own reference;
            // the reverse order would pass on a cleared pointer.
            PDEControlDataSetIcon(hintIcon, image);
            NSReleaseAndClear(image);
        }
    }

    // Modes 4 and 5 share one hint, mode 3 has the other, and the remaining modes show none. A
    // switch set to 0 hides the text and its icon together, although the text is still set.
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

    // Everything below runs once per show. Repeating it on later updates would erase a password
    // being typed and move the focus away from the user's field.
    if (!mMakedFirstResponderFlg)
        return;
    // The copy from the previous show is released before a new one replaces it. In modes that keep
    // the field filled this also leaves no copy, so Cancel has nothing to put back.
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
        if (!UtilOutput_ValidateEdit(this, k2MIDField, CFSTR("Secure2M_SecurePrintID")))
            return;
        int secureMode = UtilOutput_IsSecurePrintMode(mQVSession);
        // With a secure mode set, only dialog mode 2 skips the password check. With none (-1),
        // modes 0, 2 and 5 skip it. Dialog mode 5, for example, checks the password in secure mode
        // 0 but not in -1. A failed check returns before the close, so the dialog stays open.
        bool checkPassword = secureMode != -1 ? mode != 2 : (mode == 1 || mode == 3 || mode == 4);
        if (checkPassword &&
            !UtilOutput_ValidateEdit(this, k2MKeyField, CFSTR("Secure2M_SecurePrintKey")))
            return;
    } else if (mSecureKeyEditText && oSecureKeyEditText) {
        // Cancel undoes the emptying done by the first update, replacing anything typed since.
        // After OK the field keeps the new text.
        oSecureKeyEditText->setStringValue(mSecureKeyEditText);
    }
    // Only a dialog shown from the pane tells the pane how it closed.
    UtilOutput_CloseDialog(this, mode == 1 || mode == 2 ? mOutputInfo : nullptr, ok);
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
    // A null row, or one whose control bSecurePrintRowShown rejects, adds no value.
    if (!row || !bSecurePrintRowShown(mCTLtableRef, row->controlID))
        return;
    // With the administrator's pop-up the password is entered at print time.
    if (row->controlID == k2MIDField)
        UtilOutput_SetLastSummaryValue(this, Value, oSecureIdEditText, false);
    else if (row->controlID == k2MKeyField)
        UtilOutput_SetLastSummaryValue(this, Value, mIsPopup() ? nullptr : oSecureKeyEditText,
                                       true);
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
