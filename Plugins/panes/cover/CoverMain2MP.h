/*
 * Declares a pane that holds only outlets and hands its tables to panekit. The outlets start as
 * null, are connected through the outlet table given at registration, and are then gathered by
 * CMMakeCTLtable, which pairs each with a number and a keyword.
 */
#pragma once
// The Cover main pane without icons and without transparency interleave; panekit makes its
// summary alone. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "CoverMain.h"
class CoverMain2MP : public CoverMain
{
public:
    // Each outlet is also listed in kMain2MPOutlets, so adding or renaming one means changing that
    // table and the control table too.
    NSButton* oMain2MPFrontCheckBox = nullptr;
    NSPopUpButton* oMain2MPFrontSetChoiceList = nullptr;
    NSPopUpButton* oMain2MPFrontTrayChoiceList = nullptr;
    NSButton* oMain2MPBackCheckBox = nullptr;
    NSPopUpButton* oMain2MPBackSetChoiceList = nullptr;
    NSPopUpButton* oMain2MPBackTrayChoiceList = nullptr;
    NSButton* oMain2MPPIFrontCheckBox = nullptr;
    NSPopUpButton* oMain2MPPIFrontTrayChoiceList = nullptr;
    NSButton* oMain2MPPIBackCheckBox = nullptr;
    NSPopUpButton* oMain2MPPIBackTrayChoiceList = nullptr;
    NSBox* oMainPPTabCoverSepartor = nullptr;

    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
};
