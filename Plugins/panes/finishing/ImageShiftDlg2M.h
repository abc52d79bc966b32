#pragma once
// The image-shift dialog 2M: the 3M dialog with the choice of the printer's own image-shift
// setting ("ShiftSettings"). Its control IDs are the 3M IDs less 10000. Main thread.

#include "ImageShiftDlg1M.h"

// The same records as 1M's.
inline const CstDefinition* const cstDefinitionImageShift2M = cstDefinitionImageShift1M;

class ImageShiftDlg2M : public ImageShiftDlg3M
{
public:
    NSMatrix* oImageShiftSetupRadioGroup = nullptr;

    const CstDefinition* CMCstTableSOLID() override;
    void CMMakeCTLtable() override;
    int mImageShift2MDlgOnOK();

protected:
    const Variant& mVariant() const override;
    int iDialogOnOK() override;
};
