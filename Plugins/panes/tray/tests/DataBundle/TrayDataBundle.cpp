// The Tray dialogs' test plug-in: its classes, tables and registration entry.

#include "TrayDataBundle.h"

#include "CarbonCopyPjl.h"
#include "TrUtil.h"
#include "TrayRegistration.h"
#include "panekit/QVOutletTable.h"

namespace {

// The dialogs' keys with their related controls, as the Tray plug-in's 1M main pane has them.
const _KEYTABLE_UICST_PPD kMainKeys[] = {
    {"QVInputSlot", 1002, {1, {1001}}},
    {"CarbonCopySet", 1015, {1, {1016}}},
    {"MediaType", 3012, {0, {}}},
    {"CarbonCopyBoby", 4002, {1, {4001}}},
    {"CarbonCopyHintMessage", 4004, {1, {4003}}},
    {"CarbonCopyOrder", 4201, {1, {4200}}},
    {"CarbonCopyTray1", 4101, {2, {4100, 0}}},
    {"CarbonCopyTray2", 4102, {2, {4100, 0}}},
    {"CarbonCopyTray3", 4103, {2, {4100, 0}}},
    {"CarbonCopyTray4", 4104, {2, {4100, 0}}},
    {"CarbonCopyTray5", 4105, {2, {4100, 0}}},
    {"CarbonCopyTray6", 4106, {2, {4100, 0}}},
    {"CarbonCopySaveSettings", 4301, {0, {}}},
    {"CarbonCopyDoNotShowDialog", 4303, {0, {}}},
    {"", 0, {0, {}}},
};

} // namespace

// Ties each role to the view that plays it. The role names must match those CMSetSubWindow
// compares, or the main pane never gets its dialogs.
void TrayDataPlugin::CMDefinePaneKind()
{
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1M"), oMain, kQVPaneKindMain},
        {CFSTR("TrayList"), CFSTR("1M"), outPaperSet1M, kQVPaneKindSubWindow},
        {CFSTR("CarbonCopy"), CFSTR("1M"), outCarbonCopy1M, kQVPaneKindSubWindow},
    };
    // The size is passed in bytes, not as a number of rows.
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef TrayDataPlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // Reads the keys from the main pane's table, so a row added there is reported here too. The
    // empty keyword marks the end and is not added.
    for (const _KEYTABLE_UICST_PPD& row : kMainKeys) {
        if (!row.keyword[0])
            break;
        // Released at the end of each pass; the array keeps its own reference through its type
        // callbacks.
        CFOwned<CFStringRef> key(CFStringCreateWithCString(nullptr, row.keyword,
                                                           kCFStringEncodingASCII));
        CoArrayAddObject(keys, key.get());
    }
    // Autoreleased, so the caller must retain the array to keep it and must not release it
    // otherwise.
    return static_cast<CFMutableArrayRef>(const_cast<void*>(CFAutorelease(keys)));
}

// Fills the context block that the dialogs share. The session comes first because both the section
// and the tray context are built from it.
void* TrayDataPlugin::CMInitialize()
{
    mPluginContext.QVSession = SpQVSession();
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(mPluginContext.QVSession));
    // Returning null tells the caller there is no context; the tray context has not been set up at
    // this point.
    if (!section)
        return nullptr;
    TrUtilSetupContext(&mPluginContext.trayContext, mPluginContext.QVSession, section.get());
    mPluginContext.waitWindow = SpWaitingWindow();
    // Points into this object, so the context is good only as long as the plug-in lives.
    return &mPluginContext;
}

void TrayDataPlugin::CMTerminate()
{
    TrUtilClearContext(&mPluginContext.trayContext);
}

void TrayDataPlugin::CMReleasePluginOutlet()
{
    NSReleaseAndClear(oMain);
    NSReleaseAndClear(outPaperSet1M);
    NSReleaseAndClear(outCarbonCopy1M);
}

void TrayDataMain::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {1001, oInputSlotTitle, kQVControlStaticText, nullptr},
        {1002, oInputSlotMenu, kQVControlPopup, "QVInputSlot"},
        {1005, oEachTraySetButton, kQVControlPushButton, nullptr},
        {1015, oCarbonCopyCheckBox, kQVControlCheckBox, "CarbonCopySet"},
        {1016, oCarbonCopySetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table);
}

const _KEYTABLE_UICST_PPD* TrayDataMain::CMPPDKeyTable(int* outCount)
{
    // The count takes in the empty closing row: 14 keys give 15.
    if (outCount)
        *outCount = static_cast<int>(sizeof kMainKeys / sizeof kMainKeys[0]);
    return kMainKeys;
}

// The window is remembered, not owned. A role other than these two is ignored.
void TrayDataMain::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (CFEqual(role, CFSTR("TrayList")))
        mTrayList = window;
    else if (CFEqual(role, CFSTR("CarbonCopy")))
        mCarbonCopy = window;
}

// Opens a dialog only if its window has been handed over; until then the button does nothing.
void TrayDataMain::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)outDoUpdate;
    if (ControlID == 1005 && mTrayList)
        mTrayList->willShow(sender, false);
    else if (ControlID == 1016 && mCarbonCopy)
        mCarbonCopy->willShow(sender, false);
}

bool TrayDataMain::CMShouldPrint()
{
    // Joins the argument only when the carbon copy box is exactly "True"; otherwise this method
    // leaves the settings alone.
    if (IsCarbonCopySetArgument(SpQVSession()))
        SetCarbonCopyPpdToPjlArgument(SpQVSession());
    // Printing goes ahead whatever the join gave, so a tray without an argument does not stop the
    // job.
    return true;
}

namespace {

// The registration below passes the lengths of these tables as plain numbers, 3 here and 5 for the
// main pane. An outlet added to a table needs its number raised as well.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(TrayDataPlugin, oMain),
    QV_OUTLET(TrayDataPlugin, outPaperSet1M),
    QV_OUTLET(TrayDataPlugin, outCarbonCopy1M),
};

const QVOutletEntry kMainOutlets[] = {
    QV_OUTLET(TrayDataMain, oInputSlotTitle),     QV_OUTLET(TrayDataMain, oInputSlotMenu),
    QV_OUTLET(TrayDataMain, oEachTraySetButton),  QV_OUTLET(TrayDataMain, oCarbonCopyCheckBox),
    QV_OUTLET(TrayDataMain, oCarbonCopySetButton),
};

} // namespace

extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses()
{
    // Registration stops at the first class that fails, and the function then returns 1; 0 means
    // that all of them were registered.
    bool ok =
        bQVRegisterClass("TrayDataMainPlugIn", "QVMainPlugIn", &QVFactory<TrayDataMainPlugIn>,
                         nullptr, 0) &&
        bQVRegisterClass("TrayDataCoreView", "CorePDE", &QVFactory<TrayDataCoreView>, nullptr,
                         0) &&
        bQVRegisterClass("TrayDataPlugin", "QVPlugin", &QVFactory<TrayDataPlugin>, kPluginOutlets,
                         3) &&
        bQVRegisterClass("TrayDataMain", "QVPaneView", &QVFactory<TrayDataMain>, kMainOutlets, 5) &&
        bTrayRegisterDialogClasses();
    return ok ? 0 : 1;
}
