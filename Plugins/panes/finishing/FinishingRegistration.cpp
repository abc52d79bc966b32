// Registering the Finishing bundle's classes.

#include "FinishingRegistration.h"

#include <vector>

#include "FinishingMain1M.h"
#include "FinishingMain1P.h"
#include "FinishingMain2M.h"
#include "FinishingMainPlugin.h"
#include "FinishingPlugin.h"
#include "panekit/QVOutletTable.h"

namespace {

// Hands panekit's class registry one entry per class of the bundle: its name, its parent's name, a
// factory and the outlets it owns. The outlets stand in static groups, so that controls shared by
// several main panes are written once. bFinishingRegisterClasses joins the groups a pane needs
// with aOutlets and passes the result through bRegisterPane to bQVRegisterClass. Control runs down
// one chain of calls that ends at the first failure, with the dialog classes last.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(FinishingPlugin, oFinishing1M),
    QV_OUTLET(FinishingPlugin, oFinishing2M),
    QV_OUTLET(FinishingPlugin, oFinishing1P),
    QV_OUTLET(FinishingPlugin, oImageShiftDlg1M),
    QV_OUTLET(FinishingPlugin, oImageShiftDlg2M),
    QV_OUTLET(FinishingPlugin, oImageShiftDlg3M),
    QV_OUTLET(FinishingPlugin, oChapterDlg1M),
    QV_OUTLET(FinishingPlugin, oDivideOutputDlg1M),
    QV_OUTLET(FinishingPlugin, oPrintPositionDlg1M),
    QV_OUTLET(FinishingPlugin, oDetailSetDlg),
    QV_OUTLET(FinishingPlugin, oDetailView),
};

// Every variant has the layout controls.
const QVOutletEntry kLayoutOutlets[] = {
    QV_OUTLET(FinishingMain1M, oPrintTypeStaticText),
    QV_OUTLET(FinishingMain1M, oPrintTypeChoiceList),
    QV_OUTLET(FinishingMain1M, oBindPosStaticText),
    QV_OUTLET(FinishingMain1M, oBindPosChoiceList),
    QV_OUTLET(FinishingMain1M, oCombinationStaticText),
    QV_OUTLET(FinishingMain1M, oCombinationChoiceList),
    QV_OUTLET(FinishingMain1M, oBorderCheckBox),
    QV_OUTLET(FinishingMain1M, oRotate180CheckBox),
    QV_OUTLET(FinishingMain1M, oImageShiftCheckBox),
    QV_OUTLET(FinishingMain1M, oChapterCheckBox),
    QV_OUTLET(FinishingMain1M, oPrintTypeTextIcon),
    QV_OUTLET(FinishingMain1M, oPrintTypeListIcon),
    QV_OUTLET(FinishingMain1M, oBindPosTextIcon),
    QV_OUTLET(FinishingMain1M, oBindPosListIcon),
    QV_OUTLET(FinishingMain1M, oCombinationTextIcon),
    QV_OUTLET(FinishingMain1M, oCombinationListIcon),
    QV_OUTLET(FinishingMain1M, oBorderIcon),
    QV_OUTLET(FinishingMain1M, oRotate180Icon),
    QV_OUTLET(FinishingMain1M, oImageShiftIcon),
    QV_OUTLET(FinishingMain1M, oChapterIcon),
    QV_OUTLET(FinishingMain1M, oLayoutDetailSetButton),
};

// The finishing tab of 1M and 2M.
const QVOutletEntry kFinishingOutlets[] = {
    QV_OUTLET(FinishingMain1M, oStapleCheckBox),
    QV_OUTLET(FinishingMain1M, oStapleChoiceList),
    QV_OUTLET(FinishingMain1M, oHolePunchCheckBox),
    QV_OUTLET(FinishingMain1M, oHolePunchChoiceList),
    QV_OUTLET(FinishingMain1M, oCenterSFStaticText),
    QV_OUTLET(FinishingMain1M, oCenterSFChoiceList),
    QV_OUTLET(FinishingMain1M, oCenterEraceCheckBox),
    QV_OUTLET(FinishingMain1M, oEdgeMatchingStaticText),
    QV_OUTLET(FinishingMain1M, oEdgeMatchingChoiceList),
    QV_OUTLET(FinishingMain1M, oStapleBoxIcon),
    QV_OUTLET(FinishingMain1M, oStapleListIcon),
    QV_OUTLET(FinishingMain1M, oHolePunchBoxIcon),
    QV_OUTLET(FinishingMain1M, oHolePunchListIcon),
    QV_OUTLET(FinishingMain1M, oCenterSFBoxIcon),
    QV_OUTLET(FinishingMain1M, oCenterSFListIcon),
    QV_OUTLET(FinishingMain1M, oCenterEraceIcon),
    QV_OUTLET(FinishingMain1M, oEdgeMatchingTextIcon),
    QV_OUTLET(FinishingMain1M, oEdgeMatchingListIcon),
    QV_OUTLET(FinishingMain1M, oFinishingDetailSetButton),
    QV_OUTLET(FinishingMain1M, oMainMTab),
};

// Kept apart from kFinishingOutlets because that group is joined into the 2M list too, and 2M does
// not register these controls.
const QVOutletEntry kMain1MOutlets[] = {
    QV_OUTLET(FinishingMain1M, oAdhesiveBindingCheckBox),
    QV_OUTLET(FinishingMain1M, oTrimCheckBox),
    QV_OUTLET(FinishingMain1M, oDivideOutputCheckBox),
    QV_OUTLET(FinishingMain1M, oAdhesiveBindingIcon),
    QV_OUTLET(FinishingMain1M, oTrimIcon),
    QV_OUTLET(FinishingMain1M, oDivideOutputIcon),
};

// These entries name FinishingMain2M as their class while the shared groups name FinishingMain1M.
// Both kinds can stand in one list because 2M derives from FinishingMain1M and so has its members.
const QVOutletEntry kMain2MOutlets[] = {
    QV_OUTLET(FinishingMain2M, oFoldPageStaticText),
    QV_OUTLET(FinishingMain2M, oFoldPageChoiceList),
    QV_OUTLET(FinishingMain2M, oFoldPageTextIcon),
    QV_OUTLET(FinishingMain2M, oFoldPageListIcon),
};

// Pane picks the factory and name is the string the registry files it under; nothing ties the two
// together, so a caller has to pass a matching pair.
template <class Pane>
bool bRegisterPane(const char* name, const std::vector<QVOutletEntry>& outlets)
{
    // Only the data pointer and the count go to the registry, so outlets has to stay alive for the
    // length of the call. With the present groups the count is 21 + 20 + 6 = 47 for 1M, 21 + 20 +
    // 4 = 45 for 2M and 21 for 1P.
    return bQVRegisterClass(name, "FinishingMain", &QVFactory<Pane>, outlets.data(),
                            static_cast<int>(outlets.size()));
}

} // namespace

// The && chain stops at the first class that fails and returns false: later classes are not tried,
// and nothing here takes back the earlier ones. FinishingMain comes before the three panes that
// name it as their parent, so keep that order when adding a class. 1P gets the layout group alone,
// as it has no finishing tab.
bool bFinishingRegisterClasses()
{
    // Each variant's nib holds only the controls of its layout, so the registry sees every
    // variant directly under FinishingMain, with its own outlets; 2M and 1P still derive
    // from FinishingMain1M for its behaviour.
    return bQVRegisterClass("FinishingMainPlugin", "QVMainPlugIn",
                            &QVFactory<FinishingMainPlugin>, nullptr, 0) &&
           bQVRegisterClass("FinishingCoreView", "CorePDE", &QVFactory<FinishingCoreView>,
                            nullptr, 0) &&
           bQVRegisterClass("FinishingPlugin", "QVPlugin", &QVFactory<FinishingPlugin>,
                            kPluginOutlets, static_cast<int>(std::size(kPluginOutlets))) &&
           bQVRegisterClass("FinishingMain", "QVPaneView", &QVFactory<FinishingMain>, nullptr, 0) &&
           bRegisterPane<FinishingMain1M>(
               "FinishingMain1M", aOutlets(kLayoutOutlets, kFinishingOutlets, kMain1MOutlets)) &&
           bRegisterPane<FinishingMain2M>(
               "FinishingMain2M", aOutlets(kLayoutOutlets, kFinishingOutlets, kMain2MOutlets)) &&
           bRegisterPane<FinishingMain1P>("FinishingMain1P", aOutlets(kLayoutOutlets)) &&
           bFinishingRegisterDialogClasses();
}
