// Registering the Tray bundle's own classes.

#include "TrayPaneRegistration.h"

#include "PaperTypeDlg.h"
#include "TrayDetailView.h"
#include "TrayMain1M.h"
#include "TrayMain1P.h"
#include "TrayMain2M.h"
#include "TrayMainPlugin.h"
#include "TrayPlugin.h"
#include "panekit/QVOutletTable.h"

namespace {

// Describes the outlets of the Tray bundle's classes and registers those classes by name with
// panekit. Each outlet table lists members of one class, and the bRegister templates pair a table
// with a factory and a row count. bTrayRegisterPaneClasses then runs through the classes in a
// fixed order, each base that belongs to the bundle before the classes that name it. The eight
// plug-in outlets in this first table are the ones TrayPlugin puts in its pane table and releases
// in CMReleasePluginOutlet, so a new outlet needs an entry in all three places.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(TrayPlugin, outTray1M),
    QV_OUTLET(TrayPlugin, outTray2M),
    QV_OUTLET(TrayPlugin, outTray1P),
    QV_OUTLET(TrayPlugin, outPaperSet1M),
    QV_OUTLET(TrayPlugin, outPaperSet2M),
    QV_OUTLET(TrayPlugin, outPaperType2M),
    QV_OUTLET(TrayPlugin, outCarbonCopy1M),
    QV_OUTLET(TrayPlugin, outDetailInfo),
};

const QVOutletEntry kMain1MOutlets[] = {
    QV_OUTLET(TrayMain1M, oInputSlotTitle),     QV_OUTLET(TrayMain1M, oInputSlotMenu),
    QV_OUTLET(TrayMain1M, oMediaTypeTitle),     QV_OUTLET(TrayMain1M, oMediaTypeMenu),
    QV_OUTLET(TrayMain1M, oEachTraySetButton),  QV_OUTLET(TrayMain1M, oAreaSeparator),
    QV_OUTLET(TrayMain1M, oOutputBinTitle),     QV_OUTLET(TrayMain1M, oOutputBinMenu),
    QV_OUTLET(TrayMain1M, oOutFaceupTitle),     QV_OUTLET(TrayMain1M, oOutFaceupMenu),
    QV_OUTLET(TrayMain1M, oCarbonCopyCheckBox), QV_OUTLET(TrayMain1M, oCarbonCopySetButton),
    QV_OUTLET(TrayMain1M, oInputSlotTitleIcon), QV_OUTLET(TrayMain1M, oInputSlotMenuIcon),
    QV_OUTLET(TrayMain1M, oMediaTypeTitleIcon), QV_OUTLET(TrayMain1M, oMediaTypeMenuIcon),
    QV_OUTLET(TrayMain1M, oOutputBinTitleIcon), QV_OUTLET(TrayMain1M, oOutputBinMenuIcon),
    QV_OUTLET(TrayMain1M, oOutFaceupTitleIcon), QV_OUTLET(TrayMain1M, oOutFaceupMenuIcon),
    QV_OUTLET(TrayMain1M, oSupportPSizePopupList),
};

// The same 21 members, in the same order, as the control table in TrayMain1P::CMMakeCTLtable. A
// control added to the pane needs a row in both, since that table reads the outlet's pointer.
const QVOutletEntry kMain1POutlets[] = {
    QV_OUTLET(TrayMain1P, oTxtPaperSourceTitle), QV_OUTLET(TrayMain1P, oPopPaperSource),
    QV_OUTLET(TrayMain1P, oTxtPaperTypeTitle),   QV_OUTLET(TrayMain1P, oPopPaperType),
    QV_OUTLET(TrayMain1P, oBtnPrintOnBackside),  QV_OUTLET(TrayMain1P, oBtnTrayChain),
    QV_OUTLET(TrayMain1P, oAreaSeparator),       QV_OUTLET(TrayMain1P, oTxtOutputTrayTitle),
    QV_OUTLET(TrayMain1P, oPopOutputTray),       QV_OUTLET(TrayMain1P, oTxtOutputOrderTitle),
    QV_OUTLET(TrayMain1P, oPopOutputOrder),      QV_OUTLET(TrayMain1P, oImgPaperSourceTitle),
    QV_OUTLET(TrayMain1P, oImgPaperSource),      QV_OUTLET(TrayMain1P, oImgPaperTypeTitle),
    QV_OUTLET(TrayMain1P, oImgPaperType),        QV_OUTLET(TrayMain1P, oImgPrintOnBackside),
    QV_OUTLET(TrayMain1P, oImgTrayChain),        QV_OUTLET(TrayMain1P, oImgOutputTrayTitle),
    QV_OUTLET(TrayMain1P, oImgOutputTray),       QV_OUTLET(TrayMain1P, oImgOutputOrderTitle),
    QV_OUTLET(TrayMain1P, oImgOutputOrder),
};

const QVOutletEntry kDetailOutlets[] = {
    QV_OUTLET(TrayDetailView, outTableView),
    QV_OUTLET(TrayDetailView, outPop),
};

// These are members of PaperTypeDlg2M; its base PaperTypeDlg is registered without outlets.
const QVOutletEntry kPaperType2MOutlets[] = {
    QV_OUTLET(PaperTypeDlg2M, oPopPaperType),      QV_OUTLET(PaperTypeDlg2M, oPopColor),
    QV_OUTLET(PaperTypeDlg2M, oBtnPrePunched),     QV_OUTLET(PaperTypeDlg2M, oPopWeight),
    QV_OUTLET(PaperTypeDlg2M, oTxtTitle),          QV_OUTLET(PaperTypeDlg2M, oTxtPaperTypeTitle),
    QV_OUTLET(PaperTypeDlg2M, oTxtColorTitle),     QV_OUTLET(PaperTypeDlg2M, oTxtWeightTitle),
    QV_OUTLET(PaperTypeDlg2M, oBtnOK),             QV_OUTLET(PaperTypeDlg2M, oBtnCancel),
    QV_OUTLET(PaperTypeDlg2M, oBtnDefault),        QV_OUTLET(PaperTypeDlg2M, oBtnHelp),
};

// Taking the array by reference lets the compiler deduce N, so the count follows the table:
// kDetailOutlets passes 2. T selects only the factory; the name is a separate string, and nothing
// checks that the two agree.
template <class T, size_t N>
bool bRegister(const char* name, const char* base, const QVOutletEntry (&outlets)[N])
{
    return bQVRegisterClass(name, base, &QVFactory<T>, outlets, static_cast<int>(N));
}

// For classes without outlets of their own: the registry gets a null table and a count of 0.
template <class T>
bool bRegister(const char* name, const char* base)
{
    return bQVRegisterClass(name, base, &QVFactory<T>, nullptr, 0);
}

} // namespace

bool bTrayRegisterPaneClasses()
{
    // The && chain stops at the first class that fails; later ones are not tried, and those
    // already registered are not taken back here. Keep TrayMain ahead of its three variants and
    // PaperTypeDlg ahead of PaperTypeDlg2M. The strings "TrayPlugin" and "TrayCoreView" are also
    // the ones TrayMainPlugin's constructor looks up, so rename them together.
    return bRegister<TrayMainPlugin>("TrayMainPlugin", "QVMainPlugIn") &&
           bRegister<TrayCoreView>("TrayCoreView", "CorePDE") &&
           bRegister<TrayPlugin>("TrayPlugin", "QVPlugin", kPluginOutlets) &&
           bRegister<TrayMain>("TrayMain", "QVPaneView") &&
           bRegister<TrayMain1M>("TrayMain1M", "TrayMain", kMain1MOutlets) &&
           bRegister<TrayMain2M>("TrayMain2M", "TrayMain") &&
           bRegister<TrayMain1P>("TrayMain1P", "TrayMain", kMain1POutlets) &&
           bRegister<TrayDetailView>("TrayDetailView", "QVDetailView", kDetailOutlets) &&
           bRegister<PaperTypeDlg>("PaperTypeDlg", "QVSubWindow") &&
           bRegister<PaperTypeDlg2M>("PaperTypeDlg2M", "PaperTypeDlg", kPaperType2MOutlets);
}
