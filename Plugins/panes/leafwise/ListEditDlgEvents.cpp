// The list-edit dialog's events: its buttons and setting controls, the page field, choosing a
// row, the conflict alert, OK and Cancel.

#include "ListEditDlg.h"

#include "LeafwiseListStore.h"
#include "LeafwiseRows.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"

namespace {

// The first and last rows are the body rows, so with a count of 5 rows 1 to 3 pass while 0, 4 and
// the -1 of an empty selection fail. With two rows or fewer nothing passes.
bool bIsPageRow(int64_t row, int64_t count)
{
    return row > 0 && row < count - 1;
}

// The setting controls of a row and the fields they show.
const struct
{
    int controlID;
    int field;
} kFieldControls[] = {
    {3205, kLeafwisePrintType},      {3207, kLeafwisePaperSource}, {3215, kLeafwiseStaple},
    {3216, kLeafwiseFinishStapling}, {3209, kLeafwisePunch},
};

} // namespace

void ListEditDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender;
    switch (ControlID) {
    case 3300:
    case 3301:
        mEventOK_Cancel(ControlID == 3300);
        break;
    case 3205:
    case 3207:
    case 3209:
    case 3215:
    case 3216:
        mEventListDetailItem(ControlID);
        break;
    case 3002:
        vRunOptionDialog(oPunchWindow, 5001, CFSTR("PP-PunchOption"), &_ListMainTable::punchOption,
                         &mDialogData->listEditPunchOptionKey);
        break;
    case 3004:
        vRunOptionDialog(oStapleWindow, 4001, CFSTR("PP-StapleOption"),
                         &_ListMainTable::stapleOption, &mDialogData->listEditStapleOptionKey);
        break;
    case 3007:
        mEventListUpButton(outDoUpdate);
        break;
    case 3008:
        mEventListDownButton(outDoUpdate);
        break;
    case 3009:
        mEventAddButton(outDoUpdate);
        break;
    case 3010:
        mEventDeleteButton(outDoUpdate);
        // The row under the selection may have changed, so the stored index is taken from the
        // table again and the controls are loaded from that row.
        SelectLeafwiseCurrent();
        break;
    default:
        break;
    }
}

// Takes over the message and releases it after the alert, so a caller must not use or release it
// afterwards. NULL shows nothing, which lets callers pass on an out-parameter that a check left
// unset.
void ListEditDlg::vShowMessage(CFStringRef message)
{
    if (!message)
        return;
    SpShowAlertAndSetAppDelegate(nullptr, message, nullptr);
    CFRelease(message);
}

void ListEditDlg::vSelectRow(int row)
{
    if (NSTableView* table = pRowsTable()) {
        table->reloadData();
        table->selectRowIndexes(row, false);
    }
}

void ListEditDlg::mEventListDetailItem(int controlID)
{
    PDEControlDataRef control = pControl(controlID);
    _ListDetailTable* row = getSelectedDetailTable();
    if (!row || !control)
        return;
    UpdateTicketWithPDEControl(control, mDialogData->QVSession);
    if (!PDEControlDataPPDInfo(control))
        return;
    // The IDs listed here are the ones CMActEvent sends to this method. A new setting control has
    // to be added in both places, and in kChoiceColumns if the table is to show it.
    for (const auto& entry : kFieldControls) {
        if (entry.controlID != controlID)
            continue;
        // Value 0 of the control is the key and value 1 its translation. Each is stored on its
        // own, so a missing one leaves the row's old text in place.
        if (CFStringRef key = PDEControlDataGetPPDValueString(control, 0))
            vLeafwiseSetString(&row->keys[entry.field], key);
        if (CFStringRef alias = PDEControlDataGetPPDValueString(control, 1))
            vLeafwiseSetString(&row->aliases[entry.field], alias);
    }
}

void ListEditDlg::callTextDidChange(NSTextField* sender)
{
    if (!sender || sender->tag() != kLeafwisePageFieldControl)
        return;
    SelectPageNumber();
    if (NSTableView* table = pRowsTable())
        table->reloadData();
}

// The result of typing is not looked at here. Pages are judged when the row is left, moved,
// followed by a new row or confirmed with OK, so half-typed input raises no alert from this
// method.
void ListEditDlg::SelectPageNumber()
{
    iLeafwiseTypePageNumber(mDialogData,
                            PDEControlDataGetEditTextString(pControl(kLeafwisePageFieldControl)));
}

// A page row whose pages do not pass is neither moved nor followed by a new row: its message
// is shown and the update left out.
bool ListEditDlg::bSelectedRowPasses(int64_t row, bool* outDoUpdate)
{
    CFStringRef message = nullptr;
    if (bRecheckPageNumber(row, iRowCount(), mDialogData, &message))
        return true;
    vShowMessage(message);
    if (outDoUpdate)
        *outDoUpdate = false;
    return false;
}

void ListEditDlg::mEventListUpButton(bool* outDoUpdate)
{
    int64_t row = mDialogData->listEditDialogListItemIndex;
    // Whether the row can move is asked first, so a press that could not do anything brings up no
    // page alert.
    if (!bLeafwiseCanMoveRowUp(row, iRowCount()) || !bSelectedRowPasses(row, outDoUpdate))
        return;
    // The selection follows the row: row 3 moved up is selected again as row 2, and a refused move
    // keeps the selection.
    if (bLeafwiseMoveRowUp(mDialogData, row))
        vSelectRow(static_cast<int>(row - 1));
}

void ListEditDlg::mEventListDownButton(bool* outDoUpdate)
{
    int64_t row = mDialogData->listEditDialogListItemIndex;
    if (!bLeafwiseCanMoveRowDown(row, iRowCount()) || !bSelectedRowPasses(row, outDoUpdate))
        return;
    if (bLeafwiseMoveRowDown(mDialogData, row))
        vSelectRow(static_cast<int>(row + 1));
}

void ListEditDlg::mEventAddButton(bool* outDoUpdate)
{
    int64_t row = mDialogData->listEditDialogListItemIndex;
    if (!bLeafwiseCanAddRow(mDialogData, row, iRowCount()) || !bSelectedRowPasses(row, outDoUpdate))
        return;
    MyBrowserAddItem(pControl(3006), mDialogData, mCTLtableRef);
    // The focus is only noted here. CMPostUIUpdate moves it once it has set which controls are
    // enabled.
    mFocusID = kLeafwisePageFieldControl;
}

void ListEditDlg::mEventDeleteButton(bool* outDoUpdate)
{
    (void)outDoUpdate;
    MyBrowserDeleteItem(pControl(3006), mDialogData);
}

bool ListEditDlg::tableView_shouldSelectRow(NSTableView* tableView, int row)
{
    (void)row;
    // The answer depends on the row being left, not on the one asked for: leaving a page row needs
    // valid pages, leaving a body row or no selection is free.
    int64_t current = tableView ? tableView->selectedRow() : -1;
    if (!bIsPageRow(current, iRowCount()))
        return true;
    CFStringRef message = nullptr;
    // The check counts rows from 1, so row 2 is passed as 3.
    int64_t rowPlusOne = current + 1;
    if (ListEditChekPageNumberByUpDownCursorMoveKey(mDialogData, &rowPlusOne, &message) == 0)
        return true;
    vShowMessage(message);
    return false;
}

void ListEditDlg::tableViewSelectionDidChange(NSTableView* tableView)
{
    int row = tableView ? tableView->selectedRow() : -1;
    if (row < 0 || !pLeafwiseCurrentRows(mDialogData))
        return;
    SelectLeafwiseCurrent();
    // 0 stands for no refused row, as row 0 is a body row. Only a conflicting row chosen below
    // puts its own index here.
    mDialogData->listEditDialogListItemAlertCancelIndex = 0;
    _ListDetailTable& selected = pLeafwiseCurrentRows(mDialogData)[row];
    if (selected.conflict) {
        // Marked and reset before the alert, whose OK (CMAlertEnd) then undoes both.
        mDialogData->listEditDialogListItemAlertCancelIndex = row;
        vDefaultAndDisableForSettingArea(mCTLtableRef);
        // Entries of an earlier alert must go, because CMAlertEnd applies whatever mAlert holds
        // when OK comes.
        mAlert.vClear();
        CFStringRef prefix = SpLocalizedString(CFSTR("ListEditAlert"));
        CFStringRef text = nullptr;
        s16ShowAlertWithConstraintsItemSelected(
            mDialogData, &mAlert, pLeafwiseCurrentRows(mDialogData), row + 1, prefix, &text, 0);
        CFOwned<CFStringRef> shown(text);
        SpShowAlertAndSetAppDelegate(
            nullptr, shown.get(),
            mDialogData->canselButtonString ? mDialogData->canselButtonString : CFSTR("Cancel"));
    }
    SetToJobTicketValueAtSettingPart(mDialogData);
    UIUpdate(true);
}

void ListEditDlg::CMAlertEnd(int answer, CFStringRef CancelString)
{
    mAlertOnOK = answer == 1 ? 1 : 0;
    if (answer != 1 || !CancelString || !pLeafwiseCurrentRows(mDialogData))
        return;
    // Cleared before the update, so that setControlEnableDisable no longer treats the row as
    // refused and can enable its settings.
    mDialogData->listEditDialogListItemAlertCancelIndex = 0;
    vOKButtonAtCstAlertWindows(mDialogData, mAlert, pLeafwiseCurrentRows(mDialogData),
                               mDialogData->listEditDialogListItemIndex + 1);
    SelectLeafwiseCurrent();
    UIUpdate(true);
}

void ListEditDlg::SelectLeafwiseCurrent()
{
    NSTableView* table = pRowsTable();
    if (!table || !mDialogData)
        return;
    mDialogData->listEditDialogListItemIndex = table->selectedRow();
    SelectList(table);
}

// Loads a row into the controls and through them into the job ticket, the opposite way to
// mEventListDetailItem. A body row puts the controls back to their defaults instead.
void ListEditDlg::SelectList(NSTableView* tableView)
{
    (void)tableView;
    _ListDetailTable* row = getSelectedDetailTable();
    if (!row)
        return;
    if (!bIsPageRow(mDialogData->listEditDialogListItemIndex, iRowCount())) {
        mSetDefault();
        return;
    }
    QVSession session = mDialogData->QVSession;
    PDEControlDataRef field = pControl(kLeafwisePageFieldControl);
    if (row->pageText) {
        PDEControlDataSetStringValue(field, row->pageText);
        UpdateTicketWithPDEControl(field, session);
    }
    for (const auto& entry : kFieldControls) {
        PDEControlDataRef control = pControl(entry.controlID);
        if (row->keys[entry.field] &&
            PDEControlDataSetPPDValueString(control, row->keys[entry.field]))
            UpdateTicketWithPDEControl(control, session);
    }
}

void ListEditDlg::mSetDefault()
{
    PDEControlDataRef name = pControl(kLeafwiseListNameControl);
    // The name belongs to the list, not to the row, so it must survive the reset. The retain keeps
    // the text alive while the control's own value may be replaced.
    CFOwned<CFStringRef> kept = CFOwned<CFStringRef>::retain(PDEControlDataGetEditTextString(name));
    SpSetDefault();
    if (kept)
        PDEControlDataSetStringValue(name, kept.get());
}

int64_t ListEditDlg::iEmptyPageRow() const
{
    const _ListDetailTable* rows = pLeafwiseCurrentRows(mDialogData);
    for (int64_t row = 1; rows && row < iRowCount() - 1; ++row) {
        if (!rows[row].pageText || CFStringGetLength(rows[row].pageText) == 0)
            return row;
    }
    return -1;
}

// Returns 0 when the dialog may close and -50 when it must stay open. The name, the selected row,
// the rows without pages and duplicate names are checked in that order, and the first failure ends
// it, so the user deals with one problem at a time.
int ListEditDlg::ListEdit1MDlgOnOK()
{
    ListEditGetControlValues(mDialogData);
    if (!SpValidateEdit(kLeafwiseListNameControl, CFSTR("ListEdit1M_ListName"), nullptr)) {
        vFocus(kLeafwiseListNameControl);
        return -50;
    }
    int64_t row = mDialogData->listEditDialogListItemIndex;
    if (bIsPageRow(row, iRowCount())) {
        if (mDialogData->listEditDialogListIndex > 9)
            return -50;
        CFStringRef message = nullptr;
        int status = ListEditEditPageNumber(mDialogData, &message);
        vShowMessage(message);
        if (status != 0) {
            _ListDetailTable* selected = getSelectedDetailTable();
            // The settings of a conflicting row can be disabled, so the page field gets the focus
            // only without a conflict.
            if (!selected || !selected->conflict)
                vFocus(kLeafwisePageFieldControl);
            return -50;
        }
    }
    // A page row left without pages would make the whole list unreadable once stored.
    int64_t empty = iEmptyPageRow();
    if (empty > 0) {
        CFStringRef message = nullptr;
        int64_t rowPlusOne = empty + 1;
        // Called for its message alone, with the row counted from 1; the result is not needed, as
        // the row is known to be empty.
        ListEditChekPageNumberByUpDownCursorMoveKey(mDialogData, &rowPlusOne, &message);
        if (!message)
            message = QVCopyLocalizedStringFromTableInBundle(
                mDialogData->QVSession, CFSTR("Core_PageListInvalid"), CFSTR("Core"), 0);
        vShowMessage(message);
        vSelectRow(static_cast<int>(empty));
        vFocus(kLeafwisePageFieldControl);
        return -50;
    }
    if (ListEditCheckDuplicateListName(mDialogData) != 0) {
        QVFormatArgument argument =
            QVFormatText(PDEControlDataGetEditTextString(pControl(kLeafwiseListNameControl)));
        CFOwned<CFStringRef> text(cfQVCopyLocalizedFormattedText(
            mDialogData->QVSession, CFSTR("ListEdit1M_DuplicatedAlert"), CFSTR("Core"), &argument,
            1));
        SpShowAlertAndSetAppDelegate(nullptr, text.get(), nullptr);
        vFocus(kLeafwiseListNameControl);
        return -50;
    }
    const _ListMainTable& entry =
        mDialogData->mainDialogListNameTable[mDialogData->listEditDialogListIndex];
    if (entry.punchOption)
        vLeafwiseSetString(&mDialogData->listEditPunchOptionKey, entry.punchOption);
    if (entry.stapleOption)
        vLeafwiseSetString(&mDialogData->listEditStapleOptionKey, entry.stapleOption);
    return 0;
}

void ListEditDlg::mEventOK_Cancel(bool ok)
{
    // Ending the edit makes a field being typed in hand over its text before the values are read.
    if (window())
        window()->makeFirstResponder(nullptr);
    // Without rows there is nothing to check or store, so even OK closes as a cancel.
    if (!pLeafwiseCurrentRows(mDialogData)) {
        SpCloseWindow(false);
        return;
    }
    if (ok) {
        if (ListEdit1MDlgOnOK() != 0)
            return;
        mSaveWanted = true;
        mStoreOnSave = true;
    } else {
        MyListEditBrowserLoadDataArgument(mDialogData);
        // The check runs after the load so that the conflict flags are worked out on the rows the
        // load leaves.
        oPPCstUpdateUIConstraintsArgument(mDialogData, mCTLtableRef, 0);
    }
    vSelectRow(0);
    SpCloseWindow(ok);
}
