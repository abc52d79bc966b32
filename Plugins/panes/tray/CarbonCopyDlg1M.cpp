// The carbon copy dialog of variant 1M.

#include "CarbonCopyDlg1M.h"

#include "TrayCstTables.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVIcons.h"

namespace {

// Runs a dialog for picking copy trays and an output order, with the control IDs below tying its
// table, summary and event handling together. CMMakeCTLtable binds controls to setting keys and
// stores the table reference through which the other methods look controls up, so it has to run
// before them. The body tray field takes its text from the job's current input slot, both when the
// dialog is about to show and after a reset. OK closes the dialog only when at least one copy tray
// is checked.
constexpr int kBodyTray = 4002;
constexpr int kHintIcon = 4003;
constexpr int kHintText = 4004;
constexpr int kFirstTray = 4101;
constexpr int kLastTray = 4106;
constexpr int kSaveBox = 4301;
constexpr int kDoNotShowBox = 4303;
constexpr int kHelp = 4504;
constexpr int kReset = 4503;
constexpr int kCancel = 4502;
constexpr int kOK = 4501;

// The row with ID 0 and a null string ends the table; the body tray's row is the one CMSummary
// recognises by its ID.
const _SummaryKeyTable kSummary[] = {
    {kBodyTray, "CarbonCopy1M_Boby", 1},  {4201, "CarbonCopy1M_Order", 0},
    {4101, "CarbonCopy1M_Tray1", 0},      {4102, "CarbonCopy1M_Tray2", 0},
    {4103, "CarbonCopy1M_Tray3", 0},      {4104, "CarbonCopy1M_Tray4", 0},
    {4105, "CarbonCopy1M_Tray5", 0},      {4106, "CarbonCopy1M_Tray6", 0},
    {0, nullptr, 0},
};

} // namespace

void CarbonCopyDlg1M::CMMakeCTLtable()
{
    // Rows with a null last column have no setting key. The row of zeros and nulls ends the table.
    const _CTLTableEntry table[] = {
        {4001, oBobyLabelText, kQVControlStaticText, nullptr},
        {kBodyTray, oBobyEditText, kQVControlEditText, "CarbonCopyBoby"},
        {kHintIcon, oHintIcon, kQVControlIcon, nullptr},
        {kHintText, oHintText, kQVControlStaticText, "CarbonCopyHintMessage"},
        {4107, oTrayGroupTitle, kQVControlStaticText, nullptr},
        {4100, oTrayGroup, kQVControlGroupBox, nullptr},
        {4101, oTray1CheckBox, kQVControlCheckBox, "CarbonCopyTray1"},
        {4102, oTray2CheckBox, kQVControlCheckBox, "CarbonCopyTray2"},
        {4103, oTray3CheckBox, kQVControlCheckBox, "CarbonCopyTray3"},
        {4104, oTray4CheckBox, kQVControlCheckBox, "CarbonCopyTray4"},
        {4105, oTray5CheckBox, kQVControlCheckBox, "CarbonCopyTray5"},
        {4106, oTray6CheckBox, kQVControlCheckBox, "CarbonCopyTray6"},
        {4202, oOrderGroupTitle, kQVControlStaticText, nullptr},
        {4200, oOrderGroup, kQVControlGroupBox, nullptr},
        {4201, oOrderRadio, kQVControlRadioGroup, "CarbonCopyOrder"},
        {4300, oConfigGroup, kQVControlGroupBox, nullptr},
        {kSaveBox, oSaveConfigCheckBox, kQVControlCheckBox, "CarbonCopySaveSettings"},
        {4302, oSetDefaultIcon, kQVControlIcon, nullptr},
        {kDoNotShowBox, oDoNotShowDialogCheckBox, kQVControlCheckBox, "CarbonCopyDoNotShowDialog"},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOK, kCancel);
    // Needs the reference stored just above, since the help button is looked up through it by ID.
    PDEControlDataSetHiddenByTblID(mCTLtableRef, kHelp, true);
}

void CarbonCopyDlg1M::CMInitialize(void* context)
{
    // The pointer arrives untyped, so the caller must pass a _TrayPluginContextBlock. Only the
    // address is kept.
    mPluginContext = static_cast<_TrayPluginContextBlock*>(context);
}

void CarbonCopyDlg1M::CMWillShow()
{
    mSetCurrentTray();
    NSImage* hint = GetIconRefArgument(CFSTR("Hint"), nullptr, nullptr, QVFourCharCode("ICNC"));
    PDEControlDataSetIcon(PDEControlDataGetByID(mCTLtableRef, kHintIcon), hint);
    // Gives up this method's reference once the control has been handed the icon.
    if (hint)
        hint->release();
    // Without a localized text the field keeps what it already shows.
    CFStringRef text = SpLocalizedString(CFSTR("CarbonCopy1M_HintMessage"));
    if (text)
        PDEControlDataSetStringValue(PDEControlDataGetByID(mCTLtableRef, kHintText), text);
}

void CarbonCopyDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kOK) {
        // A carbon copy needs a tray to copy to: the dialog stays open until one is chosen.
        if (mIsCarbonCopyTrayDeselectAll())
            SpShowAlertAndSetAppDelegate(nullptr,
                                         SpLocalizedString(CFSTR("CarbonCopy1M_AllTrayOffAlert")),
                                         nullptr);
        else
            SpCloseWindow(true);
    } else if (ControlID == kCancel) {
        // False marks the close as a cancel, against true for OK.
        SpCloseWindow(false);
    } else if (ControlID == kReset) {
        // The order matters: the body tray field is among the bound controls, so the job's tray is
        // written back after the defaults are set.
        SpSetDefault();
        mSetCurrentTray();
    }
}

const _SummaryKeyTable* CarbonCopyDlg1M::CMSummaryTable()
{
    return kSummary;
}

void CarbonCopyDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    (void)Label, (void)IndentOn;
    // The body tray reads as the job's tray now, whatever the field held when it was saved.
    if (!row || row->controlID != kBodyTray || !Value || CFArrayGetCount(Value) == 0)
        return;
    // Only the last entry of Value is replaced, and only when the job's tray has a translation;
    // otherwise the saved text stays. The early return on an empty array keeps the index from
    // becoming -1.
    CFStringRef tray = CoreJobTicketGetPpdAliasArgument(CFSTR("QVInputSlot"), SpQVSession());
    if (tray)
        CFArraySetValueAtIndex(Value, CFArrayGetCount(Value) - 1, tray);
}

const CstDefinition* CarbonCopyDlg1M::CMCstTableSOLID()
{
    return cstDefinitionCarbonCopy1M;
}

bool CarbonCopyDlg1M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveBox), 0) == 1;
}

bool CarbonCopyDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    // The type is checked before the value is read, so a missing key, a string "True" or a number
    // 1 all give false.
    CFTypeRef saved = QVDictionaryGetValue(container, CFSTR("CarbonCopySaveSettings"));
    return saved && CFGetTypeID(saved) == CFBooleanGetTypeID() &&
           CFBooleanGetValue(static_cast<CFBooleanRef>(saved));
}

void CarbonCopyDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    // Either pointer may be null when the caller wants just one of the IDs.
    if (outSaveID)
        *outSaveID = kSaveBox;
    if (DontShowControlID)
        *DontShowControlID = kDoNotShowBox;
}

void CarbonCopyDlg1M::mSetCurrentTray()
{
    // With no translation the field is emptied, so it never keeps the text of a previous tray.
    CFStringRef tray = CoreJobTicketGetPpdAliasArgument(CFSTR("QVInputSlot"), SpQVSession());
    PDEControlDataSetStringValue(PDEControlDataGetByID(mCTLtableRef, kBodyTray),
                                 tray ? tray : CFSTR(""));
}

bool CarbonCopyDlg1M::mIsCarbonCopyTrayDeselectAll()
{
    // Relies on the six tray IDs being consecutive. With only 4103 checked, the loop passes 4101
    // and 4102 and returns false at 4103. A tray without a control counts as unchecked.
    for (int id = kFirstTray; id <= kLastTray; ++id) {
        PDEControlDataRef box = PDEControlDataGetByID(mCTLtableRef, id);
        if (box && PDEControlDataGetIntValue(box, 0) == 1)
            return false;
    }
    return true;
}
