#pragma once
// The profile manager dialog ("ProfileManage" "1M"): the user's registered colour profiles per
// profile type, edited as node lists; printer profiles read from the printer's MIB on a worker
// thread while panekit's waiting window runs as a sheet; which controls are usable when, the
// hints and the refused actions come from the rule engine (ProfileRules.h). OK puts the lists
// into the profile context, which panekit's following save writes into the user settings
// file; Cancel leaves the context's driver tables as they were.
//
// Main thread, except mThread and what it calls (the worker), which touches only the profile
// context's printer rows and usable tables, the status arrays, mibConnected and isMIB while
// the main thread waits in the waiting window's modal session.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "ImageProfile.h"

class ImageProfile1M : public ImageProfile, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    NSPopUpButton* oProfileListPopupList = nullptr;
    NSTableView* oProfileUsableListView = nullptr;
    NSTableView* oProfileDriverListView = nullptr;
    NSButton* oProfileDriverNewButton = nullptr;
    NSButton* oProfileDriverDeleteButton = nullptr;
    NSButton* oProfileUsableBodyButton = nullptr;
    NSButton* oProfileOneAddButton = nullptr;
    NSButton* oProfileAllAddButton = nullptr;
    NSImageView* oProfileHelpIcon = nullptr;
    NSTextField* oProfileHelpText = nullptr;
    NSBox* oProfileEditGroupBox = nullptr;
    NSTextField* oProfileEditFileNameLabel = nullptr;
    NSTextField* oProfileEditFileNameEdit = nullptr;
    NSButton* oProfileEditBrowseButton = nullptr;
    NSTextField* oProfileEditProfileNameLabel = nullptr;
    NSTextField* oProfileEditProfileNameEdit = nullptr;
    NSTextField* oProfileEditLocationLabel = nullptr;
    NSPopUpButton* oProfileEditLocationPopupList = nullptr;
    NSButton* oProfileCancelButton = nullptr;
    NSButton* oProfileOKButton = nullptr;

    // ---- panekit ----
    void CMInitialize(void* context) override;
    // Return presses OK (5404), Escape Cancel (5403).
    void CMMakeCTLtable() override;
    void CMTerminate() override;
    void CMPreWillShow() override;
    // Reads the printer when the queue names one, and builds the node lists.
    void CMWillShow() override;
    // The rules, the default hint when no rule shows one, the read button.
    void CMUIUpdate(bool flag) override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // The user settings file gets the profile context's driver tables; nothing else is saved.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    void callTextDidChange(NSTextField* sender) override;
    void callBecomeFirstResponder(NSTextField* sender) override;

    // ---- The two lists: printer profiles (5003) and driver profiles (5101) ----
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    bool tableView_shouldSelectRow(NSTableView* tableView, int row) override;
    void tableViewSelectionIsChanging(NSTableView* tableView) override;
    void tableViewSelectionDidChange(NSTableView* tableView) override;

    // ---- The printer read ----
    // The waiting window's Cancel: asks the worker to stop and waits until it has.
    void cancelAction(NSObject* sender);

private:
    // A pop-up's choice list from item keys (NULL elements and empty keys skipped), titled
    // with their translations; false, and the pop-up left as it was, without any item.
    bool mProfileDlgInitPopupListData(NSPopUpButton* popup, CFStringRef OptionKey,
                                      CFArrayRef KeyList);
    // The rules asked before a guarded action: false, after the alert with the limit
    // message, when the focus is limited away from the control.
    bool mValidation(int controlID);

    void mEventProfileListPopup();
    // Points the current fields at the type the pop-up's item curProfileID names.
    void vSwitchType();
    void vPointUsableFields();
    void mEventUsableBodyButton();
    void mEventDriverNewButton();
    void mEventDriverDeleteButton();
    void mEventOneAddButton(bool reload);
    void mEventAllAddButton();
    void mEventNameEdit(int controlID);
    void mEventOK_Cancel(bool ok);

    // Runs the worker under the waiting window as a sheet on the dialog.
    void mProfileInfoFromMIB();
    void mThread();
    void mPrinterProfListGetMIB();
    // A read whose result does not count: no printer profiles, every driver kind 2.
    void vDropRead();

    void mDriverProfListCreate();
    void mDriverProfListUpdate();
    void mDriverProfListSelect();
    void mDriverProfListSelectionChanged();
    void mProfileTableRemake();
    _MyUserProfile* pAppendNode(int type, const _UserProfile& profile);
    // The usable entry shown at a row of the printer list, -1 for none.
    int iUsableEntryOfRow(int row) const;
    // The usable entry of a type (index 0-2) with that status that equals the profile,
    // compared as a printer profile; -1 for none.
    int iUsableEntryEqualTo(int type, const _UserProfile& profile, int status) const;
    int iCurrentType();
    _MyUserProfile* pSelectedNode();
    PDEControlDataRef control(int controlID) const;
    void vSetNameFields(const char* fileName, const char* profileName);
    void vEnableNameFields(bool enabled);
};
