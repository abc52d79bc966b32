#pragma once
// The Tray main pane of variant 2M: it has no control table of its own; its PPD key table,
// static constraint (a fixed tray turns the paper type button off) and summary table go to
// panekit, and it keeps the tray context loaded. Main thread.

#include "TrayMain.h"

class TrayMain2M : public TrayMain
{
public:
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    // Trays 1 up back to the PPD's paper unless the dictionary is a customised preset, then
    // the tray context loaded.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset) override;
};
