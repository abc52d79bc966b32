#pragma once
// The job name dialog 1P: automatic or typed job name with a save box; the name field is
// locked while the name is automatic. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "JobNameDlg.h"

class JobNameDlg1P : public JobNameDlg
{
public:
    NSTextField* oJobNameLabelText = nullptr;
    NSMatrix* oJobNameTypeList = nullptr;
    NSTextField* oJobNameEditText = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oJobNameLabelIcon = nullptr;
    NSImageView* oJobNameEditIcon = nullptr;
    NSBox* oSaveGroupBox = nullptr;

    // The job name dialog is never a print-time pop-up.
    bool mIsPopup() { return false; }
    // OK checks a typed name (a failure focuses it and keeps the dialog open); both store the
    // OK flag in the block and close.
    void mEventOK_Cancel(bool ok);

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    // Opens with no field focused.
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // The automatic name reads as such; an empty typed name reads "No Setting".
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMPreSaveValues(int ContainerType) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    // The save box only; the do-not-show ID is left as given.
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
};
