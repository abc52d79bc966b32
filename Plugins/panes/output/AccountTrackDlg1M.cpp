// The account-track dialog 1M.

#include "AccountTrackDlg1M.h"

#include "OutputIcon.h"
#include "OutputPolicy.h"
#include "OutputConstraintRecords.h"
#include "OutputSubWindowUtil.h"

namespace {

// Runs a dialog with an account name and password, and adapts the password field to the
// administrator's pop-up setting. CMInitialize keeps the context block and session that the other
// methods query, while CMMakeCTLtable ties the controls to settings keys and prepares
// mSubWindowData, which the preference, load and save methods pass on. With the pop-up on,
// CMWillShow moves the password into mSectionKeyEditText, CMUIUpdate locks the field and
// mEventOK_Cancel restores the text on Cancel. The setting is asked for anew at each step rather
// than stored, so a change takes effect at the next call.
enum : int {
    kNameLabel = 10001,
    kName = 10002,
    kKeyLabel = 10003,
    kKey = 10004,
    kSave = 10005,
    kDontShow = 10007,
    kOK = 10201,
    kCancel = 10202,
    kHelp = 10203,
    kReset = 10204,
};

constexpr int kAccountIconKind = 7;

// While the save box is off, the do-not-show box is off.
const CstCondition kSaveOff[] = {
    {"SectionSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstCondition kDontShowOff = {"SectionDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};
// The end record closes the table, so new records go before it.
const CstDefinition kConstraints[] = {
    stOutputDisableRecord(kSaveOff, kDontShowOff),
    kOutputEndRecord,
};

// CMSummary tells the rows apart by control ID, so a row added here also needs a branch there. The
// zero row ends the table.
const _SummaryKeyTable kSummary[] = {
    {kName, "Account1M_SectionName", 0},
    {kKey, "Account1M_SectionKey", 1},
    {0, nullptr, 0},
};

} // namespace

void AccountTrackDlg1M::CMMakeCTLtable()
{
    // The outlets are read at this moment, so they must be connected before the call. Only
    // controls with a value of their own carry a settings key; labels, buttons and icons have
    // none, and the zero row ends the table.
    const _CTLTableEntry table[] = {
        {kNameLabel, oSectionNameLabelText, kQVControlStaticText, nullptr},
        {kName, oSectionNameEditText, kQVControlEditText, "SectionName"},
        {kKeyLabel, oSectionKeyLabelText, kQVControlStaticText, nullptr},
        {kKey, oSectionKeyEditText, kQVControlEditText, "SectionKey"},
        {kSave, oSaveConfigCheckBox, kQVControlCheckBox, "SectionSaveConfig"},
        {kDontShow, oDoNotShowDialogCheckBox, kQVControlCheckBox, "SectionDoNotShowDialog"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {10500, oDialogIcon, kQVControlIcon, nullptr},
        {10501, oSectionNameLabelIcon, kQVControlIcon, nullptr},
        {10502, oSectionNameEditIcon, kQVControlIcon, nullptr},
        {10503, oSectionKeyLabelIcon, kQVControlIcon, nullptr},
        {10504, oSectionKeyEditIcon, kQVControlIcon, nullptr},
        {10505, oSaveConfigIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, kOK, kCancel);
    const _SubWindowData data = {
        {oSaveConfigCheckBox, CFSTR("SectionSaveConfig")},
        {oDoNotShowDialogCheckBox, CFSTR("SectionDoNotShowDialog")},
        {oSectionNameEditText, CFSTR("SectionName")},
        {oSectionKeyEditText, CFSTR("SectionKey")},
    };
    UtilOutput_SubWindowTypePW(&data, &mSubWindowData);
    DrawOutputIconArgument(mQVSession, oDialogIcon, kAccountIconKind);
}

void AccountTrackDlg1M::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
}

const CstDefinition* AccountTrackDlg1M::CMCstTableSOLID()
{
    return kConstraints;
}

const _SummaryKeyTable* AccountTrackDlg1M::CMSummaryTable()
{
    return kSummary;
}

void AccountTrackDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = kSave;
    if (DontShowControlID)
        *DontShowControlID = kDontShow;
}

// Wider than the test that locks the password field. With the pop-up off and tracking on in the
// main pane this is true, yet the field stays editable and the summary shows its password.
bool AccountTrackDlg1M::mIsPopup()
{
    return IsPopupAccountTrackEnableArgument(mQVSession) ||
           IsMainAccountTrackEnableArgument(mQVSession);
}

void AccountTrackDlg1M::CMWillShow()
{
    // Drops the copy from an earlier show first; overwriting the pointer below would leak it, and
    // a stale copy could be put back by Cancel.
    vForgetSectionKey();
    if (!IsPopupAccountTrackEnableArgument(mQVSession)) {
        // The administrator may have turned the pop-up off since the field was locked.
        QVStaticTextSetEnable(oSectionKeyLabelText, true);
        // CMUIUpdate only ever disables the field, so without this a field locked at an earlier
        // show would stay locked.
        PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, kKey), true);
        return;
    }
    if (!oSectionKeyEditText)
        return;
    // The copy has to come before the field is emptied, or Cancel would restore an empty text. It
    // is owned by this object until vForgetSectionKey releases it.
    mSectionKeyEditText = CFStringCreateCopy(nullptr, oSectionKeyEditText->stringValue());
    oSectionKeyEditText->setStringValue(CFSTR(""));
}

void AccountTrackDlg1M::CMUIUpdate(bool flag)
{
    (void)flag;
    if (!IsPopupAccountTrackEnableArgument(mQVSession))
        return;
    QVStaticTextSetEnable(oSectionKeyLabelText, false);
    PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, kKey), false);
}

void AccountTrackDlg1M::mEventOK_Cancel(bool ok)
{
    // Editing ends before the fields are checked or overwritten, so that text still being typed is
    // not left out.
    UtilOutput_EndEditing(this);
    if (ok) {
        // The password is checked only while the pop-up is on, when its field is locked and
        // so passes: it is typed at print time.
        if (!UtilOutput_ValidateEdit(this, kName, CFSTR("Account1M_SectionName")))
            return;
        if (IsPopupAccountTrackEnableArgument(mQVSession) &&
            !UtilOutput_ValidateEdit(this, kKey, CFSTR("Account1M_SectionKey")))
            return;
    } else if (mSectionKeyEditText && oSectionKeyEditText) {
        // Reached only when CMWillShow kept a copy. With the pop-up off at that time the copy is
        // NULL and Cancel leaves the field as it is.
        oSectionKeyEditText->setStringValue(mSectionKeyEditText);
    }
    UtilOutput_CloseDialog(this, mOutputInfo, ok);
}

void AccountTrackDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kReset)
        SpSetDefault();
    else if (ControlID == kOK || ControlID == kCancel)
        mEventOK_Cancel(ControlID == kOK);
}

void AccountTrackDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                  CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    if (!row)
        return;
    if (row->controlID == kName) {
        UtilOutput_SetLastSummaryValue(this, Value, oSectionNameEditText, false);
    } else if (row->controlID == kKey) {
        // With the pop-up on, the field is empty only because CMWillShow cleared it, so NULL is
        // passed instead of the field.
        bool later = IsPopupAccountTrackEnableArgument(mQVSession);
        UtilOutput_SetLastSummaryValue(this, Value, later ? nullptr : oSectionKeyEditText, true);
    }
}

bool AccountTrackDlg1M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return UtilOutput_CMPreSaveValues(mQVSession, mIsPopup());
}

bool AccountTrackDlg1M::CMIsSavePreference(bool* outFlag)
{
    return UtilOutput_CMIsSavePreference(&mSubWindowData, outFlag);
}

bool AccountTrackDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    return UtilOutput_isLoadPreference(container, &mSubWindowData);
}

OSStatus AccountTrackDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    return UtilOutput_CMSaveValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   mIsPopup());
}

OSStatus AccountTrackDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                         bool couldBePreset)
{
    (void)couldBePreset;
    // The last argument is a fixed false, where CMSaveValues passes mIsPopup(): this call hands on
    // no pop-up state.
    return UtilOutput_CMLoadValues(this, container, ContainerType, &mSubWindowData, mQVSession,
                                   false);
}
