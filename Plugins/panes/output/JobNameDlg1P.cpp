// The job name dialog 1P.

#include "JobNameDlg1P.h"

#include "OutputConstraintRecords.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"

namespace {

// Runs a small dialog in which the job name is either automatic or typed, and keeps that choice as
// settings. CMMakeCTLtable binds the controls to IDs and setting keys and fills mCTLtableRef and
// mSubWindowData; the save and load methods hand the latter on, so it has to be filled before
// them. CMInitialize supplies the session that those methods and the summary use. Clicks arrive in
// CMActEvent, where OK passes through a check of the name before the dialog closes. The static
// tables above the methods hold the locking rule and the single summary row.
enum : int {
    kLabel = 8001,
    kType = 8002,
    kJobName = 8003,
    kSave = 8004,
    kOK = 8201,
    kCancel = 8202,
    kHelp = 8203,
    kReset = 8204,
};

// While the job name is chosen automatically, the name field is disabled.
const CstCondition kAuto[] = {
    {"JobNameType", "Auto", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstCondition kJobNameField = {"JobName", "", 0, kCstOpEnd};
const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kAuto, kJobNameField),
    kOutputEndRecord,
};

// A row added here also needs a branch in CMSummary, which returns at once for any ID but
// kJobName. The zero row ends the table.
const _SummaryKeyTable kSummary[] = {
    {kJobName, "JobName1P_JobName", 1},
    {0, nullptr, 0},
};

} // namespace

void JobNameDlg1P::CMMakeCTLtable()
{
    // Rows with a null key (labels, buttons, icons) carry no setting; the three keyed rows are the
    // type, the name and the save box.
    const _CTLTableEntry table[] = {
        {kLabel, oJobNameLabelText, kQVControlStaticText, nullptr},
        {kType, oJobNameTypeList, kQVControlRadioGroup, "JobNameType"},
        {kJobName, oJobNameEditText, kQVControlEditText, "JobName"},
        {kSave, oSaveConfigCheckBox, kQVControlCheckBox, "JobNameSaveConfig"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {8501, oJobNameLabelIcon, kQVControlIcon, nullptr},
        {8502, oJobNameEditIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOK, kCancel);
    // The slots count by position. The second, where NameServerDlg1M puts its do-not-show box,
    // stays empty because this dialog has none.
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("JobNameSaveConfig")},
        {nullptr, nullptr},
        {oJobNameEditText, CFSTR("JobName")},
        {nullptr, nullptr},
    };
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
}

void JobNameDlg1P::CMInitialize(void* context)
{
    // The block is only pointed to, not owned. A null context is accepted and leaves a null
    // session.
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
}

const CstDefinition* JobNameDlg1P::CMCstTableSOLID()
{
    return kConstraints;
}

const _SummaryKeyTable* JobNameDlg1P::CMSummaryTable()
{
    return kSummary;
}

void JobNameDlg1P::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    (void)DontShowControlID;
    if (outSaveID)
        *outSaveID = kSave;
}

void JobNameDlg1P::CMWillShow()
{
    UtilOutput_EndEditing(this);
}

// Cancel skips the check, so a bad name cannot hold the user in the dialog.
void JobNameDlg1P::mEventOK_Cancel(bool ok)
{
    // An automatic name leaves the field locked, and a locked field passes.
    if (ok && !UtilOutput_ValidateEdit(this, kJobName, CFSTR("JobName1P_JobName")))
        return;
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void JobNameDlg1P::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kReset)
        SpSetDefault();
    else if (ControlID == kOK || ControlID == kCancel)
        mEventOK_Cancel(ControlID == kOK);
}

void JobNameDlg1P::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                             CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    if (!row || row->controlID != kJobName)
        return;
    // The automatic text is used only if the lookup returns 0, gives a value and that value is
    // "Auto"; otherwise the typed name is shown.
    CFStringRef type = nullptr;
    if (PDECustomGetJobTicketPPDDict(mQVSession, CFSTR("JobNameType"), &type) == 0 && type &&
        CFStringEqualTo(type, CFSTR("Auto"), 0)) {
        CFOwned<CFStringRef> automatic(
            UtilOutput_CopySummaryValue(this, SpLocalizedString(CFSTR("JobName1P_Auto")), false));
        // The row's value is already the last element, so it is replaced and not appended: with 3
        // values, index 2 is overwritten. A null or empty array gives count 0 and nothing is
        // written.
        if (CFIndex count = Value ? CFArrayGetCount(Value) : 0)
            CFArraySetValueAtIndex(Value, count - 1, automatic.get());
        return;
    }
    UtilOutput_SetLastSummaryValue(this, Value, oJobNameEditText, false);
}

bool JobNameDlg1P::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return UtilOutput_CMPreSaveValues(mQVSession, mIsPopup());
}

bool JobNameDlg1P::CMIsSavePreference(bool* outFlag)
{
    return UtilOutput_CMIsSavePreference(&mSubWindowData, outFlag);
}

bool JobNameDlg1P::CMIsLoadPreference(PMPrintSettings container)
{
    return UtilOutput_isLoadPreference(container, &mSubWindowData);
}

OSStatus JobNameDlg1P::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}

OSStatus JobNameDlg1P::CMLoadValues(PMPrintSettings container, int ContainerType,
                                    bool couldBePreset)
{
    (void)couldBePreset;
    return UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}
