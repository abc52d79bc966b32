// The punch and staple option dialogs: their controls and buttons.

#include "LeafwiseOptionDlg.h"

namespace {

// OK, Cancel and Default are the block's 201, 202 and 203.
void vButtonEvent(QVSubWindow* dialog, int base, int controlID)
{
    // The base moves the shared offsets into a dialog's own range: 5000 gives 5201, 5202 and 5203.
    // The comparison passed on is true for OK and false for Cancel. Other IDs, such as the
    // pop-up's, match nothing here.
    if (controlID == base + 201 || controlID == base + 202)
        dialog->SpCloseWindow(controlID == base + 201);
    else if (controlID == base + 203)
        dialog->SpSetDefault();
}

} // namespace

void PunchDlg1M::CMMakeCTLtable()
{
    // The rows copy the outlets' current values, so the outlets must be connected before this
    // runs. The all-zero row ends the table.
    const _CTLTableEntry table[] = {
        {5000, oPunchTitleText, kQVControlStaticText, nullptr},
        {5001, oPunchPopup, kQVControlPopup, "PP-PunchOption"},
        {5002, oExplanationText, kQVControlStaticText, nullptr},
        {5003, oPunchTitleIcon, kQVControlIcon, nullptr},
        {5004, oPunchPopupIcon, kQVControlIcon, nullptr},
        {5005, oPunchOffCheckBox, kQVControlCheckBox, "PP-PunchOptOff"},
        {5201, oOKButton, kQVControlPushButton, nullptr},
        {5202, oCancelButton, kQVControlPushButton, nullptr},
        {5203, oDefaultButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // These two IDs must agree with the OK and Cancel rows above and with the offsets in
    // vButtonEvent.
    SpInitControls(table, 5201, 5202);
}

void PunchDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    vButtonEvent(this, 5000, ControlID);
}

void StapleDlg1M::CMMakeCTLtable()
{
    // Laid out like the punch table but 1000 lower, which lets both dialogs share vButtonEvent.
    const _CTLTableEntry table[] = {
        {4000, oStapleTitleText, kQVControlStaticText, nullptr},
        {4001, oStaplePopup, kQVControlPopup, "PP-StapleOption"},
        {4002, oExplanationText, kQVControlStaticText, nullptr},
        {4003, oStapleTitleIcon, kQVControlIcon, nullptr},
        {4004, oStaplePopupIcon, kQVControlIcon, nullptr},
        {4005, oStapleOffCheckBox, kQVControlCheckBox, "PP-StapleOptOff"},
        {4201, oOKButton, kQVControlPushButton, nullptr},
        {4202, oCancelButton, kQVControlPushButton, nullptr},
        {4203, oDefaultButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 4201, 4202);
}

void StapleDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // The base must match this dialog's table; with 5000, none of its buttons would be recognised.
    vButtonEvent(this, 4000, ControlID);
}
