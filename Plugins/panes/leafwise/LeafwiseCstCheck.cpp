// The per-page checks of the current list and of all ten lists.

#include "LeafwiseCst_private.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Page rows take part, those still waiting for pages among them; the body rows never do.
bool bIsCheckedRow(const _ListDetailTable& row)
{
    // The cast makes a startPage of -1 read as 65535, which fails the first test; the last body
    // row needs a comparison of its own.
    return row.used && static_cast<uint16_t>(row.startPage) < 65535 &&
           row.startPage != kLeafwiseLastBodyStartPage;
}

// Checks one list against the records the dialog binds; records positions of value changes
// when asked. The list's and its rows' flags were cleared by the caller.
void vCheckList(PPCstPass& pass, const CSTHelpTable& table, PDEControlTableRef controlTable,
                int64_t list, bool recordPositions)
{
    PPCstPass::Impl& impl = pass.impl();
    _LeafWisePluginContextBlock* context = impl.context;
    _ListDetailTable* rows = context->listEditDialogDetailListTable[list];
    if (!rows)
        return;
    // The rows that take part, with their values, once for all records.
    std::vector<std::pair<_ListDetailTable*, const PPCstPass::Impl::RowValues*>> checked;
    // Used rows are expected without gaps: the first unused one ends the list, and whatever stands
    // after it is not checked.
    for (int64_t r = 0; r < iLeafwiseMaxRowCount(context) && rows[r].used; ++r) {
        const PPCstPass::Impl::RowValues* values = impl.rowValues(list, r);
        if (bIsCheckedRow(rows[r]) && values)
            checked.emplace_back(&rows[r], values);
    }
    for (int32_t position = 0; table.constraints[position]; ++position) {
        const CstDefinition& record = *table.constraints[position];
        // Stops at the same end record as pLeafwiseCstRecordAt, so a position stored here can be
        // read back there.
        if (bCstIsEnd(record))
            return;
        PPCstPass::Impl::Plan& plan = impl.plan(record, table);
        // The answer stays in the plan for the rest of the pass, so one pass must keep to one
        // control table.
        if (plan.entry < 0)
            plan.entry = bListEditEntry(sCstField(record.target.key).c_str(), controlTable) ? 1 : 0;
        if (!plan.entry || !plan.valid)
            continue;
        for (auto [row, values] : checked) {
            if (!impl.bHolds(plan, record, *values))
                continue;
            row->conflict = 1;
            if (context->mainDialogListNameTable)
                context->mainDialogListNameTable[list].conflict = 1;
            // Records of other kinds flag the row but store no position for the alert. If
            // positions 2, 5 and 7 hold and 5 is of another kind, the slots begin with 2, 7.
            if (!recordPositions || record.kind != kCstKindValueChange)
                continue;
            int32_t* slots = row->matchedConstraints;
            int32_t* free = std::find(slots, slots + kLeafwiseAlertEntries, -1);
            // With the slots full the position is dropped, while the conflict flags stay set.
            if (free != slots + kLeafwiseAlertEntries)
                *free = position;
        }
    }
}

void vClearFlags(_LeafWisePluginContextBlock* context, int64_t list, bool clearPositions)
{
    _ListDetailTable* rows = context->listEditDialogDetailListTable[list];
    // Goes over unused rows too, so a row taken into use later does not bring an old flag along.
    for (int64_t r = 0; rows && r < iLeafwiseMaxRowCount(context); ++r) {
        rows[r].conflict = 0;
        if (clearPositions)
            std::fill(std::begin(rows[r].matchedConstraints), std::end(rows[r].matchedConstraints),
                      -1);
    }
    if (context->mainDialogListNameTable)
        context->mainDialogListNameTable[list].conflict = 0;
}

} // namespace

bool bListEditEntry(const char* key, PDEControlTableRef controlTable)
{
    return PDEControlDataGetByKey(controlTable, key) != nullptr;
}

OSStatus oPPCstUpdateUIConstraintsArgument(_LeafWisePluginContextBlock* context,
                                           PDEControlTableRef controlTable, int selectorFlag)
{
    if (!pLeafwiseCurrentRows(context))
        return 0;
    int64_t list = context->listEditDialogListIndex;
    // Cleared before the table is looked up, so that without any records the old flags still go.
    vClearFlags(context, list, true);
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(context->QVSession, selectorFlag);
    if (!table || !table->constraints || !table->constraints[0])
        return 0;
    PPCstPass pass(context);
    vCheckList(pass, *table, controlTable, list, true);
    return 0;
}

OSStatus oPPCstUpdateUIConstraintsFullArgument(_LeafWisePluginContextBlock* context,
                                               PDEControlTableRef controlTable, int selectorFlag)
{
    const CSTHelpTable* table =
        context ? PDECoreGetCSTHelpTablePtrArgument(context->QVSession, selectorFlag) : nullptr;
    if (!table || !table->constraints || !table->constraints[0])
        return 0;
    // One pass serves all the lists, so constants and plans are resolved once. It is made anew per
    // call because its cached values would not follow later changes to the settings or rows.
    PPCstPass pass(context);
    for (int64_t list = 0; list < kLeafwiseListCount; ++list) {
        // The positions are kept: they come from the check of the edited list, and the alert reads
        // them.
        vClearFlags(context, list, false);
        vCheckList(pass, *table, controlTable, list, false);
    }
    return 0;
}
