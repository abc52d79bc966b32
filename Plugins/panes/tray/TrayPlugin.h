#pragma once
// The Tray plug-in object: names its nib and panel kind, registers the main panes, the tray
// list, paper type and carbon copy dialogs and the detail view in its pane table, lists the
// PPD keywords it owns and holds the context block with the tray context. Main thread.

#include "TrayPluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class TrayPlugin : public QVPlugin
{
public:
    TrayPlugin();
    ~TrayPlugin() override;

    CFStringRef CMNibName() override;
    CFStringRef CMPluginName() override;
    CFStringRef CMPanelKind() override;
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    // The context block, or NULL (the plug-in stays inactive) without a product name or a
    // "Tray" section in the custom-information file.
    void* CMInitialize() override;
    void CMTerminate() override;
    // The active main pane's own update, so that a pane that was never shown still puts its
    // tray's paper into the print settings.
    void CMUpdateDestinationSheet();
    // While the dialog is shown: the constraint help table built if the dialog has none, and
    // the main pane updated. panekit then asks the main pane's CMShouldPrint itself.
    bool CMShouldPrint() override;
    void CMReleasePluginOutlet() override;

    QVSession mQVSession = nullptr;
    // The outlets of the "Tray" nib, one reference each, released in CMReleasePluginOutlet.
    QVPaneView* outTray1M = nullptr;
    QVPaneView* outTray2M = nullptr;
    QVPaneView* outTray1P = nullptr;
    QVSubWindow* outPaperSet1M = nullptr;
    QVSubWindow* outPaperSet2M = nullptr;
    QVSubWindow* outPaperType2M = nullptr;
    QVSubWindow* outCarbonCopy1M = nullptr;
    QVDetailView* outDetailInfo = nullptr;

    _TrayPluginContextBlock mPluginContext;

private:
    CFOwned<CFStringRef> mPanelKind;
};
