// The tray list dialog of variant 2M.

#include "TrayListDlg2M.h"

#include <algorithm>

#include "TrUtil.h"
#include "TrayCstTables.h"

namespace {

// Adds colour, pre-punched and weight to the 1M tray list dialog. SelectTray fills the three
// controls from the tray context, and iEditedProperty maps a control back to the property it
// edits, so the IDs below must agree in both and in the table. copyTrContext moves the same
// properties and the paper type between a context and its backup, which is how a cancelled query
// gets its old trays back.
constexpr int kColor = 3014;
constexpr int kPrePunched = 3015;
constexpr int kWeight = 3017;

// The properties 2M edits, and what its backups keep.
const FourCharCode kKeptProperties[] = {
    kTrPropertyMediaType, kTrPropertyMediaColor, kTrPropertyMediaHole, kTrPropertyMediaWeight,
};

} // namespace

void TrayListDlg2M::CMMakeCTLtable()
{
    const _CTLTableEntry paper[] = {
        {kColor, oColorPopup, kQVControlPopup, "QVMediaColor"},
        {kPrePunched, oPrePunchedCBox, kQVControlCheckBox, "Prepunched"},
        {kWeight, oWeightPopup, kQVControlPopup, "QVMediaWeight"},
    };
    // The array has no closing zero row, so the count passed must grow with it.
    vMakeTable(paper, 3);
    for (int icon : {3511, 3512})
        PDEControlDataSetHiddenByTblID(mCTLtableRef, icon, true);
}

void TrayListDlg2M::CMSetHintInfo(int* outHintID, int* icon)
{
    // Either output may be null; zero means no hint and no icon.
    if (outHintID)
        *outHintID = 0;
    if (icon)
        *icon = 0;
}

const CstDefinition* TrayListDlg2M::CMCstTableSOLID()
{
    return cstDefinitionTrayList2M;
}

void TrayListDlg2M::copyTrContext(TrContext* destination, const TrContext* source)
{
    if (!destination || !source || !destination->trayList || !source->trayList)
        return;
    // The smaller count keeps both arrays in bounds: with 5 source and 3 destination trays, trays
    // 0 to 2 are copied. Further destination trays keep their values.
    int64_t count = std::min(source->trayCount, destination->trayCount);
    for (int64_t t = 0; t < count; ++t) {
        for (FourCharCode code : kKeptProperties)
            vTrOptionSetValue(pTrOptionForCode(&destination->trayList[t], code),
                              pTrOptionForCode(&source->trayList[t], code)->value);
    }
}

void TrayListDlg2M::SelectTray(int64_t index)
{
    TrayListDlg1M::SelectTray(index);
    if (!mPluginContext)
        return;
    // The tray is read back from the context after the base call, so the controls follow the
    // selection in force, not the requested index.
    int64_t shown = mPluginContext->selectedItem;
    int punched = TrUtilGetTrayIndex(mTrayContext, shown, kTrPropertyMediaHole);
    // A negative index sets nothing, as does a missing key for the pop-ups below.
    if (punched >= 0)
        PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kPrePunched), punched, 0);
    for (const auto& popup : {std::pair<int, FourCharCode>{kColor, kTrPropertyMediaColor},
                              std::pair<int, FourCharCode>{kWeight, kTrPropertyMediaWeight}}) {
        CFStringRef value = TrUtilGetTrayKey(mTrayContext, shown, popup.second);
        if (value)
            SpCTLSetKeyValue(popup.first, value);
    }
}

FourCharCode TrayListDlg2M::iEditedProperty(int controlID)
{
    switch (controlID) {
    case kColor:
        return kTrPropertyMediaColor;
    case kPrePunched:
        return kTrPropertyMediaHole;
    case kWeight:
        return kTrPropertyMediaWeight;
    // The base class answers for the controls it brings along, such as the paper type.
    default:
        return TrayListDlg1M::iEditedProperty(controlID);
    }
}
