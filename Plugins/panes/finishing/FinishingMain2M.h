#pragma once
// The Finishing main pane 2M: the 1M pane with a fold page choice and without adhesive
// binding, trim and divide output. Main thread.

#include "FinishingMain1M.h"

class FinishingMain2M : public FinishingMain1M
{
public:
    NSTextField* oFoldPageStaticText = nullptr;
    NSPopUpButton* oFoldPageChoiceList = nullptr;
    NSImageView* oFoldPageTextIcon = nullptr;
    NSImageView* oFoldPageListIcon = nullptr;

    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;

protected:
    const FinishingMainControlIDs& mControlIDs() const override;
};
