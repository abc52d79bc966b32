#pragma once
// The base of the Tray main panes: what every variant keeps, and the steps that 1M and 1P
// share. Main thread.

#include "TrayPluginContext.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVSubWindow.h"

class TrayMain : public QVPaneView
{
public:
    // Keeps the context block's address and its tray context's.
    void CMInitialize(void* context) override;
    // The printer (destination) changed or the job is about to print: the pane runs its own
    // update. Default: nothing.
    virtual void CMUpdateDestinationSheet() {}

    PDEControlTableRef mCTLtableRef = nullptr;
    QVSubWindow* oPaperSetWindow = nullptr;   // the tray list dialog (borrowed)
    QVSubWindow* oCarbonCopyWindow = nullptr; // the carbon copy dialog (borrowed)
    _TrayPluginContextBlock* mPluginContext = nullptr;
    TrContext* mTrayContext = nullptr;

protected:
    // Loading the trays (1M and 2M): a preset that is no customised one puts trays 1 up back
    // to the PPD's paper first, and the dialog's kept trays ("TrayListSetting" of the model
    // dictionary) go with it, so that loading does not bring the old paper back; then the tray
    // context is loaded from the container.
    void vLoadTrays(PMPrintSettings container, int containerType, bool couldBePreset);
    // The pane is left: the paper type's PPD constraints go on to the transparency interleave
    // of the Cover pane and, when that changed, from it to its mode and tray. YES.
    bool bHideKeepingInterleaveAllowed();
    // After the tray's summary row: the paper of the current tray (type, colour, pre-punched,
    // weight) as label and value rows one step further in; options the PPD lacks and texts
    // that are missing are left out.
    void vAddTrayPaperSummary(CFMutableArrayRef labels, CFMutableArrayRef values, bool indentOn);
    // The tray chosen in the tray pop-up (1002), -1 for none.
    int64_t iSelectedTray();
};
