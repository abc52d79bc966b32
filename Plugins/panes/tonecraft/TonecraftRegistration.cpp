// Registering the Tonecraft bundle's classes.

#include "TonecraftRegistration.h"

#include "ImageDetailView1.h"
#include "ImageDetailView2.h"
#include "ImageMain1MP.h"
#include "ImageMain2M.h"
#include "ImageMain3M.h"
#include "ImageMain4M.h"
#include "ImageMainPlugin.h"
#include "ImagePlugin.h"
#include "ImageProfile1M.h"
#include "QualityAdjDlg3M.h"
#include "QualityAdjDlg4M.h"
#include "panekit/QVOutletTable.h"

namespace {

// Connects the bundle's class names to the code that builds them. Each table below lists the
// control fields that one class owns, and bTonecraftRegisterClasses passes it to the registry with
// the class name, the parent's name and a factory. iCount takes the length from the table itself,
// so a new outlet needs just one more row. The tables are constants with static storage, so the
// pointers handed over stay valid after the registering function returns. The calls form one chain
// that stops at the first failure, and parents defined in this bundle come before their children.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(ImagePlugin, oTonecraft1MP),    QV_OUTLET(ImagePlugin, oTonecraft2M),
    QV_OUTLET(ImagePlugin, oTonecraft3M),     QV_OUTLET(ImagePlugin, oTonecraft4M),
    QV_OUTLET(ImagePlugin, oQualitySet1M),    QV_OUTLET(ImagePlugin, oQualitySet2M),
    QV_OUTLET(ImagePlugin, oQualitySet3M),    QV_OUTLET(ImagePlugin, oQualitySet4M),
    QV_OUTLET(ImagePlugin, oProfileManage1M), QV_OUTLET(ImagePlugin, oDetailInfo1),
    QV_OUTLET(ImagePlugin, oDetailInfo2),
};

// The field names must match members of ImageMain1MP, since an entry pairs the class with one of
// its members. Beside the pop-ups and the button, the labels and icons are listed too, because a
// control that the code wants to reach needs an entry, whether or not the user can change it. Ten
// entries result, and iCount passes on that number.
const QVOutletEntry kMain1MPOutlets[] = {
    QV_OUTLET(ImageMain1MP, oColorModeCUPSPopupList),
    QV_OUTLET(ImageMain1MP, oColorModePopupList),
    QV_OUTLET(ImageMain1MP, oOrgImagePopupList),
    QV_OUTLET(ImageMain1MP, oAdvancedSettingButton),
    QV_OUTLET(ImageMain1MP, oColorModeLabelText),
    QV_OUTLET(ImageMain1MP, oOrgImageLabelText),
    QV_OUTLET(ImageMain1MP, oColorModeLabelIcon),
    QV_OUTLET(ImageMain1MP, oColorModePopupIcon),
    QV_OUTLET(ImageMain1MP, oOrgImageLabelIcon),
    QV_OUTLET(ImageMain1MP, oOrgImagePopupIcon),
};

// These fields belong to ImageMain2M itself. The toner save and draft check boxes have one icon
// each, while smoothing and density have two, one for the label and one for the pop-up. A new
// setting therefore usually brings several rows here, not just the control that holds its value.
const QVOutletEntry kMain2MOutlets[] = {
    QV_OUTLET(ImageMain2M, oSmoothingPopupList), QV_OUTLET(ImageMain2M, oDensityPopupList),
    QV_OUTLET(ImageMain2M, oTonerSaveCheckBox),  QV_OUTLET(ImageMain2M, oDraftPrintCheckBox),
    QV_OUTLET(ImageMain2M, oAdvancedSettingButton),
    QV_OUTLET(ImageMain2M, oSmoothingLabelText), QV_OUTLET(ImageMain2M, oDensityLabelText),
    QV_OUTLET(ImageMain2M, oSmoothingLabelIcon), QV_OUTLET(ImageMain2M, oSmoothingPopupIcon),
    QV_OUTLET(ImageMain2M, oDensityLabelIcon),   QV_OUTLET(ImageMain2M, oDensityPopupIcon),
    QV_OUTLET(ImageMain2M, oTonerSaveIcon),      QV_OUTLET(ImageMain2M, oDraftPrintIcon),
};

// ImageMain4M names this class as its registered parent, so a change to these rows concerns both
// panes. The two colour mode pop-ups are separate outlets, and so are the buttons for advanced
// settings and quality adjustment. Dropping a row leaves the field in the class but takes it out
// of what the registry is told.
const QVOutletEntry kMain3MOutlets[] = {
    QV_OUTLET(ImageMain3M, oColorModeCUPSPopupList),
    QV_OUTLET(ImageMain3M, oColorModePopupList),
    QV_OUTLET(ImageMain3M, oGlossyModeCheckBox),
    QV_OUTLET(ImageMain3M, oTonerSaveCheckBox),
    QV_OUTLET(ImageMain3M, oPoint4CharacterCheckBox),
    QV_OUTLET(ImageMain3M, oDiminBarcodeCheckBox),
    QV_OUTLET(ImageMain3M, oAutoTrappingCheckBox),
    QV_OUTLET(ImageMain3M, oOrgImagePopupList),
    QV_OUTLET(ImageMain3M, oBlackOverPrintPopupList),
    QV_OUTLET(ImageMain3M, oAdvancedSettingButton),
    QV_OUTLET(ImageMain3M, oQualityAdjustmentButton),
    QV_OUTLET(ImageMain3M, oColorModeLabelText),
    QV_OUTLET(ImageMain3M, oOrgImageLabelText),
    QV_OUTLET(ImageMain3M, oBlackOverPrintLabelText),
};

// Three entries are enough because the registration below gives "ImageMain3M" as the parent,
// unlike the other main panes, which name "ImageMain". Only what 4M adds is listed: the resolution
// pop-up with its label, and the tab control. The fields taken over from 3M stay in kMain3MOutlets
// and are not repeated.
const QVOutletEntry kMain4MOutlets[] = {
    QV_OUTLET(ImageMain4M, oResolutionPopupList),
    QV_OUTLET(ImageMain4M, oResolutionLabelText),
    QV_OUTLET(ImageMain4M, oMainTab),
};

// ImageDetailView1 and ImageDetailView2 have separate tables because each is registered directly
// under "QVDetailView" and neither is the other's parent. This one covers a group and a picture.
const QVOutletEntry kDetailView1Outlets[] = {
    QV_OUTLET(ImageDetailView1, oInfoSettingGroup),
    QV_OUTLET(ImageDetailView1, oInfoSettingPicture),
};

// A table with a single row still goes through iCount, which gives 1, so adding a second outlet
// later needs no change at the registration call.
const QVOutletEntry kDetailView2Outlets[] = {
    QV_OUTLET(ImageDetailView2, oInfoSettingListView),
};

// The four buttons shared by the quality dialogs. They are registered once, for "QualityAdjDlg",
// and the 1M, 2M, 3M and 4M dialogs all name that class as their parent, so their own tables leave
// the buttons out. Removing a row here affects all four dialogs.
const QVOutletEntry kQualityOutlets[] = {
    QV_OUTLET(QualityAdjDlg, oResetButton),
    QV_OUTLET(QualityAdjDlg, oCancelButton),
    QV_OUTLET(QualityAdjDlg, oOKButton),
    QV_OUTLET(QualityAdjDlg, oSaveButton),
};

// Text and photos are set through pop-ups here, but graphics use two radio controls, one for
// colour and one for the screen. Keep that difference in mind when copying rows from another
// dialog: the 3M and 4M tables have pop-ups for graphics instead. The photo and figure group boxes
// are listed as well, and they have no counterpart in the 2M table.
const QVOutletEntry kQuality1MOutlets[] = {
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MTextColorMatchingText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MTextColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MTextPureBlackText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MTextPureBlackPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MTextScreenText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MTextScreenPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoGroupBox),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoColorMatchingText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoPureBlackText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoPureBlackPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoScreenText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoScreenPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoSmoothingText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MPhotoSmoothingPopupList),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MFigureGroupBox),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MFigureColorText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MFigureColorRadio),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MFigureScreenText),
    QV_OUTLET(QualityAdjDlg1M, oQualityAdjustment1MFigureScreenRadio),
};

// Seven of these pop-ups choose profiles: input and output for text, photos and graphics, and one
// for simulation. That is the same number, seven, that the profile code loops over when it
// rebuilds, loads and saves the menus. Adding an outlet here alone does not make a pop-up take
// part in that; the dialog's layout and the profile key table have to know it too. Graphics have
// radio controls for colour and screen, as in 1M.
const QVOutletEntry kQuality2MOutlets[] = {
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextColorMatchingText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextPureBlackText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextPureBlackPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextScreenText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextScreenPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextInputProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextInputProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextOutputProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MTextOutputProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoColorMatchingText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoPureBlackText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoPureBlackPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoScreenText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoScreenPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoSmoothingText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoSmoothingPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoInputProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoInputProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoOutputProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MPhotoOutputProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureColorText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureColorRadio),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureScreenText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureScreenRadio),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureInputProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureInputProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureOutputProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MFigureOutputProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MSimulationGroupBox),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MSimulationProfileText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MSimulationProfilePopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MSimGrayTreatmentText),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MSimGrayTreatmentPopupList),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MSimMatchPaperColorCheckBox),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MDownLoadButton),
    QV_OUTLET(QualityAdjDlg2M, oQualityAdjustment2MManageProfileButton),
};

// These rows name the fields with 3M in them, although the dialog takes its logic from 2M. Where
// 2M has two radio controls for graphics, this dialog has pop-ups for colour matching, pure black,
// screen and smoothing, so graphics get the same set of settings as photos. That is why the table
// has 42 rows against 38 for 2M. The seven profile pop-ups are present here as well.
const QVOutletEntry kQuality3MOutlets[] = {
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextColorMatchingText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextPureBlackText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextPureBlackPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextScreenText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextScreenPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextInputProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextInputProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextOutputProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MTextOutputProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoColorMatchingText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoPureBlackText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoPureBlackPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoScreenText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoScreenPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoSmoothingText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoSmoothingPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoInputProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoInputProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoOutputProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MPhotoOutputProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureColorMatchingText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureColorMatchingPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigurePureBlackText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigurePureBlackPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureScreenText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureScreenPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureSmoothingText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureSmoothingPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureInputProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureInputProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureOutputProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MFigureOutputProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MSimulationGroupBox),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MSimulationProfileText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MSimulationProfilePopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MSimGrayTreatmentText),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MSimGrayTreatmentPopupList),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MSimMatchPaperColorCheckBox),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MDownLoadButton),
    QV_OUTLET(QualityAdjDlg3M, oQualityAdjustment3MManageProfileButton),
};

// The ten fields declared in QualityAdjDlg4M, in the same order as in its header: a text and a
// pop-up for each of five settings. QualityAdjDlg4M derives from QualityAdjDlg1M in C++, so the
// object also has the 1M fields, but they must not be added here. A nib for this dialog has no
// controls for them, and code that runs for 4M cannot count on them being connected.
const QVOutletEntry kQuality4MOutlets[] = {
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MTextScreenText),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MTextScreenPopupList),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MPhotoScreenText),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MPhotoScreenPopupList),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MPhotoSmoothingText),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MPhotoSmoothingPopupList),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MFigureScreenText),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MFigureScreenPopupList),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MFigureSmoothingText),
    QV_OUTLET(QualityAdjDlg4M, oQualityAdjustment4MFigureSmoothingPopupList),
};

// The profile window's lists, the buttons that act on them and the fields for editing one profile.
// Its Cancel and OK buttons are listed here because the parent, "ImageProfile", is registered
// without any outlets; the quality dialogs get theirs from their parent's table instead.
const QVOutletEntry kProfile1MOutlets[] = {
    QV_OUTLET(ImageProfile1M, oProfileListPopupList),
    QV_OUTLET(ImageProfile1M, oProfileUsableListView),
    QV_OUTLET(ImageProfile1M, oProfileDriverListView),
    QV_OUTLET(ImageProfile1M, oProfileDriverNewButton),
    QV_OUTLET(ImageProfile1M, oProfileDriverDeleteButton),
    QV_OUTLET(ImageProfile1M, oProfileUsableBodyButton),
    QV_OUTLET(ImageProfile1M, oProfileOneAddButton),
    QV_OUTLET(ImageProfile1M, oProfileAllAddButton),
    QV_OUTLET(ImageProfile1M, oProfileHelpIcon),
    QV_OUTLET(ImageProfile1M, oProfileHelpText),
    QV_OUTLET(ImageProfile1M, oProfileEditGroupBox),
    QV_OUTLET(ImageProfile1M, oProfileEditFileNameLabel),
    QV_OUTLET(ImageProfile1M, oProfileEditFileNameEdit),
    QV_OUTLET(ImageProfile1M, oProfileEditBrowseButton),
    QV_OUTLET(ImageProfile1M, oProfileEditProfileNameLabel),
    QV_OUTLET(ImageProfile1M, oProfileEditProfileNameEdit),
    QV_OUTLET(ImageProfile1M, oProfileEditLocationLabel),
    QV_OUTLET(ImageProfile1M, oProfileEditLocationPopupList),
    QV_OUTLET(ImageProfile1M, oProfileCancelButton),
    QV_OUTLET(ImageProfile1M, oProfileOKButton),
};

// N is deduced from the array's type, so the count cannot drift from the table: kMain4MOutlets
// gives 3. Passing a plain pointer does not compile, which rules out a silently wrong length. The
// parameter has no name because its contents are never read.
template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    // The cast turns the unsigned size_t into the int the function returns; the tables have at
    // most 42 rows, so nothing is lost. An array of length zero is not valid C++, which is why
    // classes without outlets pass nullptr and 0 instead of an empty table.
    return static_cast<int>(N);
}

} // namespace

// Returns true only when all 17 registrations succeed. Because && stops at the first false, the
// classes after a failed one are not registered, while those before it stay as they are: nothing
// here takes them back. The caller learns that something failed but not which class it was.
bool bTonecraftRegisterClasses()
{
    // The order of the links matters to whoever adds a class: "ImageMain" comes before its panes,
    // "ImageMain3M" before "ImageMain4M", "QualityAdjDlg" before its four dialogs and
    // "ImageProfile" before "ImageProfile1M". Names such as "QVPlugin" or "QVSubWindow" are not
    // registered here, so they have to be known already. The class name, the type given to
    // QVFactory, and the table with its count must agree in each call; the strings are not checked
    // against the types by the compiler.
    return bQVRegisterClass("ImageMainPlugin", "QVMainPlugIn", &QVFactory<ImageMainPlugin>,
                            nullptr, 0) &&
           bQVRegisterClass("ImageCoreView", "CorePDE", &QVFactory<ImageCoreView>, nullptr, 0) &&
           bQVRegisterClass("ImagePlugin", "QVPlugin", &QVFactory<ImagePlugin>, kPluginOutlets,
                            iCount(kPluginOutlets)) &&
           bQVRegisterClass("ImageMain", "QVPaneView", &QVFactory<ImageMain>, nullptr, 0) &&
           bQVRegisterClass("ImageMain1MP", "ImageMain", &QVFactory<ImageMain1MP>,
                            kMain1MPOutlets, iCount(kMain1MPOutlets)) &&
           bQVRegisterClass("ImageMain2M", "ImageMain", &QVFactory<ImageMain2M>, kMain2MOutlets,
                            iCount(kMain2MOutlets)) &&
           bQVRegisterClass("ImageMain3M", "ImageMain", &QVFactory<ImageMain3M>, kMain3MOutlets,
                            iCount(kMain3MOutlets)) &&
           bQVRegisterClass("ImageMain4M", "ImageMain3M", &QVFactory<ImageMain4M>,
                            kMain4MOutlets, iCount(kMain4MOutlets)) &&
           bQVRegisterClass("QualityAdjDlg", "QVSubWindow", &QVFactory<QualityAdjDlg>,
                            kQualityOutlets, iCount(kQualityOutlets)) &&
           bQVRegisterClass("QualityAdjDlg1M", "QualityAdjDlg", &QVFactory<QualityAdjDlg1M>,
                            kQuality1MOutlets, iCount(kQuality1MOutlets)) &&
           bQVRegisterClass("QualityAdjDlg2M", "QualityAdjDlg", &QVFactory<QualityAdjDlg2M>,
                            kQuality2MOutlets, iCount(kQuality2MOutlets)) &&
           // 3M and 4M take their logic from 2M and 1M but have controls of their own: the
           // registry knows only their own outlets, so a nib need not connect the ones they
           // inherit.
           bQVRegisterClass("QualityAdjDlg3M", "QualityAdjDlg", &QVFactory<QualityAdjDlg3M>,
                            kQuality3MOutlets, iCount(kQuality3MOutlets)) &&
           bQVRegisterClass("QualityAdjDlg4M", "QualityAdjDlg", &QVFactory<QualityAdjDlg4M>,
                            kQuality4MOutlets, iCount(kQuality4MOutlets)) &&
           bQVRegisterClass("ImageProfile", "QVSubWindow", &QVFactory<ImageProfile>, nullptr, 0) &&
           bQVRegisterClass("ImageProfile1M", "ImageProfile", &QVFactory<ImageProfile1M>,
                            kProfile1MOutlets, iCount(kProfile1MOutlets)) &&
           bQVRegisterClass("ImageDetailView1", "QVDetailView", &QVFactory<ImageDetailView1>,
                            kDetailView1Outlets, iCount(kDetailView1Outlets)) &&
           bQVRegisterClass("ImageDetailView2", "QVDetailView", &QVFactory<ImageDetailView2>,
                            kDetailView2Outlets, iCount(kDetailView2Outlets));
}
