// PPD and static constraints in the update cycle.

#include "panekit/QVConstraints.h"

#include <cstring>

#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVPPD.h"
#include "panekit/QVPaneHost.h"
#include "panekit/QVSession_private.h"

namespace {

// Applies the PPD's conflicts and a pane's own static records to its controls. vQVApplyConstraints
// first undoes what the previous run turned off, then vApplyPPD and vApplyStatic disable controls
// or items and move a choice off a disabled item. The undo relies on vDisable and vDisableItem
// noting their work on the control itself. Values come from the pane's controls first and from the
// print settings second. Two more entry points stand outside this cycle: one changes a print
// setting directly, the other disables a control and its related ones without a note for the undo.
constexpr int kMaxRecords = 1024;

bool bSettingsText(QVSession session, const std::string& key, std::string* out)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFTypeRef value = QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(session), cfKey.get());
    // A missing value and one that is not a string both answer false and leave out untouched.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return false;
    *out = NSStringToUTF8(static_cast<CFStringRef>(value));
    return true;
}

void vDisable(PDEControlDataRef control)
{
    // Only a control that is still enabled is marked. One that was already off for another reason
    // gets no mark, so vRestore will not turn it on. NULL is accepted because a related ID may
    // have no control in the pane.
    if (!control || !PDEControlDataIsEnabled(control))
        return;
    PDEControlDataSetEnabled(control, false);
    control->disabledByConstraint = true;
}

void vDisableItem(PDEControlDataRef control, int index)
{
    if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(control->control)) {
        // As with whole controls, an item that was already off is not recorded, so vRestore leaves
        // it off. The index counts from 0.
        if (!popup->isItemEnabled(index))
            return;
        popup->setItemEnabled(index, false);
    } else if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(control->control)) {
        NSButton* cell = matrix->cellAtRow(index);
        if (!cell || !cell->isEnabled())
            return;
        cell->setEnabled(false);
    } else {
        return;
    }
    control->itemsDisabledByConstraint.push_back(index);
}

bool bItemEnabled(PDEControlDataRef control, int index)
{
    if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(control->control))
        return popup->isItemEnabled(index);
    if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(control->control))
        return matrix->cellAtRow(index) && matrix->cellAtRow(index)->isEnabled();
    return false;
}

int iItemCount(PDEControlDataRef control)
{
    if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(control->control))
        return popup->numberOfItems();
    if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(control->control))
        return matrix->numberOfRows();
    return 0;
}

int iChosen(PDEControlDataRef control)
{
    // A pop-up's value counts from 1, other controls' values from 0, and this turns both into an
    // index from 0. A pop-up value of 3 gives index 2, and 0 gives -1, no choice. vChoose does the
    // reverse.
    int value = PDEControlDataGetIntValue(control, 1);
    return control->kind == kQVControlPopup ? value - 1 : value;
}

void vChoose(PDEControlDataRef control, int index)
{
    PDEControlDataSetIntValue(control, control->kind == kQVControlPopup ? index + 1 : index,
                              bQVControlWritesThrough(control) ? 1 : 0);
}

// A control a constraint turns off takes its labels (the key table's related IDs) along.
void vDisableWithLabels(QVPaneHost& host, QVPaneObject* object, PDEControlDataRef control)
{
    vDisable(control);
    for (const _ST_RELATED_ID* related : host.relatedIDs(object, control)) {
        // The loop is bounded by the array size as well as by the row's own count, and an ID of 0
        // marks an unused slot.
        for (int r = 0; r < related->count && r < kQVMaxRelatedIDs; ++r) {
            if (related->ids[r] != 0)
                vDisable(PDEControlDataGetByID(object->mmCTLtableRef, related->ids[r]));
        }
    }
}

// A chosen item that was disabled moves to the first item left; none left disables it all.
void vMoveOffDisabledChoice(QVPaneHost& host, QVPaneObject* object, PDEControlDataRef control)
{
    int chosen = iChosen(control);
    // Nothing moves when there is no choice or when the chosen item is still enabled, so the
    // user's choice is kept where possible.
    if (chosen < 0 || bItemEnabled(control, chosen))
        return;
    // Searches from the top, not from the nearest item: with items 0 and 2 disabled and 2 chosen,
    // item 1 is taken, which a pop-up stores as value 2.
    for (int i = 0; i < iItemCount(control); ++i) {
        if (bItemEnabled(control, i)) {
            vChoose(control, i);
            return;
        }
    }
    vDisableWithLabels(host, object, control);
}

// Turns on again exactly what the marks name, then clears them. Without it a control would stay
// disabled after the conflict that disabled it was gone.
void vRestore(PDEControlTableRef table)
{
    for (int i = 0; i < PDEControlDataTblGetCount(table); ++i) {
        PDEControlDataRef control = PDEControlDataGetByIndex(table, i);
        if (control->disabledByConstraint) {
            control->disabledByConstraint = false;
            PDEControlDataSetEnabled(control, true);
        }
        for (int index : control->itemsDisabledByConstraint) {
            if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(control->control))
                popup->setItemEnabled(index, true);
            else if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(control->control))
                if (NSButton* cell = matrix->cellAtRow(index))
                    cell->setEnabled(true);
        }
        control->itemsDisabledByConstraint.clear();
    }
}

void vApplyPPD(QVPaneHost& host, QVPaneObject* object)
{
    QVSession session = host.session();
    PDEControlTableRef table = object->mmCTLtableRef;
    ppd_file_t* ppd = QVSessionGetPPD(session);
    if (!ppd)
        return;
    // Answers the choice in force for a keyword. A control of this pane goes first, since it shows
    // what the user sees now; keywords the pane does not show come from the print settings. False
    // means neither has a value.
    QVPPDCurrentChoice current = [&](const std::string& keyword, std::string* choice) {
        PDEControlDataRef control = PDEControlDataGetByKey(table, keyword.c_str());
        CFStringRef value = control && control->ppd ? PDEControlDataGetPPDValueString(control, 0) : nullptr;
        if (value) {
            *choice = NSStringToUTF8(value);
            return true;
        }
        return bSettingsText(session, keyword, choice);
    };
    for (int i = 0; i < PDEControlDataTblGetCount(table); ++i) {
        PDEControlDataRef control = PDEControlDataGetByIndex(table, i);
        // Controls without a PPD option have no choices to test, and those with initEnable unset
        // are not touched here.
        if (!control->ppd || !control->initEnable)
            continue;
        std::string keyword = NSStringToUTF8(control->ppd->keyword);
        // A check box has no items to disable. When "True" conflicts, it is unchecked first and
        // then disabled as a whole.
        if (control->kind == kQVControlCheckBox) {
            if (!bQVPPDChoiceConflicts(ppd, keyword, "True", current))
                continue;
            if (PDEControlDataGetIntValue(control, 1) > 0)
                PDEControlDataSetIntValue(control, 0, bQVControlWritesThrough(control) ? 1 : 0);
            vDisable(control);
            continue;
        }
        CFIndex count = CFArrayGetCount(control->ppd->keys);
        // The position in the option's keys serves as the item index, so the control's items must
        // stand in the same order as the keys.
        for (CFIndex c = 0; c < count; ++c) {
            std::string choice = NSStringToUTF8(
                static_cast<CFStringRef>(CFArrayGetValueAtIndex(control->ppd->keys, c)));
            if (bQVPPDChoiceConflicts(ppd, keyword, choice, current))
                vDisableItem(control, static_cast<int>(c));
        }
        // Runs after the whole list of choices was tested, so that the choice does not move to an
        // item about to be disabled. Since current asks the controls afresh, controls later in the
        // table are tested after this move.
        vMoveOffDisabledChoice(host, object, control);
    }
}

class WindowValues : public CstValueSource
{
public:
    WindowValues(QVSession session, PDEControlTableRef table) : mSession(session), mTable(table) {}
    // A check box answers no text, so that its state is compared with the number.
    bool bGetTextValue(const char* key, std::string* out) override
    {
        PDEControlDataRef control = PDEControlDataGetByKey(mTable, key);
        if (control && PDEControlDataKind(control) == kQVControlCheckBox)
            return false;
        if (CFStringRef value = control ? PDEControlDataGetPPDValueString(control, 0) : nullptr) {
            *out = NSStringToUTF8(value);
            return true;
        }
        return bSettingsText(mSession, key, out);
    }
    // A check box answers 1 or 0 from the window. Other keys take a number from the print
    // settings, and -1 stands for no number there.
    int32_t iGetIntegerValue(const char* key) override
    {
        PDEControlDataRef control = PDEControlDataGetByKey(mTable, key);
        if (control && PDEControlDataKind(control) == kQVControlCheckBox)
            return PDEControlDataGetIntValue(control, 1) > 0 ? 1 : 0;
        CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
        CFTypeRef value = QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(mSession), cfKey.get());
        SInt32 number = -1;
        if (value && CFGetTypeID(value) == CFNumberGetTypeID())
            CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &number);
        return number;
    }

private:
    QVSession mSession;
    PDEControlTableRef mTable;
};

PDEControlDataRef findTarget(QVPaneHost& host, QVPaneObject* object, const std::string& key)
{
    if (PDEControlDataRef control = PDEControlDataGetByKey(object->mmCTLtableRef, key.c_str()))
        return control;
    // A record may name a PPD keyword that is not the control's own key; the pane's key table then
    // leads from the keyword to a control ID.
    const QVPaneHost::Tables* tables = host.tablesOf(object);
    for (int i = 0; tables && tables->keyTable && i < tables->keyCount; ++i) {
        const _KEYTABLE_UICST_PPD& row = tables->keyTable[i];
        if (key == sQVKeyTableKeyword(row))
            if (PDEControlDataRef control = PDEControlDataGetByID(object->mmCTLtableRef, row.controlID))
                return control;
    }
    return nullptr;
}

void vApplyRecord(QVPaneHost& host, QVPaneObject* object, const CstDefinition& record)
{
    PDEControlDataRef target = findTarget(host, object, sCstField(record.target.key));
    // A record whose target is not in this pane has no effect.
    if (!target)
        return;
    int options = record.options ? record.optionCount : 0;
    // A value change sets the target first and then, if an option asks for it, disables it with
    // its labels, so a control can be forced to a value and locked there.
    if (record.kind == kCstKindValueChange) {
        // An edit text takes the record's value as its text (a number would become digits).
        if (record.target2.op == kCstOpSetValue && target->kind == kQVControlEditText) {
            CFOwned<CFStringRef> text(NSStringCreateWithUTF8(sCstField(record.target2.value)));
            PDEControlDataSetStringValue(target, text.get());
            // Setting the text takes no write-through flag, unlike setting a number, so the print
            // setting is updated by a separate call.
            if (bQVControlWritesThrough(target))
                PDEControlDataUpdateSetting(target);
        } else if (record.target2.op == kCstOpSetValue) {
            PDEControlDataSetIntValue(target, record.target2.number,
                                      bQVControlWritesThrough(target) ? 1 : 0);
        }
        for (int i = 0; i < options; ++i) {
            if (record.options[i].action != kCstActionDisable)
                continue;
            vDisableWithLabels(host, object, target);
        }
    } else if (record.kind == kCstKindDisableItems) {
        for (int i = 0; i < options; ++i) {
            if (record.options[i].action != kCstActionDisable)
                continue;
            // The record counts items from 1: number 3 gives index 2. Both 0 and -1 give -1, and
            // the item is then looked up by its choice key in the control's PPD option.
            int index = record.target2.number >= 0 ? record.target2.number - 1 : -1;
            if (index < 0 && target->ppd) {
                CFOwned<CFStringRef> value(NSStringCreateWithUTF8(sCstField(record.target2.value)));
                index = PPDUIOptionKeyToIndex(target->ppd, value.get());
            }
            if (index >= 0) {
                vDisableItem(target, index);
                vMoveOffDisabledChoice(host, object, target);
            }
        }
    }
}

void vApplyStatic(QVPaneHost& host, QVPaneObject* object)
{
    const QVPaneHost::Tables* tables = host.tablesOf(object);
    if (!tables || !tables->constraints)
        return;
    WindowValues values(host.session(), object->mmCTLtableRef);
    // The table carries no count and is read up to its end mark; kMaxRecords bounds the loop
    // should the mark not come. Records apply in table order, and because WindowValues asks the
    // controls at each test, an earlier record's change can decide whether a later one holds.
    for (int i = 0; i < kMaxRecords; ++i) {
        const CstDefinition& record = tables->constraints[i];
        if (bCstIsEnd(record))
            break;
        if (bCstStaticRecordHolds(record, values))
            vApplyRecord(host, object, record);
    }
}

} // namespace

void vQVApplyConstraints(QVPaneHost& host, QVPaneObject* object, bool ppdConstraints,
                         bool staticConstraints)
{
    if (!object || !object->mmCTLtableRef)
        return;
    // The undo runs even when both flags are false, so such a call simply lifts the earlier
    // constraints.
    vRestore(object->mmCTLtableRef);
    // PPD constraints go before static ones, so static conditions are tested against the choices
    // the PPD pass has settled on.
    if (ppdConstraints)
        vApplyPPD(host, object);
    if (staticConstraints)
        vApplyStatic(host, object);
}

OSStatus UpdateConstraintsPPDArgument(void* pluginData, QVSession session, CFStringRef fromKey,
                                      CFStringRef toKey, bool resetChanged, bool* changed)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    (void)pluginData;
    // The flag is reset before the arguments are checked, so that an error return does not leave
    // an old true in it.
    if (changed && resetChanged)
        *changed = false;
    if (!session || !fromKey || !toKey)
        return -50;
    ppd_file_t* ppd = QVSessionGetPPD(session);
    if (!ppd)
        return -43;
    // An option the print settings do not mention counts with its PPD default, so a conflict
    // between defaults is found as well.
    auto current = [&](const std::string& keyword) {
        std::string choice;
        return bSettingsText(session, keyword, &choice) ? choice
                                                        : sQVPPDDefaultChoice(ppd, keyword);
    };
    const std::string from = NSStringToUTF8(fromKey);
    const std::string to = NSStringToUTF8(toKey);
    const std::string fromChoice = current(from);
    // Without a conflict the setting stays as it is, even if it was never written and only the
    // default applies.
    if (!bQVPPDPairConflicts(ppd, to, current(to), from, fromChoice))
        return 0;
    _PPDUIOption* option = pQVCreateUIOption(ppd, to.c_str());
    CFIndex count = option ? CFArrayGetCount(option->keys) : 0;
    // Takes the first choice, in the option's order, that goes with fromChoice. If toKey offers X,
    // Y and Z and only X conflicts, Y is stored. If every choice conflicts, nothing is stored and
    // changed is not set.
    for (CFIndex i = 0; i < count; ++i) {
        CFStringRef choice = static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->keys, i));
        if (bQVPPDPairConflicts(ppd, to, NSStringToUTF8(choice), from, fromChoice))
            continue;
        QVDictionarySetValue(PDECoreGetPrintSettingQVDictionary(session), toKey, choice);
        if (changed)
            *changed = true;
        break;
    }
    // The choices belong to the option, so it is deleted only after the loop has finished with
    // them.
    DeletePPDUIOption(option);
    return 0;
}

void UIConstraintsPPDDisableRelatedControl(PDEControlTableRef table, PDEControlDataRef control,
                                           const _KEYTABLE_UICST_PPD* keyTable, int rowCount)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!control)
        return;
    // Enabled state is set directly here, without the mark vDisable leaves, so vRestore does not
    // turn these controls on again.
    PDEControlDataSetEnabled(control, false);
    std::string key = NSStringToUTF8(PDEControlDataKey(control));
    for (int i = 0; keyTable && i < rowCount; ++i) {
        const _KEYTABLE_UICST_PPD& row = keyTable[i];
        // The control ID and the keyword must both match, so a row that shares only one of them
        // does not bring in its related IDs. The search goes on after a match, and several
        // matching rows all count.
        if (row.controlID != PDEControlDataID(control) ||
            key != sQVKeyTableKeyword(row))
            continue;
        for (int r = 0; r < row.related.count && r < kQVMaxRelatedIDs; ++r) {
            if (row.related.ids[r] != 0)
                PDEControlDataSetEnabled(PDEControlDataGetByID(table, row.related.ids[r]), false);
        }
    }
}
