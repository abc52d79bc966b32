// The Cover main pane 2MP: its control table, key table and summary table.

#include "CoverMain2MP.h"

#include "CoverTables.h"

const _KEYTABLE_UICST_PPD* CoverMain2MP::CMPPDKeyTable(int* outCount)
{
    // The count includes the terminator row, 11 for ten keywords, and is skipped when the caller
    // passes null.
    if (outCount)
        *outCount = kSetupPPDKeyTableCoverMain2MPCount;
    return kSetupPPDKeyTableCoverMain2MP;
}

const _SummaryKeyTable* CoverMain2MP::CMSummaryTable()
{
    return kCoverMain2MPSummaryTable;
}

CFStringRef CoverMain2MP::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Cover2MP_Title");
}

void CoverMain2MP::CMMakeCTLtable()
{
    // The keywords are those of the 1MP pane without the transparency ones, but the numbers are
    // this pane's own: FrontCoverTray is 2004 here and 1004 there. They must agree with the 2MP
    // key and summary tables. The outlets are read at this moment, so they have to be connected
    // first.
    const _CTLTableEntry table[] = {
        {2002, oMain2MPFrontCheckBox, kQVControlCheckBox, "FrontCoverPage"},
        {2003, oMain2MPFrontSetChoiceList, kQVControlPopup, "FrontCoverOption"},
        {2004, oMain2MPFrontTrayChoiceList, kQVControlPopup, "FrontCoverTray"},
        {2005, oMain2MPBackCheckBox, kQVControlCheckBox, "BackCoverPage"},
        {2006, oMain2MPBackSetChoiceList, kQVControlPopup, "BackCoverOption"},
        {2007, oMain2MPBackTrayChoiceList, kQVControlPopup, "BackCoverTray"},
        {2008, oMain2MPPIFrontCheckBox, kQVControlCheckBox, "PIFrontCoverPage"},
        {2009, oMain2MPPIFrontTrayChoiceList, kQVControlPopup, "PIFrontCoverTray"},
        {2010, oMain2MPPIBackCheckBox, kQVControlCheckBox, "PIBackCoverPage"},
        {2011, oMain2MPPIBackTrayChoiceList, kQVControlPopup, "PIBackCoverTray"},
        {2500, oMainPPTabCoverSepartor, kQVControlSeparator, "TabCoverSeparator"},
        {0, nullptr, 0, nullptr},
    };
    // The zero row tells where the table ends, since no count is passed along.
    SpInitControls(table);
}
