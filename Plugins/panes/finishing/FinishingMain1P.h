#pragma once
// The Finishing main pane 1P: the layout controls only, under IDs of their own, and no
// tabs. Main thread.

#include "FinishingMain1M.h"

class FinishingMain1P : public FinishingMain1M
{
public:
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
    // Keeps the context block's address only.
    void CMInitialize(void* context) override;

protected:
    const FinishingMainControlIDs& mControlIDs() const override;
};
