#pragma once
// The Leafwise main pane: the per-page check box and the list of the queue's named lists,
// with Up, Down, Add, Delete and Edit. Add and Edit run the list-edit dialog; a list that
// breaks a constraint shows a warning, and printing a conflicting list asks first. Main
// thread.

#include <cstdint>

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTableView.h"
#include "LeafwisePluginContext.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVSubWindow.h"

class LeafwiseMain : public QVPaneView
{
public:
    QVSubWindow* oListEditWindow = nullptr; // the list-edit dialog (borrowed)
    _LeafWisePluginContextBlock* mDialogData = nullptr;
    uint16_t MAX_DETAILCOUNT = 0;
};

class LeafwiseMain1M : public LeafwiseMain, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    using NSTableViewDelegate::tableView;

    NSButton* oSettingCheckBox = nullptr; // 1000
    NSTableView* oListView = nullptr;     // 1001
    NSButton* oUpButton = nullptr;        // 1002
    NSButton* oDownButton = nullptr;      // 1003
    NSButton* oAddButton = nullptr;       // 1004
    NSButton* oDeleteButton = nullptr;    // 1005
    NSButton* oEditButton = nullptr;      // 1006
    NSImageView* oSettingIcon = nullptr;  // 1500

    ~LeafwiseMain1M() override;

    void CMInitialize(void* context) override;
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
    // The first "ListEdit" dialog becomes oListEditWindow.
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    void CMWillShow() override;
    // Checks every list with the list-edit dialog's controls.
    void CMUIUpdate(bool flag) override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    // Container type 2: the lists' names and then their rows. 0.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    // A preset never changes the check box.
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    bool CMIsSavePreference(bool* outFlag) override;
    // "PP-Select" and "LeafwiseListName": the selected list's name. 0.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // The list "LeafwiseListName" names becomes current (the first list when none has that
    // name); with no list, the controls go back to their defaults.
    void postRestoreValues() override;
    // With the box on and the current list conflicting, the user is asked
    // ("LeafwiseMain1MOnOK"): Cancel stops the job. The lists are checked first when the help
    // table has constraints. The answer is asked once per print: panekit asks the pane again
    // after the plug-in did, and gets the same answer (mForgetPrintAnswer starts a print).
    bool CMShouldPrint() override;
    void mForgetPrintAnswer() { mPrintAnswerKnown = false; }

    // The list of lists.
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;
    bool tableView_shouldEditTableColumn_row(NSTableView* tableView, NSTableColumn* column,
                                             int row) override;
    void tableViewSelectionDidChange(NSTableView* tableView) override;

    // The list follows the check box: enabled (and focused) while it is on, every row too.
    void mSetListViewEnableDisable();
    // Up, Down, Add, Delete and Edit after the lists and the selection; all off with the box.
    void mSetControlEnableDisable();
    void mEventSettingCheckBox(bool* outDoUpdate);
    void mEventListUpButton(bool* outDoUpdate);
    void mEventListDownButton(bool* outDoUpdate);
    void mEventAddButton(bool* outDoUpdate);
    void mEventDeleteButton(bool* outDoUpdate);
    void mEventEditButton(bool* outDoUpdate);

private:
    // The named lists from entry 0 up to the first one without a name.
    int iListCount() const;
    bool bUserFileWritable();
    bool bCheckBoxOn() const;
    void vSetCheckBox(bool on);
    // A new list at index `index`: its default name and the lists' default options.
    void vPrepareNewList(int64_t index);
    void vSelectList(int row);
    // Exchanges the lists at r and r + 1 with their rows and row counts.
    void vExchangeLists(int r);
    bool mPrintAnswerKnown = false;
    bool mPrintAnswer = true;
};
