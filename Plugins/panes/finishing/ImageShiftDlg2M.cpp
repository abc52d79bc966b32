// The image-shift dialog 2M.

#include "ImageShiftDlg2M.h"

// Turns the 3M image-shift dialog into the 2M one by overriding its constraint table, its variant
// data, its control table and its check on OK; set-up, stepper handling, saving and loading stay
// with the base class. The constraints are the very table of 1M, which works because its records
// name keywords and not control IDs. Control IDs here have to be the 3M ones less 10000, since the
// base finds controls by that offset.
const CstDefinition* ImageShiftDlg2M::CMCstTableSOLID()
{
    return cstDefinitionImageShift2M;
}

const ImageShiftDlg3M::Variant& ImageShiftDlg2M::mVariant() const
{
    // With the offset 10000, the 3M field 25103 becomes 15103. The page rows are off, so vRows
    // yields the four direction rows; the printer's own setting is on, so CMInitialize returns
    // before it fills in the hint.
    static const Variant k2M = {10000, "ImageShift2M_", false, true};
    return k2M;
}

void ImageShiftDlg2M::CMMakeCTLtable()
{
    // Has no rows for the hint controls or for page and creep, in line with the two flags of the
    // variant. The outlet pointers are read at the time of the call, so the table cannot be a
    // static constant.
    const _CTLTableEntry table[] = {
        {15002, oImageShiftSetupRadioGroup, kQVControlRadioGroup, "ShiftSettings"},
        {15101, oImageShiftFrontGroupBox, kQVControlGroupBox, nullptr},
        {15102, oImageShiftFrontUDRadioGroup, kQVControlRadioGroup, "FrontUDShift"},
        {15103, oImageShiftFrontUDEditText, kQVControlEditText, "FrontUDValue"},
        {15104, oImageShiftFrontUDLittleArrows, kQVControlStepper, nullptr},
        {15105, oImageShiftFrontUDUnitText, kQVControlStaticText, nullptr},
        {15106, oImageShiftFrontUDRangeText, kQVControlStaticText, nullptr},
        {15107, oImageShiftFrontLRRadioGroup, kQVControlRadioGroup, "FrontLRShift"},
        {15108, oImageShiftFrontLREditText, kQVControlEditText, "FrontLRValue"},
        {15109, oImageShiftFrontLRLittleArrows, kQVControlStepper, nullptr},
        {15110, oImageShiftFrontLRUnitText, kQVControlStaticText, nullptr},
        {15111, oImageShiftFrontLRRangeText, kQVControlStaticText, nullptr},
        {15151, oImageShiftBackGroupBox, kQVControlGroupBox, nullptr},
        {15152, oImageShiftBackUDRadioGroup, kQVControlRadioGroup, "BackUDShift"},
        {15153, oImageShiftBackUDEditText, kQVControlEditText, "BackUDValue"},
        {15154, oImageShiftBackUDLittleArrows, kQVControlStepper, nullptr},
        {15155, oImageShiftBackUDUnitText, kQVControlStaticText, nullptr},
        {15156, oImageShiftBackUDRangeText, kQVControlStaticText, nullptr},
        {15157, oImageShiftBackLRRadioGroup, kQVControlRadioGroup, "BackLRShift"},
        {15158, oImageShiftBackLREditText, kQVControlEditText, "BackLRValue"},
        {15159, oImageShiftBackLRLittleArrows, kQVControlStepper, nullptr},
        {15160, oImageShiftBackLRUnitText, kQVControlStaticText, nullptr},
        {15161, oImageShiftBackLRRangeText, kQVControlStaticText, nullptr},
        {15010, oImageShiftBackAutoCheckBox, kQVControlCheckBox, "BackAutoSetup"},
        {15201, oOKButton, kQVControlPushButton, nullptr},
        {15202, oCancelButton, kQVControlPushButton, nullptr},
        {15203, oHelpButton, kQVControlHelpButton, nullptr},
        {15204, oResetButton, kQVControlHelpButton, nullptr},
        {15302, oImageShiftSaveConfigCheckBox, kQVControlCheckBox, "ImageShiftSaveSettings"},
        {15303, oImageShiftSaveConfigDontShowCheckBox, kQVControlCheckBox,
         "ImageShiftSaveSettingsDontShow"},
        {15304, oImageShiftSaveConfigDontShowIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // 15201 and 15202 are the OK and Cancel buttons.
    mCTLtableRef = SpInitControls(table, 15201, 15202);
}

// 0 lets the dialog close; any other value keeps it open after the alert that iValidateRows shows.
int ImageShiftDlg2M::mImageShift2MDlgOnOK()
{
    return iValidateRows();
}

int ImageShiftDlg2M::iDialogOnOK()
{
    return mImageShift2MDlgOnOK();
}
