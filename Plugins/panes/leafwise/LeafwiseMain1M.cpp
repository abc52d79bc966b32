// The Leafwise main pane: tables, showing, values and the list of lists.

#include "LeafwiseMain1M.h"

#include "LeafwiseCst.h"
#include "LeafwiseListStore.h"
#include "LeafwiseTables.h"
#include "ListEditPreview.h"
#include "common/CFUtility.h"
#include "panekit/IconedCell.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVSummaryText.h"

LeafwiseMain1M::~LeafwiseMain1M()
{
    if (oListView) {
        oListView->setDataSource(nullptr);
        oListView->setDelegate(nullptr);
    }
}

void LeafwiseMain1M::CMInitialize(void* context)
{
    mDialogData = static_cast<_LeafWisePluginContextBlock*>(context);
    MAX_DETAILCOUNT = mDialogData ? static_cast<uint16_t>(iLeafwiseMaxRowCount(mDialogData)) : 0;
    if (!oListView)
        return;
    const std::vector<NSTableColumn*>& columns = oListView->tableColumns();
    if (!columns.empty()) {
        columns.front()->setIdentifier("name");
        IconedCell* cell = new IconedCell();
        columns.front()->setDataCell(cell);
        cell->release();
    }
    oListView->setDataSource(this);
    oListView->setDelegate(this);
}

void LeafwiseMain1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {1000, oSettingCheckBox, kQVControlCheckBox, "LeafwiseSetting"},
        {1001, oListView, kQVControlList, nullptr},
        {1002, oUpButton, kQVControlPushButton, nullptr},
        {1003, oDownButton, kQVControlPushButton, nullptr},
        {1004, oAddButton, kQVControlPushButton, nullptr},
        {1005, oDeleteButton, kQVControlPushButton, nullptr},
        {1006, oEditButton, kQVControlPushButton, nullptr},
        {1500, oSettingIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table);
}

const _KEYTABLE_UICST_PPD* LeafwiseMain1M::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableLeafwiseMain1M(outCount);
}

const _SummaryKeyTable* LeafwiseMain1M::CMSummaryTable()
{
    return kLeafwiseMain1MSummaryTable;
}

CFStringRef LeafwiseMain1M::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Leafwise_Title");
}

void LeafwiseMain1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (!oListEditWindow && role &&
        CFStringCompare(role, CFSTR("ListEdit"), 0) == kCFCompareEqualTo)
        oListEditWindow = window;
}

void LeafwiseMain1M::CMWillShow()
{
    if (oListView)
        oListView->reloadData();
}

void LeafwiseMain1M::CMUIUpdate(bool flag)
{
    (void)flag;
    if (mDialogData && mDialogData->listEditCtlTable)
        oPPCstUpdateUIConstraintsFullArgument(mDialogData, mDialogData->listEditCtlTable, 0);
}

void LeafwiseMain1M::CMPostUIUpdate()
{
    if (oListView)
        oListView->reloadData();
    mSetControlEnableDisable();
    if (bUserFileWritable())
        return;
    // A read-only user settings file keeps its lists as they are; they can still be chosen.
    for (int controlID : {1002, 1003, 1004, 1005, 1006})
        PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, controlID), false);
    if (iListCount() == 0)
        PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, 1000), false);
}

void LeafwiseMain1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                               CFMutableArrayRef Value, bool IndentOn)
{
    if (!row || row->controlID != 1007 || !bCheckBoxOn() || !mDialogData ||
        !mDialogData->mainDialogListNameTable || !pLeafwiseCurrentRows(mDialogData))
        return;
    CFStringRef name =
        mDialogData->mainDialogListNameTable[mDialogData->listEditDialogListIndex].listName;
    if (name && MakeSummaryLabelWithIndent(Label, SpLocalizedString(CFSTR("Leafwise_ListName")),
                                           IndentOn ? 4 : 0, 0))
        CFArrayAppendValue(Value, name);
}

OSStatus LeafwiseMain1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                      bool couldBePreset)
{
    (void)couldBePreset;
    if (ContainerType != kQVContainerUserFile || !mDialogData)
        return 0;
    CFStringRef selected = nullptr;
    MyMainBrowserLoadDataArgument(&selected, mDialogData, container);
    if (selected)
        CFRelease(selected);
    MyListEditBrowserLoadDataAllArgument(mDialogData, container);
    return 0;
}

void LeafwiseMain1M::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    if (controlID == 1000 && ifLoad)
        *ifLoad = false;
}

bool LeafwiseMain1M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return true;
}

bool LeafwiseMain1M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return bUserFileWritable();
}

OSStatus LeafwiseMain1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    int row = oListView ? oListView->selectedRow() : -1;
    if (!container || !mDialogData || !mDialogData->mainDialogListNameTable || row < 0 ||
        row >= kLeafwiseListCount)
        return 0;
    CFStringRef name = mDialogData->mainDialogListNameTable[row].listName;
    if (!name)
        return 0;
    (void)ContainerType;
    QVDictionarySetValue(container, CFSTR("PP-Select"), name);
    QVDictionarySetValue(container, CFSTR("LeafwiseListName"), name);
    return 0;
}

void LeafwiseMain1M::postRestoreValues()
{
    int count = iListCount();
    if (count == 0) {
        SpSetDefault();
        return;
    }
    CFStringRef wanted = nullptr;
    if (PDECustomGetJobTicketPPDDict(SpQVSession(), CFSTR("LeafwiseListName"), &wanted) != 0)
        return;
    int found = 0;
    for (int list = 0; list < count; ++list) {
        CFStringRef name = mDialogData->mainDialogListNameTable[list].listName;
        if (CFStringCompare(name, wanted, 0) == kCFCompareEqualTo) {
            found = list;
            break;
        }
    }
    vSelectList(found);
}

bool LeafwiseMain1M::CMShouldPrint()
{
    if (mPrintAnswerKnown)
        return mPrintAnswer;
    mPrintAnswerKnown = true;
    mPrintAnswer = true;
    if (!mDialogData)
        return true;
    QVSession session = SpQVSession();
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(session, 0);
    if (table && table->constraintCount > 0)
        oPPCstUpdateUIConstraintsFullArgument(mDialogData, mDialogData->listEditCtlTable, 0);
    if (!mDialogData->listEditEnableOverall || !pLeafwiseCurrentRows(mDialogData) ||
        !mDialogData->mainDialogListNameTable ||
        !mDialogData->mainDialogListNameTable[mDialogData->listEditDialogListIndex].conflict)
        return true;
    CFOwned<CFStringRef> text(QVCopyLocalizedStringFromTableInBundle(
        session, CFSTR("LeafwiseMain1MOnOK"), CFSTR("Localizable"), 0));
    mPrintAnswer =
        MyShowAlertForActEvtArgument(2, text.get(), 0, 2, 1, mDialogData->okButtonString,
                                     mDialogData->canselButtonString, 0, 0, session) == 1;
    return mPrintAnswer;
}

int LeafwiseMain1M::numberOfRowsInTableView(NSTableView* tableView)
{
    int count = iListCount();
    if (tableView)
        tableView->allowsEmptySelection = count == 0;
    return count;
}

CFTypeRef LeafwiseMain1M::tableView(NSTableView* tableView,
                                    NSTableColumn* objectValueForTableColumn, int row)
{
    if (!objectValueForTableColumn || objectValueForTableColumn->identifier() != "name" ||
        row < 0 || row >= iListCount())
        return nullptr;
    if (IconedCell* cell = dynamic_cast<IconedCell*>(objectValueForTableColumn->dataCell())) {
        NSImage* image = GetImageIcon(mDialogData, row, 0);
        cell->setImage(image);
        if (image)
            image->release();
    }
    (void)tableView;
    return mDialogData->mainDialogListNameTable[row].listName;
}

void LeafwiseMain1M::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                               NSTableColumn* forTableColumn, int row)
{
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 11.0;
    if (!forTableColumn || forTableColumn->identifier() != "name")
        willDisplayCell->lineBreakMode = 5;
    if (auto* rows = dynamic_cast<NSTableViewCellData*>(tableView))
        rows->setCellData(willDisplayCell, row);
}

bool LeafwiseMain1M::selectionShouldChangeInTableView(NSTableView* tableView)
{
    return tableView && tableView->isEnabled();
}

bool LeafwiseMain1M::tableView_shouldEditTableColumn_row(NSTableView* tableView,
                                                         NSTableColumn* column, int row)
{
    (void)tableView, (void)column, (void)row;
    return false;
}

void LeafwiseMain1M::tableViewSelectionDidChange(NSTableView* tableView)
{
    if (!mDialogData || !tableView)
        return;
    int row = tableView->selectedRow();
    if (row >= 0 && row < kLeafwiseListCount && mDialogData->mainDialogListNameTable) {
        mDialogData->listEditDialogListIndex = row;
        vLeafwiseSetString(&mDialogData->listEditDialogListName,
                           mDialogData->mainDialogListNameTable[row].listName);
    } else {
        mDialogData->listEditDialogListIndex = 0;
    }
    UIUpdate(true);
}

int LeafwiseMain1M::iListCount() const
{
    int count = 0;
    const _ListMainTable* names = mDialogData ? mDialogData->mainDialogListNameTable : nullptr;
    while (names && count < kLeafwiseListCount && names[count].listName &&
           CFStringGetLength(names[count].listName) > 0)
        ++count;
    return count;
}

bool LeafwiseMain1M::bUserFileWritable()
{
    QVSession session = SpQVSession();
    return IsUserPListWritable(PDECoreGetPPDProductNameArgument(session),
                               PDECoreGetPrintQueueNameArgument(session));
}

bool LeafwiseMain1M::bCheckBoxOn() const
{
    return PDEControlDataGetIntValue(PDEControlDataGetByID(mmCTLtableRef, 1000), 1) == 1;
}

void LeafwiseMain1M::vSetCheckBox(bool on)
{
    PDEControlDataSetIntValue(PDEControlDataGetByID(mmCTLtableRef, 1000), on ? 1 : 0, 1);
}

void LeafwiseMain1M::vSelectList(int row)
{
    if (!mDialogData || !mDialogData->mainDialogListNameTable || row < 0 ||
        row >= kLeafwiseListCount)
        return;
    // The list takes the row also while the pane was never shown and its table is empty.
    mDialogData->listEditDialogListIndex = row;
    vLeafwiseSetString(&mDialogData->listEditDialogListName,
                       mDialogData->mainDialogListNameTable[row].listName);
    if (!oListView)
        return;
    oListView->reloadData();
    oListView->selectRowIndexes(row, false);
}

void LeafwiseMain1M::mSetListViewEnableDisable()
{
    bool on = bCheckBoxOn();
    if (mDialogData)
        mDialogData->listEditEnableOverall = on ? 1 : 0;
    if (!oListView)
        return;
    oListView->setEnabled(on);
    if (NSWindow* window = oListView->window())
        window->makeFirstResponder(on ? oListView : nullptr);
    for (int row = 0; row < kLeafwiseListCount; ++row)
        oListView->setEnabledRow(row, on);
}

void LeafwiseMain1M::mSetControlEnableDisable()
{
    bool on = bCheckBoxOn();
    int count = iListCount();
    int64_t index = mDialogData ? mDialogData->listEditDialogListIndex : 0;
    auto enable = [&](int controlID, bool state) {
        PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, controlID), on && state);
    };
    enable(1005, count != 0);
    enable(1006, count != 0);
    enable(1003, count != 0 && index != count - 1);
    enable(1004, count != kLeafwiseListCount);
    enable(1002, count != 0 && index != 0);
    mSetListViewEnableDisable();
}
