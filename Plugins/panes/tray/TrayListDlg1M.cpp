// The tray list dialog of variant 1M: its controls, its backups and the tray it shows.

#include "TrayListDlg1M.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "TrUtil.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVDeviceFunctions.h"

namespace {

// These IDs build the control table, look controls up and choose the branch in CMActEvent. Other
// places repeat some of them as literals or constants of their own, so a changed number has to be
// changed there too.
constexpr int kTable = 3000;
constexpr int kTrayTitle = 3001;
constexpr int kGatherInfo = 3003;
constexpr int kSaveBox = 3004;
constexpr int kPaperType = 3012;
constexpr int kOK = 3101;
constexpr int kCancel = 3102;
constexpr int kHelp = 3104;

// The paper properties a backup may keep; a variant keeps the ones it edits.
const FourCharCode kPaperProperties[] = {
    kTrPropertyMediaType,   kTrPropertyMediaColor, kTrPropertyMediaHole,
    kTrPropertyMediaWeight, kTrPropertySecondSide,
};

// A backup: the tray context's counts and a zeroed tray array of its own. Its values are
// references to the context's texts; it holds no identifiers.
void vCreateBackup(TrContext* backup, const TrContext* context)
{
    *backup = TrContext{};
    // The backup then has no array and a count of 0, which copyTrContext skips and vFreeBackup
    // accepts.
    if (!context || context->trayCount <= 0)
        return;
    backup->trayList = static_cast<TrListItem*>(
        calloc(static_cast<size_t>(context->trayCount), sizeof(TrListItem)));
    // The count is set only once the array exists, because vFreeBackup trusts it as the loop
    // bound; a failed allocation looks like an empty backup.
    if (backup->trayList)
        backup->trayCount = context->trayCount;
}

void vFreeBackup(TrContext* backup)
{
    // The references have to be dropped before the array that holds them is freed. All five
    // properties are cleared, whichever of them the variant copied; those it did not copy are
    // still null.
    for (int64_t t = 0; t < backup->trayCount; ++t) {
        for (FourCharCode code : kPaperProperties)
            vTrOptionSetValue(pTrOptionForCode(&backup->trayList[t], code), nullptr);
    }
    // Clearing the record afterwards makes a second call do nothing.
    free(backup->trayList);
    *backup = TrContext{};
}

} // namespace

void TrayListDlg1M::CMMakeCTLtable()
{
    const _CTLTableEntry hint[] = {
        {3013, oHintText, kQVControlStaticText, nullptr},
        {3014, oHintIcon, kQVControlIcon, nullptr},
    };
    vMakeTable(hint, 2);
}

// Builds one table from the shared controls, the caller's extra ones and the buttons. count must
// be the number of entries in editControls, as nothing here checks it.
void TrayListDlg1M::vMakeTable(const _CTLTableEntry* editControls, int count)
{
    std::vector<_CTLTableEntry> table = {
        {kTable, oMainList, kQVControlList, nullptr},
        {kTrayTitle, oTrayTitle, kQVControlStaticText, nullptr},
        {3002, oTrayGroup, kQVControlGroupBox, nullptr},
        {3011, oPaperTypeTitle, kQVControlStaticText, nullptr},
        {kPaperType, oPaperTypePopup, kQVControlPopup, "MediaType"},
    };
    table.insert(table.end(), editControls, editControls + count);
    // SpInitControls gets no length, so the entry with ID 0 marks the end and must stay last.
    table.insert(table.end(), {
                                  {kGatherInfo, oGatherInfoButton, kQVControlPushButton, nullptr},
                                  {kSaveBox, oSaveSettingCBox, kQVControlCheckBox, "TrayListSaveConfig"},
                                  {kOK, oOKButton, kQVControlPushButton, nullptr},
                                  {kCancel, oCancelButton, kQVControlPushButton, nullptr},
                                  {3103, oResetButton, kQVControlPushButton, nullptr},
                                  {kHelp, oHelpButton, kQVControlPushButton, nullptr},
                                  {3511, oPaperTypeTitleIcon, kQVControlIcon, nullptr},
                                  {3512, oPaperTypePopupIcon, kQVControlIcon, nullptr},
                                  {0, nullptr, 0, nullptr},
                              });
    mCTLtableRef = SpInitControls(table.data(), kOK, kCancel);
    PDEControlDataSetHiddenByTblID(mCTLtableRef, kHelp, true);
    if (oMainList) {
        // The title and the pop-up show a single tray, and an edit goes to the selected row's
        // tray, so one row at a time has to be selected.
        oMainList->allowsMultipleSelection = false;
        oMainList->allowsEmptySelection = false;
        oMainList->allowsColumnSelection = false;
    }
    // Reset returns the box to this state, so it is read before CMWillShow sets the box from
    // saveToPlist.
    mDefSaveSettingCheckBox =
        PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveBox), 0);
}

void TrayListDlg1M::CMInitialize(void* context)
{
    mPluginContext = static_cast<_TrayPluginContextBlock*>(context);
    mTrayContext = mPluginContext ? &mPluginContext->trayContext : nullptr;
    // Both backups get their size here, but no values yet. If the tray count changes later,
    // copyTrContext covers just the trays both sides have.
    vCreateBackup(&mTrayContextBK, mTrayContext);
    vCreateBackup(&mTrayContextMibBK, mTrayContext);
    // Needs mTrayContext, from which the column titles are taken.
    vSetupTable();
    if (mPluginContext) {
        mPluginContext->okButtonString = oOKButton ? oOKButton->title() : nullptr;
        mPluginContext->canselButtonString = oCancelButton ? oCancelButton->title() : nullptr;
    }
}

TrayListDlg1M::~TrayListDlg1M()
{
    if (oMainList) {
        oMainList->setDataSource(nullptr);
        oMainList->setDelegate(nullptr);
    }
}

void TrayListDlg1M::CMTerminate()
{
    vFreeBackup(&mTrayContextBK);
    vFreeBackup(&mTrayContextMibBK);
    if (mTmpConvDict)
        CFRelease(mTmpConvDict);
    mTmpConvDict = nullptr;
}

void TrayListDlg1M::CMWillShow()
{
    if (!mPluginContext)
        return;
    // Taken before the user can edit anything, since Cancel copies these values back.
    copyTrContext(&mTrayContextBK, mTrayContext);
    // The rows first, so that the first one can be selected.
    if (oMainList)
        oMainList->reloadData();
    SelectTray(0);
    PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveBox),
                              mTrayContext->saveToPlist, 0);
    // Kept from the first showing on, so a later showing does not replace it with names a query
    // has stored since. A null result is asked for again at the next showing.
    if (!mTmpConvDict)
        mTmpConvDict = CreateJobTicketConvertDictionary(mPluginContext->QVSession);
    // CMPostUIUpdate reads this flag to decide whether the query button can be used.
    mibConnected = PDECoreCheckIPAddress(mPluginContext->QVSession) ? 1 : 0;
    if (oMainList)
        oMainList->reloadData();
}

void TrayListDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    switch (ControlID) {
    case kOK:
    case kCancel:
        mEventOK_Cancel(ControlID == kOK);
        break;
    case 3103:
        mEventDefault();
        break;
    case kGatherInfo:
        mEventGatherInfoButton();
        break;
    case kTable:
        // The delegate has shown the row's tray already.
        if (outDoUpdate)
            *outDoUpdate = false;
        break;
    default:
        // Variants add edit controls by overriding iEditedProperty: an ID for which it gives a
        // property counts as an edit, and other IDs are ignored.
        if (iEditedProperty(ControlID) != 0)
            mEventTrayPopup(sender);
        break;
    }
}

void TrayListDlg1M::copyTrContext(TrContext* destination, const TrContext* source)
{
    if (!destination || !source || !destination->trayList || !source->trayList)
        return;
    // Used in both directions, from context to backup and back on Cancel, so neither side can be
    // taken as the longer one.
    int64_t count = std::min(source->trayCount, destination->trayCount);
    for (int64_t t = 0; t < count; ++t) {
        TrListItem* from = &source->trayList[t];
        vTrOptionSetValue(&destination->trayList[t].optMediaType, from->optMediaType.value);
    }
}

int64_t TrayListDlg1M::getIndexByRow(int row)
{
    if (!mTrayContext || mTrayContext->trayCount < 2)
        return 1;
    int seen = 0;
    for (int64_t tray = 1; tray < mTrayContext->trayCount; ++tray) {
        if (!TrUtilGetTrayIsEnabled(mTrayContext, tray))
            continue;
        // With five trays of which 1, 3 and 4 are enabled, rows 0, 1 and 2 give trays 1, 3 and 4,
        // and row 3 gives 5, which is no valid index. A row of -1 also ends there, because seen
        // starts at 0. Callers must check the result before they index trayList.
        if (seen++ == row)
            return tray;
    }
    return mTrayContext->trayCount;
}

void TrayListDlg1M::SelectTray(int64_t index)
{
    if (!mPluginContext)
        return;
    if (index == 0) {
        // The index == 0 test ends the search at the first enabled tray. With none enabled, index
        // stays 0 and tray 0 is shown.
        for (int64_t tray = 1; tray < mTrayContext->trayCount && index == 0; ++tray) {
            if (TrUtilGetTrayIsEnabled(mTrayContext, tray))
                index = tray;
        }
        // If this selection change comes back through tableViewSelectionDidChange, the nested call
        // gets an index of at least 1 and so does not select again.
        if (oMainList)
            oMainList->selectRowIndexes(0, false);
    }
    mPluginContext->selectedItem = static_cast<int32_t>(index);
    // Index -1 asks for the option's own name, the real index for the tray's. If either is
    // missing, the old title stays.
    CFStringRef option = TrUtilGetTraySpecAlias(mTrayContext, kTrPropertyInputSlot, -1);
    CFStringRef tray =
        TrUtilGetTraySpecAlias(mTrayContext, kTrPropertyInputSlot, static_cast<int>(index));
    if (option && tray) {
        // The texts are arguments, never a format: a tray's name may hold a "%".
        CFOwned<CFStringRef> title(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@ : %@"), option, tray));
        PDEControlDataSetStringValue(PDEControlDataGetByID(mCTLtableRef, kTrayTitle),
                                     title.get());
    }
    // A tray without a paper key leaves the pop-up at its previous choice.
    CFStringRef paper = TrUtilGetTrayKey(mTrayContext, index, kTrPropertyMediaType);
    if (paper)
        SpCTLSetKeyValue(kPaperType, paper);
}

void TrayListDlg1M::SelectTrayCurrent()
{
    if (oMainList && oMainList->selectedRow() >= 0)
        SelectTray(getIndexByRow(oMainList->selectedRow()));
}
