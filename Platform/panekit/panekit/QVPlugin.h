#pragma once
// The plug-in object: it names its nib and panel kind, registers its panes, sub-windows and
// detail view in a pane table, lists the PPD keywords it owns and builds its context block.
// panekit creates it by name, loads its nib with it as the owner (the nib's top-level objects
// arrive through its outlets, one reference each, which CMReleasePluginOutlet releases) and
// drives it through the template methods below. Main thread.

#include <vector>

#include "AppKit/NSObject.h"
#include "AppKit/NSWindow.h"
#include "panekit/PaneTypes.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVWaitingWindow.h"

class PANEKIT_API QVPlugin : public NSObject
{
public:
    QVPlugin();
    ~QVPlugin() override;

    // ---- Template methods ----
    // The nib (its description Resources/<name>.nib) and the plug-in's name (borrowed).
    virtual CFStringRef CMNibName() { return nullptr; }
    virtual CFStringRef CMPluginName() { return CMNibName(); }
    virtual CFStringRef CMPanelKind() { return nullptr; }
    // Registers the pane table with SpSetPaneTable.
    virtual void CMDefinePaneKind() {}
    // The PPD keywords the plug-in owns: a mutable array handed out autoreleased
    // (CFAutorelease), as on the platform; NULL when it cannot be made.
    virtual CFMutableArrayRef CMSupportedPPDOptionKeys() { return nullptr; }
    // The context block, whose address every pane receives in CMInitialize; NULL makes the
    // plug-in inactive.
    virtual void* CMInitialize() { return nullptr; }
    virtual bool CMShouldPrint() { return true; }
    virtual bool CMDoCleanJobticketAndPlist() { return false; }
    virtual void CMTerminate() {}
    virtual void CMReleasePluginOutlet() {}

    // ---- Services ----
    QVSession SpQVSession();
    QVWaitingWindow* SpWaitingWindow();
    // The pane table: rows (copied) and their size in bytes. Rows that are not whole, an
    // unknown kind or an object that is not a pane of its kind make the plug-in fail to load.
    void SpSetPaneTable(const _PaneTableEntry* rows, size_t TableSize);

    QVPluginData* mmPluginData = nullptr;
    QVBundle* mmPluginBundle = nullptr;
    // The print dialog's core context (borrowed), set before CMInitialize.
    const QVCoreContext* mmCoreContext = nullptr;
    // What SpSetPaneTable received (panekit's copy; strings retained).
    std::vector<_PaneTableEntry> mmPaneTable;
    bool mmPaneTableValid = true;
};

// Appends the object to the array when both exist (the supported-keys list).
PANEKIT_API void CoArrayAddObject(CFMutableArrayRef array, CFTypeRef object);
