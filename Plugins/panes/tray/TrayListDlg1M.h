#pragma once
// The tray list dialog of variant 1M: the printer's trays from tray 1, the paper type of the
// tray shown, and the query that reads every tray's paper and the custom paper names from the
// printer while panekit's waiting window runs as a sheet of the dialog. Main thread, except
// mThread and mGetTrayMIBAndPaperInfo, which run on the query's worker.

#include "TrayListDlg.h"

class TrayListDlg1M : public TrayListDlg, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    ~TrayListDlg1M() override;
    void CMMakeCTLtable() override;
    // Also the table's column titles (the options' own translations) and, in 1M, the warning
    // cell of the "name" column; the OK and Cancel titles go into the block for the
    // print-time alert.
    void CMInitialize(void* context) override;
    void CMTerminate() override;
    void CMWillShow() override;
    void CMSetHintInfo(int* outHintID, int* icon) override;
    // The read-from-printer button is usable only with a printer that answers and a user
    // settings file that can be written.
    void CMPostUIUpdate() override;
    // OK, Cancel, Reset, the query, the edit controls; a click in the table needs no update.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    bool CMIsPPDConstraint() override { return false; }
    bool CMIsPlistConstraint() override { return false; }
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    bool CMIsCommomSaveJobTicket() override { return false; }
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
    const CstDefinition* CMCstTableSOLID() override;
    // The constraint engine: the help table's actions on the dialog, then every tray marked
    // whose paper type a constraint hits.
    void CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                const _KEYTABLE_UICST_PPD* keyTable,
                                                int tableCount, QVSession session,
                                                _HelpControlInfo* help, bool isUI) override;

    // The table: the enabled trays from tray 1 and their paper.
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    void tableViewSelectionDidChange(NSTableView* tableView) override;

    // Copies the tray values the variant edits (1M: the paper type) of every tray of source
    // into destination; nothing when either lacks its trays.
    virtual void copyTrContext(TrContext* destination, const TrContext* source);
    // The tray of a table row: the rows list the enabled trays from tray 1 in order; 1 with
    // fewer than two trays, trayCount for a row past the last enabled tray.
    int64_t getIndexByRow(int row);
    // Shows a tray: its title and paper; 0 shows the first enabled tray from tray 1 (0 when
    // there is none) and selects the table's first row.
    virtual void SelectTray(int64_t index);
    // Shows the tray of the selected row, when a row is selected.
    void SelectTrayCurrent();
    // An edit control changed: the tray of the selected row takes its choice.
    void mEventTrayPopup(NSView* sender);
    // Reset: the save box's default, trays 1 up back to the PPD's paper.
    void mEventDefault();
    // OK keeps the values and the save box's state; Cancel puts back the values of the
    // showing and the printer's paper names as they were at the first showing. Both close.
    void mEventOK_Cancel(bool ok);

    // The query (button 3003): the backup, the worker, then the names read stored, the
    // outcome ("MIB_ConnectionAlert", "MIB_SettingAlert", or the backup back after Cancel)
    // and the popups and the table refreshed. Returns only once the worker has finished.
    void mEventGatherInfoButton();
    // The worker: wakes the printer (Wake-on-LAN, else a MIB read), then reads, unless the
    // wake-up packet's printer never answered.
    void mThread(NSObject* argument);
    // Reads every enabled tray from tray 1, then every enabled custom paper; a printer that
    // is not connected (-9780 or -30870) ends both.
    void mGetTrayMIBAndPaperInfo();
    // The waiting window's Cancel: asks the worker to stop and waits until it has.
    void cancelAction(NSObject* sender);

    NSTableView* oMainList = nullptr;
    NSTextField* oTrayTitle = nullptr;
    NSBox* oTrayGroup = nullptr;
    NSTextField* oPaperTypeTitle = nullptr;
    NSPopUpButton* oPaperTypePopup = nullptr;
    NSButton* oGatherInfoButton = nullptr;
    NSButton* oSaveSettingCBox = nullptr;
    NSTextField* oHintText = nullptr;
    NSImageView* oHintIcon = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSImageView* oPaperTypeTitleIcon = nullptr;
    NSImageView* oPaperTypePopupIcon = nullptr;

protected:
    // The variant's edit controls, after the paper type pop-up (1M: none), and its table.
    void vMakeTable(const _CTLTableEntry* editControls, int count);
    // The tray property an edit control sets, 0 for another control.
    virtual FourCharCode iEditedProperty(int controlID);
    // Whether the "name" column marks the trays a constraint hits.
    virtual bool bMarksTrays() { return true; }
    // The table's data source and delegate, its columns' titles and the warning cell.
    void vSetupTable();

private:
    void vQueryOutcome();
    void vRefreshAfterQuery();
    // Set by the worker once it has read; the names are then stored on the main thread.
    bool mNamesRead = false;
};
