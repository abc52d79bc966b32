// The box dialog 1M.

#include "StoreInBoxDlg1M.h"

#include "OutputIcon.h"
#include "OutputConstraintRecords.h"
#include "OutputSubWindowUtil.h"

namespace {

// Binds the file name field, the box number field, the two check boxes and the buttons to control
// IDs, and leaves loading, saving and closing to the shared UtilOutput helpers. CMInitialize
// stores the plug-in block and its session, which the later methods read. CMMakeCTLtable registers
// the controls and fills mSubWindowData, through which the preference, load and save methods reach
// the fields and boxes. Clicks arrive in CMActEvent by ID.
enum : int {
    kFileNameLabel = 7001,
    kFileName = 7002,
    kBoxNumberLabel = 7003,
    kBoxNumber = 7004,
    kSave = 7005,
    kDontShow = 7006,
    kExplanation = 7101,
    kOK = 7201,
    kCancel = 7202,
    kHelp = 7203,
    kReset = 7204,
};

constexpr int kBoxIconKind = 2;

// While the save box is off, the do-not-show box is off.
const CstCondition kSaveOff[] = {
    {"BoxSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstCondition kDontShowOff = {"BoxDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};
// The condition list stops at its kCstOpEnd entry and this array at kOutputEndRecord, so a new
// rule goes before the end record.
const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kSaveOff, kDontShowOff),
    kOutputEndRecord,
};

// CMSummary matches these IDs, so a row added here also needs a branch there. The row with ID 0
// ends the table.
const _SummaryKeyTable kSummary[] = {
    {kFileName, "Box1M_FileName", 0},
    {kBoxNumber, "Box1M_BoxNumber", 0},
    {0, nullptr, 0},
};

} // namespace

void StoreInBoxDlg1M::CMMakeCTLtable()
{
    // A row with a key ties its control to that setting; labels, buttons and icons have none. The
    // all-zero row ends the table and must stay last.
    const _CTLTableEntry table[] = {
        {kFileNameLabel, oFileNameLabelText, kQVControlStaticText, nullptr},
        {kFileName, oFileNameEditText, kQVControlEditText, "BoxName"},
        {kBoxNumberLabel, oBoxNumberLabelText, kQVControlStaticText, nullptr},
        {kBoxNumber, oBoxNumberEditText, kQVControlEditText, "BoxNumber"},
        {kSave, oSaveConfigCheckBox, kQVControlCheckBox, "BoxSaveConfig"},
        {kDontShow, oDoNotShowDialogCheckBox, kQVControlCheckBox, "BoxDoNotShowDialog"},
        {kExplanation, oExplanationText, kQVControlStaticText, nullptr},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {7500, oDialogIcon, kQVControlIcon, nullptr},
        {7501, oFileNameLabelIcon, kQVControlIcon, nullptr},
        {7502, oFileNameEditIcon, kQVControlIcon, nullptr},
        {7503, oBoxNumberLabelIcon, kQVControlIcon, nullptr},
        {7504, oBoxNumberEditIcon, kQVControlIcon, nullptr},
        {7505, oSaveConfigIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, kOK, kCancel);
    // The entries are positional: save box, do-not-show box, then the two fields. Swapping two of
    // them would tie a control to the wrong role.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("BoxSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("BoxDoNotShowDialog")},
        {oFileNameEditText, CFSTR("BoxName")},
        {oBoxNumberEditText, CFSTR("BoxNumber")},
    };
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
    // Reads mQVSession, so CMInitialize must have run before this method.
    DrawOutputIconArgument(mQVSession, oDialogIcon, kBoxIconKind);
}

void StoreInBoxDlg1M::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    // A null context leaves the session null too, instead of reading through the missing block.
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
}

const CstDefinition* StoreInBoxDlg1M::CMCstTableSOLID()
{
    return kConstraints;
}

const _SummaryKeyTable* StoreInBoxDlg1M::CMSummaryTable()
{
    return kSummary;
}

void StoreInBoxDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    // Either pointer may be null, so a caller can ask for just one of the two IDs.
    if (outSaveID)
        *outSaveID = kSave;
    if (DontShowControlID)
        *DontShowControlID = kDontShow;
}

void StoreInBoxDlg1M::mEventOK_Cancel(bool ok)
{
    // Editing ends before the checks, so that they read the field's final text.
    UtilOutput_EndEditing(this);
    // Cancel skips both checks, so a wrong entry cannot hold the dialog open. The box number is
    // checked only once the file name has passed, so one OK stops at one field at most.
    if (ok && (!UtilOutput_ValidateEdit(this, kFileName, CFSTR("Box1M_FileName")) ||
               !UtilOutput_ValidateEdit(this, kBoxNumber, CFSTR("Box1M_BoxNumber"))))
        return;
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void StoreInBoxDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // Other IDs, such as the two check boxes, need no action here.
    if (ControlID == kReset)
        SpSetDefault();
    else if (ControlID == kOK || ControlID == kCancel)
        mEventOK_Cancel(ControlID == kOK);
}

void StoreInBoxDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    if (!row)
        return;
    // Only the value list is handed on; the label stays as the caller made it.
    if (row->controlID == kFileName)
        UtilOutput_SetLastSummaryValue(this, Value, oFileNameEditText, false);
    else if (row->controlID == kBoxNumber)
        UtilOutput_SetLastSummaryValue(this, Value, oBoxNumberEditText, false);
}

bool StoreInBoxDlg1M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    // The pop-up flag is false for this dialog, here and in the load and save calls below.
    return UtilOutput_CMPreSaveValues(mQVSession, mIsPopup());
}

bool StoreInBoxDlg1M::CMIsSavePreference(bool* outFlag)
{
    return UtilOutput_CMIsSavePreference(&mSubWindowData, outFlag);
}

bool StoreInBoxDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    return UtilOutput_isLoadPreference(container, &mSubWindowData);
}

OSStatus StoreInBoxDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}

OSStatus StoreInBoxDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                       bool couldBePreset)
{
    (void)couldBePreset;
    return UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}
