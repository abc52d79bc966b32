// The constraint engine's test plug-in: its classes, tables and registration entry.

#include "TrayEngineBundle.h"

#include "TrUtil.h"
#include "TrayCst.h"
#include "TrayCstTables.h"
#include "panekit/QVOutletTable.h"

namespace {

// Takes the row count from the array's own type, so it cannot drift from the table. The empty
// closing row is counted: kListKeys gives 4, the other two tables 3 each. It needs a real array,
// as a pointer would not match.
template <size_t N>
const _KEYTABLE_UICST_PPD* pKeyTable(const _KEYTABLE_UICST_PPD (&rows)[N], int* outCount)
{
    // A caller that wants only the rows may pass null.
    if (outCount)
        *outCount = static_cast<int>(N);
    return rows;
}

// The tray list dialog's rows as 1M's key table gives them: "MediaType" first at the main
// pane's 1004, which this dialog does not have.
const _KEYTABLE_UICST_PPD kListKeys[] = {
    {"MediaType", 1004, {1, {1003}}},
    {"MediaType", 3012, {1, {3011}}},
    {"QVMediaWeight", 3017, {2, {3016, 0}}},
    {"", 0, {0, {}}},
};

const _KEYTABLE_UICST_PPD kMainKeys[] = {
    {"QVInputSlot", 1002, {1, {1001}}},
    {"QVMediaTypeButton", 1003, {0, {}}},
    {"", 0, {0, {}}},
};

// These two keys are the ones bound to the dialog's check boxes in its control table; the ids must
// agree in both places.
const _KEYTABLE_UICST_PPD kCarbonCopyKeys[] = {
    {"CarbonCopySaveSettings", 4301, {0, {}}},
    {"CarbonCopyDoNotShowDialog", 4303, {0, {}}},
    {"", 0, {0, {}}},
};

} // namespace

// Gives the main pane as "2M" and both dialogs as "1M", in line with the 2M and 1M constraint
// tables their classes return.
void TrayEnginePlugin::CMDefinePaneKind()
{
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("2M"), oMain, kQVPaneKindMain},
        {CFSTR("TrayList"), CFSTR("1M"), oTrayList, kQVPaneKindSubWindow},
        {CFSTR("CarbonCopy"), CFSTR("1M"), oCarbonCopy, kQVPaneKindSubWindow},
    };
    // The size is in bytes, not rows.
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef TrayEnginePlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The keys are written out here and not read from the key tables, so a new row in those tables
    // does not reach this list by itself.
    for (CFStringRef key : {CFSTR("QVInputSlot"), CFSTR("MediaType"), CFSTR("QVMediaWeight")})
        CoArrayAddObject(keys, key);
    // The caller gets an autoreleased array and has no reference of its own to release.
    return static_cast<CFMutableArrayRef>(const_cast<void*>(CFAutorelease(keys)));
}

// Builds the one context block that the tray list dialog and the constraint engine work on. A null
// return means the custom section could not be made, and the tray context is then left as it was.
void* TrayEnginePlugin::CMInitialize()
{
    mPluginContext.QVSession = SpQVSession();
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(mPluginContext.QVSession));
    if (!section)
        return nullptr;
    // The section is owned by this function and released when it returns.
    TrUtilSetupContext(&mPluginContext.trayContext, mPluginContext.QVSession, section.get());
    mPluginContext.waitWindow = SpWaitingWindow();
    // The list dialog reads and writes the paper of this item. None of the classes here assigns it
    // again, so the dialog works on item 1 from the start.
    mPluginContext.selectedItem = 1;
    return &mPluginContext;
}

// Undoes TrUtilSetupContext from CMInitialize.
void TrayEnginePlugin::CMTerminate()
{
    TrUtilClearContext(&mPluginContext.trayContext);
}

// Goes over the same three outlets that kPluginOutlets connects; one added there needs a line
// here.
void TrayEnginePlugin::CMReleasePluginOutlet()
{
    NSReleaseAndClear(oMain);
    NSReleaseAndClear(oTrayList);
    NSReleaseAndClear(oCarbonCopy);
}

void TrayEngineMain::CMMakeCTLtable()
{
    // Built at run time because it holds the outlet pointers, which must be connected before this
    // is called. The row with id 0 closes it.
    const _CTLTableEntry table[] = {
        {1001, oInputSlotTitle, kQVControlStaticText, nullptr},
        {1002, oInputSlotMenu, kQVControlPopup, "QVInputSlot"},
        {1003, oMediaTypeButton, kQVControlCheckBox, "QVMediaTypeButton"},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table);
}

const _KEYTABLE_UICST_PPD* TrayEngineMain::CMPPDKeyTable(int* outCount)
{
    return pKeyTable(kMainKeys, outCount);
}

// Supplies the static rules for the main pane; this class adds no evaluation of its own.
const CstDefinition* TrayEngineMain::CMCstTableSOLID()
{
    return cstDefinitionTrayMain2M;
}

void TrayEngineListDlg::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {3011, oPaperTypeTitle, kQVControlStaticText, nullptr},
        {3012, oPaperTypePopup, kQVControlPopup, "MediaType"},
        {3013, oHintText, kQVControlStaticText, nullptr},
        {3014, oHintIcon, kQVControlIcon, nullptr},
        {3016, oWeightTitle, kQVControlStaticText, nullptr},
        {3017, oWeightPopup, kQVControlPopup, "QVMediaWeight"},
        {3101, oOKButton, kQVControlPushButton, nullptr},
        {3102, oCancelButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // The last two ids are the OK and Cancel buttons, the same pair CMActEvent closes the window
    // on.
    SpInitControls(table, 3101, 3102);
}

// The cast is unchecked, so the context must be the block TrayEnginePlugin::CMInitialize returns.
// It has to arrive before the dialog shows or handles an event, because those methods use the
// pointer directly.
void TrayEngineListDlg::CMInitialize(void* context)
{
    mPluginContext = static_cast<_TrayPluginContextBlock*>(context);
}

const _KEYTABLE_UICST_PPD* TrayEngineListDlg::CMPPDKeyTable(int* outCount)
{
    return pKeyTable(kListKeys, outCount);
}

const CstDefinition* TrayEngineListDlg::CMCstTableSOLID()
{
    return cstDefinitionTrayList1M;
}

// Names the text and icon controls that show a hint; both are in this dialog's control table.
void TrayEngineListDlg::CMSetHintInfo(int* outHintID, int* icon)
{
    *outHintID = 3013;
    *icon = 3014;
}

void TrayEngineListDlg::CMWillShow()
{
    // The pop-ups show the paper of the tray shown.
    TrContext* trays = &mPluginContext->trayContext;
    // The values come from the tray context for the selected item, not from the print settings, so
    // a change made to that item elsewhere shows up the next time the dialog opens.
    SpCTLSetKeyValue(3012, TrUtilGetTrayKey(trays, mPluginContext->selectedItem,
                                            kTrPropertyMediaType));
    SpCTLSetKeyValue(3017, TrUtilGetTrayKey(trays, mPluginContext->selectedItem,
                                            kTrPropertyMediaWeight));
}

// Writes a pop-up's new value to the tray context at once and not on OK, so the constraint hook,
// which is given the same context, works from the current paper.
void TrayEngineListDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    TrContext* trays = &mPluginContext->trayContext;
    // Both buttons close the window; the flag is true only for OK, 3101.
    if (ControlID == 3101 || ControlID == 3102)
        SpCloseWindow(ControlID == 3101);
    else if (ControlID == 3012)
        TrUtilSetTrayKey(trays, mPluginContext->selectedItem, kTrPropertyMediaType,
                         SpCTLKeyValue(3012, false));
    else if (ControlID == 3017)
        TrUtilSetTrayKey(trays, mPluginContext->selectedItem, kTrPropertyMediaWeight,
                         SpCTLKeyValue(3017, false));
}

// Runs the engine in two steps over the same table. The order matters: the second call finds the
// controls as the first one left them. Both calls are made whatever `isUI` says.
void TrayEngineListDlg::CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                               const _KEYTABLE_UICST_PPD* keyTable,
                                                               int tableCount, QVSession session,
                                                               _HelpControlInfo* help, bool isUI)
{
    (void)isUI;
    // Only this call is given `help`, so hint text can come from here and not from the marking
    // step.
    oTrayCstUpdateUIConstraintsArgument(table, keyTable, tableCount, session, mPluginContext,
                                        help, 0);
    oTrayListCstUpdateUIConstraintsArgument(table, keyTable, tableCount, session, mPluginContext,
                                            2, 0);
}

void TrayEngineCarbonCopyDlg::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {4301, oSaveSettingsBox, kQVControlCheckBox, "CarbonCopySaveSettings"},
        {4303, oDoNotShowBox, kQVControlCheckBox, "CarbonCopyDoNotShowDialog"},
        {4501, oOKButton, kQVControlPushButton, nullptr},
        {4502, oCancelButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // Passes OK and Cancel, 4501 and 4502, as CMActEvent expects them.
    SpInitControls(table, 4501, 4502);
}

const _KEYTABLE_UICST_PPD* TrayEngineCarbonCopyDlg::CMPPDKeyTable(int* outCount)
{
    return pKeyTable(kCarbonCopyKeys, outCount);
}

// The static table is the dialog's only source of rules here; it has no evaluation hook like the
// list dialog's.
const CstDefinition* TrayEngineCarbonCopyDlg::CMCstTableSOLID()
{
    return cstDefinitionCarbonCopy1M;
}

void TrayEngineCarbonCopyDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // Closes with true for 4501 and false for 4502. Other controls need no action in this handler.
    if (ControlID == 4501 || ControlID == 4502)
        SpCloseWindow(ControlID == 4501);
}

namespace {

// Each table lists the members to be connected by name, so renaming an outlet in the header means
// changing it here and wherever the interface description names it.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(TrayEnginePlugin, oMain),
    QV_OUTLET(TrayEnginePlugin, oTrayList),
    QV_OUTLET(TrayEnginePlugin, oCarbonCopy),
};

const QVOutletEntry kMainOutlets[] = {
    QV_OUTLET(TrayEngineMain, oInputSlotTitle),
    QV_OUTLET(TrayEngineMain, oInputSlotMenu),
    QV_OUTLET(TrayEngineMain, oMediaTypeButton),
};

const QVOutletEntry kListOutlets[] = {
    QV_OUTLET(TrayEngineListDlg, oPaperTypeTitle), QV_OUTLET(TrayEngineListDlg, oPaperTypePopup),
    QV_OUTLET(TrayEngineListDlg, oHintText),       QV_OUTLET(TrayEngineListDlg, oHintIcon),
    QV_OUTLET(TrayEngineListDlg, oWeightTitle),    QV_OUTLET(TrayEngineListDlg, oWeightPopup),
    QV_OUTLET(TrayEngineListDlg, oOKButton),       QV_OUTLET(TrayEngineListDlg, oCancelButton),
};

const QVOutletEntry kCarbonCopyOutlets[] = {
    QV_OUTLET(TrayEngineCarbonCopyDlg, oSaveSettingsBox),
    QV_OUTLET(TrayEngineCarbonCopyDlg, oDoNotShowBox),
    QV_OUTLET(TrayEngineCarbonCopyDlg, oOKButton),
    QV_OUTLET(TrayEngineCarbonCopyDlg, oCancelButton),
};

// Gives the length of an outlet table from its type, so the registration below follows when a row
// is added: kListOutlets gives 8. The parameter has no name because only its size is used.
template <size_t N>
int count(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses()
{
    // The class names must match the strings that CMPluginName and CMCommViewName return. The
    // chain stops at the first failure, leaving the later classes unregistered, and the result is
    // then 1.
    bool ok =
        bQVRegisterClass("TrayEngineMainPlugIn", "QVMainPlugIn", &QVFactory<TrayEngineMainPlugIn>,
                         nullptr, 0) &&
        bQVRegisterClass("TrayEngineCoreView", "CorePDE", &QVFactory<TrayEngineCoreView>, nullptr,
                         0) &&
        bQVRegisterClass("TrayEnginePlugin", "QVPlugin", &QVFactory<TrayEnginePlugin>,
                         kPluginOutlets, count(kPluginOutlets)) &&
        bQVRegisterClass("TrayEngineMain", "QVPaneView", &QVFactory<TrayEngineMain>, kMainOutlets,
                         count(kMainOutlets)) &&
        bQVRegisterClass("TrayEngineListDlg", "QVSubWindow", &QVFactory<TrayEngineListDlg>,
                         kListOutlets, count(kListOutlets)) &&
        bQVRegisterClass("TrayEngineCarbonCopyDlg", "QVSubWindow",
                         &QVFactory<TrayEngineCarbonCopyDlg>, kCarbonCopyOutlets,
                         count(kCarbonCopyOutlets));
    return ok ? 0 : 1;
}
