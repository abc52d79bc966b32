#pragma once
// The authentication server dialog 1M, opened from the authentication dialog and the
// print-time pop-up: two pop-ups bound to the server options and a save box. panekit loads
// and saves the pop-ups; the dialog only names its save box. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "ServerSetDlg.h"

class ServerSetDlg1M : public ServerSetDlg
{
public:
    NSTextField* oServerTypeLabel = nullptr;
    NSPopUpButton* oServerTypeList = nullptr;
    NSTextField* oServerNumLabel = nullptr;
    NSPopUpButton* oServerNumList = nullptr;
    NSButton* oSaveSettingCheckBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;

    void CMMakeCTLtable() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMInitialize(void* context) override;
    void CMTerminate() override {}
    void CMWillShow() override {}
    void CMUIUpdate(bool flag) override { (void)flag; }
    // OK and Cancel store the OK flag in the block and close.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // At the table's one row: the server type, and its number unless the type is "None".
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // The save box lives in the user settings file only.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    // The save box only; the do-not-show ID is left as given.
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
};
