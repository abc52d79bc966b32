// Building a window's control table: PPD choices into pop-ups and radio groups, defaults, the
// enabled state the PPD leaves, actions, and the Return and Escape keys; and the services
// that reach one control of the table by ID.

#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "common/CFUtility.h"
#include "panekit/CorePDE_private.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVPaneHost.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVSession_private.h"

namespace {

// A table longer than this is a table without its end entry.
constexpr int kMaxControls = 4096;

// The kinds left out are those a user only looks at. SpInitControls gives them no action, and
// SpSetDefault passes over them unless they have a key.
bool bActs(FourCharCode kind)
{
    return kind != kQVControlStaticText && kind != kQVControlIcon && kind != kQVControlPicture &&
           kind != kQVControlSeparator && kind != kQVControlGroupBox;
}

// Needs a record with an option. Titles are added in the order of the aliases, so that a position
// in the menu or group can stand for the choice at the same position in the option.
void vFillChoices(PDEControlRecord* record)
{
    _PPDUIOption* option = record->ppd;
    CFIndex count = CFArrayGetCount(option->aliases);
    if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(record->control)) {
        // The items from the nib or an earlier list go first; otherwise the new titles would
        // follow them and the positions would no longer match the choices.
        popup->removeAllItems();
        for (CFIndex i = 0; i < count; ++i)
            popup->addItemWithTitle(static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->aliases, i)));
    } else if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(record->control)) {
        matrix->removeAllCells();
        for (CFIndex i = 0; i < count; ++i)
            matrix->addCell(static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->aliases, i)),
                            static_cast<int>(i));
    }
}

// Whether the installed options' defaults leave the option a choice.
bool bPPDLeavesChoice(ppd_file_t* ppd, const _PPDUIOption* option)
{
    std::string keyword = NSStringToUTF8(option->keyword);
    // An option of this type is judged by "True" alone: when that conflicts, the box could not be
    // switched on.
    if (option->uiType == 0)
        return !bQVPPDChoiceConflicts(ppd, keyword, "True", nullptr);
    // Counts the choices without a conflict. Of three choices with two in conflict one stays open,
    // which is no choice, so the answer is false.
    int open = 0;
    CFIndex count = CFArrayGetCount(option->keys);
    for (CFIndex i = 0; i < count; ++i) {
        std::string choice = NSStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->keys, i)));
        if (!bQVPPDChoiceConflicts(ppd, keyword, choice, nullptr))
            ++open;
    }
    return open >= 2;
}

void vTakeNibState(PDEControlRecord* record)
{
    NSControl* view = dynamic_cast<NSControl*>(record->control);
    if (!view)
        return;
    // Read while the view is still as the nib made it. SpInitControls therefore calls this before
    // it fills in choices or sets a default.
    record->defaultInt = view->intValue();
    if (record->kind == kQVControlEditText || record->kind == kQVControlStaticText)
        record->defaultString = CFOwned<CFStringRef>::retain(view->stringValue());
    // Copied into the record so that a dialog can change the limits there without touching the
    // field.
    if (NSTextField* field = dynamic_cast<NSTextField*>(view)) {
        record->textInfo.kind = static_cast<UInt16>(field->textKind());
        record->textInfo.minLength = static_cast<UInt16>(field->minLength());
        record->textInfo.maxLength = static_cast<UInt16>(field->maxLength());
    }
}

// The edit fields bound to the plug-in's PPD keywords (CMSupportedPPDOptionKeys): when the PPD
// describes some of them, it describes what this printer takes, and a field whose option it
// lacks is not offered. Fields of a window the PPD describes none of stand on their own (keys
// of the pane, such as a job's names and passwords).
void vDisableFieldsThePPDLacks(PDEControlTable* table, QVPluginData* data, ppd_file_t* ppd)
{
    // Without a host, a key list or a PPD there is nothing to judge by, and the fields stay as
    // they are.
    CFArrayRef supported = data && data->host ? data->host->supportedKeys() : nullptr;
    if (!ppd || !supported)
        return;
    // Fields are gathered first and disabled later, because a field that the PPD does describe may
    // come after one that it lacks.
    std::vector<PDEControlRecord*> lacking;
    bool described = false;
    for (auto& record : table->records) {
        if (record->kind != kQVControlEditText || !record->key ||
            !CFArrayContainsValue(supported, CFRangeMake(0, CFArrayGetCount(supported)),
                                  record->key.get()))
            continue;
        // The option is built only to learn whether the PPD has it, and is freed again within the
        // same pass.
        _PPDUIOption* option = pQVCreateUIOption(ppd, NSStringToUTF8(record->key.get()).c_str());
        if (option)
            described = true;
        else
            lacking.push_back(record.get());
        DeletePPDUIOption(option);
    }
    // With two supported fields and a PPD that has an option for one, the other is disabled; if it
    // has an option for neither, both stay enabled.
    if (!described)
        return;
    for (PDEControlRecord* record : lacking) {
        // Both are set: initEnable lets panes ask later what the PPD allowed, and the call greys
        // the view now.
        record->initEnable = false;
        PDEControlDataSetEnabled(record, false);
    }
}

} // namespace

bool PDEControlDataSetPPDInfo(PDEControlDataRef control, _PPDUIOption* option)
{
    QV_REQUIRE_MAIN_THREAD(false);
    bool choiceKind = control && (control->kind == kQVControlPopup ||
                                  control->kind == kQVControlRadioGroup);
    // Ownership passed to this function with the call, so a refused list is freed here and the
    // caller must not use it again.
    if (!choiceKind || !option) {
        DeletePPDUIOption(option);
        return false;
    }
    // The old list is freed before the new one is used, so the caller must not pass the list that
    // the control already has.
    DeletePPDUIOption(control->ppd);
    control->ppd = option;
    vFillChoices(control);
    // Comes after the refill, since the default has to be chosen among the new items.
    PDEControlDataSetDefault(control);
    return true;
}

PDEControlTableRef QVPaneObject::SpInitControls(const _CTLTableEntry* table)
{
    // Zero stands for no key button: the three-argument form tests both IDs against 0 before
    // comparing them.
    return SpInitControls(table, 0, 0);
}

// Turns the window's static table into records, one per entry, and makes them the pane's current
// table. For each entry the order matters: nib state, PPD option, choices, default, then the
// enabled state and the action. The fields that the PPD lacks are handled once all records exist.
PDEControlTableRef QVPaneObject::SpInitControls(const _CTLTableEntry* table, int EnterKey, int ESCKey)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!table)
        return nullptr;
    PDEControlTable* result = new PDEControlTable();
    result->owner = this;
    ppd_file_t* ppd = mmPluginData ? QVSessionGetPPD(mmPluginData->session) : nullptr;
    // An entry with ID 0 ends the table, so no real control can use that ID; the upper bound stops
    // the loop if the end entry is missing.
    for (int i = 0; i < kMaxControls && table[i].controlID != 0; ++i) {
        const _CTLTableEntry& entry = table[i];
        auto record = std::make_unique<PDEControlRecord>();
        record->table = result;
        record->controlID = entry.controlID;
        record->control = entry.control;
        record->kind = entry.kind;
        // An empty key counts as none, so the control is not bound to an option or a setting.
        if (entry.key && *entry.key)
            record->key.reset(NSStringCreateWithUTF8(entry.key));
        vTakeNibState(record.get());
        // A check box can stand for a Boolean option and so gets one too, but it has no items and
        // is left out of the filling below.
        bool choiceKind = entry.kind == kQVControlPopup || entry.kind == kQVControlRadioGroup ||
                          entry.kind == kQVControlCheckBox;
        if (record->key && choiceKind)
            record->ppd = pQVCreateUIOption(ppd, entry.key);
        if (record->ppd && entry.kind != kQVControlCheckBox)
            vFillChoices(record.get());
        PDEControlDataSetDefault(record.get());
        // Judged once, against the defaults of the installed options. A control without an option
        // keeps initEnable true here.
        if (record->ppd && !bPPDLeavesChoice(ppd, record->ppd)) {
            record->initEnable = false;
            PDEControlDataSetEnabled(record.get(), false);
        }
        if (NSControl* control = dynamic_cast<NSControl*>(entry.control)) {
            if (bActs(entry.kind)) {
                // The action holds plain pointers. Moving the unique_ptr into the table below does
                // not move the record, so target stays good, but the pane object and the table
                // must outlive the view's use of this action.
                PDEControlRecord* target = record.get();
                QVPaneObject* owner = this;
                control->setAction([owner, target](NSControl* sender) {
                    vQVDispatchControlAction(owner, target, sender);
                });
            }
        }
        NSTextField* field = dynamic_cast<NSTextField*>(entry.control);
        // Static labels may be text fields as well, so the kind is checked too: only edit fields
        // report to the pane.
        if (field && entry.kind == kQVControlEditText)
            field->setDelegate(this);
        if (NSButton* button = dynamic_cast<NSButton*>(entry.control)) {
            // Return is tested first, so a button whose ID is given for both keys gets Return
            // only.
            if (EnterKey != 0 && entry.controlID == EnterKey)
                button->setKeyEquivalent("\r");
            else if (ESCKey != 0 && entry.controlID == ESCKey)
                button->setKeyEquivalent("\x1b");
        }
        result->records.push_back(std::move(record));
    }
    // Must follow the loop, because it compares the fields of the whole window with one another.
    vDisableFieldsThePPDLacks(result, mmPluginData, ppd);
    mmOwnedTables.push_back(result);
    // The newest table becomes the one that the ID-based methods below search; earlier tables stay
    // listed in mmOwnedTables but are no longer reached by ID through them.
    mmCTLtableRef = result;
    return result;
}

void QVPaneObject::SpSetDefault()
{
    QV_REQUIRE_MAIN_THREAD();
    for (int i = 0; i < PDEControlDataTblGetCount(mmCTLtableRef); ++i) {
        PDEControlDataRef control = PDEControlDataGetByIndex(mmCTLtableRef, i);
        // A plain label without a key has no value to reset. A label with a key is included,
        // although it does not act.
        if (bActs(PDEControlDataKind(control)) || PDEControlDataKey(control))
            PDEControlDataSetDefaultSetting(control);
    }
}

CFStringRef QVPaneObject::SpCTLKeyValue(int controlID, bool IsAlias)
{
    // An unknown ID, or a pane without a table, arrives as a NULL control and gives NULL.
    return PDEControlDataGetPPDValueString(PDEControlDataGetByID(mmCTLtableRef, controlID),
                                           IsAlias ? 1 : 0);
}

bool QVPaneObject::SpCTLSetKeyValue(int controlID, CFStringRef Value)
{
    return PDEControlDataSetPPDValueString(PDEControlDataGetByID(mmCTLtableRef, controlID), Value);
}

void QVPaneObject::SpCTLUpdateTicket(int controlID)
{
    QV_REQUIRE_MAIN_THREAD();
    PDEControlDataRef control = PDEControlDataGetByID(mmCTLtableRef, controlID);
    // Writes directly, without asking bQVControlWritesThrough, so the controls of a sub-window are
    // written now too and not only when it closes.
    bQVWriteControlValue(control, PDECoreGetPrintSettingQVDictionary(SpQVSession()), 1);
}

namespace {

// Refills a PPD-bound pop-up from its option, keeping the choice when it is still there; with
// a session, the choices the dialog's conversion names on the printer take those names.
void vRebuildPopup(PDEControlTableRef table, int controlID, QVPluginData* plugin,
                   QVSession conversion)
{
    PDEControlDataRef control = PDEControlDataGetByID(table, controlID);
    if (!control || !control->key || !plugin)
        return;
    // Retained because the key may belong to the option that is freed further down.
    CFOwned<CFStringRef> chosen = CFOwned<CFStringRef>::retain(PDEControlDataGetPPDValueString(control, 0));
    _PPDUIOption* fresh = pQVCreateUIOption(QVSessionGetPPD(plugin->session),
                                            NSStringToUTF8(control->key.get()).c_str());
    // When the PPD has no such option, the control keeps its present list and choice.
    if (!fresh)
        return;
    // Names have to be changed before vFillChoices, which takes the titles from the option.
    vQVApplyConvertedNames(fresh, conversion);
    DeletePPDUIOption(control->ppd);
    control->ppd = fresh;
    vFillChoices(control);
    // The choice is restored by its key, not its position: one that moved from item 2 to item 3
    // stays chosen. If the key is gone, or nothing was chosen, the default is set.
    if (!chosen || !PDEControlDataSetPPDValueString(control, chosen.get()))
        PDEControlDataSetDefault(control);
}

} // namespace

void QVPaneObject::SpCTLRebuildPopup(int controlID)
{
    QV_REQUIRE_MAIN_THREAD();
    vRebuildPopup(mmCTLtableRef, controlID, mmPluginData, nullptr);
}

void QVPaneObject::SpCTLRefreshPPDAndPopup(int controlID)
{
    QV_REQUIRE_MAIN_THREAD();
    // The only difference from SpCTLRebuildPopup is the session passed as the conversion's;
    // without plug-in data vRebuildPopup returns before using it.
    vRebuildPopup(mmCTLtableRef, controlID, mmPluginData,
                  mmPluginData ? mmPluginData->session : nullptr);
}

void QVPaneObject::SpCTLSetDefaultString(int controlID, CFStringRef String)
{
    PDEControlDataRef control = PDEControlDataGetByID(mmCTLtableRef, controlID);
    // Only the stored default changes. The text on screen stays until the default is next applied.
    if (control)
        control->defaultString = CFOwned<CFStringRef>::retain(String);
}

bool QVPaneObject::SpValidateEdit(int controlID, CFStringRef LabelKey, CFStringRef CancelString)
{
    QV_REQUIRE_MAIN_THREAD(false);
    PDEControlDataRef control = PDEControlDataGetByID(mmCTLtableRef, controlID);
    // An unknown ID fails without an alert, as there is no field to tell the user about.
    if (!control)
        return false;
    CFStringRef message = nullptr;
    // The two NULLs ask for the field's current text and its own limits. The message is filled in
    // only on failure, so nothing needs releasing when the text passes.
    if (PDEControlDataCheckTextEx(control, nullptr, nullptr, SpQVSession(), &message) == 0)
        return true;
    // The label heads the alert; the reason comes from panekit's own table, so a bundle's
    // text never becomes a format.
    CFOwned<CFStringRef> reason(message);
    // A NULL LabelKey leaves the alert without a heading. The reason is owned by this method and
    // released on return.
    SpShowAlertAndSetAppDelegate(LabelKey ? SpLocalizedString(LabelKey) : nullptr, reason.get(),
                                 CancelString);
    return false;
}
