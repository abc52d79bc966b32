// The image-shift dialog 1M.

#include "ImageShiftDlg1M.h"

#include "ImageShiftCstRecords.h"

namespace {

// Turns the 3M image-shift dialog into the 1M one by overriding what differs: the constraint
// table, the variant data, the control table and the check on OK. The base class does its work in
// 3M control IDs and maps them through mVariant, so the IDs in the table here have to be the 3M
// ones less 20000. CMMakeCTLtable fills mCTLtableRef first and then hides rows by looking controls
// up in it. The constraints name keywords, which the PPD key table ties to these IDs.
constexpr CstCondition kPrinterSetting[] = {
    {"ShiftSettings", "Printer", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Names the radio group only; the rest of the front side follows as its related IDs in the key
// table.
constexpr CstCondition kFrontGroup = {"FrontUDShift", "", 0, kCstOpEnd};
// Needs a record of its own, because the box (5010) lies outside the related IDs of both sides.
constexpr CstCondition kBackAutoBox = {"BackAutoSetup", "", 0, kCstOpEnd};

} // namespace

// Two records act on the back group, one for the printer's setting and one for the back-auto box.
// As records name keywords and not control IDs, ImageShiftDlg2M can use this same table.
const CstDefinition cstDefinitionImageShift1M[] = {
    stCstDisableRecord(kPrinterSetting, kFrontGroup),
    stCstDisableRecord(kPrinterSetting, kImageShiftBackGroup),
    stCstDisableRecord(kPrinterSetting, kBackAutoBox),
    stCstDisableRecord(kImageShiftBackAutoOn, kImageShiftBackGroup),
    stCstDisableRecord(kImageShiftSaveOff, kImageShiftDontShowOff),
    kCstEndRecord,
};

const CstDefinition* ImageShiftDlg1M::CMCstTableSOLID()
{
    return cstDefinitionImageShift1M;
}

const ImageShiftDlg3M::Variant& ImageShiftDlg1M::mVariant() const
{
    // With the offset 20000, the 3M field 25103 becomes 5103 here. The first flag turns on the
    // page and creep rows, so vRows yields eight rows; the second marks a dialog with the
    // printer's own setting.
    static const Variant k1M = {20000, "ImageShift1M_", true, true};
    return k1M;
}

void ImageShiftDlg1M::CMMakeCTLtable()
{
    // Built anew on each call because it reads the outlet pointers, which are members of this
    // object. A null keyword marks a control without a PPD keyword of its own, and the row with ID
    // 0 ends the table.
    const _CTLTableEntry table[] = {
        {5002, oImageShiftSetupRadioGroup, kQVControlRadioGroup, "ShiftSettings"},
        {5101, oImageShiftFrontGroupBox, kQVControlGroupBox, nullptr},
        {5102, oImageShiftFrontUDRadioGroup, kQVControlRadioGroup, "FrontUDShift"},
        {5103, oImageShiftFrontUDEditText, kQVControlEditText, "FrontUDValue"},
        {5104, oImageShiftFrontUDLittleArrows, kQVControlStepper, nullptr},
        {5105, oImageShiftFrontUDUnitText, kQVControlStaticText, nullptr},
        {5106, oImageShiftFrontUDRangeText, kQVControlStaticText, nullptr},
        {5107, oImageShiftFrontLRRadioGroup, kQVControlRadioGroup, "FrontLRShift"},
        {5108, oImageShiftFrontLREditText, kQVControlEditText, "FrontLRValue"},
        {5109, oImageShiftFrontLRLittleArrows, kQVControlStepper, nullptr},
        {5110, oImageShiftFrontLRUnitText, kQVControlStaticText, nullptr},
        {5111, oImageShiftFrontLRRangeText, kQVControlStaticText, nullptr},
        {5112, oImageShiftFrontPageLabelText, kQVControlStaticText, nullptr},
        {5113, oImageShiftFrontPageEditText, kQVControlEditText, "FrontPage"},
        {5114, oImageShiftFrontPageLittleArrows, kQVControlStepper, nullptr},
        {5115, oImageShiftFrontPageUnitText, kQVControlStaticText, nullptr},
        {5116, oImageShiftFrontPageRangeText, kQVControlStaticText, nullptr},
        {5117, oImageShiftFrontCreapLabelText, kQVControlStaticText, nullptr},
        {5118, oImageShiftFrontCreapEditText, kQVControlEditText, "FrontCreap"},
        {5119, oImageShiftFrontCreapLittleArrows, kQVControlStepper, nullptr},
        {5120, oImageShiftFrontCreapUnitText, kQVControlStaticText, nullptr},
        {5121, oImageShiftFrontCreapRangeText, kQVControlStaticText, nullptr},
        {5151, oImageShiftBackGroupBox, kQVControlGroupBox, nullptr},
        {5152, oImageShiftBackUDRadioGroup, kQVControlRadioGroup, "BackUDShift"},
        {5153, oImageShiftBackUDEditText, kQVControlEditText, "BackUDValue"},
        {5154, oImageShiftBackUDLittleArrows, kQVControlStepper, nullptr},
        {5155, oImageShiftBackUDUnitText, kQVControlStaticText, nullptr},
        {5156, oImageShiftBackUDRangeText, kQVControlStaticText, nullptr},
        {5157, oImageShiftBackLRRadioGroup, kQVControlRadioGroup, "BackLRShift"},
        {5158, oImageShiftBackLREditText, kQVControlEditText, "BackLRValue"},
        {5159, oImageShiftBackLRLittleArrows, kQVControlStepper, nullptr},
        {5160, oImageShiftBackLRUnitText, kQVControlStaticText, nullptr},
        {5161, oImageShiftBackLRRangeText, kQVControlStaticText, nullptr},
        {5162, oImageShiftBackPageLabelText, kQVControlStaticText, nullptr},
        {5163, oImageShiftBackPageEditText, kQVControlEditText, "BackPage"},
        {5164, oImageShiftBackPageLittleArrows, kQVControlStepper, nullptr},
        {5165, oImageShiftBackPageUnitText, kQVControlStaticText, nullptr},
        {5166, oImageShiftBackPageRangeText, kQVControlStaticText, nullptr},
        {5167, oImageShiftBackCreapLabelText, kQVControlStaticText, nullptr},
        {5168, oImageShiftBackCreapEditText, kQVControlEditText, "BackCreap"},
        {5169, oImageShiftBackCreapLittleArrows, kQVControlStepper, nullptr},
        {5170, oImageShiftBackCreapUnitText, kQVControlStaticText, nullptr},
        {5171, oImageShiftBackCreapRangeText, kQVControlStaticText, nullptr},
        {5010, oImageShiftBackAutoCheckBox, kQVControlCheckBox, "BackAutoSetup"},
        {5201, oOKButton, kQVControlPushButton, nullptr},
        {5202, oCancelButton, kQVControlPushButton, nullptr},
        {5203, oHelpButton, kQVControlHelpButton, nullptr},
        {5204, oResetButton, kQVControlPushButton, nullptr},
        {5302, oImageShiftSaveConfigCheckBox, kQVControlCheckBox, "ImageShiftSaveSettings"},
        {5303, oImageShiftSaveConfigDontShowCheckBox, kQVControlCheckBox,
         "ImageShiftSaveSettingsDontShow"},
        {5304, oImageShiftSaveConfigDontShowIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // 5201 and 5202 are the OK and Cancel buttons.
    mCTLtableRef = SpInitControls(table, 5201, 5202);
    // Has to come after SpInitControls, since it finds the controls through mCTLtableRef.
    mRelatedItemHidden();
}

// Adding 50 to a front ID gives the matching back ID, so one pass of the outer loop handles one
// side. The group boxes 5101 and 5151 are not touched.
void ImageShiftDlg1M::mRelatedItemHidden()
{
    // Per side: a direction row goes whole (radio group, field, stepper, unit and range); of
    // a page or creep row its label, stepper, unit and range go, and the field stays.
    for (int side : {0, 50}) {
        for (int field : {5103, 5108}) {
            if (PDEControlDataInitEnableByTblID(mCTLtableRef, field + side))
                continue;
            // For the back left/right row, field 5108 and side 50 hide 5157 to 5161.
            for (int id = field - 1; id <= field + 3; ++id)
                PDEControlDataSetHiddenByTblID(mCTLtableRef, id + side, true);
        }
        for (int field : {5113, 5118}) {
            if (PDEControlDataInitEnableByTblID(mCTLtableRef, field + side))
                continue;
            // For the front page row, 5112, 5114, 5115 and 5116 are hidden and the field 5113 is
            // left out of the list.
            for (int id : {field - 1, field + 1, field + 2, field + 3})
                PDEControlDataSetHiddenByTblID(mCTLtableRef, id + side, true);
        }
    }
}

// Returns 0 when the rows pass and another value when they do not; the base class closes the
// window only on 0.
int ImageShiftDlg1M::mImageShift1MDlgOnOK()
{
    return iValidateRows();
}

// The base class calls this from mEventOK_Cancel, which is how the OK button reaches the 1M check.
int ImageShiftDlg1M::iDialogOnOK()
{
    return mImageShift1MDlgOnOK();
}
