// Whether a record of the help table holds for the tray shown, and whether the dialog has a
// control for its key.

#include "TrayCst_private.h"

bool bTrayCstRecordHolds(const CstDefinition& record, const CSTHelpTable& table,
                         TrayCstValues& values)
{
    // The block index comes with the table from outside: one the table lacks holds nothing.
    if (!table.conditionBlocks || record.conditionBlock < 0 ||
        record.conditionBlock >= table.blockCount)
        return false;
    const CstConditionBlock& block = table.conditionBlocks[record.conditionBlock];
    return bCstConditionsHold(block.conditions, record.conditionCount, record.tokens,
                              record.tokenCount, values);
}

bool bTrayCstMatchConditionArgument(const CstDefinition* record, _TrayPluginContextBlock* block,
                                    QVSession session, int selectorFlag)
{
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(session, selectorFlag);
    if (!record || !table)
        return false;
    TrayCstValues values(block, session);
    return bTrayCstRecordHolds(*record, *table, values);
}

bool bTrayList1MDlgEntry(PDEControlTableRef table, const char* key)
{
    return PDEControlDataGetByKey(table, key) != nullptr;
}
