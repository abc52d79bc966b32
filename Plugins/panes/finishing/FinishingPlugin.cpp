// The Finishing plug-in object: pane table, supported keys and context block.

#include "FinishingPlugin.h"

#include <string>

#include "FinishingTables.h"
#include "common/QVConstants.h"
#include "panekit/QVDataFiles.h"

// Ties the nib's objects to the panes: CMDefinePaneKind puts the outlets into the pane table, and
// CMInitialize fills the context block and returns its address. The panes share that block, so
// this object must outlive them. The outlets have to be connected before CMDefinePaneKind reads
// them.
FinishingPlugin::FinishingPlugin() : myContext{}
{
    std::string kind = std::string(kQVPanelKindPrefix) + "Finishing";
    mPanelKind = CFOwned<CFStringRef>(
        CFStringCreateWithCString(nullptr, kind.c_str(), kCFStringEncodingUTF8));
}

FinishingPlugin::~FinishingPlugin()
{
    // Covers an object destroyed without CMTerminate. After CMTerminate the rules are cleared a
    // second time.
    UtilFinishing_ClearBackAutoSettings(&myContext.backSettings);
    CMReleasePluginOutlet();
}

void FinishingPlugin::CMDefinePaneKind()
{
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1M"), oFinishing1M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("2M"), oFinishing2M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("1P"), oFinishing1P, kQVPaneKindMain},
        {CFSTR("ImageShift"), CFSTR("1M"), oImageShiftDlg1M, kQVPaneKindSubWindow},
        {CFSTR("ImageShift"), CFSTR("2M"), oImageShiftDlg2M, kQVPaneKindSubWindow},
        {CFSTR("ImageShift"), CFSTR("3M"), oImageShiftDlg3M, kQVPaneKindSubWindow},
        {CFSTR("Chapter"), CFSTR("1M"), oChapterDlg1M, kQVPaneKindSubWindow},
        {CFSTR("DivideOutput"), CFSTR("1M"), oDivideOutputDlg1M, kQVPaneKindSubWindow},
        {CFSTR("PrintPosition"), CFSTR("1M"), oPrintPositionDlg1M, kQVPaneKindSubWindow},
        {CFSTR("DetailSet"), nullptr, oDetailSetDlg, kQVPaneKindSubWindow},
        {nullptr, nullptr, oDetailView, kQVPaneKindDetailView},
    };
    // The size is passed in bytes, not in rows.
    SpSetPaneTable(rows, sizeof rows);
    // Set here and not in CMInitialize; until then the panes' reload requests do nothing.
    myContext.DetailView = oDetailView;
}

CFMutableArrayRef FinishingPlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (!keys)
        return nullptr;
    for (const char* key : kFinishingSupportedKeys) {
        CFOwned<CFStringRef> name(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
        // The array retains each name, so the local reference can be released at the end of the
        // turn.
        CoArrayAddObject(keys, name.get());
    }
    // Balances the create call: the caller borrows the array and must retain it to keep it.
    CFAutorelease(keys);
    return keys;
}

void* FinishingPlugin::CMInitialize()
{
    myContext.QVSession = SpQVSession();
    myContext.Bundle = mmPluginBundle;
    // Without a product name or a "Finishing" section the back side is never reversed.
    CFStringRef product = PDECoreGetPPDProductNameArgument(myContext.QVSession);
    if (product) {
        CFOwned<CFDictionaryRef> section(
            MyPListCreateCustomInfoDictionary(product, CFSTR("Finishing"), myContext.QVSession));
        UtilFinishing_SetupBackAutoSettings(&myContext.backSettings, section.get());
    }
    // The address of a member, not a copy: later changes to the block reach every pane that kept
    // it.
    return &myContext;
}

void FinishingPlugin::CMTerminate()
{
    UtilFinishing_ClearBackAutoSettings(&myContext.backSettings);
}

CFStringRef FinishingPlugin::CMNibName()
{
    return CFSTR("Finishing");
}

CFStringRef FinishingPlugin::CMPluginName()
{
    return CFSTR("Finishing");
}

CFStringRef FinishingPlugin::CMPanelKind()
{
    return mPanelKind.get();
}

void FinishingPlugin::CMReleasePluginOutlet()
{
    NSReleaseAndClear(oFinishing1M);
    NSReleaseAndClear(oFinishing2M);
    NSReleaseAndClear(oFinishing1P);
    NSReleaseAndClear(oImageShiftDlg1M);
    NSReleaseAndClear(oImageShiftDlg2M);
    NSReleaseAndClear(oImageShiftDlg3M);
    NSReleaseAndClear(oChapterDlg1M);
    NSReleaseAndClear(oDivideOutputDlg1M);
    NSReleaseAndClear(oPrintPositionDlg1M);
    NSReleaseAndClear(oDetailSetDlg);
    NSReleaseAndClear(oDetailView);
    // This is a second pointer to the view released above; left set, vReloadDetailView would call
    // through it.
    myContext.DetailView = nullptr;
}
