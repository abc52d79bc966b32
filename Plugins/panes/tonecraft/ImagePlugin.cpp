// The Tonecraft plug-in object: pane table, supported keys and context block.

#include "ImagePlugin.h"

#include <string>

#include "AppKit/NSString.h"
#include "ImageTables.h"
#include "common/QVConstants.h"

// Gives the host what it needs to show the Tonecraft panes: names, the pane table, the PPD keys
// and a context block shared with the dialogs. CMInitialize fills the block and hands out its
// address; the profile manager takes its session and profile context from there. CMTerminate frees
// the profile context, and the destructor does so too before it releases the outlets.
ImagePlugin::ImagePlugin()
    : myContext{},
      mPanelKind(NSStringCreateWithUTF8(std::string(kQVPanelKindPrefix) + "Tonecraft"))
{
}

ImagePlugin::~ImagePlugin()
{
    ImagePluginDeleteProfileContext(&myContext.ProfileTableData);
    // Inside a destructor this virtual call runs ImagePlugin's own version, even if a derived
    // class overrides it.
    CMReleasePluginOutlet();
}

CFStringRef ImagePlugin::CMNibName()
{
    return CFSTR("Tonecraft");
}

CFStringRef ImagePlugin::CMPluginName()
{
    return CFSTR("Tonecraft");
}

CFStringRef ImagePlugin::CMPanelKind()
{
    // Borrowed: the string lives as long as the plug-in object that owns it.
    return mPanelKind.get();
}

// The rows copy the outlet pointers as they are at this moment, so the nib must be connected
// before this runs.
void ImagePlugin::CMDefinePaneKind()
{
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1MP"), oTonecraft1MP, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("2M"), oTonecraft2M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("3M"), oTonecraft3M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("4M"), oTonecraft4M, kQVPaneKindMain},
        {CFSTR("QualityAdjustment"), CFSTR("1M"), oQualitySet1M, kQVPaneKindSubWindow},
        {CFSTR("QualityAdjustment"), CFSTR("2M"), oQualitySet2M, kQVPaneKindSubWindow},
        {CFSTR("QualityAdjustment"), CFSTR("3M"), oQualitySet3M, kQVPaneKindSubWindow},
        {CFSTR("QualityAdjustment"), CFSTR("4M"), oQualitySet4M, kQVPaneKindSubWindow},
        {CFSTR("ProfileManage"), CFSTR("1M"), oProfileManage1M, kQVPaneKindSubWindow},
        {nullptr, nullptr, oDetailInfo1, kQVPaneKindDetailView},
    };
    // The size is in bytes, not in rows.
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef ImagePlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (!keys)
        return nullptr;
    for (int i = 0; i < kImageSupportedKeyCount; ++i) {
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(kImageSupportedKeys[i]));
        CoArrayAddObject(keys, name.get());
    }
    // Balances the create, so the caller gets an autoreleased array and must retain it to keep it
    // longer.
    CFAutorelease(keys);
    return keys;
}

void* ImagePlugin::CMInitialize()
{
    myContext.session = SpQVSession();
    ImagePluginCreateProfileContextArgument(&myContext);
    myContext.waitWindow = SpWaitingWindow();
    myContext.isLoadQualitySet = 1;
    // Points into this object, so it is valid only while the plug-in lives and is not the caller's
    // to free.
    return &myContext;
}

void ImagePlugin::CMTerminate()
{
    ImagePluginDeleteProfileContext(&myContext.ProfileTableData);
}

void ImagePlugin::CMReleasePluginOutlet()
{
    NSReleaseAndClear(oTonecraft1MP);
    NSReleaseAndClear(oTonecraft2M);
    NSReleaseAndClear(oTonecraft3M);
    NSReleaseAndClear(oTonecraft4M);
    NSReleaseAndClear(oQualitySet1M);
    NSReleaseAndClear(oQualitySet2M);
    NSReleaseAndClear(oQualitySet3M);
    NSReleaseAndClear(oQualitySet4M);
    NSReleaseAndClear(oProfileManage1M);
    NSReleaseAndClear(oDetailInfo1);
    NSReleaseAndClear(oDetailInfo2);
}
