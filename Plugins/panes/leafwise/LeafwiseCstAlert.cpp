// The conflict alert of a page row: what its records propose, and applying it.

#include "LeafwiseCst_private.h"

#include <algorithm>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"

namespace {

// The row fields an alert entry may change, by the key of its record's target.
struct FieldKey
{
    const char* key;
    // Index into the row's keys and aliases, which run in parallel.
    int field;
    bool shownAsCurrent; // the alert shows the row's own choice for it
};

// PP-PunchOption and PP-StapleOption are left out because they belong to the list, not the row;
// vOKButtonAtCstAlertWindows handles them by name once this table has found nothing.
const FieldKey kFieldKeys[] = {
    {"PP-PrintType", kLeafwisePrintType, true},
    {"PP-InputSlot", kLeafwisePaperSource, true},
    {"PP-StapleSet", kLeafwiseStaple, true},
    {"PP-FinishStapling", kLeafwiseFinishStapling, false},
    {"PP-PunchSet", kLeafwisePunch, true},
    {"PP-TextOnTab", kLeafwiseTextOnTab, false},
    {"PP-IndexPrint", kLeafwiseIndexPrint, false},
    {"PP-TabPosition", kLeafwiseTabPosition, false},
};

const FieldKey* pFieldKey(const std::string& key)
{
    for (const FieldKey& entry : kFieldKeys) {
        if (key == entry.key)
            return &entry;
    }
    return nullptr;
}

// Row numbers are counted from 1. With a maxDetailCount of 10 the numbers 1 to 13 are accepted and
// give indexes 0 to 12, the same bound that PPCstPass::Impl::rowValues uses.
_ListDetailTable* pRow(_LeafWisePluginContextBlock* context, _ListDetailTable* rows,
                       int64_t rowPlusOne)
{
    if (!context || !rows || rowPlusOne < 1 || rowPlusOne > context->maxDetailCount + 3)
        return nullptr;
    return &rows[rowPlusOne - 1];
}

// The translation of a choice, else the choice itself, so that the user still sees what is
// meant; "" for no choice.
std::string sChoiceText(const std::string& key, const std::string& choice, PPDReference ppd,
                        QVSession session)
{
    if (choice.empty())
        return "";
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> cfChoice(NSStringCreateWithUTF8(choice));
    bool known = ppd && cfKey && cfChoice;
    CFOwned<CFStringRef> alias(
        known ? PDECustomGetPPDAliasItem(cfKey.get(), cfChoice.get(), ppd, session) : nullptr);
    return alias ? NSStringToUTF8(alias.get()) : choice;
}

std::string sOptionText(const std::string& key, PPDReference ppd, QVSession session)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    _PPDUIOption* option = ppd && cfKey ? CreatePPDUIOptionWithCFKey(ppd, cfKey.get(), session)
                                        : nullptr;
    // The alias is read from the option and not released here, so its text is copied out before
    // the option is deleted.
    CFStringRef alias = option ? PPDUIOptionGetSelfAlias(option) : nullptr;
    std::string text = alias ? NSStringToUTF8(alias) : "";
    DeletePPDUIOption(option);
    return text;
}

// The list's own option and the print settings' value of its key become the proposed choice.
void vApplyListOption(_LeafWisePluginContextBlock* context, CFStringRef key, CFStringRef choice,
                      CFStringRef _ListMainTable::*option)
{
    if (!pLeafwiseCurrentRows(context) || !context->mainDialogListNameTable)
        return;
    _ListMainTable& entry = context->mainDialogListNameTable[context->listEditDialogListIndex];
    // A list without this option keeps none, but the print settings below take the choice in
    // either case.
    if (entry.*option)
        vLeafwiseSetString(&(entry.*option), choice);
    PDECustomSetJobTicketPPDDict(context->QVSession, key, choice);
}

} // namespace

// Turns the positions that the check stored in the row's matchedConstraints into alert entries,
// and into one text if message is given. The positions are indexes into the table that
// selectorFlag picks, so the flag has to be the one used for that check. The result is 2 on each
// path; what was found is in alert->mMatch and *message, and the caller owns the string.
int16_t s16ShowAlertWithConstraintsItemSelected(_LeafWisePluginContextBlock* context,
                                                PPCstAlertData* alert, _ListDetailTable* rows,
                                                int64_t rowPlusOne, CFStringRef prefix,
                                                CFStringRef* message, int selectorFlag)
{
    // Cleared before the other arguments are looked at, so an early return does not leave the
    // caller an old pointer.
    if (message)
        *message = nullptr;
    _ListDetailTable* row = pRow(context, rows, rowPlusOne);
    if (!alert || !row)
        return 2;
    alert->mMatch = 0;
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(context->QVSession, selectorFlag);
    // Positions are packed from the front, so the first -1 ends them.
    for (int slot = 0; slot < kLeafwiseAlertEntries && row->matchedConstraints[slot] >= 0; ++slot) {
        const CstDefinition* record = pLeafwiseCstRecordAt(table, row->matchedConstraints[slot]);
        if (!record)
            continue;
        // The count moves on only for records that were found: positions 4, 9, -1 with nothing at
        // 9 give an mMatch of 1.
        int entry = alert->mMatch++;
        alert->mFeatureName[entry] = sCstField(record->target2.key);
        alert->mFeatureItem[entry] = sCstField(record->target2.value);
        const FieldKey* field = pFieldKey(alert->mFeatureName[entry]);
        // For fields not shown as current, and for keys outside the table, the current item is
        // empty and its message line has no choice before the arrow.
        CFStringRef current = field && field->shownAsCurrent ? row->keys[field->field] : nullptr;
        alert->mFeatureCurrentItem[entry] = current ? NSStringToUTF8(current) : "";
    }
    if (!message)
        return 2;

    PPDReference ppd = nullptr;
    if (GetPPDReference(context->QVSession, &ppd) != 0)
        ppd = nullptr;
    // This newline and the one that opens each entry leave a blank line under the prefix. An entry
    // with option Staple, current choice A and proposal B then reads "[Staple] A => B".
    std::string text = (prefix ? NSStringToUTF8(prefix) : std::string()) + "\n";
    for (int entry = 0; entry < alert->mMatch; ++entry) {
        const std::string& key = alert->mFeatureName[entry];
        std::string option = sOptionText(key, ppd, context->QVSession);
        text += "\n";
        if (!option.empty())
            text += "[" + option + "] ";
        text += sChoiceText(key, alert->mFeatureCurrentItem[entry], ppd, context->QVSession) +
                " => " + sChoiceText(key, alert->mFeatureItem[entry], ppd, context->QVSession);
    }
    FreePPDReference(ppd);
    *message = NSStringCreateWithUTF8(text);
    return 2;
}

// Writes the proposals into the row, or into the edited list for the two list options. No check
// runs here: only the row's own flag is cleared, and the list's flag waits for the next check.
void vOKButtonAtCstAlertWindows(_LeafWisePluginContextBlock* context, const PPCstAlertData& alert,
                                _ListDetailTable* rows, int64_t rowPlusOne)
{
    _ListDetailTable* row = pRow(context, rows, rowPlusOne);
    if (!row)
        return;
    row->conflict = 0;
    PPDReference ppd = nullptr;
    if (GetPPDReference(context->QVSession, &ppd) != 0)
        ppd = nullptr;
    // An mMatch above the number of slots is cut to it, and a negative one applies nothing.
    int count = std::min<int>(alert.mMatch, kLeafwiseAlertEntries);
    for (int entry = 0; entry < count; ++entry) {
        const std::string& key = alert.mFeatureName[entry];
        CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
        CFOwned<CFStringRef> choice(NSStringCreateWithUTF8(alert.mFeatureItem[entry]));
        if (!cfKey || !choice)
            continue;
        if (const FieldKey* field = pFieldKey(key)) {
            // Only a choice the row already has is replaced; a field without a key stays without
            // one, so the checks go on treating it as absent.
            if (row->keys[field->field])
                vLeafwiseSetString(&row->keys[field->field], choice.get());
            CFOwned<CFStringRef> alias(
                ppd ? PDECustomGetPPDAliasItem(cfKey.get(), choice.get(), ppd, context->QVSession)
                    : nullptr);
            if (row->aliases[field->field] && alias)
                vLeafwiseSetString(&row->aliases[field->field], alias.get());
        } else if (key == "PP-PunchOption") {
            vApplyListOption(context, cfKey.get(), choice.get(), &_ListMainTable::punchOption);
        } else if (key == "PP-StapleOption") {
            vApplyListOption(context, cfKey.get(), choice.get(), &_ListMainTable::stapleOption);
        }
    }
    FreePPDReference(ppd);
}
