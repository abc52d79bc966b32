// The list-edit dialog's setting controls and the print settings: taking the controls'
// values, writing them into the job, and body rows that follow the job's own settings.

#include "LeafwiseRows.h"

#include "AppKit/NSTableView.h"
#include "AppKit/NSWindow.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPPD.h"

namespace {

const int kTakenControls[] = {kLeafwiseListNameControl, kLeafwisePageFieldControl, 3205, 3207,
                              3209, 3215, 3216};
const int kSettingControls[] = {3205, 3207, 3209, 3210, 3211, 3212, 3215, 3216};
// The pop-ups of print type, paper source, staple, finish stapling and punch.
const int kFieldControls[kLeafwiseStoredFieldCount] = {3205, 3207, 3215, 3216, 3209};

bool bIsTrue(CFStringRef value)
{
    return value && CFStringCompare(value, CFSTR("True"), kCFCompareCaseInsensitive) ==
                        kCFCompareEqualTo;
}

// The print settings' value of key (borrowed), NULL when they hold none.
CFStringRef cfJobValue(QVSession session, CFStringRef key)
{
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 ? value : nullptr;
}

// Sets a field's key and its translation in option (none when the PPD has no such choice).
void vSetField(_ListDetailTable* row, int field, CFStringRef key, CFStringRef option,
               CFStringRef choice, PPDReference ppd, QVSession session)
{
    CFOwned<CFStringRef> alias(ppd ? PDECustomGetPPDAliasItem(option, choice, ppd, session)
                                   : nullptr);
    vLeafwiseSetString(&row->keys[field], key);
    vLeafwiseSetString(&row->aliases[field], alias.get());
}

} // namespace

void ListEditGetControlValues(_LeafWisePluginContextBlock* context)
{
    if (!context)
        return;
    for (int controlID : kTakenControls)
        PDEControlDataUpdateSetting(PDEControlDataGetByID(context->listEditCtlTable, controlID));
}

void SetToJobTicketValueAtSettingPart(_LeafWisePluginContextBlock* context)
{
    if (!context)
        return;
    for (int controlID : kSettingControls) {
        PDEControlDataRef control = PDEControlDataGetByID(context->listEditCtlTable, controlID);
        if (control)
            PDECustomSetJobTicketWithArgument(control, context->QVSession);
    }
}

void SetJobTicketToBodyItemArgument(int64_t row, _LeafWisePluginContextBlock* context)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows || row < 0 || row >= iLeafwiseMaxRowCount(context))
        return;
    QVSession session = context->QVSession;
    PPDReference ppd = nullptr;
    if (GetPPDReference(session, &ppd) != 0)
        ppd = nullptr;
    _ListDetailTable* body = &rows[row];

    if (CFStringRef duplex = cfJobValue(session, CFSTR("QVDuplex")))
        vSetField(body, kLeafwisePrintType, duplex, CFSTR("PP-PrintType"), duplex, ppd, session);
    if (CFStringRef slot = cfJobValue(session, CFSTR("QVInputSlot")))
        vSetField(body, kLeafwisePaperSource, slot, CFSTR("QVInputSlot"), slot, ppd, session);

    // Without stapling the body rows show "None" with the translation of the staple switch.
    if (CFStringRef stapleSet = cfJobValue(session, CFSTR("StapleSet"))) {
        if (!bIsTrue(stapleSet)) {
            vSetField(body, kLeafwiseStaple, CFSTR("None"), CFSTR("StapleSet"), stapleSet, ppd,
                      session);
        } else if (CFStringRef option = cfJobValue(session, CFSTR("StapleOption"))) {
            vSetField(body, kLeafwiseStaple, option, CFSTR("StapleOption"), option, ppd, session);
        }
    }
    if (CFStringRef punchSet = cfJobValue(session, CFSTR("PunchSet"))) {
        if (!bIsTrue(punchSet)) {
            vSetField(body, kLeafwisePunch, punchSet, CFSTR("PunchSet"), punchSet, ppd, session);
        } else if (CFStringRef option = cfJobValue(session, CFSTR("PunchOption"))) {
            vSetField(body, kLeafwisePunch, option, CFSTR("PunchOption"), option, ppd, session);
        }
    }
    FreePPDReference(ppd);
}

int MyBrowserAddItem(PDEControlDataRef listControl, _LeafWisePluginContextBlock* context,
                     PDEControlTableRef controlTable)
{
    auto* table = dynamic_cast<NSTableView*>(PDEControlDataControl(listControl));
    if (!table || !pLeafwiseCurrentRows(context))
        return 0;
    // A full list takes no row, and its controls keep what they show.
    int64_t count = context->listEditDialogDetailListCount[context->listEditDialogListIndex];
    if (!bLeafwiseCanAddRow(context, context->listEditDialogListItemIndex, count))
        return 0;
    // The new row starts from the defaults, its page field empty; the list name stays.
    PDEControlDataSetDefault(PDEControlDataGetByID(controlTable, kLeafwisePageFieldControl));
    for (int controlID : kSettingControls)
        PDEControlDataSetDefault(PDEControlDataGetByID(controlTable, controlID));
    LeafwiseRowChoices choices = {};
    for (int field = 0; field < kLeafwiseStoredFieldCount; ++field) {
        PDEControlDataRef control = PDEControlDataGetByID(controlTable, kFieldControls[field]);
        choices.keys[field] = PDEControlDataGetPPDValueString(control, 0);
        choices.aliases[field] = PDEControlDataGetPPDValueString(control, 1);
    }
    int64_t row = iLeafwiseAddPageRow(context, choices);
    if (row < 0)
        return 0;
    table->reloadData();
    table->selectRowIndexes(static_cast<int>(row), false);
    NSView* field = PDEControlDataControl(PDEControlDataGetByID(controlTable, kLeafwisePageFieldControl));
    if (field && field->window())
        field->window()->makeFirstResponder(field);
    return 0;
}

int MyBrowserDeleteItem(PDEControlDataRef listControl, _LeafWisePluginContextBlock* context)
{
    auto* table = dynamic_cast<NSTableView*>(PDEControlDataControl(listControl));
    if (!table || !context)
        return 0;
    if (bLeafwiseDeletePageRow(context, context->listEditDialogListItemIndex))
        table->reloadData();
    return 0;
}
