// The list-edit dialog: set-up, showing, loading and saving, the option dialogs.

#include "ListEditDlg.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "AppKit/NSString.h"
#include "LeafwiseListStore.h"
#include "LeafwiseListStore_private.h"
#include "LeafwiseRows.h"
#include "LeafwiseTables.h"
#include "ListEditPreview.h"
#include "common/CFUtility.h"
#include "panekit/IconedCell.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"

namespace {

// The rows table's columns: the key the custom-information file switches each one with.
const struct
{
    // The order matters: CMInitialize gives the table's first column the first identifier here,
    // the second column the second, and so on.
    CFStringRef key;
    const char* identifier;
} kColumns[] = {
    {CFSTR("PP-PageNumber"), "page"},     {CFSTR("PP-PrintType"), "type"},
    {CFSTR("PP-InputSlot"), "sour"},      {CFSTR("PP-StapleSet"), "stpl"},
    {CFSTR("PP-FinishStapling"), "fini"}, {CFSTR("PP-PunchSet"), "hole"},
    {CFSTR("PP-TextOnTab"), "text"},      {CFSTR("PP-TabPosition"), "posi"},
};

// The "Leafwise" -> "ListEdit" dictionary of the custom-information file (+1), NULL when a
// level is missing.
CFDictionaryRef cfCopyListEditDictionary(QVSession session)
{
    CFOwned<CFDictionaryRef> root(
        MyPListCreateRootDictionary(PDECoreGetPPDProductNameArgument(session), session));
    auto leafwise = root ? static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
                               root.get(), CFSTR("Leafwise"), kQVTypeDictionary))
                         : nullptr;
    auto listEdit = leafwise ? static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
                                   leafwise, CFSTR("ListEdit"), kQVTypeDictionary))
                             : nullptr;
    // The nested dictionaries belong to the root, which is released on return, so the result needs
    // a reference of its own.
    return listEdit ? static_cast<CFDictionaryRef>(CFRetain(listEdit)) : nullptr;
}

// The body row's label and start page, its job settings, and the fields a body row never has.
void vMakeBodyRow(_LeafWisePluginContextBlock* context, int64_t row, CFStringRef labelKey,
                  int16_t startPage)
{
    // The rows are used unchecked: the caller must have made sure that the current list has rows,
    // as CMWillShow does.
    _ListDetailTable& body = pLeafwiseCurrentRows(context)[row];
    body.used = 1;
    body.conflict = 0;
    body.startPage = startPage;
    CFOwned<CFStringRef> label(cfLeafwiseCopyLocalized(context->QVSession, labelKey));
    vLeafwiseSetString(&body.pageText, label.get());
    SetJobTicketToBodyItemArgument(row, context);
    // Runs after the job's settings are taken over, so that whatever they put in these three
    // fields is emptied, both the key and the text shown for it.
    for (int field : {kLeafwiseFinishStapling, kLeafwiseTextOnTab, kLeafwiseIndexPrint}) {
        vLeafwiseSetString(&body.keys[field], CFSTR(""));
        vLeafwiseSetString(&body.aliases[field], CFSTR(""));
    }
}

} // namespace

void vModifyColumnWidth(CFDictionaryRef listEdit, CFStringRef key, PDEControlDataRef rowsTable,
                        const char* identifier)
{
    auto* table = dynamic_cast<NSTableView*>(PDEControlDataControl(rowsTable));
    NSTableColumn* column =
        table && identifier ? table->tableColumnWithIdentifier(identifier) : nullptr;
    if (!column)
        return;
    auto settings = listEdit && key ? static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
                                          listEdit, key, kQVTypeDictionary))
                                    : nullptr;
    // A column counts as switched off only when "Enable" is present and false. Without the
    // dictionary or the entry it stays, unless its width is 0.
    Boolean enabled = true;
    bool switchedOff = settings &&
                       CFDictionaryGetBooleanIfPresent(settings, CFSTR("Enable"), &enabled) &&
                       !enabled;
    if (switchedOff || column->width() == 0)
        table->removeTableColumn(column);
}

void vDefaultAndDisableForSettingArea(PDEControlTableRef controlTable)
{
    PDEControlDataSetStringValue(PDEControlDataGetByID(controlTable, kLeafwisePageFieldControl),
                                 CFSTR(""));
    for (int controlID : {3205, 3207, 3215, 3216, 3209})
        PDEControlDataSetDefault(PDEControlDataGetByID(controlTable, controlID));
}

ListEditDlg::ListEditDlg() : mPaperViewInfo{} {}

ListEditDlg::~ListEditDlg()
{
    if (NSTableView* table = pRowsTable()) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

void ListEditDlg::CMInitialize(void* context)
{
    // The block is borrowed and must outlive the dialog, since nearly all later steps work through
    // it. Without one the set-up stops here and the columns and preview stay unprepared.
    mDialogData = static_cast<_LeafWisePluginContextBlock*>(context);
    if (!mDialogData)
        return;
    MAX_DETAILCOUNT = static_cast<uint16_t>(iLeafwiseMaxRowCount(mDialogData));
    // CMMakeCTLtable has to run before this method: the buttons below and the rows table's column
    // removal are looked up through mCTLtableRef.
    if (mCTLtableRef)
        mDialogData->listEditCtlTable = mCTLtableRef;
    NSButton* ok = dynamic_cast<NSButton*>(PDEControlDataControl(pControl(3300)));
    NSButton* cancel = dynamic_cast<NSButton*>(PDEControlDataControl(pControl(3301)));
    vLeafwiseSetString(&mDialogData->okButtonString, ok ? ok->title() : nullptr);
    vLeafwiseSetString(&mDialogData->canselButtonString, cancel ? cancel->title() : nullptr);
    // Of the title bar's buttons a headless window has the close button only.
    if (window())
        window()->setCloseButtonEnabled(false);

    if (NSTableView* table = pRowsTable()) {
        table->setDataSource(this);
        table->setDelegate(this);
        const std::vector<NSTableColumn*>& columns = table->tableColumns();
        // Stops at the shorter of the two lists, so extra columns in the nib keep their own
        // identifiers and missing ones do no harm.
        for (size_t i = 0; i < columns.size() && i < std::size(kColumns); ++i)
            columns[i]->setIdentifier(kColumns[i].identifier);
        if (!columns.empty()) {
            IconedCell* cell = new IconedCell();
            columns.front()->setDataCell(cell);
            // Gives back the reference from creation; from here on the column alone keeps the
            // cell.
            cell->release();
        }
        for (NSTableColumn* column : columns) {
            column->setEditable(false);
            column->headerCell()->lineBreakMode = 5;
        }
        CFOwned<CFDictionaryRef> listEdit(cfCopyListEditDictionary(mDialogData->QVSession));
        // Needs the identifiers set above, as columns are found by them. It walks kColumns and not
        // `columns`, because a call may remove a column from the table while the loop runs.
        for (const auto& column : kColumns)
            vModifyColumnWidth(listEdit.get(), column.key, pControl(3006), column.identifier);
    }
    PaperViewInitializeArgument(&mPaperViewInfo, mDialogData->QVSession);
    // The picture view is set between initialising and updating, so that the first update already
    // has a place to draw.
    mPaperViewInfo.paperLayoutPict = pPreviewPicture();
    PaperViewUpdate(&mPaperViewInfo, 1);
}

const _SummaryKeyTable* ListEditDlg::CMSummaryTable()
{
    return kListEditDlg1MSummaryTable;
}

void ListEditDlg::CMTerminate()
{
    PaperViewFinalize(&mPaperViewInfo);
}

void ListEditDlg::CMSetSubWindow(CFStringRef role, QVSubWindow* subWindow)
{
    if (!role)
        return;
    // The first window given for a role stays; a second "Punch" window or an unknown role is
    // ignored.
    if (!oPunchWindow && CFStringCompare(role, CFSTR("Punch"), 0) == kCFCompareEqualTo)
        oPunchWindow = subWindow;
    else if (!oStapleWindow && CFStringCompare(role, CFSTR("Staple"), 0) == kCFCompareEqualTo)
        oStapleWindow = subWindow;
}

void ListEditDlg::CMWillShow()
{
    // Both flags start clear, so an OK from an earlier showing cannot make this one save or store.
    mSaveWanted = false;
    mStoreOnSave = false;
    _ListDetailTable* rows = pLeafwiseCurrentRows(mDialogData);
    if (!rows)
        return;
    _LeafWisePluginContextBlock* context = mDialogData;
    const _ListMainTable& entry =
        context->mainDialogListNameTable[context->listEditDialogListIndex];
    // A reference, so that setting it to 2 below changes the count in the block, which iRowCount
    // reads.
    int64_t& count = context->listEditDialogDetailListCount[context->listEditDialogListIndex];
    // Editing needs both body rows. An edited list with a count of 0 or 1 is therefore rebuilt
    // like a new one and ends with 2 rows.
    if (context->listEditDialogListEdit == 1 && count >= 2) {
        SetJobTicketToBodyItemArgument(0, context);
        // The last body row sits at count - 1: with 5 rows, rows 0 and 4 follow the job and page
        // rows 1 to 3 keep their settings.
        SetJobTicketToBodyItemArgument(count - 1, context);
        // The list's own options, so that none of another list is stored with this one.
        vLeafwiseSetString(&context->listEditPunchOptionKey, entry.punchOption);
        vLeafwiseSetString(&context->listEditStapleOptionKey, entry.stapleOption);
    } else {
        // Clearing comes first, since the two body rows are then written into the emptied list.
        MyBrowserTableClearArgument(context);
        vMakeBodyRow(context, 0, CFSTR("ListEdit1M_Body1"), kLeafwiseFirstBodyStartPage);
        vMakeBodyRow(context, 1, CFSTR("ListEdit1M_BodyEnd"), kLeafwiseLastBodyStartPage);
        count = 2;
        PPDReference ppd = nullptr;
        // Without a PPD both defaults are NULL, and the list starts with no option from here.
        if (GetPPDReference(context->QVSession, &ppd) != 0)
            ppd = nullptr;
        CFOwned<CFStringRef> punch(ppd ? PDECustomGetPPDDefaultItem(ppd, CFSTR("PP-PunchOption"))
                                       : nullptr);
        CFOwned<CFStringRef> staple(ppd ? PDECustomGetPPDDefaultItem(ppd, CFSTR("PP-StapleOption"))
                                        : nullptr);
        FreePPDReference(ppd);
        vLeafwiseSetString(&context->listEditPunchOptionKey, punch.get());
        vLeafwiseSetString(&context->listEditStapleOptionKey, staple.get());
    }
    SpCTLSetDefaultString(kLeafwiseListNameControl, context->listEditDialogListName);
    SpSetDefault();
    // Has to follow both branches above, as it reads the punch and staple options they put in
    // hand.
    vShowListOptions();
    vFocus(kLeafwiseListNameControl);
    PaperViewUpdate(&mPaperViewInfo, 1);
    if (_ListEditPaperViewTable* job = context->listEditDialogPaperViewTable) {
        // Copied after the preview's update, so that the block's table gets the duplex, punch and
        // staple state which that update leaves.
        job->bDuplex = mPaperViewInfo.bDuplex;
        job->bPunch = mPaperViewInfo.bPunch;
        job->iPunchOption = mPaperViewInfo.iPunchOption;
        job->bStaple = mPaperViewInfo.bStaple;
        job->iStapleOption = mPaperViewInfo.iStapleOption;
    }
    if (NSTableView* table = pRowsTable()) {
        table->reloadData();
        // The reload comes first because the list may have a new length. Row 0 is the first body
        // row, which exists in either case above.
        if (table->selectedRow() != 0)
            table->selectRowIndexes(0, false);
    }
}

void ListEditDlg::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                            CFMutableArrayRef Value, bool IndentOn)
{
    (void)row, (void)Label, (void)Value, (void)IndentOn;
}

bool ListEditDlg::CMPreSaveValues(int ContainerType)
{
    (void)ContainerType;
    return mSaveWanted;
}

OSStatus ListEditDlg::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    if (ContainerType == kQVContainerUserFile) {
        if (!mStoreOnSave)
            return 0;
        // Cleared before the save, so one OK stores the list once; a further user file save
        // returns 0 at the check above.
        mStoreOnSave = false;
        mSaveWanted = false;
    } else if (ContainerType != kQVContainerPrintSettings) {
        return 0;
    } else if (!mStoreOnSave) {
        // A print settings save with no store pending uses up the permission. After OK it stays,
        // so that CMPreSaveValues still lets the user file save through.
        mSaveWanted = false;
    }
    return ListEditSaveData(mDialogData, mCTLtableRef, container, ContainerType);
}

OSStatus ListEditDlg::mSaveJobTicket(PMPrintSettings settings)
{
    // CMPreSaveValues answers with this flag, so it is raised just for this call. Lowering it
    // afterwards, whatever the status, keeps later saves from writing the keys again.
    mSaveWanted = true;
    OSStatus status = saveValues(settings, kQVContainerPrintSettings);
    mSaveWanted = false;
    return status;
}

OSStatus ListEditDlg::CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
{
    (void)couldBePreset;
    // Print settings are not read back: other container types, or a dialog without its block,
    // change nothing and still give 0.
    if (ContainerType == kQVContainerUserFile && mDialogData)
        MyListEditBrowserLoadDataAllArgument(mDialogData, container);
    return 0;
}

bool ListEditDlg::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return true;
}

bool ListEditDlg::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return mStoreOnSave;
}

void ListEditDlg::vShowListOptions()
{
    QVSession session = mDialogData->QVSession;
    PPDReference ppd = nullptr;
    // Without a PPD there are no aliases to look up, and both texts stay as they were.
    if (GetPPDReference(session, &ppd) != 0)
        return;
    for (auto [controlID, key, choice] :
         {std::tuple{3003, CFSTR("PP-PunchOption"), mDialogData->listEditPunchOptionKey},
          std::tuple{3005, CFSTR("PP-StapleOption"), mDialogData->listEditStapleOptionKey}}) {
        CFOwned<CFStringRef> alias(choice ? PDECustomGetPPDAliasItem(key, choice, ppd, session)
                                          : nullptr);
        // An option that is NULL or has no alias empties its text, so no earlier list's option
        // stays on show.
        PDEControlDataSetStringValue(pControl(controlID), alias ? alias.get() : CFSTR(""));
    }
    FreePPDReference(ppd);
}

void ListEditDlg::vRunOptionDialog(QVSubWindow* dialog, int popupID, CFStringRef key,
                                   CFStringRef _ListMainTable::*option, CFStringRef* handKey)
{
    if (!dialog || !pLeafwiseCurrentRows(mDialogData))
        return;
    PDEControlDataRef popup = PDEControlDataGetByID(dialog->mmCTLtableRef, popupID);
    // The popup belongs to the option dialog's own control table. It is preset before showing, so
    // the dialog opens on the option in hand.
    if (*handKey)
        PDEControlDataSetPPDValueString(popup, *handKey);
    // Any answer but OK leaves the list and the texts as they were.
    if (dialog->willShow(nullptr, false) != kQVWillShowOK)
        return;
    // The choice is read from the job ticket under `key`, not from the popup. If none is there,
    // the option in hand stays.
    CFStringRef chosen = nullptr;
    if (PDECustomGetJobTicketPPDDict(mDialogData->QVSession, key, &chosen) != 0 || !chosen)
        return;
    // The list in hand keeps the position the user chose for it.
    CFOwned<CFStringRef> kept = CFOwned<CFStringRef>::retain(chosen);
    _ListMainTable& entry =
        mDialogData->mainDialogListNameTable[mDialogData->listEditDialogListIndex];
    // Only an entry that already has an option is changed at once. For an entry without one, the
    // choice goes into the option in hand alone.
    if (entry.*option)
        vLeafwiseSetString(&(entry.*option), kept.get());
    vLeafwiseSetString(handKey, kept.get());
    vShowListOptions();
}

int64_t ListEditDlg::iRowCount() const
{
    // The count is read only when the current list has rows, which also keeps a missing block from
    // being used.
    return pLeafwiseCurrentRows(mDialogData)
               ? mDialogData->listEditDialogDetailListCount[mDialogData->listEditDialogListIndex]
               : 0;
}

PDEControlDataRef ListEditDlg::pControl(int controlID) const
{
    return PDEControlDataGetByID(mCTLtableRef, controlID);
}

void ListEditDlg::vFocus(int controlID)
{
    NSView* view = PDEControlDataControl(pControl(controlID));
    if (view && window())
        window()->makeFirstResponder(view);
}

_ListDetailTable* ListEditDlg::getSelectedDetailTable()
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(mDialogData);
    // Without a block the index is -1 and fails the range check. The index must also be below the
    // row count: with 4 rows, 3 gives the last row and 4 gives NULL.
    int64_t row = mDialogData ? mDialogData->listEditDialogListItemIndex : -1;
    return rows && row >= 0 && row < iRowCount() ? &rows[row] : nullptr;
}
