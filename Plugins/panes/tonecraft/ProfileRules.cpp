// The profile dialog's rule engine: loading "FixedCST", the conditions and actions, clearing
// and applying the rules, hints and the focus limit.

#include "ProfileRules.h"

#include <cstring>
#include <vector>

#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTableView.h"
#include "common/CFUtility.h"
#include "panekit/PaneTypes.h"
#include "panekit/QVFormattedText.h"

namespace {

// The position is the contract: a name's id is its index plus 1, and bConditionHolds switches on
// that id. "Condition_None" is therefore 1, "Condition_001" is 2 and "Condition_012" is 13.
// Inserting a name anywhere but at the end shifts the ids after it and needs the switch changed
// too.
const char* const kConditionNames[] = {
    "Condition_None", "Condition_001", "Condition_002", "Condition_003", "Condition_004",
    "Condition_005",  "Condition_006", "Condition_007", "Condition_008", "Condition_009",
    "Condition_010",  "Condition_011", "Condition_012",
};

// Ids are again index plus 1 and must agree with vRunAction: GrayOut_001 to GrayOut_011 are 1-11,
// LimitFocus_001 to LimitFocus_005 are 12-16, and Hint_000 to Hint_011 are 17-28.
const char* const kActionNames[] = {
    "GrayOut_001",    "GrayOut_002",    "GrayOut_003",    "GrayOut_004",    "GrayOut_005",
    "GrayOut_006",    "GrayOut_007",    "GrayOut_008",    "GrayOut_009",    "GrayOut_010",
    "GrayOut_011",    "LimitFocus_001", "LimitFocus_002", "LimitFocus_003", "LimitFocus_004",
    "LimitFocus_005", "Hint_000",       "Hint_001",       "Hint_002",       "Hint_003",
    "Hint_004",       "Hint_005",       "Hint_006",       "Hint_007",       "Hint_008",
    "Hint_009",       "Hint_010",       "Hint_011",
};

// Every focus limit covers the controls that would move away from the field in error.
const int32_t kLimitedControls[] = {
    kProfile1MTypePopup,  kProfile1MPrinterList,  kProfile1MDriverList,   kProfile1MNewButton,
    kProfile1MAddOneButton, kProfile1MAddAllButton, kProfile1MAcquireButton, kProfile1MOKButton,
};

// Answers the one-based position of the name, ignoring case. 0 is left free to mean an unknown
// name or a value that is no string, which is how the rule loader recognises what it has to skip.
int64_t iFindName(const char* const* names, size_t count, CFStringRef name)
{
    if (!CFTypeIsValid(name, CFStringGetTypeID()))
        return 0;
    for (size_t i = 0; i < count; ++i) {
        CFOwned<CFStringRef> candidate(
            CFStringCreateWithCString(nullptr, names[i], kCFStringEncodingUTF8));
        if (CFStringCompare(name, candidate.get(), kCFCompareCaseInsensitive) ==
            kCFCompareEqualTo)
            return static_cast<int64_t>(i) + 1;
    }
    return 0;
}

PDEControlDataRef control(_Profile1MDlg* dialog, int controlID)
{
    return PDEControlDataGetByID(dialog->CTLtableRef, controlID);
}

// A control that the dialog does not have is skipped, which lets the range loops below run over
// ids without a control.
void _EnableControl(_Profile1MDlg* dialog, int controlID, bool enabled)
{
    if (PDEControlDataRef c = control(dialog, controlID))
        PDEControlDataSetEnabled(c, enabled);
}

// Rows of a list, items of a pop-up: panekit counts only pop-up items, so lists are asked
// for their rows directly.
int iItemCount(PDEControlDataRef c)
{
    if (NSTableView* table = dynamic_cast<NSTableView*>(PDEControlDataControl(c)))
        return table->numberOfRows();
    return PDEControlDataItemGetCount(c);
}

bool bEmptyOrUnselected(PDEControlDataRef c)
{
    // With 1 as its second argument the value is used as a zero-based row, negative when nothing
    // is selected; vOnlySelectedType passes 0 and compares with one-based items.
    return iItemCount(c) == 0 || PDEControlDataGetIntValue(c, 1) < 0;
}

// The limits shown in the hints (panekit's: an edit field's text lengths, a stepper's range);
// 0 and 0 for a missing control.
void vControlLimits(PDEControlDataRef c, unsigned* minimum, unsigned* maximum)
{
    // A limit that is zero or negative is shown as 0, and a fraction is dropped, because the hint
    // texts take unsigned whole numbers.
    double low = PDEControlDataMinValue(c);
    double high = PDEControlDataMaxValue(c);
    *minimum = low > 0 ? static_cast<unsigned>(low) : 0;
    *maximum = high > 0 ? static_cast<unsigned>(high) : 0;
}

// Looks in the list of the type chosen at the moment. A negative index, as for a list without a
// selection, gives NULL, so callers can pass the selected row unchecked.
const _MyUserProfile* pNodeAt(_Profile1MDlg* dialog, int index)
{
    return Profile1MDlg_NodeAt(dialog, Profile1MDlg_CurrentTypeIndex(dialog), index);
}

// The result points into the dialog's own node, so it is borrowed and must not be kept once the
// node list changes.
const _UserProfile* _Profile1MDlgGetSelectedDriverProfile(_Profile1MDlg* dialog)
{
    PDEControlDataRef list = control(dialog, kProfile1MDriverList);
    if (!list)
        return nullptr;
    const _MyUserProfile* node = pNodeAt(dialog, PDEControlDataGetIntValue(list, 1));
    return node ? &node->profile : nullptr;
}

bool bSelectedIsEditable(_Profile1MDlg* dialog)
{
    const _UserProfile* selected = _Profile1MDlgGetSelectedDriverProfile(dialog);
    // Profiles of kind 1 are on the printer and cannot be edited; kinds 0 and 2 can. Without a
    // selection the answer is false, so the conditions about the edit fields do not hold then.
    return selected && selected->kind != kUserProfileKindOnPrinter;
}

bool bTextEmpty(PDEControlDataRef c)
{
    return CFStringIsEmpty(PDEControlDataGetEditTextString(c));
}

// Whether another driver profile of the current type has the file name being edited.
bool bDuplicateFileName(_Profile1MDlg* dialog, bool pushFirst)
{
    PDEControlDataRef field = control(dialog, kProfile1MFileNameField);
    if (!field)
        return false;
    // Conditions 7 and 12 share this test and differ only here: 12 updates the field's setting
    // before its text is read, 7 takes the text as it stands.
    if (pushFirst)
        PDEControlDataUpdateSetting(field);
    CFStringRef text = PDEControlDataGetEditTextString(field);
    PDEControlDataRef list = control(dialog, kProfile1MDriverList);
    int count = list ? iItemCount(list) : 0;
    // An empty name is never a duplicate; condition 8 covers that case.
    if (CFStringIsEmpty(text) || count == 0)
        return false;
    int selected = PDEControlDataGetIntValue(list, 1);
    const _MyUserProfile* node = pNodeAt(dialog, 0);
    // Nodes and list rows are walked in step, and the shorter of the two ends the loop. The
    // selected row is passed over, since it would match its own name. With "A.icc" and "B.icc"
    // listed, row 1 selected and "a.ICC" in the field, row 0 matches and the answer is true.
    for (int i = 0; node && i < count; ++i, node = node->next) {
        if (i == selected)
            continue;
        CFOwned<CFStringRef> name(
            CFStringCreateWithCString(nullptr, node->profile.fileName, kCFStringEncodingUTF8));
        if (name && CFStringCompare(name.get(), text, kCFCompareCaseInsensitive) ==
                        kCFCompareEqualTo)
            return true;
    }
    return false;
}

// Holds only for an editable selection. The field's setting is updated before the check, and any
// result other than 0 counts as a failure.
bool bFileNameFailsCheck(_Profile1MDlg* dialog)
{
    PDEControlDataRef field = control(dialog, kProfile1MFileNameField);
    if (!field || !bSelectedIsEditable(dialog))
        return false;
    PDEControlDataUpdateSetting(field);
    return PDEControlDataCheckTextEx(field, nullptr, nullptr, dialog->session, nullptr) != 0;
}

// Tests one condition by its id from kConditionNames. A control missing from the dialog makes its
// condition false, so a rule about it does not fire. Conditions 9 to 13 may update an edit field's
// setting while they test, so evaluating them is not free of side effects.
bool bConditionHolds(_Profile1MDlg* dialog, int64_t conditionID)
{
    switch (conditionID) {
    case 1:
        return true;
    case 2: {
        PDEControlDataRef list = control(dialog, kProfile1MPrinterList);
        return list && bEmptyOrUnselected(list);
    }
    case 3: {
        PDEControlDataRef list = control(dialog, kProfile1MDriverList);
        return list && bEmptyOrUnselected(list);
    }
    case 4: {
        PDEControlDataRef list = control(dialog, kProfile1MDriverList);
        // Holds at exactly 30 rows, the number of entries a driver table can use.
        return list && iItemCount(list) == kUserProfileUsable;
    }
    case 5: {
        const _UserProfile* selected = _Profile1MDlgGetSelectedDriverProfile(dialog);
        return selected && selected->kind == kUserProfileKindOnPrinter;
    }
    case 6: {
        PDEControlDataRef popup = control(dialog, kProfile1MLocationPopup);
        if (!popup)
            return false;
        // Holds when fewer than two locations are enabled, which leaves the user no choice of
        // location.
        int enabled = 0;
        for (int item = 1; item <= PDEControlDataItemGetCount(popup); ++item)
            enabled += PDEControlDataItemIsEnabled(popup, item) ? 1 : 0;
        return enabled < 2;
    }
    case 7:
        return bDuplicateFileName(dialog, false);
    case 8: {
        PDEControlDataRef field = control(dialog, kProfile1MFileNameField);
        return field && bSelectedIsEditable(dialog) && bTextEmpty(field);
    }
    case 9: {
        PDEControlDataRef field = control(dialog, kProfile1MFileNameField);
        // Holds only while the file name field itself has the focus. The focus is compared before
        // the update, so a field without it is left untouched.
        if (!field || !bSelectedIsEditable(dialog) ||
            PDEControlDataControl(field) != dialog->focusedControl)
            return false;
        PDEControlDataUpdateSetting(field);
        return !bTextEmpty(field);
    }
    case 10: {
        PDEControlDataRef field = control(dialog, kProfile1MProfileNameField);
        if (!field || !bSelectedIsEditable(dialog))
            return false;
        PDEControlDataUpdateSetting(field);
        return bTextEmpty(field);
    }
    // Two condition names lead to the same check, so rules under either name fire together.
    case 11:
    case 13:
        return bFileNameFailsCheck(dialog);
    case 12:
        return bDuplicateFileName(dialog, true);
    default:
        return false;
    }
}

// Clears just the flag, which opens the way for the next hint; the icon and the text control are
// not touched here.
void _Profile1MDlg_HideHint(_Profile1MDlg* dialog)
{
    dialog->fixedCSTContext->hintShown = 0;
}

// The key's translation filled with the numbers; a key without a translation gives "".
CFStringRef cfCreateLocalizedText(_Profile1MDlg* dialog, CFStringRef key, const unsigned* numbers,
                                  int count)
{
    // The result is owned by the caller: _Profile1MDlg_ShowHint releases it after setting the
    // text, vLimitFocus hands it over to the table. NULL for the numbers means a text without
    // arguments, whatever the count.
    std::vector<QVFormatArgument> arguments;
    for (int i = 0; numbers && i < count; ++i)
        arguments.push_back(QVFormatInteger(numbers[i]));
    CFStringRef text = cfQVCopyLocalizedFormattedText(dialog->session, key, CFSTR("Localizable"),
                                                      arguments.data(),
                                                      static_cast<int>(arguments.size()));
    return text ? text : CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
}

// Replaces a hint that is already showing; vHint is the variant that respects an earlier one. The
// flag is set even when the dialog has neither the icon nor the text control.
void _Profile1MDlg_ShowHint(_Profile1MDlg* dialog, CFStringRef key, const unsigned* numbers,
                            int count)
{
    if (PDEControlDataRef icon = control(dialog, kProfile1MHintIcon))
        PDEControlDataSetHidden(icon, false);
    if (PDEControlDataRef hint = control(dialog, kProfile1MHintText)) {
        CFOwned<CFStringRef> text(cfCreateLocalizedText(dialog, key, numbers, count));
        PDEControlDataSetStringValue(hint, text.get());
        PDEControlDataSetHidden(hint, false);
    }
    dialog->fixedCSTContext->hintShown = 1;
    // The key is stored without a retain. That holds because the keys passed in are CFSTR
    // constants; a key created at run time would need an owner.
    dialog->fixedCSTContext->hintKey = key;
}

// Ends the limit and frees what it owned, so a message obtained from Profile1MDlg_IsFocusLimited
// is invalid afterwards. Calling it without an active limit does no harm, as the pointers are then
// NULL.
void vEndFocusLimit(FixedCSTTable* table)
{
    table->focusLimited = 0;
    delete[] table->limitedIDs;
    table->limitedIDs = nullptr;
    table->limitedCount = 0;
    if (table->limitMessage)
        CFRelease(table->limitMessage);
    table->limitMessage = nullptr;
    table->limitKey = nullptr;
}

void vLimitFocus(_Profile1MDlg* dialog, CFStringRef key, const unsigned* numbers, int count)
{
    FixedCSTTable* table = dialog->fixedCSTContext;
    // The first limit stays until vEndFocusLimit, so when several rules ask for one, the earliest
    // in the table supplies the message.
    if (table->focusLimited)
        return;
    const int limited = static_cast<int>(sizeof kLimitedControls / sizeof kLimitedControls[0]);
    // The table gets its own copy of the eight ids because vEndFocusLimit frees the array with
    // delete[].
    table->limitedIDs = new int32_t[limited];
    memcpy(table->limitedIDs, kLimitedControls, sizeof kLimitedControls);
    table->limitedCount = limited;
    table->limitMessage = cfCreateLocalizedText(dialog, key, numbers, count);
    table->limitKey = key;
    table->focusLimited = 1;
}

// Both ends are included. The actions depend on the numeric order of the control ids, so a new id
// placed inside such a range is disabled along with it.
void vDisableRange(_Profile1MDlg* dialog, int first, int last)
{
    for (int id = first; id <= last; ++id)
        _EnableControl(dialog, id, false);
}

void vOnlySelectedType(_Profile1MDlg* dialog)
{
    PDEControlDataRef popup = control(dialog, kProfile1MTypePopup);
    if (!popup)
        return;
    int chosen = PDEControlDataGetIntValue(popup, 0);
    // Items are numbered from 1 here. Every type but the chosen one is disabled, so the user
    // cannot switch to another while the rule holds.
    for (int item = 1; item <= PDEControlDataItemGetCount(popup); ++item)
        PDEControlDataItemSetEnabled(popup, item, item == chosen);
}

// The first hint wins, which makes the order of the rules their priority. If the actions 22 and 23
// both run, the text of "ProfileHint_005" stays and the second is dropped.
void vHint(_Profile1MDlg* dialog, CFStringRef key, const unsigned* numbers = nullptr,
           int count = 0)
{
    if (!dialog->fixedCSTContext->hintShown)
        _Profile1MDlg_ShowHint(dialog, key, numbers, count);
}

// Runs one action by its id from kActionNames: 1-11 disable controls, 12-16 limit the focus and
// 17-28 show hints. The focus limits reuse texts of the hints, for example 14 and 23 both take
// "ProfileHint_006" with the limits of the file name field.
void vRunAction(_Profile1MDlg* dialog, int64_t actionID)
{
    unsigned limits[2] = {0, 0};
    switch (actionID) {
    case 1: _EnableControl(dialog, kProfile1MPrinterList, false); break;
    case 2: _EnableControl(dialog, kProfile1MDriverList, false); break;
    case 3: vDisableRange(dialog, kProfile1MAddOneButton, kProfile1MAddAllButton); break;
    case 4: _EnableControl(dialog, kProfile1MNewButton, false); break;
    case 5: _EnableControl(dialog, kProfile1MDeleteButton, false); break;
    case 6: vDisableRange(dialog, kProfile1MEditorBox, kProfile1MLocationPopup); break;
    case 7: vDisableRange(dialog, kProfile1MFileNameLabel, kProfile1MBrowseButton); break;
    case 8: vDisableRange(dialog, kProfile1MProfileNameLabel, kProfile1MProfileNameField); break;
    case 9: vDisableRange(dialog, kProfile1MLocationLabel, kProfile1MLocationPopup); break;
    case 10: vOnlySelectedType(dialog); break;
    case 11: _EnableControl(dialog, kProfile1MOKButton, false); break;
    case 12: vLimitFocus(dialog, CFSTR("ProfileHint_004"), nullptr, 0); break;
    case 13: vLimitFocus(dialog, CFSTR("ProfileHint_005"), nullptr, 0); break;
    case 14:
        vControlLimits(control(dialog, kProfile1MFileNameField), &limits[0], &limits[1]);
        vLimitFocus(dialog, CFSTR("ProfileHint_006"), limits, 2);
        break;
    case 15: vLimitFocus(dialog, CFSTR("ProfileHint_010"), nullptr, 0); break;
    case 16: vLimitFocus(dialog, CFSTR("ProfileHint_011"), nullptr, 0); break;
    // Unlike the hints after it, this one skips vHint and so replaces a hint that an earlier rule
    // has shown.
    case 17: _Profile1MDlg_ShowHint(dialog, CFSTR("ProfileHint_000"), nullptr, 0); break;
    case 18: vHint(dialog, CFSTR("ProfileHint_001")); break;
    case 19: {
        // The text receives the table's capacity, 30, so message and limit cannot drift apart.
        const unsigned most = kUserProfileUsable;
        vHint(dialog, CFSTR("ProfileHint_002"), &most, 1);
        break;
    }
    case 20: vHint(dialog, CFSTR("ProfileHint_003")); break;
    case 21: vHint(dialog, CFSTR("ProfileHint_004")); break;
    case 22: vHint(dialog, CFSTR("ProfileHint_005")); break;
    case 23:
        vControlLimits(control(dialog, kProfile1MFileNameField), &limits[0], &limits[1]);
        vHint(dialog, CFSTR("ProfileHint_006"), limits, 2);
        break;
    case 24: vHint(dialog, CFSTR("ProfileHint_007")); break;
    case 25:
        vControlLimits(control(dialog, kProfile1MProfileNameField), &limits[0], &limits[1]);
        vHint(dialog, CFSTR("ProfileHint_008"), limits, 2);
        break;
    case 26: vHint(dialog, CFSTR("ProfileHint_009")); break;
    case 27: vHint(dialog, CFSTR("ProfileHint_010")); break;
    case 28: vHint(dialog, CFSTR("ProfileHint_011")); break;
    default: break;
    }
}

// The action array is freed here and not by a copy of the item going away, so it must be cleared
// through one copy only.
void _ClearFixedCSTitem(FixedCSTItem* item)
{
    delete[] item->actionIDs;
    item->actionIDs = nullptr;
    item->actionCount = 0;
    item->conditionID = 0;
}

// One rule: a known condition and at least one known action, else false.
bool _SetupFixedCSTitem(FixedCSTItem* item, CFTypeRef element)
{
    if (!CFTypeIsValid(element, CFDictionaryGetTypeID()))
        return false;
    CFDictionaryRef rule = static_cast<CFDictionaryRef>(element);
    CFStringRef condition = static_cast<CFStringRef>(
        CFDictionaryGetValueWithType(rule, CFSTR("Condition"), kQVTypeString));
    CFArrayRef actions = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(rule, CFSTR("Actions"), kQVTypeArray));
    // A missing or unknown condition gives 0 and rejects the whole rule, whereas an unknown action
    // is merely left out.
    int64_t conditionID = _Profile1MConditionKeyToID(condition);
    if (conditionID == 0 || !actions)
        return false;
    std::vector<int64_t> ids;
    for (CFIndex i = 0; i < CFArrayGetCount(actions); ++i) {
        int64_t id = _Profile1MActionKeyToID(static_cast<CFStringRef>(
            CFArrayGetValueAtIndexWithType(actions, i, kQVTypeString)));
        // The order in the file is kept, as it decides which hint or limit comes first. The
        // actions "GrayOut_001", "Foo" and "Hint_003" become the ids 1 and 20.
        if (id != 0)
            ids.push_back(id);
    }
    if (ids.empty())
        return false;
    // The item is written once nothing can be rejected any more, so a refused rule leaves no array
    // to free.
    item->conditionID = conditionID;
    item->actionCount = static_cast<int64_t>(ids.size());
    item->actionIDs = new int64_t[ids.size()];
    std::copy(ids.begin(), ids.end(), item->actionIDs);
    return true;
}

// Answers a table in every case. Without a usable "FixedCST" array it has no rules, and the dialog
// then runs without constraints.
FixedCSTTable* _CreateFixedCSTTable(CFDictionaryRef dialogDictionary)
{
    FixedCSTTable* table = new FixedCSTTable();
    CFArrayRef rules = nullptr;
    if (CFTypeIsValid(dialogDictionary, CFDictionaryGetTypeID()))
        rules = static_cast<CFArrayRef>(
            CFDictionaryGetValueWithType(dialogDictionary, CFSTR("FixedCST"), kQVTypeArray));
    std::vector<FixedCSTItem> items;
    for (CFIndex i = 0; rules && i < CFArrayGetCount(rules); ++i) {
        FixedCSTItem item{};
        if (_SetupFixedCSTitem(&item, CFArrayGetValueAtIndex(rules, i)))
            items.push_back(item);
    }
    if (!items.empty()) {
        table->items = new FixedCSTItem[items.size()];
        // The copy takes over the actionIDs pointers along with the items. From here the table
        // owns the arrays, and the vector's items must not be cleared as well.
        std::copy(items.begin(), items.end(), table->items);
        table->itemCount = static_cast<int64_t>(items.size());
    }
    return table;
}

void _DeleteFixedCSTTable(FixedCSTTable* table)
{
    if (!table)
        return;
    // The action arrays go before the item array that holds their pointers, and vEndFocusLimit
    // frees the ids and message of a limit still active.
    for (int64_t i = 0; i < table->itemCount; ++i)
        _ClearFixedCSTitem(&table->items[i]);
    delete[] table->items;
    vEndFocusLimit(table);
    delete table;
}

bool bReady(_Profile1MDlg* dialog)
{
    return dialog && dialog->fixedCSTContext;
}

} // namespace

// Anything but "Simulation" (3) or "Destination" (2), including a value that is no string, counts
// as type 1.
int Profile1MDlg_TypeOfKey(CFStringRef key)
{
    if (!CFTypeIsValid(key, CFStringGetTypeID()))
        return kProfileTypeRGBColor;
    if (CFStringCompare(key, CFSTR("Simulation"), kCFCompareCaseInsensitive) == kCFCompareEqualTo)
        return kProfileTypeSimulation;
    if (CFStringCompare(key, CFSTR("Destination"), kCFCompareCaseInsensitive) ==
        kCFCompareEqualTo)
        return kProfileTypeDestination;
    return kProfileTypeRGBColor;
}

// Answers the zero-based list index, one less than the type: the key "Simulation" is type 3 and
// gives 2. It goes by curProfileID, not by the pop-up's present selection, so the dialog must keep
// that field current. Without a pop-up or a key the answer is 0.
int Profile1MDlg_CurrentTypeIndex(_Profile1MDlg* dialog)
{
    PDEControlDataRef popup = dialog ? control(dialog, kProfile1MTypePopup) : nullptr;
    if (!popup || dialog->curProfileID < 0)
        return 0;
    CFStringRef key = nullptr;
    // With an option list the key comes from that list; a position beyond its end leaves the key
    // NULL. Otherwise the item's title serves as the key.
    if (const _PPDUIOption* list = PDEControlDataPPDInfo(popup)) {
        if (dialog->curProfileID < CFArrayGetCount(list->keys))
            key = static_cast<CFStringRef>(
                CFArrayGetValueAtIndex(list->keys, dialog->curProfileID));
    } else if (NSPopUpButton* items = dynamic_cast<NSPopUpButton*>(PDEControlDataControl(popup))) {
        key = items->itemTitleAtIndex(dialog->curProfileID);
    }
    return key ? Profile1MDlg_TypeOfKey(key) - 1 : 0;
}

_MyUserProfile* Profile1MDlg_NodeAt(_Profile1MDlg* dialog, int typeIndex, int index)
{
    if (!dialog || index < 0 || typeIndex < 0 || typeIndex >= kProfileTypeCount)
        return nullptr;
    // Steps through the chain from its head, so index 0 is the first node and an index past the
    // end gives NULL. The node stays the dialog's.
    _MyUserProfile* node = dialog->driverProfileStart[typeIndex];
    for (int i = 0; node && i < index; ++i)
        node = node->next;
    return node;
}

int64_t _Profile1MConditionKeyToID(CFStringRef name)
{
    return iFindName(kConditionNames, sizeof kConditionNames / sizeof kConditionNames[0], name);
}

int64_t _Profile1MActionKeyToID(CFStringRef name)
{
    return iFindName(kActionNames, sizeof kActionNames / sizeof kActionNames[0], name);
}

void Profile1MDlg_InitFixedCSTContext(_Profile1MDlg* dialog, CFDictionaryRef dialogDictionary)
{
    if (!dialog)
        return;
    // An earlier table is freed first, together with its active limit, so the rules can be loaded
    // again. The member must be NULL or a valid table at the first call.
    _DeleteFixedCSTTable(dialog->fixedCSTContext);
    dialog->fixedCSTContext = _CreateFixedCSTTable(dialogDictionary);
}

void Profile1MDlg_FreeFixedCSTContext(_Profile1MDlg* dialog)
{
    if (!dialog)
        return;
    _DeleteFixedCSTTable(dialog->fixedCSTContext);
    // Set to NULL so that a second call is harmless and the functions guarded by bReady do nothing
    // from then on.
    dialog->fixedCSTContext = nullptr;
}

// Undoes the effect of the last pass: controls and type items are enabled again, the hint flag is
// cleared and the focus limit ends. It belongs before each Profile1MDlg_ApplyFixedConstraints,
// because the actions can disable but not enable.
void Profile1MDlg_ClearFixedConstraints(_Profile1MDlg* dialog)
{
    if (!bReady(dialog))
        return;
    _EnableControl(dialog, kProfile1MTypePopup, true);
    for (int id = kProfile1MEditorBox; id <= kProfile1MLocationPopup; ++id)
        _EnableControl(dialog, id, true);
    _EnableControl(dialog, kProfile1MOKButton, true);
    if (PDEControlDataRef popup = control(dialog, kProfile1MTypePopup)) {
        for (int item = 1; item <= PDEControlDataItemGetCount(popup); ++item)
            PDEControlDataItemSetEnabled(popup, item, true);
    }
    for (int id : {kProfile1MPrinterList, kProfile1MDriverList, kProfile1MNewButton,
                   kProfile1MDeleteButton, kProfile1MAddOneButton, kProfile1MAddAllButton})
        _EnableControl(dialog, id, true);
    _Profile1MDlg_HideHint(dialog);
    vEndFocusLimit(dialog->fixedCSTContext);
}

// Goes through the rules in file order and runs the actions of each one whose condition holds.
// Several rules may fire in one pass. Without a clear beforehand, the previous hint and focus
// limit would still be set and would block the new ones.
void Profile1MDlg_ApplyFixedConstraints(_Profile1MDlg* dialog)
{
    if (!bReady(dialog))
        return;
    FixedCSTTable* table = dialog->fixedCSTContext;
    for (int64_t i = 0; i < table->itemCount; ++i) {
        const FixedCSTItem& item = table->items[i];
        if (!bConditionHolds(dialog, item.conditionID))
            continue;
        for (int64_t a = 0; a < item.actionCount; ++a)
            vRunAction(dialog, item.actionIDs[a]);
    }
}

// Asked after the rules were applied, this tells whether one of them showed a hint or the place is
// free for the default one.
bool Profile1MDlg_IsHintShown(_Profile1MDlg* dialog)
{
    return bReady(dialog) && dialog->fixedCSTContext->hintShown != 0;
}

// Shows the default text even over a hint from a rule, so a caller that wants to keep that one
// asks Profile1MDlg_IsHintShown first.
void Profile1MDlg_ShowDefaultHint(_Profile1MDlg* dialog)
{
    if (bReady(dialog))
        _Profile1MDlg_ShowHint(dialog, CFSTR("ProfileHint_000"), nullptr, 0);
}

bool Profile1MDlg_IsFocusLimited(_Profile1MDlg* dialog, int controlID, CFStringRef* message)
{
    if (!bReady(dialog) || !dialog->fixedCSTContext->focusLimited)
        return false;
    const FixedCSTTable* table = dialog->fixedCSTContext;
    for (int i = 0; i < table->limitedCount; ++i) {
        if (table->limitedIDs[i] == controlID) {
            // The message is lent, not retained, and lasts until the limit ends. When the answer
            // is false, *message is left as it was.
            if (message)
                *message = table->limitMessage;
            return true;
        }
    }
    return false;
}
