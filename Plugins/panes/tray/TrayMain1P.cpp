// The Tray main pane 1P.

#include "TrayMain1P.h"

#include "TrayCstTables.h"
#include "TrayTables.h"

// Binds the 1P pane's outlets to control ids and PPD keywords, and returns the static key,
// constraint and summary tables for the same pane. The ids tie these together: an id changed here
// must also change in the 1P tables of TrayTables.cpp. The remaining methods pass hiding, updating
// and the paper summary on to inherited helpers.
void TrayMain1P::CMMakeCTLtable()
{
    // The rows copy the outlet pointers as they are now, so the outlets must be connected before
    // this runs. An icon's id is its control's id plus 500: popup 1002 has icon 1502. The zero row
    // ends the list.
    const _CTLTableEntry table[] = {
        {1001, oTxtPaperSourceTitle, kQVControlStaticText, nullptr},
        {1002, oPopPaperSource, kQVControlPopup, "QVInputSlot"},
        {1003, oTxtPaperTypeTitle, kQVControlStaticText, nullptr},
        {1004, oPopPaperType, kQVControlPopup, "MediaType"},
        {1005, oBtnPrintOnBackside, kQVControlCheckBox, "PrintBackside"},
        {1006, oBtnTrayChain, kQVControlCheckBox, "TrayChain"},
        {1010, oAreaSeparator, kQVControlSeparator, "AreaSeparator"},
        {1011, oTxtOutputTrayTitle, kQVControlStaticText, nullptr},
        {1012, oPopOutputTray, kQVControlPopup, "OutputBin"},
        {1013, oTxtOutputOrderTitle, kQVControlStaticText, nullptr},
        {1014, oPopOutputOrder, kQVControlPopup, "OutputFaceup"},
        {1501, oImgPaperSourceTitle, kQVControlIcon, nullptr},
        {1502, oImgPaperSource, kQVControlIcon, nullptr},
        {1503, oImgPaperTypeTitle, kQVControlIcon, nullptr},
        {1504, oImgPaperType, kQVControlIcon, nullptr},
        {1505, oImgPrintOnBackside, kQVControlIcon, nullptr},
        {1506, oImgTrayChain, kQVControlIcon, nullptr},
        {1511, oImgOutputTrayTitle, kQVControlIcon, nullptr},
        {1512, oImgOutputTray, kQVControlIcon, nullptr},
        {1513, oImgOutputOrderTitle, kQVControlIcon, nullptr},
        {1514, oImgOutputOrder, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table);
}

const _KEYTABLE_UICST_PPD* TrayMain1P::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableTrayMain1P(outCount);
}

const CstDefinition* TrayMain1P::CMCstTableSOLID()
{
    return cstDefinitionTrayMain1P;
}

const _SummaryKeyTable* TrayMain1P::CMSummaryTable()
{
    return kSummaryKeyTableTrayMain1P;
}

void TrayMain1P::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                           CFMutableArrayRef Value, bool IndentOn)
{
    // Only the paper source row adds text here; rows 1004, 1005 and 1006 of the summary table, and
    // a null row, add nothing.
    if (row && row->controlID == 1002)
        vAddTrayPaperSummary(Label, Value, IndentOn);
}

bool TrayMain1P::CMShouldHide()
{
    return bHideKeepingInterleaveAllowed();
}

void TrayMain1P::CMUpdateDestinationSheet()
{
    UIUpdate(true);
}
