// Registering the Tray plug-in's classes.

#include "TrayRegistration.h"

#include "CarbonCopyDlg1M.h"
#include "TrayListDlg1M.h"
#include "TrayListDlg2M.h"
#include "panekit/QVOutletTable.h"

namespace {

// Lists the outlets of the tray list and carbon copy dialogs and registers these dialogs with
// their bases. The tables feed bTrayRegisterDialogClasses, which passes each one on with its row
// count and a factory for the class. The two tray list tables overlap but are kept separately, so
// an outlet shared by 1M and 2M has to be entered in both. 1M has 15 rows; 2M drops the two hint
// outlets and adds three edit controls, which makes 16.
const QVOutletEntry kTrayListOutlets[] = {
    QV_OUTLET(TrayListDlg1M, oMainList),           QV_OUTLET(TrayListDlg1M, oTrayTitle),
    QV_OUTLET(TrayListDlg1M, oTrayGroup),          QV_OUTLET(TrayListDlg1M, oPaperTypeTitle),
    QV_OUTLET(TrayListDlg1M, oPaperTypePopup),     QV_OUTLET(TrayListDlg1M, oGatherInfoButton),
    QV_OUTLET(TrayListDlg1M, oSaveSettingCBox),    QV_OUTLET(TrayListDlg1M, oHintText),
    QV_OUTLET(TrayListDlg1M, oHintIcon),           QV_OUTLET(TrayListDlg1M, oOKButton),
    QV_OUTLET(TrayListDlg1M, oCancelButton),       QV_OUTLET(TrayListDlg1M, oResetButton),
    QV_OUTLET(TrayListDlg1M, oHelpButton),         QV_OUTLET(TrayListDlg1M, oPaperTypeTitleIcon),
    QV_OUTLET(TrayListDlg1M, oPaperTypePopupIcon),
};

// 2M has no hint area; its own edit controls take its place. The outlets it shares with 1M
// are 1M's members.
const QVOutletEntry kTrayList2MOutlets[] = {
    QV_OUTLET(TrayListDlg1M, oMainList),           QV_OUTLET(TrayListDlg1M, oTrayTitle),
    QV_OUTLET(TrayListDlg1M, oTrayGroup),          QV_OUTLET(TrayListDlg1M, oPaperTypeTitle),
    QV_OUTLET(TrayListDlg1M, oPaperTypePopup),     QV_OUTLET(TrayListDlg2M, oColorPopup),
    QV_OUTLET(TrayListDlg2M, oPrePunchedCBox),     QV_OUTLET(TrayListDlg2M, oWeightPopup),
    QV_OUTLET(TrayListDlg1M, oGatherInfoButton),   QV_OUTLET(TrayListDlg1M, oSaveSettingCBox),
    QV_OUTLET(TrayListDlg1M, oOKButton),           QV_OUTLET(TrayListDlg1M, oCancelButton),
    QV_OUTLET(TrayListDlg1M, oResetButton),        QV_OUTLET(TrayListDlg1M, oHelpButton),
    QV_OUTLET(TrayListDlg1M, oPaperTypeTitleIcon), QV_OUTLET(TrayListDlg1M, oPaperTypePopupIcon),
};

// The table has 23 rows. The six tray check boxes are as many as the CarbonCopyTray1 to
// CarbonCopyTray6 keywords in TrayTables.cpp, so another tray means extending both. The spelling
// "Boby" is that of the members and also of the CarbonCopyBoby keyword; correcting it in one place
// only would break the match.
const QVOutletEntry kCarbonCopyOutlets[] = {
    QV_OUTLET(CarbonCopyDlg1M, oBobyLabelText),
    QV_OUTLET(CarbonCopyDlg1M, oBobyEditText),
    QV_OUTLET(CarbonCopyDlg1M, oHintIcon),
    QV_OUTLET(CarbonCopyDlg1M, oHintText),
    QV_OUTLET(CarbonCopyDlg1M, oTrayGroupTitle),
    QV_OUTLET(CarbonCopyDlg1M, oTrayGroup),
    QV_OUTLET(CarbonCopyDlg1M, oTray1CheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oTray2CheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oTray3CheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oTray4CheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oTray5CheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oTray6CheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oOrderGroupTitle),
    QV_OUTLET(CarbonCopyDlg1M, oOrderGroup),
    QV_OUTLET(CarbonCopyDlg1M, oOrderRadio),
    QV_OUTLET(CarbonCopyDlg1M, oConfigGroup),
    QV_OUTLET(CarbonCopyDlg1M, oSaveConfigCheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oSetDefaultIcon),
    QV_OUTLET(CarbonCopyDlg1M, oDoNotShowDialogCheckBox),
    QV_OUTLET(CarbonCopyDlg1M, oHelpButton),
    QV_OUTLET(CarbonCopyDlg1M, oResetButton),
    QV_OUTLET(CarbonCopyDlg1M, oCancelButton),
    QV_OUTLET(CarbonCopyDlg1M, oOKButton),
};

// Gets the row count from the array's type, so it follows the table when rows are added:
// kCarbonCopyOutlets gives 23. A plain pointer does not compile here, which rules out a wrong
// count.
template <size_t N>
int iCount(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

// Registers TrayListDlg and CarbonCopyDlg, which have no outlets, ahead of the classes that name
// them as base. Evaluation stops at the first failure: if TrayListDlg1M is refused, 2M and both
// carbon copy classes are not tried, while TrayListDlg stays as registered. In each call the name,
// the factory's type, the table and the table given to iCount have to be changed together, because
// the compiler does not compare them.
bool bTrayRegisterDialogClasses()
{
    return bQVRegisterClass("TrayListDlg", "QVSubWindow", &QVFactory<TrayListDlg>, nullptr, 0) &&
           bQVRegisterClass("TrayListDlg1M", "TrayListDlg", &QVFactory<TrayListDlg1M>,
                            kTrayListOutlets, iCount(kTrayListOutlets)) &&
           // The registry sees 2M beside 1M, with outlets of its own; it derives from 1M for
           // its behaviour.
           bQVRegisterClass("TrayListDlg2M", "TrayListDlg", &QVFactory<TrayListDlg2M>,
                            kTrayList2MOutlets, iCount(kTrayList2MOutlets)) &&
           bQVRegisterClass("CarbonCopyDlg", "QVSubWindow", &QVFactory<CarbonCopyDlg>, nullptr,
                            0) &&
           bQVRegisterClass("CarbonCopyDlg1M", "CarbonCopyDlg", &QVFactory<CarbonCopyDlg1M>,
                            kCarbonCopyOutlets, iCount(kCarbonCopyOutlets));
}
