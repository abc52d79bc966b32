// The Leafwise context block: its tables, their strings and the clearing of rows.

#include "LeafwisePluginContext.h"

#include <new>

#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"

// Manages the memory behind the context block: a name table and one row table for each list slot,
// tied together by the list index. Allocation is all or nothing, as a partial one is undone by the
// same function that frees a full one. The tables' strings belong to their slots and are replaced
// through vLeafwiseSetString. Row clearing works on the list that listEditDialogListIndex picks
// and does nothing when that index is out of range.
_ListDetailTable* pLeafwiseCurrentRows(_LeafWisePluginContextBlock* context)
{
    if (!context || context->listEditDialogListIndex < 0 ||
        context->listEditDialogListIndex >= kLeafwiseListCount)
        return nullptr;
    return context->listEditDialogDetailListTable[context->listEditDialogListIndex];
}

uint16_t iLeafwiseReadMaxDetailCount(QVSession session)
{
    CFOwned<CFDictionaryRef> section(MyPListCreateCustomInfoDictionary(
        PDECoreGetPPDProductNameArgument(session), CFSTR("Leafwise"), session));
    if (!section)
        return kLeafwiseDefaultMaxDetailCount;
    // The inner dictionaries and the number belong to section, which must stay alive until the
    // value is read. A missing or wrongly typed level gives null, passes down the chain and ends
    // in the default.
    auto listEdit = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(section.get(), CFSTR("ListEdit"), kQVTypeDictionary));
    auto enable = listEdit ? static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
                                 listEdit, CFSTR("PP-Enable"), kQVTypeDictionary))
                           : nullptr;
    auto number = enable ? static_cast<CFNumberRef>(CFDictionaryGetValueWithType(
                               enable, CFSTR("MaxValue"), kQVTypeNumber))
                         : nullptr;
    int64_t value = 0;
    if (!number || !CFNumberGetValue(number, kCFNumberSInt64Type, &value))
        return kLeafwiseDefaultMaxDetailCount;
    // Below one no page row fits; far above, the tables would only waste memory.
    if (value < 1 || value > kLeafwiseMaxDetailCountLimit)
        return kLeafwiseDefaultMaxDetailCount;
    // Values out of range were replaced by the default, not moved to the nearest limit: a stored 0
    // does not become 1.
    return static_cast<uint16_t>(value);
}

bool bLeafwiseContextAllocateTables(_LeafWisePluginContextBlock* context, uint16_t maxDetailCount)
{
    if (!context || maxDetailCount == 0)
        return false;
    // Stored before anything is allocated, because the cleanup after a failure uses it to walk the
    // rows.
    context->maxDetailCount = maxDetailCount;
    context->mainDialogListNameTable = new (std::nothrow) _ListMainTable[kLeafwiseListSlots]();
    bool allocated = context->mainDialogListNameTable != nullptr;
    // Stops at the first failure and leaves the later slots untouched, so the block must arrive
    // with null table pointers, as a zeroed or freed one has. The trailing parentheses zero the
    // rows, which makes their string slots valid to clear. A count of 30 gives 33 rows.
    for (int list = 0; list < kLeafwiseListSlots && allocated; ++list) {
        context->listEditDialogDetailListTable[list] =
            new (std::nothrow) _ListDetailTable[maxDetailCount + 3]();
        context->listEditDialogDetailListCount[list] = 0;
        allocated = context->listEditDialogDetailListTable[list] != nullptr;
    }
    if (!allocated)
        vLeafwiseContextFreeTables(context);
    return allocated;
}

// Touches only the strings; MyBrowserClearRowsArgument resets the row's numbers itself.
void vLeafwiseReleaseRowStrings(_ListDetailTable* row)
{
    vLeafwiseSetString(&row->pageText, nullptr);
    for (int field = 0; field < kLeafwiseFieldCount; ++field) {
        vLeafwiseSetString(&row->aliases[field], nullptr);
        vLeafwiseSetString(&row->keys[field], nullptr);
    }
}

void vLeafwiseClearNameEntry(_ListMainTable* entry)
{
    entry->conflict = 0;
    vLeafwiseSetString(&entry->listName, nullptr);
    vLeafwiseSetString(&entry->punchOption, nullptr);
    vLeafwiseSetString(&entry->stapleOption, nullptr);
}

void vLeafwiseContextFreeTables(_LeafWisePluginContextBlock* context)
{
    if (!context)
        return;
    if (context->mainDialogListNameTable) {
        for (int entry = 0; entry < kLeafwiseListSlots; ++entry)
            vLeafwiseClearNameEntry(&context->mainDialogListNameTable[entry]);
        delete[] context->mainDialogListNameTable;
        context->mainDialogListNameTable = nullptr;
    }
    for (int list = 0; list < kLeafwiseListSlots; ++list) {
        _ListDetailTable* rows = context->listEditDialogDetailListTable[list];
        if (rows) {
            // Deleting the array would not release the strings, so each row gives them up first.
            // maxDetailCount must still be the value used for the allocation, or this loop would
            // miss rows or run past the end.
            for (int row = 0; row < context->maxDetailCount + 3; ++row)
                vLeafwiseReleaseRowStrings(&rows[row]);
            delete[] rows;
        }
        context->listEditDialogDetailListTable[list] = nullptr;
        context->listEditDialogDetailListCount[list] = 0;
    }
    // These strings lie outside the tables but go with them, so initialising again, which frees
    // first, also drops the button captions.
    vLeafwiseSetString(&context->listEditDialogListName, nullptr);
    vLeafwiseSetString(&context->listEditPunchOptionKey, nullptr);
    vLeafwiseSetString(&context->listEditStapleOptionKey, nullptr);
    vLeafwiseSetString(&context->okButtonString, nullptr);
    vLeafwiseSetString(&context->canselButtonString, nullptr);
}

void vLeafwiseSetString(CFStringRef* slot, CFStringRef value)
{
    // The copy is made before the old string is released, since value may be the very string in
    // the slot. A null value empties the slot. The slot must already hold null or a reference it
    // owns.
    CFStringRef copy = value ? CFStringCreateCopy(nullptr, value) : nullptr;
    if (*slot)
        CFRelease(*slot);
    *slot = copy;
}

void MyBrowserClearRowsArgument(int64_t row, _LeafWisePluginContextBlock* context)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    // Takes in the three rows beyond maxDetailCount: with 30, rows 0 to 32 can be cleared. Testing
    // rows first also covers a null context, which is read only afterwards.
    if (!rows || row < 0 || row >= context->maxDetailCount + 3)
        return;
    rows[row].used = 0;
    rows[row].conflict = 0;
    rows[row].startPage = 0;
    vLeafwiseReleaseRowStrings(&rows[row]);
}

void MyBrowserTableClearArgument(_LeafWisePluginContextBlock* context)
{
    if (!pLeafwiseCurrentRows(context))
        return;
    // Empties the current list's rows but keeps the table, and leaves the list's entry in
    // listEditDialogDetailListCount as it is.
    for (int64_t row = 0; row < iLeafwiseMaxRowCount(context); ++row)
        MyBrowserClearRowsArgument(row, context);
}
