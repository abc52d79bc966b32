// The name-server login dialog 2M: its table, the screen it shows, its summary and saves.

#include "NameServerDlg2M.h"

#include <cstdlib>

#include "OutputDevAPIEntry.h"
#include "OutputPolicy.h"
#include "OutputScreenCache.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVIcons.h"
#include "panekit/QVSummaryText.h"

namespace {

// These IDs tie three places together: the table in CMMakeCTLtable, the OK and Cancel test in
// CMActEvent and the value lookup in CMSummary. A button added here does nothing until CMActEvent
// handles its ID.
enum : int {
    kPublicUser = 9802,
    kOK = 9811,
    kCancel = 9812,
    kHelp = 9813,
    kReset = 9814,
};

// The system's caution icon.
constexpr FourCharCode kCautionIcon = QVFourCharCode("caut");

// The dialog makes its row at the one row.
const _SummaryKeyTable kSummary[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// The screen records are released with free, so the holder needs this deleter in place of the
// default delete. unique_ptr skips it for a null record.
struct RecordFree
{
    void operator()(_MiddleServerSetting* record) const { std::free(record); }
};
using RecordHolder = std::unique_ptr<_MiddleServerSetting, RecordFree>;

} // namespace

NameServerDlg2M::NameServerDlg2M() = default;

// The generated views must leave the window before the dialog goes: their actions capture this
// dialog, and the window holds its subviews by itself. After CMTerminate or a closed dialog the
// list is already empty and the call does nothing.
NameServerDlg2M::~NameServerDlg2M()
{
    mRemoveControl();
}

void NameServerDlg2M::CMInitialize(void* context)
{
    mPluginContext = static_cast<_OutputPluginContextBlock*>(context);
}

// The generated controls are not in this table, which is fixed before any screen is known. The
// templates are measured here because mMakeNewControls depends on mUIResInfo when CMWillShow runs.
void NameServerDlg2M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {kPublicUser, oPublicUserCheckBox, kQVControlCheckBox, "NameServerPublic"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlPushButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOK, kCancel);
    mUIResourceInfo();
}

const _SummaryKeyTable* NameServerDlg2M::CMSummaryTable()
{
    return kSummary;
}

void NameServerDlg2M::CMWillShow()
{
    // This also hides the hint that an earlier show may have left visible.
    mHideMaskControls(true);
    QVSession S = session();
    uint32_t cached = 0;
    if (!LoadCustomDevAPIFlag(S, &cached)) {
        // The screen was never read from the printer: say so in place of it.
        if (oMask00_HintIcon) {
            NSImage* caution = GetSystemIconRefArgument(kCautionIcon);
            oMask00_HintIcon->setImage(caution);
            NSReleaseAndClear(caution);
            oMask00_HintIcon->setHidden(false);
        }
        if (oMask01_HintText) {
            CFStringRef text = SpLocalizedString(CFSTR("NameServer2M_ConnectAlert"));
            oMask01_HintText->setStringValue(text ? text : CFSTR(""));
            oMask01_HintText->setHidden(false);
        }
        return;
    }
    RecordHolder screen;
    QVWaitMessageRef wait =
        WaitMessageStart(this, mPluginContext ? mPluginContext->waitWindow : nullptr, 1, oOKButton);
    uint32_t renewal = 0;
    _MiddleServerSetting* record = nullptr;
    // The cached copy serves both when the printer gives no number and when its number equals the
    // cached one. With 7 cached, an answer of 7 loads the cache and an answer of 8 asks the
    // printer for the screen.
    if (MyDAPIGetInformartion(S, kDevAPIModeRenewal, &renewal) != 0 || renewal == cached) {
        LoadCustomDevAPIStruct(S, &record);
        screen.reset(record);
    } else if (MyDAPIGetInformartion(S, kDevAPIModeScreen, &record) != 0) {
        // A record handed over after a failure holds nothing to show; the cache stands in.
        std::free(record);
        // The pointer was just freed. Cleared, it cannot reach the holder and be freed a second
        // time if the cache load leaves it unset.
        record = nullptr;
        LoadCustomDevAPIStruct(S, &record);
        screen.reset(record);
    } else if (record) {
        // The administrator's dialog keeps the renewal number; this one only the screen.
        screen.reset(record);
        SaveCustomDevAPIStruct(S, screen.get());
    }
    WaitMessageEnd(wait);
    if (screen)
        mMakeNewControls(screen.get());
}

// OK and Cancel differ only in what SpCloseWindow is told. The generated controls go either way,
// so the next show lays out its screen on an empty list.
void NameServerDlg2M::mEventOK_Cancel(bool ok)
{
    SpCloseWindow(ok);
    mRemoveControl();
}

void NameServerDlg2M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kOK || ControlID == kCancel)
        mEventOK_Cancel(ControlID == kOK);
}

void NameServerDlg2M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    if (!row || row->controlID != 0 || !Value || !IsNameServerEnableArgument(session()))
        return;
    CFStringRef value = IndentOn
                            ? SpCTLKeyValue(kPublicUser, false)
                            : CoreJobTicketGetPpdAliasArgument(CFSTR("NameServerPublic"), session());
    // Leaving before a label is made, and adding the value only after its label was, keeps the two
    // arrays in step.
    if (!value)
        return;
    if (MakeSummaryLabelWithIndent(Label, SpLocalizedString(CFSTR("NameServer2M_PublicUser")),
                                   IndentOn ? 4 : 0, 0))
        CFArrayAppendValue(Value, value);
}

bool NameServerDlg2M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return true;
}

bool NameServerDlg2M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return true;
}

OSStatus NameServerDlg2M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // Without a container nothing is stored and the answer is still 0.
    if (container)
        vStoreControls(container, ContainerType, 0, 0);
    return 0;
}

OSStatus NameServerDlg2M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                       bool couldBePreset)
{
    (void)couldBePreset;
    vLoadEditTexts(container, ContainerType);
    return 0;
}

void NameServerDlg2M::CMTerminate()
{
    mRemoveControl();
}
