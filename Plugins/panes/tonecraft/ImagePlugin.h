#pragma once
// The Tonecraft plug-in object: names its nib and panel kind, registers the main pane
// variants, the quality adjustment dialogs, the profile manager and the detail view, lists
// the PPD keywords it owns and holds the context block with the profile context. Main thread.

#include "ProfileContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class ImagePlugin : public QVPlugin
{
public:
    ImagePlugin();
    ~ImagePlugin() override;

    CFStringRef CMNibName() override;
    CFStringRef CMPluginName() override;
    CFStringRef CMPanelKind() override;
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    // Fills the context block (session, profile context, waiting window, the quality set's
    // load latch) and answers its address.
    void* CMInitialize() override;
    // Frees the profile context.
    void CMTerminate() override;
    // Releases every outlet and sets it to NULL.
    void CMReleasePluginOutlet() override;

    // The outlets the "Tonecraft" nib connects (each holds one reference).
    QVPaneView* oTonecraft1MP = nullptr;
    QVPaneView* oTonecraft2M = nullptr;
    QVPaneView* oTonecraft3M = nullptr;
    QVPaneView* oTonecraft4M = nullptr;
    QVSubWindow* oQualitySet1M = nullptr;
    QVSubWindow* oQualitySet2M = nullptr;
    QVSubWindow* oQualitySet3M = nullptr;
    QVSubWindow* oQualitySet4M = nullptr;
    QVSubWindow* oProfileManage1M = nullptr;
    QVDetailView* oDetailInfo1 = nullptr;
    QVDetailView* oDetailInfo2 = nullptr;

    _ImagePluginContextBlock myContext;

private:
    CFOwned<CFStringRef> mPanelKind;
};
