#pragma once
// The tray list dialog of variant 1M: the printer's trays from tray 1, the paper type of the
// tray shown, and the query that reads every tray's paper and the custom paper names from the
// printer while panekit's waiting window runs as a sheet of the dialog. Main thread, except
// mThread and mGetTrayMIBAndPaperInfo, which run on the query's worker.

#include "TrayListDlg.h"

class TrayListDlg1M : public TrayListDlg
{
public:
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMTerminate() override;
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;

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

private:
    void vQueryOutcome();
    void vRefreshAfterQuery();
    // Set by the worker once it has read; the names are then stored on the main thread.
    bool mNamesRead = false;
};
