#pragma once
// A plug-in for testing the Tray plug-in's dialogs in panekit's harness until the plug-in
// itself is built: it builds the context block as the Tray plug-in does, and a main pane with
// the tray, the carbon copy box and the buttons that open the tray list dialog (1005) and the
// carbon copy dialog (1016), which are the plug-in's own. Printing joins the carbon copy
// trays' PJL argument when the box is on, as the Tray plug-in's main pane does.

#include "AppKit/AppKit.h"
#include "TrayPluginContext.h"
#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class TrayDataMainPlugIn : public QVMainPlugIn
{
public:
    CFStringRef CMPluginName() override { return CFSTR("TrayDataPlugin"); }
    CFStringRef CMCommViewName() override { return CFSTR("TrayDataCoreView"); }
};

class TrayDataCoreView : public CorePDE
{
};

class TrayDataMain;

class TrayDataPlugin : public QVPlugin
{
public:
    CFStringRef CMNibName() override { return CFSTR("TrayData"); }
    CFStringRef CMPanelKind() override { return CFSTR("com.quarvovelstin.print.pde.V4620.TrayData"); }
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    void* CMInitialize() override;
    void CMTerminate() override;
    void CMReleasePluginOutlet() override;

    TrayDataMain* oMain = nullptr;
    QVSubWindow* outPaperSet1M = nullptr;
    QVSubWindow* outCarbonCopy1M = nullptr;
    _TrayPluginContextBlock mPluginContext{};
};

class TrayDataMain : public QVPaneView
{
public:
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    bool CMShouldPrint() override;

    NSTextField* oInputSlotTitle = nullptr;
    NSPopUpButton* oInputSlotMenu = nullptr;
    NSButton* oEachTraySetButton = nullptr;
    NSButton* oCarbonCopyCheckBox = nullptr;
    NSButton* oCarbonCopySetButton = nullptr;

private:
    QVSubWindow* mTrayList = nullptr;
    QVSubWindow* mCarbonCopy = nullptr;
};
