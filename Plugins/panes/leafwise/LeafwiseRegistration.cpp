// Registering the Leafwise bundle's classes.

#include "LeafwiseRegistration.h"

#include "LeafwiseDetailView.h"
#include "LeafwiseMain1M.h"
#include "LeafwiseMainPlugin.h"
#include "LeafwiseOptionDlg.h"
#include "LeafwisePlugin.h"
#include "ListEditDlg.h"
#include "panekit/QVOutletTable.h"

namespace {

// Gives panekit's class registry what it needs for the bundle's classes: a name, the name of the
// base class, a factory and, for classes with outlets, a table of them. The tables are constants
// with static storage, so a pointer to one stays valid after the registering call returns. iCount
// supplies their lengths, and bLeafwiseRegisterClasses hands everything over class by class, a
// base from this bundle ahead of the class derived from it. The first refusal ends the run and
// makes the answer false.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(LeafwisePlugin, oLeafwise1M), QV_OUTLET(LeafwisePlugin, oListEdit),
    QV_OUTLET(LeafwisePlugin, oPunch),      QV_OUTLET(LeafwisePlugin, oStaple),
    QV_OUTLET(LeafwisePlugin, oDetailInfo),
};

// These outlets belong to LeafwiseMain1M; its base LeafwiseMain is registered without a table.
// Every table here has the same element type, so the compiler does not notice one passed for the
// wrong class: the class in the entries has to match the class named in the registration call.
const QVOutletEntry kMain1MOutlets[] = {
    QV_OUTLET(LeafwiseMain1M, oSettingCheckBox), QV_OUTLET(LeafwiseMain1M, oListView),
    QV_OUTLET(LeafwiseMain1M, oUpButton),        QV_OUTLET(LeafwiseMain1M, oDownButton),
    QV_OUTLET(LeafwiseMain1M, oAddButton),       QV_OUTLET(LeafwiseMain1M, oDeleteButton),
    QV_OUTLET(LeafwiseMain1M, oEditButton),      QV_OUTLET(LeafwiseMain1M, oSettingIcon),
};

// Print type, paper source, punch and staple each take four entries: a label, a pop-up and two
// icons. Tab paper has a check box in place of the label, text on tab has a check box, a button
// and one icon, and finish stapling only a check box and one icon. A setting added to the dialog
// needs an entry for each of its views.
const QVOutletEntry kListEdit1MOutlets[] = {
    QV_OUTLET(ListEditDlg1M, oListNameText),        QV_OUTLET(ListEditDlg1M, oPunchOptionButton),
    QV_OUTLET(ListEditDlg1M, oPunchOptionText),     QV_OUTLET(ListEditDlg1M, oStapleOptionButton),
    QV_OUTLET(ListEditDlg1M, oStapleOptionText),    QV_OUTLET(ListEditDlg1M, oListTableView),
    QV_OUTLET(ListEditDlg1M, oUpButton),            QV_OUTLET(ListEditDlg1M, oDownButton),
    QV_OUTLET(ListEditDlg1M, oAddButton),           QV_OUTLET(ListEditDlg1M, oDeleteButton),
    QV_OUTLET(ListEditDlg1M, oTabSetButton),        QV_OUTLET(ListEditDlg1M, oPreviewBox),
    QV_OUTLET(ListEditDlg1M, oPreviewPageText),     QV_OUTLET(ListEditDlg1M, oPreviewPicture),
    QV_OUTLET(ListEditDlg1M, oSettingBox),          QV_OUTLET(ListEditDlg1M, oPageNumberLabel),
    QV_OUTLET(ListEditDlg1M, oPageNumberText),      QV_OUTLET(ListEditDlg1M, oPageNumberExample),
    QV_OUTLET(ListEditDlg1M, oPrintTypeLabel),      QV_OUTLET(ListEditDlg1M, oPrintTypePopup),
    QV_OUTLET(ListEditDlg1M, oPaperSourceLabel),    QV_OUTLET(ListEditDlg1M, oPaperSourcePopup),
    QV_OUTLET(ListEditDlg1M, oPunchLabel),          QV_OUTLET(ListEditDlg1M, oPunchPopup),
    QV_OUTLET(ListEditDlg1M, oTabPaperCheckBox),    QV_OUTLET(ListEditDlg1M, oTabPaperPopup),
    QV_OUTLET(ListEditDlg1M, oTextOnTabCheckBox),   QV_OUTLET(ListEditDlg1M, oTextOnTabButton),
    QV_OUTLET(ListEditDlg1M, oStapleLabel),         QV_OUTLET(ListEditDlg1M, oStaplePopup),
    QV_OUTLET(ListEditDlg1M, oFinishStaplingCheckBox),
    QV_OUTLET(ListEditDlg1M, oConstraintsCheckBox), QV_OUTLET(ListEditDlg1M, oOKButton),
    QV_OUTLET(ListEditDlg1M, oCancelButton),        QV_OUTLET(ListEditDlg1M, oMessageIcon),
    QV_OUTLET(ListEditDlg1M, oHelpIcon),            QV_OUTLET(ListEditDlg1M, oPageNumberHelpIcon),
    QV_OUTLET(ListEditDlg1M, oPrintTypeTextIcon),   QV_OUTLET(ListEditDlg1M, oPrintTypeIcon),
    QV_OUTLET(ListEditDlg1M, oPaperSourceTextIcon), QV_OUTLET(ListEditDlg1M, oPaperSourceIcon),
    QV_OUTLET(ListEditDlg1M, oPunchTextIcon),       QV_OUTLET(ListEditDlg1M, oPunchIcon),
    QV_OUTLET(ListEditDlg1M, oTabPaperCheckIcon),   QV_OUTLET(ListEditDlg1M, oTabPaperIcon),
    QV_OUTLET(ListEditDlg1M, oTextOnTabIcon),       QV_OUTLET(ListEditDlg1M, oStapleTextIcon),
    QV_OUTLET(ListEditDlg1M, oStapleIcon),          QV_OUTLET(ListEditDlg1M, oFinishStaplingIcon),
};

// Nine entries that mirror the staple table one for one. Names such as oOKButton occur in both, so
// the class argument is what tells the two dialogs' members apart.
const QVOutletEntry kPunch1MOutlets[] = {
    QV_OUTLET(PunchDlg1M, oPunchTitleText),  QV_OUTLET(PunchDlg1M, oPunchPopup),
    QV_OUTLET(PunchDlg1M, oExplanationText), QV_OUTLET(PunchDlg1M, oPunchTitleIcon),
    QV_OUTLET(PunchDlg1M, oPunchPopupIcon),  QV_OUTLET(PunchDlg1M, oPunchOffCheckBox),
    QV_OUTLET(PunchDlg1M, oOKButton),        QV_OUTLET(PunchDlg1M, oCancelButton),
    QV_OUTLET(PunchDlg1M, oDefaultButton),
};

const QVOutletEntry kStaple1MOutlets[] = {
    QV_OUTLET(StapleDlg1M, oStapleTitleText), QV_OUTLET(StapleDlg1M, oStaplePopup),
    QV_OUTLET(StapleDlg1M, oExplanationText), QV_OUTLET(StapleDlg1M, oStapleTitleIcon),
    QV_OUTLET(StapleDlg1M, oStaplePopupIcon), QV_OUTLET(StapleDlg1M, oStapleOffCheckBox),
    QV_OUTLET(StapleDlg1M, oOKButton),        QV_OUTLET(StapleDlg1M, oCancelButton),
    QV_OUTLET(StapleDlg1M, oDefaultButton),
};

// The detail view derives straight from a panekit class, so its outlets sit on the only class this
// bundle registers for it.
const QVOutletEntry kDetailOutlets[] = {
    QV_OUTLET(LeafwiseDetailView, oInfoDetailInfoListView),
    QV_OUTLET(LeafwiseDetailView, oInfoInputSlotPopupList),
};

// Takes the table by reference, so the length comes from its type: kDetailOutlets gives 2, and an
// entry added to a table is counted without another edit. A plain pointer does not compile here,
// which rules out a wrong length.
template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    // The registry call is given an int, hence the cast from size_t.
    return static_cast<int>(N);
}

} // namespace

bool bLeafwiseRegisterClasses()
{
    // The && chain fixes the order and stops at the first false, so later classes are not tried.
    // LeafwiseMain, ListEditDlg, PunchDlg and StapleDlg must stay ahead of their 1M classes, which
    // name them as base. Classes registered before a failure are not taken back here. A class
    // without outlets passes nullptr and 0.
    return bQVRegisterClass("LeafwiseMainPlugin", "QVMainPlugIn", &QVFactory<LeafwiseMainPlugin>,
                            nullptr, 0) &&
           bQVRegisterClass("LeafwiseCoreView", "CorePDE", &QVFactory<LeafwiseCoreView>, nullptr,
                            0) &&
           bQVRegisterClass("LeafwisePlugin", "QVPlugin", &QVFactory<LeafwisePlugin>,
                            kPluginOutlets, iCount(kPluginOutlets)) &&
           bQVRegisterClass("LeafwiseMain", "QVPaneView", &QVFactory<LeafwiseMain>, nullptr, 0) &&
           bQVRegisterClass("LeafwiseMain1M", "LeafwiseMain", &QVFactory<LeafwiseMain1M>,
                            kMain1MOutlets, iCount(kMain1MOutlets)) &&
           bQVRegisterClass("ListEditDlg", "QVSubWindow", &QVFactory<ListEditDlg>, nullptr, 0) &&
           bQVRegisterClass("ListEditDlg1M", "ListEditDlg", &QVFactory<ListEditDlg1M>,
                            kListEdit1MOutlets, iCount(kListEdit1MOutlets)) &&
           bQVRegisterClass("PunchDlg", "QVSubWindow", &QVFactory<PunchDlg>, nullptr, 0) &&
           bQVRegisterClass("PunchDlg1M", "PunchDlg", &QVFactory<PunchDlg1M>, kPunch1MOutlets,
                            iCount(kPunch1MOutlets)) &&
           bQVRegisterClass("StapleDlg", "QVSubWindow", &QVFactory<StapleDlg>, nullptr, 0) &&
           bQVRegisterClass("StapleDlg1M", "StapleDlg", &QVFactory<StapleDlg1M>,
                            kStaple1MOutlets, iCount(kStaple1MOutlets)) &&
           bQVRegisterClass("LeafwiseDetailView", "QVDetailView", &QVFactory<LeafwiseDetailView>,
                            kDetailOutlets, iCount(kDetailOutlets));
}
