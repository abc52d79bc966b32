// The Tray plug-in object: pane table, supported keys, context block and print hook.

#include "TrayPlugin.h"

#include <string>

#include "TrUtil.h"
#include "TrayCst.h"
#include "TrayMain.h"
#include "TrayTables.h"
#include "common/QVConstants.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVPaneHost.h"

// Runs the plug-in's life cycle and owns the context block that panes and dialogs share.
// CMInitialize fills the block and returns its address, CMTerminate clears the tray context, and
// the destructor clears it again and releases the nib outlets. In between, CMDefinePaneKind offers
// the outlets as panes, and CMShouldPrint brings the main pane up to date before a job goes out.
// The block starts value-initialised, so the destructor meets defined contents even if
// CMInitialize never ran.
TrayPlugin::TrayPlugin() : mPluginContext{}
{
    std::string kind = std::string(kQVPanelKindPrefix) + "Tray";
    mPanelKind = CFOwned<CFStringRef>(
        CFStringCreateWithCString(nullptr, kind.c_str(), kCFStringEncodingUTF8));
}

TrayPlugin::~TrayPlugin()
{
    // Can follow CMTerminate or a CMInitialize that returned early, so TrUtilClearContext has to
    // accept a context already cleared or never set up.
    TrUtilClearContext(&mPluginContext.trayContext);
    // A virtual call in a destructor runs this class's version, even for an object of a derived
    // class.
    CMReleasePluginOutlet();
}

CFStringRef TrayPlugin::CMNibName()
{
    return CFSTR("Tray");
}

CFStringRef TrayPlugin::CMPluginName()
{
    return CFSTR("Tray");
}

CFStringRef TrayPlugin::CMPanelKind()
{
    return mPanelKind.get();
}

void TrayPlugin::CMDefinePaneKind()
{
    // The outlet pointers are copied into the rows here, so the nib must be loaded first. The
    // three "Main" rows differ only in variant and outlet; the detail view has neither name nor
    // variant.
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1M"), outTray1M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("2M"), outTray2M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("1P"), outTray1P, kQVPaneKindMain},
        {CFSTR("TrayList"), CFSTR("1M"), outPaperSet1M, kQVPaneKindSubWindow},
        {CFSTR("TrayList"), CFSTR("2M"), outPaperSet2M, kQVPaneKindSubWindow},
        {CFSTR("PaperTypeSet"), CFSTR("2M"), outPaperType2M, kQVPaneKindSubWindow},
        {CFSTR("CarbonCopy"), CFSTR("1M"), outCarbonCopy1M, kQVPaneKindSubWindow},
        {nullptr, nullptr, outDetailInfo, kQVPaneKindDetailView},
    };
    // The size is given in bytes, not in rows.
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef TrayPlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // CFAutorelease must not be given NULL, so a failed creation leaves here.
    if (!keys)
        return nullptr;
    for (const char* key : kTraySupportedKeys) {
        // The array's callbacks retain what is added, so each name outlives the release at the end
        // of its pass.
        CFOwned<CFStringRef> name(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
        CoArrayAddObject(keys, name.get());
    }
    // The caller gets a borrowed array and must retain it to keep it beyond the autorelease pool.
    CFAutorelease(keys);
    return keys;
}

void* TrayPlugin::CMInitialize()
{
    mQVSession = SpQVSession();
    mPluginContext.QVSession = mQVSession;
    // Without the product's "Tray" section there are no trays to show: the plug-in stays
    // inactive and no pane ever sees a block.
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(mQVSession));
    if (!section)
        return nullptr;
    TrUtilSetupContext(&mPluginContext.trayContext, mQVSession, section.get());
    mPluginContext.waitWindow = SpWaitingWindow();
    // Points into this object, so it must not be used after the plug-in is destroyed.
    return &mPluginContext;
}

void TrayPlugin::CMTerminate()
{
    TrUtilClearContext(&mPluginContext.trayContext);
}

void TrayPlugin::CMUpdateDestinationSheet()
{
    // Missing plug-in data, host or main pane, or a pane that is not a TrayMain, ends in a null
    // cast result and no update.
    QVPaneHost* host = mmPluginData ? mmPluginData->host : nullptr;
    if (TrayMain* pane = dynamic_cast<TrayMain*>(host ? host->mainPane() : nullptr))
        pane->CMUpdateDestinationSheet();
}

bool TrayPlugin::CMShouldPrint()
{
    // A job printed without the dialog has no pane to bring up to date.
    const QVCoreContext* core = PDECoreGetContextArgument(mQVSession);
    if (core && core->printWithoutDialog == 0) {
        vTrayCstPrepareHelpTable(mQVSession);
        CMUpdateDestinationSheet();
    }
    // Printing is never held back from here, whether or not the pane was updated.
    return true;
}

void TrayPlugin::CMReleasePluginOutlet()
{
    NSReleaseAndClear(outTray1M);
    NSReleaseAndClear(outTray2M);
    NSReleaseAndClear(outTray1P);
    NSReleaseAndClear(outPaperSet1M);
    NSReleaseAndClear(outPaperSet2M);
    NSReleaseAndClear(outPaperType2M);
    NSReleaseAndClear(outCarbonCopy1M);
    NSReleaseAndClear(outDetailInfo);
}
