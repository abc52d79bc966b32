// The Leafwise main pane's events: the check box and the list buttons.

#include "LeafwiseMain1M.h"

#include <utility>

#include "LeafwiseListStore.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVPPD.h"

// Sends a control's ID to its handler; the handlers change the named lists held in the shared
// context block. Add, Edit and the creation of a first list fill the block's listEditDialog fields
// before the list-edit dialog runs, as the dialog call itself names no list. Delete, Up and Down
// change the block's tables, which share one list index, and then move the selection with
// vSelectList. Edit, Delete, Up and Down read the selected row on each event and do nothing when
// it lies outside the lists.
void LeafwiseMain1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender;
    switch (ControlID) {
    case 1000:
        mEventSettingCheckBox(outDoUpdate);
        break;
    case 1002:
        mEventListUpButton(outDoUpdate);
        break;
    case 1003:
        mEventListDownButton(outDoUpdate);
        break;
    case 1004:
        mEventAddButton(outDoUpdate);
        break;
    case 1005:
        mEventDeleteButton(outDoUpdate);
        break;
    case 1006:
        mEventEditButton(outDoUpdate);
        break;
    default:
        break;
    }
    // Checked after every event, whichever handler ran: without the block or its name table there
    // is no list to apply, so the box must not stay on.
    if (!mDialogData || !mDialogData->mainDialogListNameTable)
        vSetCheckBox(false);
}

void LeafwiseMain1M::vPrepareNewList(int64_t index)
{
    // 0 stands for a new list; mEventEditButton sets 1 for an existing one. Callers pass the
    // current count as the index, the first free entry: with lists 0 to 2 in use, the new one is
    // 3.
    mDialogData->listEditDialogListEdit = 0;
    mDialogData->listEditDialogListIndex = index;
    CFOwned<CFStringRef> name(LeafwiseMainGetNewListNameArgument(mDialogData));
    vLeafwiseSetString(&mDialogData->listEditDialogListName, name.get());
    PPDReference ppd = nullptr;
    if (GetPPDReference(SpQVSession(), &ppd) != 0)
        return;
    for (auto [slot, option] :
         {std::pair{&mDialogData->listEditPunchOptionKey, CFSTR("PP-PunchOption")},
          std::pair{&mDialogData->listEditStapleOptionKey, CFSTR("PP-StapleOption")}}) {
        // An option that already holds text is kept for the new list; the PPD default fills only a
        // null or empty one.
        if (*slot && CFStringGetLength(*slot) > 0)
            continue;
        CFOwned<CFStringRef> choice(PDECustomGetPPDDefaultItem(ppd, option));
        vLeafwiseSetString(slot, choice.get());
    }
    FreePPDReference(ppd);
}

void LeafwiseMain1M::mEventSettingCheckBox(bool* outDoUpdate)
{
    // Done before the early return because the list view must follow the box even when no first
    // list has to be created.
    mSetListViewEnableDisable();
    if (!mDialogData || !mDialogData->mainDialogListNameTable || iListCount() != 0 ||
        !bUserFileWritable() || !oListEditWindow)
        return;
    vPrepareNewList(0);
    if (oListEditWindow->willShow(nullptr, false) != kQVWillShowCancel) {
        if (oListView)
            oListView->reloadData();
        vSelectList(0);
        return;
    }
    // After Cancel there is still no list, so the box goes off. The list view was switched at the
    // top with the box's earlier state and has to be switched again.
    vSetCheckBox(false);
    mSetListViewEnableDisable();
    if (outDoUpdate)
        *outDoUpdate = false;
}

void LeafwiseMain1M::mEventAddButton(bool* outDoUpdate)
{
    (void)outDoUpdate;
    int count = iListCount();
    if (!mDialogData || !oListEditWindow || count >= kLeafwiseListCount)
        return;
    vPrepareNewList(count);
    if (oListEditWindow->willShow(nullptr, false) == kQVWillShowOK)
        vSelectList(count);
    // vPrepareNewList moved the index to the new entry, so it is set back to the selected row
    // whatever the dialog returned. If an Add with three lists is cancelled while row 1 is
    // selected, the index goes from 3 to 1; with no selection it becomes 0.
    int selected = oListView ? oListView->selectedRow() : -1;
    mDialogData->listEditDialogListIndex = selected < 0 ? 0 : selected;
}

void LeafwiseMain1M::mEventEditButton(bool* outDoUpdate)
{
    (void)outDoUpdate;
    int row = oListView ? oListView->selectedRow() : -1;
    if (!mDialogData || !oListEditWindow || row < 0 || row >= iListCount())
        return;
    mDialogData->listEditDialogListEdit = 1;
    mDialogData->listEditDialogListIndex = row;
    vLeafwiseSetString(&mDialogData->listEditDialogListName,
                       mDialogData->mainDialogListNameTable[row].listName);
    oListEditWindow->willShow(nullptr, false);
}

void LeafwiseMain1M::mEventDeleteButton(bool* outDoUpdate)
{
    (void)outDoUpdate;
    int count = iListCount();
    int row = oListView ? oListView->selectedRow() : -1;
    if (!mDialogData || count < 1 || row < 0 || row >= count)
        return;
    mDialogData->listEditDialogListIndex = row;
    // Holds a reference of its own, because the name is still needed while the table entry that
    // owns the string is being deleted.
    CFOwned<CFStringRef> name =
        CFOwned<CFStringRef>::retain(mDialogData->mainDialogListNameTable[row].listName);
    QVFormatArgument argument = QVFormatText(name.get());
    CFOwned<CFStringRef> text(cfQVCopyLocalizedFormattedText(
        SpQVSession(), CFSTR("Leafwise_DeleteAlert"), CFSTR("Core"), &argument, 1));
    if (MyShowAlertForActEvtArgument(2, text.get(), 0, 2, 1, mDialogData->okButtonString,
                                     mDialogData->canselButtonString, 0, 0, SpQVSession()) != 1)
        return;
    // Both count and row describe the lists as they were before the deletion, so neither may be
    // read again between the question and these calls.
    DeleteListDetailTableArgument(count, row, mDialogData);
    LeafwiseMainDeleteListArgument(name.get(), mDialogData);
    if (count == 1) {
        vSetCheckBox(false);
        mSetListViewEnableDisable();
        if (oListView)
            oListView->reloadData();
        mDialogData->listEditDialogListIndex = 0;
        return;
    }
    // The selection stays at the same row unless the bottom one was deleted. With three lists,
    // deleting row 0 selects row 0, and deleting row 2 selects row 1.
    vSelectList(row == count - 1 ? row - 1 : row);
}

void LeafwiseMain1M::vExchangeLists(int r)
{
    _LeafWisePluginContextBlock* block = mDialogData;
    // A list is spread over three tables under one index, so all three must be exchanged or a name
    // would show another list's rows. Only pointers and values change places; no string is copied
    // or released. Callers make sure that r and r + 1 are both named lists.
    std::swap(block->mainDialogListNameTable[r], block->mainDialogListNameTable[r + 1]);
    std::swap(block->listEditDialogDetailListTable[r], block->listEditDialogDetailListTable[r + 1]);
    std::swap(block->listEditDialogDetailListCount[r], block->listEditDialogDetailListCount[r + 1]);
}

void LeafwiseMain1M::mEventListUpButton(bool* outDoUpdate)
{
    (void)outDoUpdate;
    int row = oListView ? oListView->selectedRow() : -1;
    if (!mDialogData || row < 1 || row >= iListCount())
        return;
    // Row 2 moving up exchanges lists 1 and 2, and the selection follows to row 1. The order is
    // saved last, once the tables hold it.
    vExchangeLists(row - 1);
    vSelectList(row - 1);
    MyBrowserSaveSortedList(mDialogData);
}

void LeafwiseMain1M::mEventListDownButton(bool* outDoUpdate)
{
    (void)outDoUpdate;
    int row = oListView ? oListView->selectedRow() : -1;
    // The last list has nothing below it: with three lists, row 2 gives 3 >= 3 and returns.
    if (!mDialogData || row < 0 || row + 1 >= iListCount())
        return;
    vExchangeLists(row);
    vSelectList(row + 1);
    MyBrowserSaveSortedList(mDialogData);
}
