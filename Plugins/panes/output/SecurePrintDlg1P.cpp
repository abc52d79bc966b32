// The secure print dialog 1P.

#include "SecurePrintDlg1P.h"

#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"

namespace {

// Drives a password dialog with two text fields for one value, a plain and a masked one, of which
// one is visible at a time. Both fields use the key "SecureKey", so their texts must agree:
// CMActEvent first lets mPassEditTextCopy carry the text from the field in use to its twin, then
// handles reset, OK and Cancel. CMUIUpdate swaps the visible field, and mEventOK_Cancel validates
// that one. CMWillShow adjusts the minimum lengths for the job's current mode.
enum : int {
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
};

const _SummaryKeyTable kSummary1P[] = {
    {k1PPlainField, "Secure1P_Password", 1},
    {0, nullptr, 0},
};

} // namespace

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
    // Both password fields are paired with one key, which works because CMActEvent keeps them
    // equal.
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
    return kSecurePrintConstraints;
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
    // A null responder takes the focus off the fields, so neither is being edited when its minimum
    // length changes.
    if (window())
        window()->makeFirstResponder(nullptr);
    mModifyPasswordMinLength();
}

// One recorded length serves both twins, which are expected to start with the same limit. This
// dialog has no ID field, so modes other than 1 put the initial length back. An initial 0 becomes
// 1 in mode 1 and 0 again in mode 0; an initial 4 stays 4 throughout.
OSStatus SecurePrintDlg1P::mModifyPasswordMinLength()
{
    ControlTextInfo* plain = pSecurePrintTextInfo(mCTLtableRef, k1PPlainField);
    ControlTextInfo* masked = pSecurePrintTextInfo(mCTLtableRef, k1PMaskedField);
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
    // The field that was in use is the source. The hide box has already changed when its event
    // arrives, so a box now off means the masked field was visible: typing 1234 masked and then
    // clearing the box copies 1234 to the plain field. For other controls, such as OK, the box
    // still describes the visible field, which is copied to the hidden one.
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
        // The hidden twin needs no check of its own, as CMActEvent copied the text across before
        // calling this.
        int field = bHiding() ? k1PMaskedField : k1PPlainField;
        if (!UtilOutput_ValidateEdit(this, field, CFSTR("Secure1P_Password")))
            return;
    }
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void SecurePrintDlg1P::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // Copied before the branches, so OK validates and closes with both fields equal; on reset the
    // defaults are applied after the copy and are not overwritten by it.
    mPassEditTextCopy(ControlID);
    if (ControlID == k1PReset)
        SpSetDefault();
    else if (ControlID == k1POK || ControlID == k1PCancel)
        mEventOK_Cancel(ControlID == k1POK);
}

void SecurePrintDlg1P::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                 CFMutableArrayRef Value, bool IndentOn)
{
    // Both lists are needed because a row may have to be added below. When adding fails the method
    // leaves, since the last value would then belong to another row.
    if (!row || row->controlID != k1PPlainField || !Label || !Value)
        return;
    // While the password is hidden its plain field is too; the row is listed all the same.
    if (!bSecurePrintRowShown(mCTLtableRef, k1PPlainField) &&
        !UtilOutput_AddSummaryRow(this, Label, Value, CFSTR("Secure1P_Password"), nullptr,
                                  IndentOn ? 4 : 0, true))
        return;
    // Shown or hidden in the dialog, the summary never shows the password.
    UtilOutput_SetLastSummaryValue(this, Value, oNormalPassEditText, true);
}
