// Registering the Cover bundle's classes.

#include "CoverRegistration.h"

#include "CoverDetailView.h"
#include "CoverMain1MP.h"
#include "CoverMain2MP.h"
#include "CoverMainPlugin.h"
#include "CoverPlugin.h"
#include "panekit/QVOutletTable.h"

namespace {

// These are the outlets that CMDefinePaneKind puts into the pane table, so they must be connected
// before it runs.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(CoverPlugin, oCover1MP),
    QV_OUTLET(CoverPlugin, oCover2MP),
    QV_OUTLET(CoverPlugin, oDetailInfo),
};

// All 28 outlets of the pane are listed. One left out would keep its null initial value and go
// into the control table that way.
const QVOutletEntry kMain1MPOutlets[] = {
    QV_OUTLET(CoverMain1MP, oMainMPFrontCheckBox),
    QV_OUTLET(CoverMain1MP, oMainMPFrontSetChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPFrontTrayChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPFrontBoxIcon),
    QV_OUTLET(CoverMain1MP, oMainMPFrontCoverListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPFrontTrayListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPBackCheckBox),
    QV_OUTLET(CoverMain1MP, oMainMPBackSetChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPBackTrayChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPBackBoxIcon),
    QV_OUTLET(CoverMain1MP, oMainMPBackCoverListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPBackTrayListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPPIFrontCheckBox),
    QV_OUTLET(CoverMain1MP, oMainMPPIFrontTrayChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPPIFrontBoxIcon),
    QV_OUTLET(CoverMain1MP, oMainMPPIFrontTrayListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPPIBackCheckBox),
    QV_OUTLET(CoverMain1MP, oMainMPPIBackTrayChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPPIBackBoxIcon),
    QV_OUTLET(CoverMain1MP, oMainMPPIBackTrayListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPTransparencyCheckBox),
    QV_OUTLET(CoverMain1MP, oMainMPTransparencySetChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPTransparencyTrayChoiceList),
    QV_OUTLET(CoverMain1MP, oMainMPTransparencyBoxIcon),
    QV_OUTLET(CoverMain1MP, oMainMPTransparencyListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPTransparencyTrayListIcon),
    QV_OUTLET(CoverMain1MP, oMainMPTabCoverSepartor),
    QV_OUTLET(CoverMain1MP, oMainMPTabInsertSepartor),
};

// The 11 entries match the 11 controls in this pane's control table, the separator included.
const QVOutletEntry kMain2MPOutlets[] = {
    QV_OUTLET(CoverMain2MP, oMain2MPFrontCheckBox),
    QV_OUTLET(CoverMain2MP, oMain2MPFrontSetChoiceList),
    QV_OUTLET(CoverMain2MP, oMain2MPFrontTrayChoiceList),
    QV_OUTLET(CoverMain2MP, oMain2MPBackCheckBox),
    QV_OUTLET(CoverMain2MP, oMain2MPBackSetChoiceList),
    QV_OUTLET(CoverMain2MP, oMain2MPBackTrayChoiceList),
    QV_OUTLET(CoverMain2MP, oMain2MPPIFrontCheckBox),
    QV_OUTLET(CoverMain2MP, oMain2MPPIFrontTrayChoiceList),
    QV_OUTLET(CoverMain2MP, oMain2MPPIBackCheckBox),
    QV_OUTLET(CoverMain2MP, oMain2MPPIBackTrayChoiceList),
    QV_OUTLET(CoverMain2MP, oMainPPTabCoverSepartor),
};

// CMInitialize makes the view the data source and delegate of oInfoMainListView. If that outlet
// stays null, the view skips its list calls and nothing is shown.
const QVOutletEntry kDetailViewOutlets[] = {
    QV_OUTLET(CoverDetailView, oInfoMainListView),
    QV_OUTLET(CoverDetailView, oInfoInputSlotPopupList),
};

// Taking the array by reference keeps its length in the type, so kPluginOutlets gives 3 at compile
// time. A plain pointer would not compile, which prevents a wrong count.
template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

// The strings are the names by which the classes are found, so they must agree with their other
// uses: CoverMainPlugin asks for "CoverPlugin" and "CoverCoreView" by these same names. Each class
// also needs a default constructor for its factory.
bool bCoverRegisterClasses()
{
    // The chain stops at the first failure and returns false, which the bundle entry turns into
    // -1. Classes registered before that point are not taken back here. CoverMain comes before
    // CoverMain1MP and CoverMain2MP because both name it as their superclass, so keep a base ahead
    // of the classes built on it. The classes without outlets pass a null table and a count of 0.
    return bQVRegisterClass("CoverMainPlugin", "QVMainPlugIn", &QVFactory<CoverMainPlugin>,
                            nullptr, 0) &&
           bQVRegisterClass("CoverCoreView", "CorePDE", &QVFactory<CoverCoreView>, nullptr, 0) &&
           bQVRegisterClass("CoverPlugin", "QVPlugin", &QVFactory<CoverPlugin>, kPluginOutlets,
                            iCount(kPluginOutlets)) &&
           bQVRegisterClass("CoverMain", "QVPaneView", &QVFactory<CoverMain>, nullptr, 0) &&
           bQVRegisterClass("CoverMain1MP", "CoverMain", &QVFactory<CoverMain1MP>,
                            kMain1MPOutlets, iCount(kMain1MPOutlets)) &&
           bQVRegisterClass("CoverMain2MP", "CoverMain", &QVFactory<CoverMain2MP>,
                            kMain2MPOutlets, iCount(kMain2MPOutlets)) &&
           bQVRegisterClass("CoverDetailView", "QVDetailView", &QVFactory<CoverDetailView>,
                            kDetailViewOutlets, iCount(kDetailViewOutlets));
}
