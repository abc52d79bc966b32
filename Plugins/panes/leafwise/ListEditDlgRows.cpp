// The list-edit dialog's rows table, its update and what it enables.

#include "ListEditDlg.h"

#include "LeafwiseListStore_private.h"
#include "LeafwiseRows.h"
#include "ListEditPreview.h"
#include "panekit/IconedCell.h"

namespace {

// The columns that show a row's choice through a setting control's option, and the field.
const struct
{
    const char* identifier;
    // 0 marks a column without a setting control, whose text can only come from the row's stored
    // translation.
    int controlID;
    int field;
} kChoiceColumns[] = {
    {"type", 3205, kLeafwisePrintType}, {"sour", 3207, kLeafwisePaperSource},
    {"stpl", 3215, kLeafwiseStaple},    {"fini", 3216, kLeafwiseFinishStapling},
    {"hole", 3209, kLeafwisePunch},     {"text", 0, kLeafwiseTextOnTab},
    {"posi", 0, kLeafwiseTabPosition},
};

} // namespace

int ListEditDlg::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    return static_cast<int>(iRowCount());
}

CFTypeRef ListEditDlg::tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                                 int row)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(mDialogData);
    int64_t count = iRowCount();
    if (tableView != pRowsTable() || !objectValueForTableColumn || !rows || row < 0 || row >= count)
        return nullptr;
    const std::string& identifier = objectValueForTableColumn->identifier();
    const _ListDetailTable& record = rows[row];
    bool body = row == 0 || row == count - 1;
    if (identifier == "page") {
        if (auto* cell = dynamic_cast<IconedCell*>(objectValueForTableColumn->dataCell())) {
            NSImage* image = GetImageIcon(mDialogData, row, 1);
            // The column's cell is shared by its rows, so it is set for each row, NULL included,
            // or the last row's icon would stay.
            cell->setImage(image);
            if (image)
                image->release();
        }
        if (!body)
            return record.pageText;
        CFStringRef label =
            cfLeafwiseCopyLocalized(mDialogData->QVSession, row == 0 ? CFSTR("ListEdit1M_Body1")
                                                                     : CFSTR("ListEdit1M_BodyEnd"));
        // The label was copied for this call, while the row's own strings are returned borrowed,
        // so it is autoreleased to leave the caller nothing to release.
        return CFAutorelease(label);
    }
    for (const auto& column : kChoiceColumns) {
        if (identifier != column.identifier)
            continue;
        // Body rows and columns without a control show the stored translation. A page row looks
        // its key up in the control instead, so its text follows the key even if the stored
        // translation is missing.
        if (body || column.controlID == 0)
            return record.aliases[column.field];
        CFStringRef key = record.keys[column.field];
        return key ? PDEControlDataGetPPDAliasKey(pControl(column.controlID), key) : nullptr;
    }
    return nullptr;
}

void ListEditDlg::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                            NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)row;
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 11.0;
    if (!forTableColumn || forTableColumn->identifier() != "page")
        willDisplayCell->lineBreakMode = 5;
}

bool ListEditDlg::selectionShouldChangeInTableView(NSTableView* tableView)
{
    (void)tableView;
    return true;
}

bool ListEditDlg::tableView_shouldEditTableColumn_row(NSTableView* tableView, NSTableColumn* column,
                                                      int row)
{
    (void)tableView, (void)column, (void)row;
    return false;
}

bool ListEditDlg::tableView_shouldSelectTableColumn(NSTableView* tableView, NSTableColumn* column)
{
    (void)tableView, (void)column;
    return false;
}

void ListEditDlg::CMUIUpdate(bool flag)
{
    (void)flag;
    if (!mDialogData)
        return;
    // The constraint check comes before the reload and the preview, since both read the conflict
    // flags it sets: the icon column through GetImageIcon, the preview through
    // GetListEditPaperViewInfo.
    oPPCstUpdateUIConstraintsArgument(mDialogData, mCTLtableRef, 0);
    NSTableView* table = pRowsTable();
    if (table)
        table->reloadData();
    _ListDetailTable* row = getSelectedDetailTable();
    if (!table || table->selectedRow() < 0 || !row)
        return;
    uint8_t body = 0;
    const _ListMainTable& entry =
        mDialogData->mainDialogListNameTable[mDialogData->listEditDialogListIndex];
    GetListEditPaperViewInfo(row, &entry, mDialogData->listEditDialogPaperViewTable,
                             &mPaperViewInfo, &body);
    PDEControlDataRef pageText = pControl(3101);
    // A conflicting row shows the body text as well, matching the preview, which then shows the
    // job as it is.
    if (body || row->conflict)
        PDEControlDataSetStringValue(pageText, SpLocalizedString(CFSTR("ListEdit1M_BodyText")));
    else if (row->pageText)
        PDEControlDataSetStringValue(pageText, row->pageText);
    PaperViewUpdate(&mPaperViewInfo, 0);
}

void ListEditDlg::CMPostUIUpdate()
{
    // Enabling goes first because a disabled field cannot take the focus. mFocusID is cleared
    // after use, so a later update does not pull the focus back.
    setControlEnableDisable();
    if (mFocusID != 0) {
        vFocus(mFocusID);
        mFocusID = 0;
    }
}

void ListEditDlg::setEnabledAllEditGroupBox(bool enable)
{
    bool inArea = false;
    for (int i = 0; i < PDEControlDataTblGetCount(mCTLtableRef); ++i) {
        PDEControlDataRef control = PDEControlDataGetByIndex(mCTLtableRef, i);
        int controlID = PDEControlDataID(control);
        // The area runs by position in the control table, from 3200 to 3217 inclusive, not by ID
        // value. Once 3200 is met, each control up to 3217 or the table's end counts as inside, so
        // the table's order matters; without 3200 nothing is changed.
        inArea = inArea || controlID == 3200;
        if (!inArea)
            continue;
        PDEControlDataSetEnabled(control, enable);
        if (controlID == 3217)
            return;
    }
}

void ListEditDlg::setControlEnableDisable()
{
    NSTableView* table = pRowsTable();
    int64_t count = iRowCount();
    int64_t row = mDialogData ? mDialogData->listEditDialogListItemIndex : -1;
    auto enable = [&](int controlID, bool state) {
        PDEControlDataSetEnabled(pControl(controlID), state);
    };
    // Without a valid selected row only Add can stay enabled. This also keeps the row index within
    // the count before it is used on the rows below.
    if (!table || table->selectedRow() < 0 || row < 0 || row >= count) {
        enable(3009, count < MAX_DETAILCOUNT);
        for (int controlID : {3007, 3008, 3010})
            enable(controlID, false);
        setEnabledAllEditGroupBox(false);
        return;
    }
    enable(3010, bLeafwiseCanDeleteRow(row, count));
    // Four rows are two body rows with two page rows between them, the fewest in which a page row
    // has another to change places with.
    enable(3007, count >= 4 && bLeafwiseCanMoveRowUp(row, count));
    enable(3008, count >= 4 && bLeafwiseCanMoveRowDown(row, count));
    enable(3009, count < MAX_DETAILCOUNT);
    bool bodyRow = row == 0 || row == count - 1;
    const _ListDetailTable& selected = pLeafwiseCurrentRows(mDialogData)[row];
    // Refused means that the row conflicts and was marked when it was chosen. A conflict that
    // arises while an unmarked row is being edited leaves its settings enabled, so the user can
    // correct them.
    bool refused = selected.conflict && row == mDialogData->listEditDialogListItemAlertCancelIndex;
    if (refused)
        vDefaultAndDisableForSettingArea(mCTLtableRef);
    setEnabledAllEditGroupBox(!bodyRow && !refused);
}
