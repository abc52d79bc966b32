#pragma once
// The pane host: panekit's driver of one loaded plug-in, in the fixed order the panes may
// rely on:
//
//  1. Load: bundle, principal class, plug-in and common view by name, nib, CMDefinePaneKind,
//     CMSupportedPPDOptionKeys and CMPanelKind, CMInitialize (NULL leaves the plug-in
//     inactive). One variant per role is made active: the session's choice, else the role's
//     first row.
//  2. Per active pane, sub-window and detail view in pane-table order: CMMakeCTLtable, then
//     CMInitialize:; then to each of them CMSetSubWindow:window: for every active sub-window;
//     then the key, constraint, summary and save/do-not-show tables are collected. A
//     sub-window whose CMMakeCTLtable registers no table (a dialog without code) gets one of
//     its window's Return and Escape buttons (by their tags), which close it with OK and
//     Cancel.
//  3. Per object: the user settings file's bound controls and CMLoadValues (type 2) when
//     CMIsLoadPreference says YES, then the print settings' bound controls and CMLoadValues
//     (type 1) when CMIsLoadJobTicket says YES. Then the detail view's CMReloadView.
//  4. Show: CMPreWillShow, CMWillShow, the update cycle: CMPreUIUpdate, the PPD and static
//     constraints (unless CMIsPPDConstraint / CMIsPlistConstraint say NO), CMUIUpdate:,
//     CMPostUpdateUIConstraintsPLISTArgument… (with the main pane's key table for a window
//     without one, and the window's role as the hint text), CMPostUIUpdate; after the main
//     pane's cycle the
//     detail view's CMReloadView, so that it lists the pane's values as they are now.
//  5. A user action: CMActEvent:ControlID:outDoUpdate:, then a main pane's or detail view's
//     bound control goes into the print settings, then the update cycle when asked (on the
//     main pane without one, still the detail view's CMReloadView).
//  6. Sub-windows run modally (QVSubWindow::willShow).
//  7. Print: CMShouldPrint of the plug-in and of each active object (any NO stops the job);
//     then every active object is saved into the print settings, and into the user settings
//     file where it asks to be; a failed save is reported, and a value missing from the print
//     settings stops the job.
//  8. End: CMTerminate on every object, the plug-in's CMTerminate, CMReleasePluginOutlet,
//     unload.
//
// Main thread.

#include <string>
#include <vector>

#include "panekit/CorePDE.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVMainPlugIn.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

class QVBundle;

// Save failures (saveObject): a value could not be stored (paramErr), a file could not be
// written (ioErr).
constexpr OSStatus kQVSaveValueError = -50;
constexpr OSStatus kQVSaveFileError = -36;

class PANEKIT_API QVPaneHost
{
public:
    // Steps 1 to 3 for the bundle at the path; NULL with a one-line reason when the bundle,
    // its classes or its nib cannot be loaded. An inactive plug-in loads (bActive() false).
    static QVPaneHost* pLoad(QVSession session, const std::string& bundlePath, std::string* error);
    // Ends and unloads the plug-in (step 8) when that has not happened yet.
    ~QVPaneHost();
    QVPaneHost(const QVPaneHost&) = delete;
    QVPaneHost& operator=(const QVPaneHost&) = delete;

    bool bActive() const { return mActive; }
    QVSession session() const { return mData.session; }
    QVBundle* bundle() const { return mBundle; }
    QVPlugin* plugin() const { return mPlugin; }
    QVPaneView* mainPane() const { return mMainPane; }
    QVDetailView* detailView() const { return mDetailView; }
    // The active sub-window of a role, NULL when none.
    QVSubWindow* subWindow(const std::string& role) const;
    // Active objects in pane-table order.
    const std::vector<QVPaneObject*>& activeObjects() const { return mObjects; }
    // The supported PPD keywords (borrowed), the panel kind.
    CFArrayRef supportedKeys() const { return mSupportedKeys.get(); }
    CFStringRef panelKind() const { return mPanelKind.get(); }

    // Step 4 for the main pane.
    void show();
    // The print dialog draws the detail view (CMDrawRect with the view's bounds), as it does
    // whenever the view is on screen and needs display.
    void displayDetailView();
    // The print dialog leaves the pane (CMShouldHide).
    bool bHide();
    // The print dialog resets the main pane: CMResetPane, then its update cycle.
    void resetPane();
    // The update cycle of one object; flag as CMUIUpdate: receives it.
    void updateCycle(QVPaneObject* object, bool flag);
    // Step 5 for a control of an object (what a control's action runs).
    void userAction(QVPaneObject* object, PDEControlDataRef control, NSView* sender);
    // A preset for the plug-ins of one print dialog (they share its print settings): its
    // entries go into the print settings once, then every active object reloads from them with
    // the preset flag, each control only where CMLoadValueIfPresetFromID lets it; an entry
    // that a control refused goes back to what the print settings held before (removed when
    // they held nothing), so control and print settings agree; then every object's
    // postRestoreValues and each main pane's update cycle run.
    static void applyPreset(const std::vector<QVPaneHost*>& hosts, CFDictionaryRef preset);

    // Step 7, split so that several plug-ins can be asked before any of them saves. A failed
    // save is reported to the user once (reportSaveFailure); saveForPrint answers false when a
    // value could not go into the print settings (the job must not print without it), true
    // also when only the user settings file could not be written.
    bool bShouldPrint();
    bool saveForPrint();
    // Saving one object into the print settings, and into the user settings file when it
    // asks to be and allowUserFile is true. A dialog with a save or do-not-show box that does
    // not ask keeps only those boxes in the user settings file: its bound edit texts are
    // removed there, and its CMSaveValues is handed the file to remove what it stored itself.
    // 0; kQVSaveValueError when a value could not go into the print settings (its key is then
    // removed there); else kQVSaveFileError when the user settings file could not be written
    // or the object's save into it failed.
    OSStatus saveObject(QVPaneObject* object, bool allowUserFile);
    // One object's save into one container: CMPreSaveValues, the bound controls (none when
    // CMIsCommomSaveJobTicket says NO), then CMSaveValues. 0,
    // kQVSaveValueError when a bound control's value could not be encoded, else CMSaveValues'
    // status.
    OSStatus saveInto(QVPaneObject* object, PMPrintSettings container, int containerType);
    // Tells the user that the settings could not be saved (one alert).
    void reportSaveFailure();
    // The values of an object's bound controls (+1 print-settings object, PMRelease), and
    // putting them back: from the print settings where they hold the key, else from the
    // snapshot, then the object's CMLoadValues from the print settings (a dialog's Cancel).
    PMPrintSettings pSnapshotBoundControls(QVPaneObject* object);
    void reloadBoundControls(QVPaneObject* object, PMPrintSettings snapshot);

    // The main pane's summary (labels and values, one line each); the terminator row is not
    // delivered.
    void summary(CFMutableArrayRef labels, CFMutableArrayRef values);
    void objectSummary(QVPaneObject* object, CFMutableArrayRef labels, CFMutableArrayRef values,
                       bool indent);

    // Step 8.
    void terminate();

    // The collected tables of an object.
    struct Tables
    {
        const _KEYTABLE_UICST_PPD* keyTable = nullptr;
        int keyCount = 0;
        const CstDefinition* constraints = nullptr;
        const _SummaryKeyTable* summary = nullptr;
        int saveID = 0;
        int dontShowID = 0;
        // A sub-window without a control table of its own: the buttons panekit gave it, which
        // close it with OK and with Cancel (0: none).
        int closeOKID = 0;
        int closeCancelID = 0;
    };
    const Tables* tablesOf(QVPaneObject* object) const;
    // The related IDs of a control's rows in its object's key table (else the main pane's).
    std::vector<const _ST_RELATED_ID*> relatedIDs(QVPaneObject* object,
                                                  PDEControlDataRef control) const;

private:
    QVPaneHost() = default;
    bool bLoadObjects(const std::string& bundlePath, std::string* error);
    bool bChooseActive(std::string* error);
    void vInitializeObjects();
    void vLoadValues();
    // With refused (a preset), the keys of the controls that CMLoadValueIfPresetFromID
    // keeps from loading are appended to it.
    void vLoadObject(QVPaneObject* object, PMPrintSettings container, int containerType,
                     std::vector<CFStringRef>* refused);
    void vReloadDetailView();

    QVPluginData mData;
    QVBundle* mBundle = nullptr;
    QVMainPlugIn* mPrincipal = nullptr;
    QVPlugin* mPlugin = nullptr;
    CorePDE* mCommonView = nullptr;
    CFOwned<CFArrayRef> mSupportedKeys;
    CFOwned<CFStringRef> mPanelKind;
    bool mActive = false;
    bool mTerminated = false;
    bool mNibLoaded = false;
    bool mInitializeCalled = false;
    QVPaneView* mMainPane = nullptr;
    QVDetailView* mDetailView = nullptr;
    std::vector<QVPaneObject*> mObjects;
    std::vector<Tables> mTables;
    std::vector<std::pair<std::string, QVSubWindow*>> mSubWindows;
    std::vector<CFOwned<CFStringRef>> mStandInRoles;
    std::vector<QVPaneObject*> mStandIns;
};
