#pragma once
// The image-shift dialog 1M: the 3M dialog with the choice of the printer's own image-shift
// setting ("ShiftSettings"), a page interval and a creep row on each side, and the rows the PPD
// does not offer hidden. Its control IDs are the 3M IDs less 20000. Main thread.

#include "ImageShiftDlg3M.h"

// "Printer" ("ShiftSettings") disables both sides and the back-auto box; the back-auto box the
// back side; the save box off clears and disables the do-not-show box.
extern const CstDefinition cstDefinitionImageShift1M[];

class ImageShiftDlg1M : public ImageShiftDlg3M
{
public:
    NSMatrix* oImageShiftSetupRadioGroup = nullptr;
    NSBox* oImageShiftSetupGroupBox = nullptr;
    NSBox* oImageShiftSaveGroupBox = nullptr;
    NSTextField* oImageShiftFrontPageLabelText = nullptr;
    NSTextField* oImageShiftFrontPageEditText = nullptr;
    NSStepper* oImageShiftFrontPageLittleArrows = nullptr;
    NSTextField* oImageShiftFrontPageUnitText = nullptr;
    NSTextField* oImageShiftFrontPageRangeText = nullptr;
    NSTextField* oImageShiftFrontCreapLabelText = nullptr;
    NSTextField* oImageShiftFrontCreapEditText = nullptr;
    NSStepper* oImageShiftFrontCreapLittleArrows = nullptr;
    NSTextField* oImageShiftFrontCreapUnitText = nullptr;
    NSTextField* oImageShiftFrontCreapRangeText = nullptr;
    NSTextField* oImageShiftBackPageLabelText = nullptr;
    NSTextField* oImageShiftBackPageEditText = nullptr;
    NSStepper* oImageShiftBackPageLittleArrows = nullptr;
    NSTextField* oImageShiftBackPageUnitText = nullptr;
    NSTextField* oImageShiftBackPageRangeText = nullptr;
    NSTextField* oImageShiftBackCreapLabelText = nullptr;
    NSTextField* oImageShiftBackCreapEditText = nullptr;
    NSStepper* oImageShiftBackCreapLittleArrows = nullptr;
    NSTextField* oImageShiftBackCreapUnitText = nullptr;
    NSTextField* oImageShiftBackCreapRangeText = nullptr;

    const CstDefinition* CMCstTableSOLID() override;
    // The 1M table, then the rows the PPD does not offer are hidden.
    void CMMakeCTLtable() override;
    int mImageShift1MDlgOnOK();
    // Hides each row whose field the PPD does not offer: a direction row whole, of a page or
    // creep row all but its field.
    void mRelatedItemHidden();

protected:
    const Variant& mVariant() const override;
    int iDialogOnOK() override;
};
