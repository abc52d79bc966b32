// Registering the Finishing dialogs and the detail view with their nib outlets.

#include "FinishingRegistration.h"

#include <vector>

#include "ChapterDlg1M.h"
#include "DivideOutputDlg1M.h"
#include "FinishingDetailSetDlg.h"
#include "FinishingDetailView.h"
#include "ImageShiftDlg1M.h"
#include "ImageShiftDlg2M.h"
#include "PrintPositionDlg1M.h"
#include "panekit/QVOutletTable.h"

namespace {

// What every image-shift variant's nib holds: both sides' direction rows, the back-auto box,
// the buttons and the save and do-not-show boxes.
const QVOutletEntry kShiftOutlets[] = {
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontGroupBox),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontUDRadioGroup),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontUDEditText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontUDLittleArrows),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontUDUnitText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontUDRangeText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontLRRadioGroup),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontLREditText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontLRLittleArrows),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontLRUnitText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftFrontLRRangeText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackGroupBox),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackUDRadioGroup),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackUDEditText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackUDLittleArrows),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackUDUnitText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackUDRangeText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackLRRadioGroup),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackLREditText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackLRLittleArrows),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackLRUnitText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackLRRangeText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftBackAutoCheckBox),
    QV_OUTLET(ImageShiftDlg3M, oOKButton),
    QV_OUTLET(ImageShiftDlg3M, oCancelButton),
    QV_OUTLET(ImageShiftDlg3M, oHelpButton),
    QV_OUTLET(ImageShiftDlg3M, oResetButton),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftSaveConfigCheckBox),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftSaveConfigDontShowCheckBox),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftSaveConfigDontShowIcon),
};

// Goes with kShiftOutlets when ImageShiftDlg3M is registered, which makes 30 + 4 = 34 outlets. The
// hint controls and this group box are listed for 3M alone; 1M and 2M inherit the members, but
// their registrations leave them out.
const QVOutletEntry kShift3MOutlets[] = {
    QV_OUTLET(ImageShiftDlg3M, oImageShiftHintGroup),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftHintIcon),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftHintText),
    QV_OUTLET(ImageShiftDlg3M, oImageShiftSaveConfigGroupBox),
};

// Beyond three setup and save controls, this lists four rows, page and creap for the front and the
// back, each with the same five parts: label, edit field, little arrows, unit and range. That is 3
// + 4 x 5 = 23 entries, or 53 with kShiftOutlets. The shared entries name ImageShiftDlg3M and fit
// a 1M object because 1M derives from it.
const QVOutletEntry kShift1MOutlets[] = {
    QV_OUTLET(ImageShiftDlg1M, oImageShiftSetupRadioGroup),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftSetupGroupBox),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftSaveGroupBox),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontPageLabelText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontPageEditText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontPageLittleArrows),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontPageUnitText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontPageRangeText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontCreapLabelText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontCreapEditText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontCreapLittleArrows),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontCreapUnitText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftFrontCreapRangeText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackPageLabelText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackPageEditText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackPageLittleArrows),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackPageUnitText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackPageRangeText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackCreapLabelText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackCreapEditText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackCreapLittleArrows),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackCreapUnitText),
    QV_OUTLET(ImageShiftDlg1M, oImageShiftBackCreapRangeText),
};

// The 1M table has an entry of the same name, but each entry names its own dialog class, so the
// two stay separate and this one cannot simply move to the shared table, whose entries name
// ImageShiftDlg3M.
const QVOutletEntry kShift2MOutlets[] = {
    QV_OUTLET(ImageShiftDlg2M, oImageShiftSetupRadioGroup),
};

// Holds an entry for each of the twelve outlets ChapterDlg1M declares. The spelling of
// oChapterPageNumberExapleText follows the member, so a rename has to change both places.
const QVOutletEntry kChapterOutlets[] = {
    QV_OUTLET(ChapterDlg1M, oChapterPageNumberLabelText),
    QV_OUTLET(ChapterDlg1M, oChapterPageNumberEditText),
    QV_OUTLET(ChapterDlg1M, oChapterPageNumberExapleText),
    QV_OUTLET(ChapterDlg1M, oOKButton),
    QV_OUTLET(ChapterDlg1M, oCancelButton),
    QV_OUTLET(ChapterDlg1M, oHelpButton),
    QV_OUTLET(ChapterDlg1M, oResetButton),
    QV_OUTLET(ChapterDlg1M, oDialogIcon),
    QV_OUTLET(ChapterDlg1M, oChapterPageNumberLabelIcon),
    QV_OUTLET(ChapterDlg1M, oChapterSaveConfigCheckBox),
    QV_OUTLET(ChapterDlg1M, oChapterSaveConfigDontShowCheckBox),
    QV_OUTLET(ChapterDlg1M, oChapterSaveConfigDontShowIcon),
};

// oOKButton, oCancelButton and others recur in several tables without clashing, because every
// entry carries its class. The spelling oPrintPositionPicICon, capitals included, has to match the
// member.
const QVOutletEntry kPrintPositionOutlets[] = {
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionGroupBox),
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionLabelText),
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionPicLabelText),
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionPicture),
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionPicICon),
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionChoiceList),
    QV_OUTLET(PrintPositionDlg1M, oPrintPositionRadioGroup),
    QV_OUTLET(PrintPositionDlg1M, oOKButton),
    QV_OUTLET(PrintPositionDlg1M, oCancelButton),
    QV_OUTLET(PrintPositionDlg1M, oHelpButton),
    QV_OUTLET(PrintPositionDlg1M, oResetButton),
    QV_OUTLET(PrintPositionDlg1M, oSaveConfigGroupBox),
    QV_OUTLET(PrintPositionDlg1M, oSaveConfigCheckBox),
};

// These are the seven outlets that FinishingDetailSetDlg::CMMakeCTLtable puts in its control
// table. The dialog's four window members are left out because they arrive through CMSetSubWindow.
// Note the spelling oOkButton, where the other dialogs here have oOKButton.
const QVOutletEntry kDetailSetOutlets[] = {
    QV_OUTLET(FinishingDetailSetDlg, oStatusLabelText),
    QV_OUTLET(FinishingDetailSetDlg, oStatusListView),
    QV_OUTLET(FinishingDetailSetDlg, oChangeButton),
    QV_OUTLET(FinishingDetailSetDlg, oOpenAllButton),
    QV_OUTLET(FinishingDetailSetDlg, oCloseAllButton),
    QV_OUTLET(FinishingDetailSetDlg, oHelpButton),
    QV_OUTLET(FinishingDetailSetDlg, oOkButton),
};

// FinishingDetailView::initialize returns early when this outlet is unset, and the view then never
// becomes the list's data source or delegate.
const QVOutletEntry kDetailViewOutlets[] = {
    QV_OUTLET(FinishingDetailView, oConfigListView),
};

// Ties a class name to the factory that makes it and to its outlets. The compiler does not check
// that the name string and the template argument agree, so a new call must keep the two alike. The
// super name is the parent in the registry and may differ from the C++ base: ImageShiftDlg1M is
// registered under ImageShiftDlg.
template <class Dialog>
bool bRegister(const char* name, const char* super, const std::vector<QVOutletEntry>& outlets)
{
    // For a class registered with {} the vector is empty: data() may then be null, and the count
    // of 0 says that there is nothing to read.
    return bQVRegisterClass(name, super, &QVFactory<Dialog>, outlets.data(),
                            static_cast<int>(outlets.size()));
}

} // namespace

// Registers twelve classes in one && chain, which stops at the first failure: the result is then
// false, the classes before it stay registered and those after it are not tried. Each base
// registered here comes ahead of the classes that give it as their super name, for example
// ChapterDlg before ChapterDlg1M and ImageShiftDlg before its three variants; a new class should
// keep to that order. QVSubWindow and QVDetailView are named as supers but are not registered by
// this function.
bool bFinishingRegisterDialogClasses()
{
    // Each image-shift variant's nib holds only its own controls, so the registry sees the
    // variants side by side under ImageShiftDlg, each with its own outlets; 1M and 2M still
    // derive from ImageShiftDlg3M for its behaviour.
    return bRegister<ImageShiftDlg>("ImageShiftDlg", "QVSubWindow", {}) &&
           bRegister<ImageShiftDlg3M>("ImageShiftDlg3M", "ImageShiftDlg",
                                      aOutlets(kShiftOutlets, kShift3MOutlets)) &&
           bRegister<ImageShiftDlg1M>("ImageShiftDlg1M", "ImageShiftDlg",
                                      aOutlets(kShiftOutlets, kShift1MOutlets)) &&
           bRegister<ImageShiftDlg2M>("ImageShiftDlg2M", "ImageShiftDlg",
                                      aOutlets(kShiftOutlets, kShift2MOutlets)) &&
           bRegister<ChapterDlg>("ChapterDlg", "QVSubWindow", {}) &&
           bRegister<ChapterDlg1M>("ChapterDlg1M", "ChapterDlg", aOutlets(kChapterOutlets)) &&
           bRegister<DivideOutputDlg>("DivideOutputDlg", "QVSubWindow", {}) &&
           bRegister<DivideOutputDlg1M>("DivideOutputDlg1M", "DivideOutputDlg", {}) &&
           bRegister<PrintPositionDlg>("PrintPositionDlg", "QVSubWindow", {}) &&
           bRegister<PrintPositionDlg1M>("PrintPositionDlg1M", "PrintPositionDlg",
                                         aOutlets(kPrintPositionOutlets)) &&
           bRegister<FinishingDetailSetDlg>("FinishingDetailSetDlg", "QVSubWindow",
                                            aOutlets(kDetailSetOutlets)) &&
           bRegister<FinishingDetailView>("FinishingDetailView", "QVDetailView",
                                          aOutlets(kDetailViewOutlets));
}
