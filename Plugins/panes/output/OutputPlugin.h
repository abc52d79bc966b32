#pragma once
// The Output plug-in object: names its nib and panel kind, registers the Output pane, its
// dialogs and its detail view in the pane table, lists the PPD keywords the plug-in owns,
// holds the context block and runs the print-time pop-up sequence. Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"

class OutputPlugin : public QVPlugin
{
public:
    OutputPlugin();
    ~OutputPlugin() override;

    CFStringRef CMNibName() override;
    CFStringRef CMPluginName() override;
    CFStringRef CMPanelKind() override;
    // Rows whose outlet the nib left empty are left out of the table.
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    void* CMInitialize() override;
    void CMTerminate() override;
    // Name-server login or the authentication/account-track pop-up, then secure print; a
    // Cancel clears the printed mark and stops the job.
    bool CMShouldPrint() override;
    bool CMDoCleanJobticketAndPlist() override;
    void CMReleasePluginOutlet() override;

    // The outlets the "Output" nib connects, one per pane-table row (each holds one
    // reference, released in CMReleasePluginOutlet).
    QVPaneView* oOutput1MP = nullptr;
    QVSubWindow* oSecure1M = nullptr;
    QVSubWindow* oSecure2M = nullptr;
    QVSubWindow* oSecure1P = nullptr;
    QVSubWindow* oAccount1M = nullptr;
    QVSubWindow* oAccount1P = nullptr;
    QVSubWindow* oBox1M = nullptr;
    QVSubWindow* oJobname1P = nullptr;
    QVSubWindow* oAuthentic1M = nullptr;
    QVSubWindow* oIntermediate1M = nullptr;
    QVSubWindow* oIntermediate2M = nullptr;
    QVSubWindow* oIntermediate3M = nullptr;
    QVSubWindow* oEmail1 = nullptr;
    QVSubWindow* oAdmin1M = nullptr;
    QVSubWindow* oAdmin2M = nullptr;
    QVSubWindow* oAdmin3M = nullptr;
    QVSubWindow* oAdmin4M = nullptr;
    QVSubWindow* oServerSet1M = nullptr;
    QVSubWindow* oPopup1M = nullptr;
    QVSubWindow* oDetailSet = nullptr;
    QVDetailView* oDetailInfo = nullptr;

    _OutputPluginContextBlock mPluginContext;

private:
    CFOwned<CFStringRef> mPanelKind;
};
