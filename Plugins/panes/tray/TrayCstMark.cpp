// Marking the trays whose paper type a constraint hits (the tray list's warning icons).

#include "TrayCst_private.h"

#include "TrUtil.h"

namespace {

// Marks the evaluated tray when its paper type is a choice that the record names. The tray's
// paper type is compared whatever the record's target key is.
void vMarkTray(const CstDefinition& record, const TrayCstOption& option, TrListItem& tray)
{
    const std::string_view named = sCstFieldView(record.target2.value);
    for (size_t i = 0; i < option.candidates.size(); ++i) {
        if (option.candidates[i] != named)
            continue;
        CFTypeRef choice = CFArrayGetValueAtIndex(option.ppd->keys, static_cast<CFIndex>(i));
        if (tray.key && tray.optMediaType.value && CFEqual(tray.optMediaType.value, choice))
            tray.isConstraints = 1;
    }
}

// One pass over a help table; false when the PPD cannot be opened, which ends the marking.
bool bMarkWithTable(const CSTHelpTable* helpTable, PDEControlTableRef table, int64_t first,
                    int64_t last, bool eachTray, TrayCstPass& pass)
{
    _TrayPluginContextBlock* block = pass.block();
    TrContext& context = block->trayContext;
    bool ok = true;
    vTrayCstForEachRecord(helpTable, [&](const CstDefinition& record) {
        const TrayFieldText target(record.target.key);
        if (!bTrayList1MDlgEntry(table, target.text) && record.kind != kCstKindWarningIcon)
            return true;
        for (int64_t tray = first; tray <= last; ++tray) {
            if (eachTray)
                block->selectedItem = static_cast<int32_t>(tray);
            if (!bTrayCstRecordHolds(record, *helpTable, pass.values()))
                continue;
            const TrayCstOption* option = pass.option(sCstFieldView(record.target.key));
            if (!option) {
                ok = !pass.bPPDUnavailable();
                return ok;
            }
            vMarkTray(record, *option, context.trayList[tray]);
        }
        return true;
    });
    return ok;
}

} // namespace

OSStatus oTrayListCstUpdateUIConstraintsArgument(PDEControlTableRef table,
                                                 const _KEYTABLE_UICST_PPD* keyTable,
                                                 int rowCount, QVSession session,
                                                 _TrayPluginContextBlock* block, int mode,
                                                 int selectorFlag)
{
    // Marking reads the dialog's bound keys only; the key table is the apply pass's.
    (void)keyTable, (void)rowCount;
    if (!block)
        return 0;
    TrContext& context = block->trayContext;
    const bool eachTray = mode == 2;
    int64_t first = eachTray ? 1 : block->selectedItem;
    int64_t last = eachTray ? context.trayCount - 1 : block->selectedItem;
    if (!context.trayList || first < 0 || last >= context.trayCount)
        return 0;
    for (int64_t tray = first; tray <= last; ++tray)
        context.trayList[tray].isConstraints = 0;

    const int32_t selected = block->selectedItem;
    const CSTHelpTable* tables[2] = {PDECoreGetCSTHelpTablePtrArgument(session, selectorFlag),
                                     PDECoreGetCSTHelpTablePtrArgument(session, 0)};
    TrayCstPass pass(session, block);
    for (int t = 0; t < (selectorFlag == 1 ? 2 : 1); ++t) {
        bool ok = bMarkWithTable(tables[t], table, first, last, eachTray, pass);
        block->selectedItem = selected;
        if (!ok)
            break;
    }
    return 0;
}
