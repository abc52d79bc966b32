#pragma once
// What panes, sub-windows and detail views share: panekit's template methods (CM…, each with
// its default) and panekit's services to them (Sp…). QVPaneView, QVSubWindow and QVDetailView
// derive from it beside their AppKit class.
//
// Everything here runs on the main thread. Strings that a template method answers are
// borrowed (constant strings); strings that a service answers are borrowed and stay valid
// until the current event has been handled (they sit in the autorelease pool), unless the
// service's name says Create/Copy or its comment says +1.

#include <vector>

#include "AppKit/NSApplication.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSView.h"
#include "PrintCore/PrintCore.h"
#include "panekit/PDEControlData.h"
#include "panekit/PaneTypes.h"
#include "panekit/QVSession.h"

class CorePDE;
class QVPaneHost;
class QVBundle;
class QVPaneView;
class QVSubWindow;
class QVWaitingWindow;

// What panekit keeps per loaded plug-in and hands to each of its objects.
struct QVPluginData
{
    QVSession session = nullptr;
    void* pluginContext = nullptr; // what the plug-in's CMInitialize answered
    QVBundle* bundle = nullptr;
    QVPaneHost* host = nullptr;
    CorePDE* commonView = nullptr;
    QVWaitingWindow* waitingWindow = nullptr; // owned by the host
};

// Container types of CMSaveValues:ContainerType: and CMLoadValues:ContainerType:couldBePreset:.
enum : int {
    kQVContainerPrintSettings = 1,
    kQVContainerUserFile = 2,
    kQVContainerAdminFile = 3,
};

// panekit is the delegate of every edit text in an object's control table and hands the
// user's typing to the object as callTextDidChange and callBecomeFirstResponder.
class PANEKIT_API QVPaneObject : private NSTextFieldDelegate
{
public:
    QVPaneObject();
    virtual ~QVPaneObject();
    QVPaneObject(const QVPaneObject&) = delete;
    QVPaneObject& operator=(const QVPaneObject&) = delete;

    // ---- Template methods, in the order panekit calls them ----
    // Build the control table and hand it over with SpInitControls (default: no controls).
    virtual void CMMakeCTLtable() {}
    // The plug-in's context block (what its CMInitialize answered).
    virtual void CMInitialize(void* context) { (void)context; }
    // The active object of a role, for every active sub-window.
    virtual void CMSetSubWindow(CFStringRef role, QVSubWindow* window)
    {
        (void)role, (void)window;
    }
    // Tables (borrowed, static). The key table's count includes its empty terminator row.
    virtual const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount);
    virtual const CstDefinition* CMCstTableSOLID() { return nullptr; }
    virtual const _SummaryKeyTable* CMSummaryTable() { return nullptr; }
    // The save-these-settings and do-not-show-again check boxes (0: none).
    virtual void CMSetSaveControlID(int* outSaveID, int* DontShowControlID);
    virtual CFStringRef CMPanelName_UnLocalizedKey() { return nullptr; }
    virtual void CMSetHintInfo(int* outHintID, int* icon);

    // Loading: panekit loads the bound controls, then calls CMLoadValues.
    virtual bool CMIsLoadPreference(PMPrintSettings container)
    {
        (void)container;
        return false;
    }
    virtual bool CMIsLoadJobTicket(PMPrintSettings settings, bool preset)
    {
        (void)settings, (void)preset;
        return true;
    }
    virtual OSStatus CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
    {
        (void)container, (void)ContainerType, (void)couldBePreset;
        return 0;
    }
    // Whether a preset may set this control (default: it may).
    virtual void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
    {
        (void)controlID, (void)ifLoad;
    }
    // After a preset went into the print settings and every object of the dialog reloaded
    // from it, before the update cycles: what depends on the restored values is put in place.
    virtual void postRestoreValues() {}

    // Showing and updating.
    virtual void CMPreWillShow() {}
    virtual void CMWillShow() {}
    virtual void CMPreUIUpdate() {}
    // flag: true for the update that follows showing, false after a user action.
    virtual void CMUIUpdate(bool flag) { (void)flag; }
    // After the constraints: panekit's constraint help re-evaluation hook, in every update
    // cycle (also for an object that opted out of the constraints). keyTable is the object's
    // own key table, else, for a window without one, the active main pane's, which names the
    // window's controls too. help names the hint controls of CMSetHintInfo and, as its text,
    // the object's role ("TrayList"): the hint records whose target value is that text
    // belong to this window.
    virtual void CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                        const _KEYTABLE_UICST_PPD* keyTable,
                                                        int tableCount, QVSession session,
                                                        _HelpControlInfo* help, bool isUI)
    {
        (void)table, (void)keyTable, (void)tableCount, (void)session, (void)help, (void)isUI;
    }
    virtual void CMPostUIUpdate() {}
    // Opting out of the constraints panekit applies in the update cycle.
    virtual bool CMIsPPDConstraint() { return true; }
    virtual bool CMIsPlistConstraint() { return true; }
    // One user action; outDoUpdate (default true) asks for the update cycle afterwards.
    virtual void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
    {
        (void)sender, (void)ControlID, (void)outDoUpdate;
    }
    // The user's typing in an edit text of this object's control table: once per edit, with
    // the field already holding the new text (its tag is the control ID). Values set by code
    // arrive nowhere; the field's action follows when the user ends editing.
    virtual void callTextDidChange(NSTextField* sender) { (void)sender; }
    // Such a field took the keyboard focus (the user clicked into it, or code made it its
    // window's first responder).
    virtual void callBecomeFirstResponder(NSTextField* sender) { (void)sender; }
    // The answer of an alert shown with SpShowAlertAndSetAppDelegate (1 OK, 0 Cancel).
    virtual void CMAlertEnd(int answer, CFStringRef CancelString) { (void)answer, (void)CancelString; }

    // Summaries: called per row of the summary table before its end row, after panekit
    // added the row's own line; Label and Value are the lines so far.
    virtual void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                           CFMutableArrayRef Value, bool IndentOn)
    {
        (void)row, (void)Label, (void)Value, (void)IndentOn;
    }

    // Saving. CMPreSaveValues NO skips this object's save into that container.
    virtual bool CMPreSaveValues(int ContainerType)
    {
        (void)ContainerType;
        return true;
    }
    // Whether to save into the user settings file; outFlag may be NULL. A dialog with a save
    // box that answers NO still gets CMSaveValues with the user settings file (after
    // CMPreSaveValues), to remove what an earlier save with the box on stored there.
    virtual bool CMIsSavePreference(bool* outFlag)
    {
        (void)outFlag;
        return false;
    }
    // Whether panekit writes the bound controls itself (NO: into no container; the object's
    // CMSaveValues writes what it wants kept, the save and do-not-show boxes included).
    virtual bool CMIsCommomSaveJobTicket() { return true; }
    virtual OSStatus CMSaveValues(PMPrintSettings container, int ContainerType)
    {
        (void)container, (void)ContainerType;
        return 0;
    }

    // At print time (also for a pane that was never shown); NO stops the job.
    virtual bool CMShouldPrint() { return true; }
    virtual bool CMShouldHide() { return true; }
    // The print dialog resets the main pane (the user asked for the default settings); the
    // update cycle follows. Default: nothing.
    virtual void CMResetPane() {}
    virtual void CMTerminate() {}

    // ---- Services (main thread) ----
    QVSession SpQVSession();
    // Registers the window's control table (copied); Return and Escape press the controls
    // with those IDs (0: none). Pop-ups and radio groups bound to PPD options are filled with
    // the option's choices, controls get their defaults and the enabled state the PPD leaves
    // them. Answers the table's reference (also kept in mmCTLtableRef), NULL on bad input.
    PDEControlTableRef SpInitControls(const _CTLTableEntry* table);
    PDEControlTableRef SpInitControls(const _CTLTableEntry* table, int EnterKey, int ESCKey);
    // Every bound control back to its default. A main pane's or detail view's defaults also
    // go into the print settings, as a user's change would; a dialog's wait for its OK.
    void SpSetDefault();
    // The key's text in the plug-in's "Localizable" table, else panekit's "Core" table
    // (borrowed until the event ends); NULL when neither has it.
    CFStringRef SpLocalizedString(CFStringRef key);
    // Shows an alert (message may be NULL; CancelString NULL: OK only), answers 1 for OK and
    // 0 for Cancel, and delivers the answer to CMAlertEnd as well.
    int SpShowAlertAndSetAppDelegate(CFStringRef message, CFStringRef informativeText,
                                     CFStringRef CancelString);
    // panekit's waiting window of this plug-in (borrowed).
    QVWaitingWindow* SpWaitingWindow();
    // The encoded form of a value and back (+1, NULL on failure), under the session's
    // administrator encryption password when one is in force.
    CFStringRef SpEncode(CFStringRef key, CFStringRef ValueString);
    CFStringRef SpDecode(CFStringRef key, CFStringRef ValueString);
    // An edit field's text against its text limits; a failure shows an alert naming the
    // label and answers NO.
    bool SpValidateEdit(int controlID, CFStringRef LabelKey, CFStringRef CancelString);
    // The current choice of a control: the key, or its translation when IsAlias (borrowed).
    CFStringRef SpCTLKeyValue(int controlID, bool IsAlias);
    // Selects the choice (a key) on the control; false when it has no such choice.
    bool SpCTLSetKeyValue(int controlID, CFStringRef Value);
    // Writes the control's value into the print settings now.
    void SpCTLUpdateTicket(int controlID);
    // Refills a pop-up from its PPD option, keeping the choice when it is still there.
    void SpCTLRebuildPopup(int controlID);
    // The same, with the names the dialog's conversion gives the printer's custom papers in
    // place of their translations (after the Tray pane read them from the printer).
    void SpCTLRefreshPPDAndPopup(int controlID);
    // The default text of an edit field (used by SpSetDefault and PDEControlDataSetDefault).
    void SpCTLSetDefaultString(int controlID, CFStringRef String);
    // This window's dictionary in the plug-in's section of the custom-information file
    // (borrowed until the event ends), NULL when there is none.
    CFDictionaryRef SpGetDialogDictOfPlist();
    // The active main pane of the plug-in.
    QVPaneView* SpGetMainPane();
    // The action of a control this object made at run time (QVRunTimeControls.h): the user's
    // action reaches CMActEvent with the control's tag, then the update cycle runs unless
    // CMActEvent declined it. Nothing for an object that is not active in a loaded plug-in.
    void actEvet(NSControl* sender);
    // Runs this object's update cycle now, as after a user action: CMPreUIUpdate, the
    // constraints, CMUIUpdate: with the flag, the post-constraint hook, CMPostUIUpdate (for
    // the main pane then the detail view's reload). Nothing for an object that is not active
    // in a loaded plug-in.
    void UIUpdate(bool flag);

    // ---- panekit's own state ----
    QVPluginData* mmPluginData = nullptr;
    PDEControlTableRef mmCTLtableRef = nullptr;
    QVBundle* mmPluginBundle = nullptr;
    // Where this object sits in its plug-in's pane table.
    CFStringRef mmRole = nullptr;    // borrowed from the pane table
    CFStringRef mmVariant = nullptr; // borrowed from the pane table
    int32_t mmKind = 0;
    // The view that holds this object's controls (a pane itself, a sub-window's content).
    virtual NSView* mmControlRoot() = 0;
    // Every table this object registered, freed with it.
    std::vector<PDEControlTableRef> mmOwnedTables;

private:
    void controlTextDidChange(NSTextField* field) final;
    void controlTextDidBecomeFirstResponder(NSTextField* field) final;
};
