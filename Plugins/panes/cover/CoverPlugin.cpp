// The Cover plug-in object: pane table, supported keys and context block.

#include "CoverPlugin.h"

#include <string>

#include "CoverTables.h"
#include "common/QVConstants.h"

CoverPlugin::CoverPlugin()
{
    // The session stays null until CMInitialize sets it, and the detail view accepts a null
    // session in its own code.
    mPluginContext.QVSession = nullptr;
    std::string kind = std::string(kQVPanelKindPrefix) + "Cover";
    mPanelKind = CFOwned<CFStringRef>(
        CFStringCreateWithCString(nullptr, kind.c_str(), kCFStringEncodingUTF8));
}

CoverPlugin::~CoverPlugin()
{
    // In a destructor this virtual call runs this class's version, even for a derived object.
    CMReleasePluginOutlet();
}

CFStringRef CoverPlugin::CMNibName()
{
    return CFSTR("Cover");
}

CFStringRef CoverPlugin::CMPluginName()
{
    return CFSTR("Cover");
}

CFStringRef CoverPlugin::CMPanelKind()
{
    return mPanelKind.get();
}

void CoverPlugin::CMDefinePaneKind()
{
    // The two main rows share a name and differ in the variant, 1MP or 2MP; the detail view needs
    // neither.
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1MP"), oCover1MP, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("2MP"), oCover2MP, kQVPaneKindMain},
        {nullptr, nullptr, oDetailInfo, kQVPaneKindDetailView},
    };
    // The size is passed in bytes, not in rows.
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef CoverPlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (!keys)
        return nullptr;
    for (int i = 0; i < kCoverSupportedKeyCount; ++i) {
        CFOwned<CFStringRef> name(
            CFStringCreateWithCString(nullptr, kCoverSupportedKeys[i], kCFStringEncodingUTF8));
        // The array retains the string, so the loop's own reference can go at the end of each
        // turn.
        CoArrayAddObject(keys, name.get());
    }
    CFAutorelease(keys);
    return keys;
}

void* CoverPlugin::CMInitialize()
{
    mPluginContext.QVSession = SpQVSession();
    // The block is a member, so this address is valid only while the plug-in object lives.
    return &mPluginContext;
}

void CoverPlugin::CMTerminate()
{
}

void CoverPlugin::CMReleasePluginOutlet()
{
    // The destructor calls this again, so each outlet must be null once released.
    NSReleaseAndClear(oCover1MP);
    NSReleaseAndClear(oCover2MP);
    NSReleaseAndClear(oDetailInfo);
}
