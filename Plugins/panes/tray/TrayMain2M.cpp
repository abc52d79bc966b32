// The Tray main pane 2M.

#include "TrayMain2M.h"

#include "TrayCstTables.h"
#include "TrayTables.h"

// Returns variant 2M's static tables and reloads the trays whenever values are loaded.
const _KEYTABLE_UICST_PPD* TrayMain2M::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableTrayMain2M(outCount);
}

const CstDefinition* TrayMain2M::CMCstTableSOLID()
{
    return cstDefinitionTrayMain2M;
}

const _SummaryKeyTable* TrayMain2M::CMSummaryTable()
{
    return kSummaryKeyTableTrayMain2M;
}

OSStatus TrayMain2M::CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
{
    vLoadTrays(container, ContainerType, couldBePreset);
    // Reports success in every case, because no result is taken from vLoadTrays.
    return 0;
}
