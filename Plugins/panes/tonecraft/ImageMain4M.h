#pragma once
// The Tonecraft main pane 4M: the 3M pane with the printer's resolution, its controls on tabs
// of which the first is shown. Main thread.

#include "AppKit/NSTabView.h"
#include "ImageMain3M.h"

class ImageMain4M : public ImageMain3M
{
public:
    NSPopUpButton* oResolutionPopupList = nullptr;
    NSTextField* oResolutionLabelText = nullptr;
    NSTabView* oMainTab = nullptr;

    void CMMakeCTLtable() override;
    // Keeps the context block and shows the first tab.
    void CMInitialize(void* context) override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
};
