// The list names in the user settings file: loading them, saving the list in hand, the
// display order, deleting a list and making a new name.

#include "LeafwiseListStore.h"

#include <algorithm>
#include <utility>

#include "LeafwiseJobTicket.h"
#include "LeafwiseListStore_private.h"
#include "LeafwiseRows.h"
#include "common/CFUtility.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVSettingsFiles.h"

// Indexed by field number, in the same order as kFieldDefaults and as the aliases and keys arrays
// of a row, so a new or moved field has to change in all of them. The first key of a pair holds
// the translations, the second the choice keys. The second is not always the first plus "Value":
// "PP-StapleSet" goes with "PP-StapleValue".
const LeafwiseStoredField kLeafwiseStoredFields[kLeafwiseStoredFieldCount] = {
    {CFSTR("PP-PrintType"), CFSTR("PP-PrintTypeValue")},
    {CFSTR("PP-InputSlot"), CFSTR("PP-InputSlotValue")},
    {CFSTR("PP-StapleSet"), CFSTR("PP-StapleValue")},
    {CFSTR("PP-FinishStapling"), CFSTR("PP-FinishStaplingValue")},
    {CFSTR("PP-PunchSet"), CFSTR("PP-PunchValue")},
};

// Never NULL: a failed lookup gives an empty string, so callers can pass the result straight to a
// format. The caller releases it.
CFStringRef cfLeafwiseCopyLocalized(QVSession session, CFStringRef key)
{
    CFStringRef text = QVCopyLocalizedStringFromTableInBundle(session, key, CFSTR("Localizable"), 0);
    return text ? text : CFStringCreateCopy(nullptr, CFSTR(""));
}

// A NULL on either side counts as different, so two lists without names never match. The type is
// checked first because the value comes from a settings file and may not be a string.
bool bLeafwiseSameName(CFTypeRef a, CFStringRef b)
{
    return a && b && CFGetTypeID(a) == CFStringGetTypeID() &&
           CFStringCompare(static_cast<CFStringRef>(a), b, kCFCompareCaseInsensitive) ==
               kCFCompareEqualTo;
}

// Treats NULL, a value of another type and an empty string alike, as "nothing stored". The result
// is borrowed from the value's container and must be retained to outlive it.
CFStringRef cfLeafwiseNonEmptyString(CFTypeRef value)
{
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return nullptr;
    auto text = static_cast<CFStringRef>(value);
    return CFStringGetLength(text) > 0 ? text : nullptr;
}

// NULL when the container is NULL or holds no array under the key; otherwise the caller owns the
// copy. The copy is shallow: its elements are still those of the container, so a changed list has
// to be put in as a new dictionary.
CFMutableArrayRef cfLeafwiseCopyListArray(PMPrintSettings container)
{
    CFTypeRef lists = container ? QVDictionaryGetValue(container, kLeafwiseArrayKey) : nullptr;
    if (!lists || CFGetTypeID(lists) != CFArrayGetTypeID())
        return nullptr;
    return CFArrayCreateMutableCopy(nullptr, 0, static_cast<CFArrayRef>(lists));
}

// Takes one list out of the names and the row tables together, so that both keep the same index
// for the same list. Later lists move down by one, so a caller removing several goes from the
// highest index to the lowest, as MyListEditBrowserLoadDataAllArgument does.
void vLeafwiseRemoveList(_LeafWisePluginContextBlock* context, int entry)
{
    if (entry < 0 || entry >= kLeafwiseListCount)
        return;
    _ListMainTable* names = context->mainDialogListNameTable;
    vLeafwiseClearNameEntry(&names[entry]);
    std::move(names + entry + 1, names + kLeafwiseListSlots, names + entry);
    // After the move the last two slots refer to the same strings. The last one is therefore
    // overwritten with an empty entry, not cleared with vLeafwiseClearNameEntry, which would let
    // go of strings the slot before it now holds.
    names[kLeafwiseListSlots - 1] = _ListMainTable{};

    // The removed list's table, cleared, becomes the empty slot at the end.
    int64_t saved = context->listEditDialogListIndex;
    // MyBrowserTableClearArgument works on the list at listEditDialogListIndex, so the index is
    // lent to it and put back afterwards.
    context->listEditDialogListIndex = entry;
    MyBrowserTableClearArgument(context);
    context->listEditDialogListIndex = saved;
    // Swapping keeps every table allocated and in use once. With tables A B C D and entry 1 the
    // order becomes A C D B, B being the one just cleared. The counts are only copied down, hence
    // the separate zero for the last slot.
    for (int list = entry; list + 1 < kLeafwiseListSlots; ++list) {
        std::swap(context->listEditDialogDetailListTable[list],
                  context->listEditDialogDetailListTable[list + 1]);
        context->listEditDialogDetailListCount[list] = context->listEditDialogDetailListCount[list + 1];
    }
    context->listEditDialogDetailListCount[kLeafwiseListSlots - 1] = 0;
}

namespace {

// The caller owns the result on both paths, which is why the stored string is retained. NULL when
// nothing is stored and there is no PPD to give a default.
CFStringRef cfCopyOption(CFDictionaryRef element, CFStringRef key, PPDReference ppd,
                         CFStringRef option)
{
    CFStringRef stored = cfLeafwiseNonEmptyString(CFDictionaryGetValue(element, key));
    if (stored)
        return static_cast<CFStringRef>(CFRetain(stored));
    return ppd ? PDECustomGetPPDDefaultItem(ppd, option) : nullptr;
}

// Names the element with its default name in the caller's file and writes the file.
CFStringRef cfNameUnnamedList(_LeafWisePluginContextBlock* context, PMPrintSettings userFile,
                              CFIndex index, CFDictionaryRef element)
{
    CFOwned<CFStringRef> prefix(cfLeafwiseCopyLocalized(context->QVSession, CFSTR("ListEdit1M_ListNN")));
    // Index 2 gives the prefix and "03~". The tilde keeps the name apart from those of
    // LeafwiseMainGetNewListNameArgument, which end in the bare number.
    CFStringRef name = CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@%02d~"), prefix.get(),
                                                static_cast<int>(index + 1));
    // The stored element is not changed in place: a named copy takes its position in a copy of the
    // array, which then replaces the caller's array. Anything borrowed from the old array may be
    // gone after this, so the caller retains the element first.
    CFOwned<CFMutableDictionaryRef> named(CFDictionaryCreateMutableCopy(nullptr, 0, element));
    CFDictionarySetValue(named.get(), kLeafwiseNameKey, name);
    CFOwned<CFMutableArrayRef> lists(cfLeafwiseCopyListArray(userFile));
    CFArraySetValueAtIndex(lists.get(), index, named.get());
    QVDictionarySetValue(userFile, kLeafwiseArrayKey, lists.get());
    WriteUserPlistQVDictionaryArgument(context->QVSession, userFile);
    return name;
}

// A negative field selects the page texts, and then keys is ignored.
CFArrayRef cfCopyRowArray(const _ListDetailTable* rows, int64_t count, int field, bool keys)
{
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (int64_t row = 0; row < count; ++row) {
        CFStringRef value = field < 0 ? rows[row].pageText
                            : keys    ? rows[row].keys[field]
                                      : rows[row].aliases[field];
        // A CFArray with these callbacks cannot hold NULL, and leaving the row out would shift the
        // later ones. The loader also accepts an array only with one element per row, and reads an
        // empty string as a missing value.
        CFArrayAppendValue(array, value ? value : CFSTR(""));
    }
    return array;
}

// Needs a current list: the rows and the index are used unchecked, and oLeafwiseSaveCurrentList
// tests them beforehand. The punch and staple options chosen in the dialog take precedence over
// those loaded with the list; if neither exists the key is left out, and the next load falls back
// to the PPD's default.
CFDictionaryRef cfCopyListDictionary(_LeafWisePluginContextBlock* context, CFStringRef name)
{
    const _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    const _ListMainTable& entry = context->mainDialogListNameTable[context->listEditDialogListIndex];
    CFStringRef punch = context->listEditPunchOptionKey ? context->listEditPunchOptionKey
                                                        : entry.punchOption;
    CFStringRef staple = context->listEditStapleOptionKey ? context->listEditStapleOptionKey
                                                          : entry.stapleOption;
    int64_t count = 0;
    // Rows count up to the first unused one: used flags 1, 1, 1, 0 give 3. The limit is tested
    // first, so a full table is not read past its end.
    while (count < iLeafwiseMaxRowCount(context) && rows[count].used)
        ++count;

    CFMutableDictionaryRef list = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(list, kLeafwiseNameKey, name);
    if (punch)
        CFDictionarySetValue(list, kLeafwisePunchOfDlgKey, punch);
    if (staple)
        CFDictionarySetValue(list, kLeafwiseStapleOfDlgKey, staple);
    CFOwned<CFArrayRef> pages(cfCopyRowArray(rows, count, -1, false));
    CFDictionarySetValue(list, kLeafwisePageNumberKey, pages.get());
    for (int field = 0; field < kLeafwiseStoredFieldCount; ++field) {
        CFOwned<CFArrayRef> aliases(cfCopyRowArray(rows, count, field, false));
        CFOwned<CFArrayRef> keys(cfCopyRowArray(rows, count, field, true));
        CFDictionarySetValue(list, kLeafwiseStoredFields[field].aliasKey, aliases.get());
        CFDictionarySetValue(list, kLeafwiseStoredFields[field].valueKey, keys.get());
    }
    return list;
}

// Position of the first list with this name, ignoring case, or -1. A NULL array or name also gives
// -1, and elements that are not dictionaries are passed over.
CFIndex iFindList(CFArrayRef lists, CFStringRef name)
{
    for (CFIndex index = 0; lists && name && index < CFArrayGetCount(lists); ++index) {
        auto element = static_cast<CFDictionaryRef>(
            CFArrayGetValueAtIndexWithType(lists, index, kQVTypeDictionary));
        if (element && bLeafwiseSameName(CFDictionaryGetValue(element, kLeafwiseNameKey), name))
            return index;
    }
    return -1;
}

} // namespace

// Fills the name table from the user file and returns the length of the stored array, which may
// exceed kLeafwiseListCount although no more entries than that are filled. The caller owns
// *selected. Lists without a name get one, which changes userFile and writes it out.
CFIndex MyMainBrowserLoadDataArgument(CFStringRef* selected, _LeafWisePluginContextBlock* context,
                                      PMPrintSettings userFile)
{
    if (selected)
        *selected = nullptr;
    if (!context || !context->mainDialogListNameTable)
        return 0;
    PPDReference ppd = nullptr;
    if (GetPPDReference(context->QVSession, &ppd) != 0)
        ppd = nullptr;
    for (int entry = 0; entry < kLeafwiseListCount; ++entry)
        vLeafwiseClearNameEntry(&context->mainDialogListNameTable[entry]);
    CFTypeRef select = userFile ? QVDictionaryGetValue(userFile, kLeafwiseSelectKey) : nullptr;
    if (selected && select && CFGetTypeID(select) == CFStringGetTypeID())
        *selected = CFStringCreateCopy(nullptr, static_cast<CFStringRef>(select));

    CFTypeRef value = userFile ? QVDictionaryGetValue(userFile, kLeafwiseArrayKey) : nullptr;
    CFIndex count = value && CFGetTypeID(value) == CFArrayGetTypeID()
                        ? CFArrayGetCount(static_cast<CFArrayRef>(value))
                        : 0;
    for (CFIndex index = 0; index < std::min<CFIndex>(count, kLeafwiseListCount); ++index) {
        // Naming an element replaces the array, so it is looked up afresh each time.
        auto lists = static_cast<CFArrayRef>(QVDictionaryGetValue(userFile, kLeafwiseArrayKey));
        // Held: naming the list replaces the array that lends it.
        auto element = CFOwned<CFDictionaryRef>::retain(static_cast<CFDictionaryRef>(
            CFArrayGetValueAtIndexWithType(lists, index, kQVTypeDictionary)));
        // The entry stays empty but its position is kept, so later names still line up with their
        // elements in the file.
        if (!element)
            continue;
        _ListMainTable& entry = context->mainDialogListNameTable[index];
        CFStringRef name =
            cfLeafwiseNonEmptyString(CFDictionaryGetValue(element.get(), kLeafwiseNameKey));
        // Owns a newly made name only; a stored name is borrowed from the element held above.
        CFOwned<CFStringRef> made(
            name ? nullptr : cfNameUnnamedList(context, userFile, index, element.get()));
        vLeafwiseSetString(&entry.listName, name ? name : made.get());
        CFOwned<CFStringRef> punch(
            cfCopyOption(element.get(), kLeafwisePunchOfDlgKey, ppd, CFSTR("PP-PunchOption")));
        CFOwned<CFStringRef> staple(
            cfCopyOption(element.get(), kLeafwiseStapleOfDlgKey, ppd, CFSTR("PP-StapleOption")));
        vLeafwiseSetString(&entry.punchOption, punch.get());
        vLeafwiseSetString(&entry.stapleOption, staple.get());
    }
    FreePPDReference(ppd);
    return count;
}

// Puts the list in hand into the caller's userFile: appended when listEditDialogListEdit is 0,
// otherwise replacing the list found by name. Only the dictionary in memory changes; writing the
// file is left to the caller.
OSStatus oLeafwiseSaveCurrentList(_LeafWisePluginContextBlock* context, CFStringRef name,
                                  PMPrintSettings userFile)
{
    if (!context || !name || !userFile || !pLeafwiseCurrentRows(context))
        return -50;
    CFOwned<CFMutableArrayRef> lists(cfLeafwiseCopyListArray(userFile));
    if (!lists)
        lists.reset(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    CFOwned<CFStringRef> oldName;
    if (context->listEditDialogListName) {
        // The list is still stored under its old name, so that name is retained before the next
        // step replaces it. Renaming "A" to "B" searches for "A" and stores "B".
        if (context->listEditDialogListEdit == 1)
            oldName = CFOwned<CFStringRef>::retain(context->listEditDialogListName);
        vLeafwiseSetString(&context->listEditDialogListName, name);
    }
    CFOwned<CFDictionaryRef> list(cfCopyListDictionary(context, name));
    if (context->listEditDialogListEdit == 0) {
        CFArrayAppendValue(lists.get(), list.get());
    } else {
        CFIndex index = iFindList(lists.get(), oldName.get());
        if (index < 0)
            return 0;
        CFArraySetValueAtIndex(lists.get(), index, list.get());
    }
    // The name table follows the new array by position, so an appended or renamed list shows up
    // without a reload.
    for (CFIndex index = 0; index < std::min<CFIndex>(CFArrayGetCount(lists.get()), kLeafwiseListCount);
         ++index) {
        auto element = static_cast<CFDictionaryRef>(
            CFArrayGetValueAtIndexWithType(lists.get(), index, kQVTypeDictionary));
        CFStringRef stored = element ? cfLeafwiseNonEmptyString(
                                           CFDictionaryGetValue(element, kLeafwiseNameKey))
                                     : nullptr;
        vLeafwiseSetString(&context->mainDialogListNameTable[index].listName, stored);
    }
    QVDictionarySetValue(userFile, kLeafwiseArrayKey, lists.get());
    return 0;
}

OSStatus _ListEditSaveDataPropertyList(_LeafWisePluginContextBlock* context,
                                       PDEControlTableRef controlTable, PMPrintSettings userFile)
{
    PDEControlDataRef control = PDEControlDataGetByID(controlTable, kLeafwiseListNameControl);
    return oLeafwiseSaveCurrentList(context, PDEControlDataGetPPDValueString(control, 0), userFile);
}

// Saves to one container per call: the list itself goes to the user file, the numbered per-page
// keys to the print settings. Any other container, or the user file without a control table, does
// nothing and returns 0.
OSStatus ListEditSaveData(_LeafWisePluginContextBlock* context, PDEControlTableRef controlTable,
                          PMPrintSettings dictionary, int containerType)
{
    if (containerType == kQVContainerUserFile && controlTable)
        return _ListEditSaveDataPropertyList(context, controlTable, dictionary);
    if (containerType == kQVContainerPrintSettings)
        return _ListEditSaveDataJobTicket(context, controlTable, dictionary);
    return 0;
}

// Rewrites the stored lists in the order of the name table: A, B, C in the file and C, A, B in the
// table give C, A, B. A stored list whose name is not in the table is not carried over. Returns 1
// without a context, name table or stored array.
int MyBrowserSaveSortedList(_LeafWisePluginContextBlock* context)
{
    if (!context || !context->mainDialogListNameTable)
        return 1;
    PMOwned file(CreateUserPlistQVDictionaryArgument(context->QVSession));
    CFOwned<CFMutableArrayRef> lists(cfLeafwiseCopyListArray(file.get()));
    if (!lists)
        return 1;
    CFOwned<CFMutableArrayRef> sorted(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    for (int entry = 0; entry < kLeafwiseListCount; ++entry) {
        CFIndex index = iFindList(lists.get(), context->mainDialogListNameTable[entry].listName);
        if (index >= 0)
            CFArrayAppendValue(sorted.get(), CFArrayGetValueAtIndex(lists.get(), index));
    }
    // With no match at all the file is left alone, so an empty name table does not wipe the stored
    // lists.
    if (CFArrayGetCount(sorted.get()) == 0)
        return 0;
    QVDictionarySetValue(file.get(), kLeafwiseArrayKey, sorted.get());
    WriteUserPlistQVDictionaryArgument(context->QVSession, file.get());
    return 0;
}

// The row-table half of a deletion; names and file are handled by LeafwiseMainDeleteListArgument.
// Leaves listEditDialogListIndex at r. With count 5 and r 2, the cleared table is swapped through
// 3 and 4 to slot 5, whose count becomes 0.
void DeleteListDetailTableArgument(int64_t count, int64_t r, _LeafWisePluginContextBlock* context)
{
    if (!context || r < 0 || r >= kLeafwiseListCount)
        return;
    context->listEditDialogListIndex = r;
    MyBrowserTableClearArgument(context);
    int64_t last = std::min<int64_t>(count, kLeafwiseListSlots - 1);
    for (int64_t list = r; list < last; ++list) {
        std::swap(context->listEditDialogDetailListTable[list],
                  context->listEditDialogDetailListTable[list + 1]);
        context->listEditDialogDetailListCount[list] = context->listEditDialogDetailListCount[list + 1];
    }
    if (last >= r)
        context->listEditDialogDetailListCount[last] = 0;
}

// The stored list is found by name but the table entry by listEditDialogListIndex, so the index
// must be on that same list when this is called. An unknown name returns 0 and changes nothing.
int LeafwiseMainDeleteListArgument(CFStringRef name, _LeafWisePluginContextBlock* context)
{
    if (!context || !context->mainDialogListNameTable)
        return 1;
    PMOwned file(CreateUserPlistQVDictionaryArgument(context->QVSession));
    CFOwned<CFMutableArrayRef> lists(cfLeafwiseCopyListArray(file.get()));
    if (!lists)
        return 1;
    CFIndex index = iFindList(lists.get(), name);
    if (index < 0)
        return 0;
    CFArrayRemoveValueAtIndex(lists.get(), index);
    int64_t entry = context->listEditDialogListIndex;
    _ListMainTable* names = context->mainDialogListNameTable;
    if (entry >= 0 && entry < kLeafwiseListCount) {
        vLeafwiseClearNameEntry(&names[entry]);
        std::move(names + entry + 1, names + kLeafwiseListSlots, names + entry);
        names[kLeafwiseListSlots - 1] = _ListMainTable{};
    }
    for (int other = 0; other < kLeafwiseListSlots; ++other)
        names[other].conflict = 0;
    QVDictionarySetValue(file.get(), kLeafwiseArrayKey, lists.get());
    WriteUserPlistQVDictionaryArgument(context->QVSession, file.get());
    return 0;
}

// The lowest free number wins: with 01 and 03 taken the result ends in "02". The caller owns it;
// NULL means that all kLeafwiseListCount numbers are taken.
CFStringRef LeafwiseMainGetNewListNameArgument(_LeafWisePluginContextBlock* context)
{
    if (!context || !context->mainDialogListNameTable)
        return nullptr;
    CFOwned<CFStringRef> prefix(cfLeafwiseCopyLocalized(context->QVSession, CFSTR("ListEdit1M_ListNN")));
    for (int number = 1; number <= kLeafwiseListCount; ++number) {
        CFOwned<CFStringRef> candidate(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@%02d"), prefix.get(), number));
        bool taken = false;
        for (int entry = 0; entry < kLeafwiseListCount && !taken; ++entry) {
            CFStringRef name = context->mainDialogListNameTable[entry].listName;
            // Names behind the first empty entry are not compared; deleting a list moves later
            // entries down to close its gap.
            if (!name || CFStringGetLength(name) == 0)
                break;
            taken = bLeafwiseSameName(name, candidate.get());
        }
        if (!taken)
            return candidate.release();
    }
    return nullptr;
}
