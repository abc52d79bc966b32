#pragma once
// The Tray main pane of variant 1P: tray and paper type, printing on the back side, tray
// chaining, output tray and output order, all bound to the PPD; its summary names the current
// tray's paper. Main thread.

#include "AppKit/AppKit.h"
#include "TrayMain.h"

class TrayMain1P : public TrayMain
{
public:
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override { return CFSTR("Tray1P_Title"); }
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMShouldHide() override;
    void CMUpdateDestinationSheet() override;

    NSTextField* oTxtPaperSourceTitle = nullptr;
    NSPopUpButton* oPopPaperSource = nullptr;
    NSTextField* oTxtPaperTypeTitle = nullptr;
    NSPopUpButton* oPopPaperType = nullptr;
    NSButton* oBtnPrintOnBackside = nullptr;
    NSButton* oBtnTrayChain = nullptr;
    NSBox* oAreaSeparator = nullptr;
    NSTextField* oTxtOutputTrayTitle = nullptr;
    NSPopUpButton* oPopOutputTray = nullptr;
    NSTextField* oTxtOutputOrderTitle = nullptr;
    NSPopUpButton* oPopOutputOrder = nullptr;
    NSImageView* oImgPaperSourceTitle = nullptr;
    NSImageView* oImgPaperSource = nullptr;
    NSImageView* oImgPaperTypeTitle = nullptr;
    NSImageView* oImgPaperType = nullptr;
    NSImageView* oImgPrintOnBackside = nullptr;
    NSImageView* oImgTrayChain = nullptr;
    NSImageView* oImgOutputTrayTitle = nullptr;
    NSImageView* oImgOutputTray = nullptr;
    NSImageView* oImgOutputOrderTitle = nullptr;
    NSImageView* oImgOutputOrder = nullptr;
};
