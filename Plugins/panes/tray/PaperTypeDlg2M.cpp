// The paper type dialog 2M.

#include "PaperTypeDlg.h"

#include "TrayCstTables.h"
#include "TrayMain2M.h"

// Sets up and closes the 2M paper type dialog, whose four setting controls are tied to
// print-setting keys by the table here. The row of zeros and nulls ends that table, and the help
// button is hidden once the controls have been initialised. Saving is allowed only while the main
// pane is a TrayMain2M.
void PaperTypeDlg2M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {3003, oPopPaperType, kQVControlPopup, "MediaType"},
        {3005, oPopColor, kQVControlPopup, "QVMediaColor"},
        {3006, oBtnPrePunched, kQVControlCheckBox, "Prepunched"},
        {3008, oPopWeight, kQVControlPopup, "QVMediaWeight"},
        {3001, oTxtTitle, kQVControlStaticText, nullptr},
        {3002, oTxtPaperTypeTitle, kQVControlStaticText, nullptr},
        {3004, oTxtColorTitle, kQVControlStaticText, nullptr},
        {3007, oTxtWeightTitle, kQVControlStaticText, nullptr},
        {3101, oBtnOK, kQVControlPushButton, nullptr},
        {3102, oBtnCancel, kQVControlPushButton, nullptr},
        {3103, oBtnDefault, kQVControlPushButton, nullptr},
        {3104, oBtnHelp, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 3101, 3102);
    PDEControlDataSetHiddenByTblID(mmCTLtableRef, 3104, true);
}

void PaperTypeDlg2M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // One comparison serves both buttons: 3101 closes with true, 3102 with false.
    if (ControlID == 3101 || ControlID == 3102)
        SpCloseWindow(ControlID == 3101);
}

const CstDefinition* PaperTypeDlg2M::CMCstTableSOLID()
{
    return cstDefinitionPaperType2M;
}

bool PaperTypeDlg2M::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    // The cast also yields null when there is no main pane, so nothing is saved then either.
    return dynamic_cast<TrayMain2M*>(SpGetMainPane()) != nullptr;
}
