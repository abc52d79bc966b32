// The e-mail dialog 1MP.

#include "SendEmailDlg1MP.h"

#include "OutputConstraintRecords.h"
#include "OutputSubWindowUtil.h"

namespace {

// Runs a dialog that takes one e-mail address, checks it on OK and hands its loading and saving to
// the shared output helpers. CMMakeCTLtable registers the controls and fills mSubWindowData, which
// the later preference, load and save calls read, so it has to run before them. CMInitialize
// supplies the block and session that those calls and the closing step use.
enum : int {
    kAddressLabel = 6001,
    kAddress = 6002,
    kSave = 6003,
    kDontShow = 6005,
    kOK = 6201,
    kCancel = 6202,
    kHelp = 6203,
    kReset = 6204,
};

// While the save box is off, the do-not-show box is off.
const CstCondition kSaveOff[] = {
    {"EmailSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// This is the action of the rule, not a condition: its operator sets the value, while the one in
// kSaveOff compares.
constexpr CstCondition kDontShowOff = {"EmailDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};
const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kSaveOff, kDontShowOff),
    kOutputEndRecord,
};

// CMSummary answers for this one control ID; the row with ID 0 ends the table.
const _SummaryKeyTable kSummary[] = {
    {kAddress, "Email1_Address", 1},
    {0, nullptr, 0},
};

} // namespace

void SendEmailDlg1MP::CMMakeCTLtable()
{
    // The control pointers are copied here, so the controls must be connected first. The option
    // keys of the two boxes must match the names used in the constraint records above, or the rule
    // would not refer to these boxes.
    const _CTLTableEntry table[] = {
        {kAddressLabel, oSecureKeyLabelText, kQVControlStaticText, nullptr},
        {kAddress, oSecureKeyEditText, kQVControlEditText, "EmailAddress"},
        {kSave, oSaveConfigCheckBox, kQVControlCheckBox, "EmailSaveConfig"},
        {kDontShow, oDoNotShowDialogCheckBox, kQVControlCheckBox, "EmailDoNotShowDialog"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {6500, oDialogIcon, kQVControlIcon, nullptr},
        {6501, oSecureIdLabelIcon, kQVControlIcon, nullptr},
        {6502, oSecureKeyEditIcon, kQVControlIcon, nullptr},
        {6503, oSaveConfigIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOK, kCancel);
    // The slots are positional: save box, do-not-show box, then the text fields. With a single
    // field the fourth slot stays null. This local value only serves to fill the member, which
    // outlives the call.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("EmailSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("EmailDoNotShowDialog")},
        {oSecureKeyEditText, CFSTR("EmailAddress")},
        {nullptr, nullptr},
    };
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
}

void SendEmailDlg1MP::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    // A null context is accepted and leaves both the block and the session null.
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
}

const CstDefinition* SendEmailDlg1MP::CMCstTableSOLID()
{
    return kConstraints;
}

const _SummaryKeyTable* SendEmailDlg1MP::CMSummaryTable()
{
    return kSummary;
}

void SendEmailDlg1MP::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    // Either pointer may be null when the caller wants just one of the two IDs.
    if (outSaveID)
        *outSaveID = kSave;
    if (DontShowControlID)
        *DontShowControlID = kDontShow;
}

void SendEmailDlg1MP::CMWillShow()
{
    UtilOutput_EndEditing(this);
}

void SendEmailDlg1MP::mEventOK_Cancel(bool ok)
{
    // The address is checked only for OK, so Cancel can close the dialog even while the field
    // holds an invalid address.
    if (ok && !UtilOutput_ValidateEdit(this, kAddress, CFSTR("Email1_Address")))
        return;
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void SendEmailDlg1MP::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // Reset leaves the dialog open; only OK and Cancel reach the closing step. Events from other
    // controls need no action here.
    if (ControlID == kReset)
        SpSetDefault();
    else if (ControlID == kOK || ControlID == kCancel)
        mEventOK_Cancel(ControlID == kOK);
}

void SendEmailDlg1MP::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    // Only the value is written here, into the Value array; the Label array is left alone.
    if (row && row->controlID == kAddress)
        UtilOutput_SetLastSummaryValue(this, Value, oSecureKeyEditText, false);
}

bool SendEmailDlg1MP::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    // mIsPopup() is fixed to false in this class, and the save and load calls pass the same
    // answer, so the three stay consistent if it ever changes.
    return UtilOutput_CMPreSaveValues(mQVSession, mIsPopup());
}

bool SendEmailDlg1MP::CMIsSavePreference(bool* outFlag)
{
    return UtilOutput_CMIsSavePreference(&mSubWindowData, outFlag);
}

bool SendEmailDlg1MP::CMIsLoadPreference(PMPrintSettings container)
{
    return UtilOutput_isLoadPreference(container, &mSubWindowData);
}

OSStatus SendEmailDlg1MP::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}

OSStatus SendEmailDlg1MP::CMLoadValues(PMPrintSettings container, int ContainerType,
                                       bool couldBePreset)
{
    (void)couldBePreset;
    return UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}
