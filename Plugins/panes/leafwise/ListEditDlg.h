#pragma once
// The list-edit dialog: one per-page list's name, its rows (the body rows around the page
// rows) and, for the selected page row, its pages and settings, with a preview of the row's
// sheet and the punch and staple option dialogs. Rows that break a constraint are marked and,
// when selected, explain the conflict and offer the constraint's values. OK validates and
// stores the list; Cancel reloads it from the user settings file. Main thread.

#include <cstdint>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "LeafwiseCst.h"
#include "LeafwisePluginContext.h"
#include "panekit/QVPaperView.h"
#include "panekit/QVSubWindow.h"

class ListEditDlg : public QVSubWindow, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    using NSTableViewDelegate::tableView;

    ListEditDlg();
    ~ListEditDlg() override;

    QVSubWindow* oPunchWindow = nullptr;  // borrowed
    QVSubWindow* oStapleWindow = nullptr; // borrowed
    _LeafWisePluginContextBlock* mDialogData = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;
    uint8_t mAlertOnOK = 0;
    _PaperViewInfoBlock mPaperViewInfo;
    PPCstAlertData mAlert; // mMatch, mFeatureName, mFeatureItem, mFeatureCurrentItem
    uint16_t MAX_DETAILCOUNT = 0;
    int mFocusID = 0;

    // ---- Template methods ----
    // Keeps the block, hands it the control table and the OK and Cancel titles, takes the
    // close button off, sets up the rows table's columns (removing those the custom-information
    // file switches off or the nib gives no width) and the preview.
    void CMInitialize(void* context) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMTerminate() override;
    // Prepares the list in hand: the body rows of an edited list follow the job; a new list
    // gets its two body rows. The list's own punch and staple options (the PPD's defaults for a
    // new list) become the options in hand. The name field takes the list's name.
    void CMWillShow() override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    bool CMIsPlistConstraint() override { return false; }
    void CMUIUpdate(bool flag) override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    // The dialog saves after its own OK and when the plug-in asks it at print time
    // (mSaveJobTicket), not when panekit saves every dialog again after the print hooks.
    bool CMPreSaveValues(int ContainerType) override;
    // Container type 1 writes the per-page keys; type 2 stores the list (after OK). 0, or the
    // save's answer.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // The per-page keys of the current list into the print settings (saveValues with
    // container type 1), with the dialog's bound controls.
    OSStatus mSaveJobTicket(PMPrintSettings settings);
    // Container type 2: every list's rows. 0.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // YES from the dialog's OK up to the save that stores the list.
    bool CMIsSavePreference(bool* outFlag) override;
    void CMAlertEnd(int answer, CFStringRef CancelString) override;
    void callTextDidChange(NSTextField* sender) override;

    // ---- The rows table ----
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;
    bool tableView_shouldEditTableColumn_row(NSTableView* tableView, NSTableColumn* column,
                                             int row) override;
    bool tableView_shouldSelectTableColumn(NSTableView* tableView, NSTableColumn* column) override;
    // NO while the selected page row's pages do not pass (its message is shown first).
    bool tableView_shouldSelectRow(NSTableView* tableView, int row) override;
    void tableViewSelectionDidChange(NSTableView* tableView) override;

    // ---- The dialog's own ----
    void mSetDefault();
    void setEnabledAllEditGroupBox(bool enable);
    // 0 when the list may be stored, else -50 with the focus on what is wrong.
    int ListEdit1MDlgOnOK();
    void SelectList(NSTableView* tableView);
    void SelectLeafwiseCurrent();
    void SelectPageNumber();
    void setControlEnableDisable();
    _ListDetailTable* getSelectedDetailTable();
    void mEventOK_Cancel(bool ok);
    void mEventListUpButton(bool* outDoUpdate);
    void mEventListDownButton(bool* outDoUpdate);
    void mEventAddButton(bool* outDoUpdate);
    void mEventDeleteButton(bool* outDoUpdate);
    void mEventListDetailItem(int controlID);

protected:
    // The outlets the variant holds (none here).
    virtual NSTableView* pRowsTable() const { return nullptr; }
    virtual NSImageView* pPreviewPicture() const { return nullptr; }

private:
    int64_t iRowCount() const;
    PDEControlDataRef pControl(int controlID) const;
    void vFocus(int controlID);
    void vSelectRow(int row);
    // Shows a message of panekit's (a page list it refuses) and releases it.
    void vShowMessage(CFStringRef message);
    // Whether the selected row's pages pass (else its message is shown, no update follows).
    bool bSelectedRowPasses(int64_t row, bool* outDoUpdate);
    // A page row without pages (OK refuses to store it), -1 when none is.
    int64_t iEmptyPageRow() const;
    // The punch or staple dialog on the list's option; OK makes its choice the list's.
    void vRunOptionDialog(QVSubWindow* dialog, int popupID, CFStringRef key,
                          CFStringRef _ListMainTable::*option, CFStringRef* handKey);
    // The option texts 3003 and 3005 show the list's punch and staple options.
    void vShowListOptions();
    bool mSaveWanted = false;
    bool mStoreOnSave = false;
};

// The list-edit dialog with its controls.
class ListEditDlg1M : public ListEditDlg
{
public:
    NSTextField* oListNameText = nullptr;        // 3001
    NSButton* oPunchOptionButton = nullptr;      // 3002
    NSTextField* oPunchOptionText = nullptr;     // 3003
    NSButton* oStapleOptionButton = nullptr;     // 3004
    NSTextField* oStapleOptionText = nullptr;    // 3005
    NSTableView* oListTableView = nullptr;       // 3006
    NSButton* oUpButton = nullptr;               // 3007
    NSButton* oDownButton = nullptr;             // 3008
    NSButton* oAddButton = nullptr;              // 3009
    NSButton* oDeleteButton = nullptr;           // 3010
    NSButton* oTabSetButton = nullptr;           // 3011
    NSBox* oPreviewBox = nullptr;                // 3100
    NSTextField* oPreviewPageText = nullptr;     // 3101
    NSImageView* oPreviewPicture = nullptr;      // 3104
    NSBox* oSettingBox = nullptr;                // 3200
    NSTextField* oPageNumberLabel = nullptr;     // 3201
    NSTextField* oPageNumberText = nullptr;      // 3202
    NSTextField* oPageNumberExample = nullptr;   // 3203
    NSTextField* oPrintTypeLabel = nullptr;      // 3204
    NSPopUpButton* oPrintTypePopup = nullptr;    // 3205
    NSTextField* oPaperSourceLabel = nullptr;    // 3206
    NSPopUpButton* oPaperSourcePopup = nullptr;  // 3207
    NSTextField* oPunchLabel = nullptr;          // 3208
    NSPopUpButton* oPunchPopup = nullptr;        // 3209
    NSButton* oTabPaperCheckBox = nullptr;       // 3210
    NSPopUpButton* oTabPaperPopup = nullptr;     // 3211
    NSButton* oTextOnTabCheckBox = nullptr;      // 3212
    NSButton* oTextOnTabButton = nullptr;        // 3213
    NSTextField* oStapleLabel = nullptr;         // 3214
    NSPopUpButton* oStaplePopup = nullptr;       // 3215
    NSButton* oFinishStaplingCheckBox = nullptr; // 3216
    NSButton* oConstraintsCheckBox = nullptr;    // 3217
    NSButton* oOKButton = nullptr;               // 3300
    NSButton* oCancelButton = nullptr;           // 3301
    NSImageView* oMessageIcon = nullptr;         // 3302
    NSImageView* oHelpIcon = nullptr;            // 3304
    NSImageView* oPageNumberHelpIcon = nullptr;  // 3500
    NSImageView* oPrintTypeTextIcon = nullptr;   // 3501
    NSImageView* oPrintTypeIcon = nullptr;       // 3502
    NSImageView* oPaperSourceTextIcon = nullptr; // 3503
    NSImageView* oPaperSourceIcon = nullptr;     // 3504
    NSImageView* oPunchTextIcon = nullptr;       // 3505
    NSImageView* oPunchIcon = nullptr;           // 3506
    NSImageView* oTabPaperCheckIcon = nullptr;   // 3507
    NSImageView* oTabPaperIcon = nullptr;        // 3508
    NSImageView* oTextOnTabIcon = nullptr;       // 3509
    NSImageView* oStapleTextIcon = nullptr;      // 3510
    NSImageView* oStapleIcon = nullptr;          // 3511
    NSImageView* oFinishStaplingIcon = nullptr;  // 3512

    // The control table, handed over with Return on OK and Escape on Cancel.
    void CMMakeCTLtable() override;

protected:
    NSTableView* pRowsTable() const override { return oListTableView; }
    NSImageView* pPreviewPicture() const override { return oPreviewPicture; }
};

// Removes the rows table's column `identifier` when the "ListEdit" dictionary of the
// custom-information file (NULL: none) switches its key off (a dictionary with "Enable"
// false), and otherwise when the column's width is 0.
void vModifyColumnWidth(CFDictionaryRef listEdit, CFStringRef key, PDEControlDataRef rowsTable,
                        const char* identifier);
// Empties the page field and puts the print type, paper source, staple, finish stapling and
// punch back to their PPD defaults.
void vDefaultAndDisableForSettingArea(PDEControlTableRef controlTable);
