#pragma once
// The Cover main pane with front and back covers, the covers of the "PI" options and
// transparency interleave, each with its icons; its summary labels are indented. Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "CoverMain.h"

class CoverMain1MP : public CoverMain
{
public:
    NSButton* oMainMPFrontCheckBox = nullptr;
    NSPopUpButton* oMainMPFrontSetChoiceList = nullptr;
    NSPopUpButton* oMainMPFrontTrayChoiceList = nullptr;
    NSImageView* oMainMPFrontBoxIcon = nullptr;
    NSImageView* oMainMPFrontCoverListIcon = nullptr;
    NSImageView* oMainMPFrontTrayListIcon = nullptr;
    NSButton* oMainMPBackCheckBox = nullptr;
    NSPopUpButton* oMainMPBackSetChoiceList = nullptr;
    NSPopUpButton* oMainMPBackTrayChoiceList = nullptr;
    NSImageView* oMainMPBackBoxIcon = nullptr;
    NSImageView* oMainMPBackCoverListIcon = nullptr;
    NSImageView* oMainMPBackTrayListIcon = nullptr;
    NSButton* oMainMPPIFrontCheckBox = nullptr;
    NSPopUpButton* oMainMPPIFrontTrayChoiceList = nullptr;
    NSImageView* oMainMPPIFrontBoxIcon = nullptr;
    NSImageView* oMainMPPIFrontTrayListIcon = nullptr;
    NSButton* oMainMPPIBackCheckBox = nullptr;
    NSPopUpButton* oMainMPPIBackTrayChoiceList = nullptr;
    NSImageView* oMainMPPIBackBoxIcon = nullptr;
    NSImageView* oMainMPPIBackTrayListIcon = nullptr;
    NSButton* oMainMPTransparencyCheckBox = nullptr;
    NSPopUpButton* oMainMPTransparencySetChoiceList = nullptr;
    NSPopUpButton* oMainMPTransparencyTrayChoiceList = nullptr;
    NSImageView* oMainMPTransparencyBoxIcon = nullptr;
    NSImageView* oMainMPTransparencyListIcon = nullptr;
    NSImageView* oMainMPTransparencyTrayListIcon = nullptr;
    NSBox* oMainMPTabCoverSepartor = nullptr;
    NSBox* oMainMPTabInsertSepartor = nullptr;

    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
    // Puts four more spaces in front of the label panekit just added for the row.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
};
