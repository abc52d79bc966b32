/*
 * Declares a small plug-in that runs the tray constraint engine against real panes. The plug-in
 * object owns one context block and hands its address out when it is initialised; the tray list
 * dialog keeps that pointer, shows the selected item's paper from it and writes changes back. Its
 * constraint hook passes the same block to the engine, so dialog and engine see one state. The
 * main pane and the carbon copy dialog take no context and rely on static tables. The context must
 * therefore be set before the list dialog is shown.
 */
#pragma once
// A plug-in for testing the constraint engine in panekit's harness: it builds the Tray context
// block as the Tray plug-in does, a main pane with the 2M static table, a tray list dialog
// whose re-evaluation hook runs the engine as the Tray list dialog does (apply, then marking
// in mode 2, selector flag 0), and a carbon copy dialog with its static table.

#include "AppKit/AppKit.h"
#include "TrayPluginContext.h"
#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class TrayEngineMainPlugIn : public QVMainPlugIn
{
public:
    // Must be the name under which QVPluginRegisterClasses registers the class; the same holds for
    // the view name below.
    CFStringRef CMPluginName() override { return CFSTR("TrayEnginePlugin"); }
    CFStringRef CMCommViewName() override { return CFSTR("TrayEngineCoreView"); }
};

// Adds nothing to its base and exists so that it can be registered under a name of its own.
class TrayEngineCoreView : public CorePDE
{
};

// Declared ahead because the plug-in holds pointers to these classes before they are defined.
class TrayEngineMain;
class TrayEngineListDlg;
class TrayEngineCarbonCopyDlg;

class TrayEnginePlugin : public QVPlugin
{
public:
    CFStringRef CMNibName() override { return CFSTR("TrayEngine"); }
    CFStringRef CMPanelKind() override { return CFSTR("com.quarvovelstin.print.pde.V4620.TrayEngine"); }
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    void* CMInitialize() override;
    void CMTerminate() override;
    void CMReleasePluginOutlet() override;

    // The outlets start null and are filled by name through the outlet tables;
    // CMReleasePluginOutlet lets go of them.
    TrayEngineMain* oMain = nullptr;
    TrayEngineListDlg* oTrayList = nullptr;
    TrayEngineCarbonCopyDlg* oCarbonCopy = nullptr;
    // Held by value and zeroed at the start. CMInitialize gives out its address, so the plug-in
    // must outlive each dialog that uses it.
    _TrayPluginContextBlock mPluginContext{};
};

class TrayEngineMain : public QVPaneView
{
public:
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;

    NSTextField* oInputSlotTitle = nullptr;
    NSPopUpButton* oInputSlotMenu = nullptr;
    NSButton* oMediaTypeButton = nullptr;
};

class TrayEngineListDlg : public QVSubWindow
{
public:
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;
    void CMSetHintInfo(int* outHintID, int* icon) override;
    // Answers no for both the PPD and the plist check, while
    // CMPostUpdateUIConstraintsPLISTArgument makes the engine calls itself.
    bool CMIsPPDConstraint() override { return false; }
    bool CMIsPlistConstraint() override { return false; }
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                const _KEYTABLE_UICST_PPD* keyTable,
                                                int tableCount, QVSession session,
                                                _HelpControlInfo* help, bool isUI) override;

    NSTextField* oPaperTypeTitle = nullptr;
    NSPopUpButton* oPaperTypePopup = nullptr;
    NSTextField* oHintText = nullptr;
    NSImageView* oHintIcon = nullptr;
    NSTextField* oWeightTitle = nullptr;
    NSPopUpButton* oWeightPopup = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    // Borrowed from TrayEnginePlugin and never released here; null until CMInitialize stores it.
    _TrayPluginContextBlock* mPluginContext = nullptr;
};

class TrayEngineCarbonCopyDlg : public QVSubWindow
{
public:
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;

    NSButton* oSaveSettingsBox = nullptr;
    NSButton* oDoNotShowBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
};
