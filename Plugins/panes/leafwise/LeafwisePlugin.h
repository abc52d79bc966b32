#pragma once
// The Leafwise plug-in object: names its nib and panel kind, registers the main pane, the
// list-edit dialog, the punch and staple dialogs and the detail view, lists the PPD keywords it
// owns, holds the context block with the lists, and at print time writes the current list's
// per-page keys. Main thread.

#include "LeafwisePluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class LeafwisePlugin : public QVPlugin
{
public:
    LeafwisePlugin();
    ~LeafwisePlugin() override;

    CFStringRef CMNibName() override;
    CFStringRef CMPluginName() override;
    CFStringRef CMPanelKind() override;
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    // The session, the list-name table, the row tables of maxDetailCount + 3 rows (30 page
    // rows unless the custom-information file says otherwise) and the preview's job values;
    // NULL when they cannot be allocated.
    void* CMInitialize() override;
    // Asks the main pane (a conflicting list needs the user's yes) and writes the per-page
    // keys through the list-edit dialog. With the pane never shown, the print settings'
    // "LeafwiseSetting" decides the check box and "LeafwiseListName" the list before the main
    // pane is asked; without "LeafwiseSetting" nothing is written.
    bool CMShouldPrint() override;
    void CMTerminate() override;
    void CMReleasePluginOutlet() override;

    // The outlets the "Leafwise" nib connects (each holds one reference).
    QVPaneView* oLeafwise1M = nullptr;
    QVSubWindow* oListEdit = nullptr;
    QVSubWindow* oPunch = nullptr;
    QVSubWindow* oStaple = nullptr;
    QVDetailView* oDetailInfo = nullptr;

    _LeafWisePluginContextBlock myContext;

private:
    void vFreeContext();
    CFOwned<CFStringRef> mPanelKind;
};
