// Applying the help table to the tray list dialog: value changes, disabled controls, disabled
// and marked pop-up items, hints.

#include "TrayCst_private.h"

#include "panekit/QVConstraints.h"

namespace {

// Pop-up items are numbered from 1; 0 for none.
int iFirstEnabledItem(PDEControlDataRef control)
{
    // Scans in item order, so the lowest enabled number wins: with items 1 and 2 disabled out of
    // four, the result is 3.
    int count = PDEControlDataItemGetCount(control);
    for (int item = 1; item <= count; ++item) {
        if (PDEControlDataItemIsEnabled(control, item))
            return item;
    }
    return 0;
}

int iEnabledItemCount(PDEControlDataRef control)
{
    // An empty pop-up gives 0. The grayout step compares the result with 1 to notice that a single
    // choice is left.
    int enabled = 0;
    int count = PDEControlDataItemGetCount(control);
    for (int item = 1; item <= count; ++item)
        enabled += PDEControlDataItemIsEnabled(control, item) ? 1 : 0;
    return enabled;
}

// The first row of the target's keyword, and the first such row whose control the dialog
// has; -1 for none.
int iFirstRowOfKey(const CstDefinition& record, const _KEYTABLE_UICST_PPD* keyTable,
                   int rowCount)
{
    for (int i = 0; keyTable && i < rowCount; ++i) {
        if (bTrayRowIsKey(keyTable[i], record.target.key))
            return i;
    }
    return -1;
}

PDEControlDataRef pFirstControlOfKey(const CstDefinition& record, PDEControlTableRef table,
                                     const _KEYTABLE_UICST_PPD* keyTable, int rowCount)
{
    // Unlike iFirstRowOfKey, this passes over rows whose control the dialog lacks. With a key at
    // rows 2 and 5 and a control for row 5 alone, it returns that control, where the other
    // function returns 2.
    for (int i = 0; keyTable && i < rowCount; ++i) {
        if (!bTrayRowIsKey(keyTable[i], record.target.key))
            continue;
        if (PDEControlDataRef control = PDEControlDataGetByID(table, keyTable[i].controlID))
            return control;
    }
    return nullptr;
}

// The control and the row's related controls (the first 32; an ID of 0 is none).
void vDisableRow(PDEControlTableRef table, PDEControlDataRef control,
                 const _KEYTABLE_UICST_PPD& row)
{
    // These functions switch controls off and do not switch them on again, so a control disabled
    // by one record stays disabled for the records after it.
    PDEControlDataSetEnabled(control, false);
    // Both limits are needed: count comes from the row, while ids is read no further than
    // kQVMaxRelatedIDs.
    for (int r = 0; r < row.related.count && r < kQVMaxRelatedIDs; ++r) {
        if (row.related.ids[r] != 0)
            PDEControlDataSetEnabled(PDEControlDataGetByID(table, row.related.ids[r]), false);
    }
}

// Moves a pop-up off a disabled choice: to the first enabled item, else to item 1 with the
// pop-up disabled; a bound pop-up's new value goes into the print settings.
void vMoveSelection(PDEControlDataRef control, bool disableWhenNone, TrayCstPass& pass)
{
    // The caller must have disabled the forbidden item already, or this search could pick it
    // again.
    int first = iFirstEnabledItem(control);
    if (first > 0) {
        PDEControlDataSetIntValue(control, first, 1);
    } else if (disableWhenNone) {
        PDEControlDataSetIntValue(control, 1, 1);
        PDEControlDataSetEnabled(control, false);
    }
    // A pop-up without a key has no setting to write to. For a bound one the write also runs when
    // no enabled item was found, so the setting follows whatever the control then shows.
    if (PDEControlDataKey(control))
        pass.vWriteSetting(control);
}

} // namespace

void vTrayCstValueChangeArgument(const CstDefinition& record, PDEControlTableRef table,
                                 const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                 TrayCstPass& pass)
{
    PDEControlDataRef control = pFirstControlOfKey(record, table, keyTable, rowCount);
    // Only a set operation carries a usable number. The text in target2.value is not used here;
    // the caller merely tests that it is not empty.
    if (!control || record.target2.op != kCstOpSetValue)
        return;
    PDEControlDataSetIntValue(control, record.target2.number, 1);
    pass.vWriteSetting(control);
}

void vTrayCstActOptionWithVRCHG(const CstDefinition& record, PDEControlTableRef table,
                                const _KEYTABLE_UICST_PPD* keyTable, int rowCount)
{
    // The keyword's first row decides, also when a later row has the control (1M's key table
    // names "MediaType" at 1004 before 3012).
    int row = iFirstRowOfKey(record, keyTable, rowCount);
    if (row < 0)
        return;
    // If the dialog lacks the control of that first row, nothing is disabled. There is no fallback
    // to a later row as in pFirstControlOfKey.
    PDEControlDataRef control = PDEControlDataGetByID(table, keyTable[row].controlID);
    for (int i = 0; control && i < iTrayCstOptionCount(record); ++i) {
        if (record.options[i].action == kCstActionDisable)
            vDisableRow(table, control, keyTable[row]);
    }
}

void vTrayCstActOptionWithDPICOArgument(const CstDefinition& record, PDEControlTableRef table,
                                        const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                        TrayCstPass& pass)
{
    for (int i = 0; i < iTrayCstOptionCount(record); ++i) {
        if (record.options[i].action != kCstActionDisable)
            continue;
        // Visits all rows of the key, so when a dialog shows the same keyword in two pop-ups, both
        // lose the item.
        for (int r = 0; keyTable && r < rowCount; ++r) {
            if (!bTrayRowIsKey(keyTable[r], record.target.key))
                continue;
            if (PDEControlDataRef control = PDEControlDataGetByID(table, keyTable[r].controlID))
                vTrayCstActOptionWithDPICOdetailWithGrayoutArgument(record, control, table,
                                                                    keyTable, rowCount, pass);
        }
    }
}

void vTrayCstActOptionWithDPICOdetailWithGrayoutArgument(const CstDefinition& record,
                                                         PDEControlDataRef control,
                                                         PDEControlTableRef table,
                                                         const _KEYTABLE_UICST_PPD* keyTable,
                                                         int rowCount, TrayCstPass& pass)
{
    if (PDEControlDataKind(control) != kQVControlPopup)
        return;
    const int32_t number = record.target2.number;
    // A number of 0 or more names the item directly. A negative one means that the choice is given
    // as text and must be found among the option's candidates.
    if (number >= 0) {
        PDEControlDataItemSetEnabled(control, number, false);
        if (PDEControlDataGetIntValue(control, 1) == number)
            vMoveSelection(control, false, pass);
        // In the numbered case a pop-up with no enabled item left stays enabled, because
        // vMoveSelection is called with false.
        return;
    }
    const TrayCstOption* option = pass.option(sCstFieldView(record.target.key));
    if (!option)
        return;
    const std::string_view forbidden = sCstFieldView(record.target2.value);
    // Two keys are in play: target.key selects the candidate list, while target2.key names the
    // setting whose current value is compared with the forbidden one.
    const TrayFieldText key(record.target2.key);
    for (size_t i = 0; i < option->candidates.size(); ++i) {
        if (option->candidates[i] != forbidden)
            continue;
        // Candidates count from 0 and items from 1, so a match at candidate 2 disables item 3.
        // This relies on the pop-up listing its items in candidate order.
        PDEControlDataItemSetEnabled(control, static_cast<int>(i) + 1, false);
        std::string_view current;
        // Read again for each match, because vMoveSelection may have written a new choice for the
        // previous one. Without a text value the item stays disabled, but the selection is not
        // moved.
        if (!pass.values().bGetTextView(key.text, &current))
            return;
        if (current == forbidden)
            vMoveSelection(control, true, pass);
        // Counted after the item was disabled. With one item left the user has nothing to choose,
        // so the related controls are disabled as well.
        if (iEnabledItemCount(control) == 1)
            UIConstraintsPPDDisableRelatedControl(table, control, keyTable, rowCount);
        // Without conversions a value names one choice; converted papers may share it.
        if (!option->converted)
            return;
    }
}

void vTrayCstActOptionWithICONArgument(const CstDefinition& record, PDEControlTableRef table,
                                       const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                       TrayCstPass& pass)
{
    // Marking happens once per option whatever its action is, and disabling is added for the
    // disable action. A record without options does neither. Only the first control found for the
    // key is treated, not all of them as in the disabling records.
    for (int i = 0; i < iTrayCstOptionCount(record); ++i) {
        PDEControlDataRef control = pFirstControlOfKey(record, table, keyTable, rowCount);
        if (!control)
            continue;
        vTrayCstActOptionWithICONdetailWithShowArgument(record, control, pass);
        if (record.options[i].action == kCstActionDisable)
            vTrayCstActOptionWithDPICOdetailWithGrayoutArgument(record, control, table, keyTable,
                                                                rowCount, pass);
    }
}

void vTrayCstActOptionWithICONdetailWithShowArgument(const CstDefinition& record,
                                                     PDEControlDataRef control,
                                                     TrayCstPass& pass)
{
    if (PDEControlDataKind(control) != kQVControlPopup)
        return;
    // Icons are placed by position from 0, where disabling numbers items from 1.
    if (record.target2.number >= 0) {
        PDEControlDataSetIconByIndex(control, record.target2.number, pass.warningImage());
        return;
    }
    const TrayCstOption* option = pass.option(sCstFieldView(record.target.key));
    if (!option)
        return;
    const std::string_view marked = sCstFieldView(record.target2.value);
    // Every match is marked, with no early end: a value at candidates 1 and 3 puts the icon at
    // positions 1 and 3.
    for (size_t i = 0; i < option->candidates.size(); ++i) {
        if (option->candidates[i] == marked)
            PDEControlDataSetIconByIndex(control, static_cast<int>(i), pass.warningImage());
    }
}

void vTrayCstPrepareHelpTable(QVSession session)
{
    // Must run before oTrayCstUpdateUIConstraintsArgument can have an effect, since that function
    // returns at once when there is no table. An existing table is not rebuilt.
    if (session && !PDECoreGetCSTHelpTablePtrArgument(session, 0))
        PDECoreCreateCSTHelpTableArgument(session, 1);
}

OSStatus oTrayCstUpdateUIConstraintsArgument(PDEControlTableRef table,
                                             const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                             QVSession session, _TrayPluginContextBlock* block,
                                             _HelpControlInfo* help, int selectorFlag)
{
    const CSTHelpTable* helpTable = PDECoreGetCSTHelpTablePtrArgument(session, selectorFlag);
    if (!helpTable)
        return 0;
    // One pass serves all records of the call, so they share its setting values, candidate lists
    // and warning image.
    TrayCstPass pass(session, block);
    vTrayCstForEachRecord(helpTable, [&](const CstDefinition& record) {
        const TrayFieldText target(record.target.key);
        // The cheap test for a bound control comes before the conditions are evaluated. Hints are
        // exempt because they act on the help text and need no control.
        if (!bTrayList1MDlgEntry(table, target.text) && record.kind != kCstKindHint)
            return true;
        if (!bTrayCstRecordHolds(record, *helpTable, pass.values()))
            return true;
        switch (record.kind) {
        case kCstKindValueChange:
            // An empty value skips the change but not the disabling below. When both apply, the
            // value is set first and the control is disabled afterwards.
            if (!sCstFieldView(record.target2.value).empty())
                vTrayCstValueChangeArgument(record, table, keyTable, rowCount, pass);
            vTrayCstActOptionWithVRCHG(record, table, keyTable, rowCount);
            break;
        case kCstKindDisableItems:
            vTrayCstActOptionWithDPICOArgument(record, table, keyTable, rowCount, pass);
            break;
        case kCstKindWarningIcon:
            vTrayCstActOptionWithICONArgument(record, table, keyTable, rowCount, pass);
            break;
        case kCstKindHint:
            vTrayCstActOptionWithHINTArgument(record, session, help, selectorFlag);
            break;
        // Kinds not handled here are passed over, so a table may hold records that concern other
        // users of it.
        default:
            break;
        }
        return true;
    });
    return 0;
}
