#pragma once
// The Cover plug-in object: names its nib and panel kind, registers the two main pane
// variants and the detail view, lists the PPD keywords it owns and holds the context block.
// Main thread.

#include "CoverPluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"

class CoverPlugin : public QVPlugin
{
public:
    CoverPlugin();
    ~CoverPlugin() override;

    CFStringRef CMNibName() override;
    CFStringRef CMPluginName() override;
    CFStringRef CMPanelKind() override;
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    void* CMInitialize() override;
    void CMTerminate() override;
    void CMReleasePluginOutlet() override;

    // The outlets the "Cover" nib connects (each holds one reference, released in
    // CMReleasePluginOutlet).
    QVPaneView* oCover1MP = nullptr;
    QVPaneView* oCover2MP = nullptr;
    QVDetailView* oDetailInfo = nullptr;

    _CoverPluginContextBlock mPluginContext;

private:
    CFOwned<CFStringRef> mPanelKind;
};
