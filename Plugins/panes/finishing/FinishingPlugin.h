#pragma once
// The Finishing plug-in object: names its nib and panel kind, registers its main panes,
// dialogs and detail view in its pane table, lists the PPD keywords it owns and holds the
// context block with the back-side rules. Main thread.

#include "FinishingPluginContext.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class FinishingPlugin : public QVPlugin
{
public:
    FinishingPlugin();
    ~FinishingPlugin() override;

    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    void* CMInitialize() override;
    void CMTerminate() override;
    CFStringRef CMNibName() override;
    CFStringRef CMPluginName() override;
    CFStringRef CMPanelKind() override;
    void CMReleasePluginOutlet() override;

    // The outlets of the "Finishing" nib, one reference each, released in
    // CMReleasePluginOutlet.
    QVPaneView* oFinishing1M = nullptr;
    QVPaneView* oFinishing2M = nullptr;
    QVPaneView* oFinishing1P = nullptr;
    QVSubWindow* oImageShiftDlg1M = nullptr;
    QVSubWindow* oImageShiftDlg2M = nullptr;
    QVSubWindow* oImageShiftDlg3M = nullptr;
    QVSubWindow* oChapterDlg1M = nullptr;
    QVSubWindow* oDivideOutputDlg1M = nullptr;
    QVSubWindow* oPrintPositionDlg1M = nullptr;
    QVSubWindow* oDetailSetDlg = nullptr;
    QVDetailView* oDetailView = nullptr;

    _FinishingPluginContextBlock myContext;

private:
    CFOwned<CFStringRef> mPanelKind;
};
