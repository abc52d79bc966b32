// Loading the rows of the stored lists, and removing the lists found broken.

#include "LeafwiseListStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "LeafwiseListStore_private.h"
#include "LeafwiseRows.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The PPD options that give a field's defaults: the job's option for the body rows (NULL: the
// body rows stay empty) and the per-page option for the page rows.
struct FieldDefaults
{
    CFStringRef bodyOption;
    CFStringRef pageOption;
};
const FieldDefaults kFieldDefaults[kLeafwiseStoredFieldCount] = {
    {CFSTR("QVDuplex"), CFSTR("PP-PrintType")},
    {CFSTR("QVInputSlot"), CFSTR("PP-InputSlot")},
    {CFSTR("StapleOption"), CFSTR("PP-StapleSet")},
    {nullptr, CFSTR("PP-FinishStapling")},
    {CFSTR("PunchSet"), CFSTR("PP-PunchSet")},
};

class PPDHolder
{
public:
    explicit PPDHolder(QVSession session)
    {
        if (GetPPDReference(session, &mReference) != 0)
            mReference = nullptr;
    }
    ~PPDHolder() { FreePPDReference(mReference); }
    PPDHolder(const PPDHolder&) = delete;
    PPDHolder& operator=(const PPDHolder&) = delete;
    PPDReference get() const { return mReference; }
    bool hasOption(CFStringRef keyword) const
    {
        _PPDUIOption* option = mReference ? CreatePPDUIOptionWithCFKey(mReference, keyword, nullptr)
                                          : nullptr;
        DeletePPDUIOption(option);
        return option != nullptr;
    }

private:
    PPDReference mReference = nullptr;
};

// What one stored list is read from: its dictionary, its row count in the file and in memory.
struct StoredList
{
    CFDictionaryRef element;
    CFIndex storedRows;
    int64_t rows;
    // The stored row of a row in memory: a list longer than the tables keeps its first rows
    // and its last body row.
    CFIndex storedIndex(int64_t row) const
    {
        return row == rows - 1 ? storedRows - 1 : static_cast<CFIndex>(row);
    }
    // The stored array when it has one element per row, else NULL.
    CFArrayRef array(CFStringRef key) const
    {
        auto value = static_cast<CFArrayRef>(CFDictionaryGetValueWithType(element, key, kQVTypeArray));
        return value && CFArrayGetCount(value) == storedRows ? value : nullptr;
    }
    CFStringRef text(CFArrayRef array, int64_t row) const
    {
        return array ? cfLeafwiseNonEmptyString(CFArrayGetValueAtIndex(array, storedIndex(row)))
                     : nullptr;
    }
};

CFIndex iStoredRowCount(CFDictionaryRef element)
{
    CFIndex count = 0;
    std::vector<CFStringRef> keys = {kLeafwisePageNumberKey};
    for (const LeafwiseStoredField& field : kLeafwiseStoredFields) {
        keys.push_back(field.aliasKey);
        keys.push_back(field.valueKey);
    }
    for (CFStringRef key : keys) {
        auto array = static_cast<CFArrayRef>(CFDictionaryGetValueWithType(element, key, kQVTypeArray));
        if (array)
            count = std::max(count, CFArrayGetCount(array));
    }
    return count;
}

// Page texts and start pages; false when a page row has no pages.
bool ppLoadPageNumber(_LeafWisePluginContextBlock* context, const StoredList& list,
                      _ListDetailTable* rows)
{
    CFArrayRef pages = list.array(kLeafwisePageNumberKey);
    bool complete = pages || list.rows <= 2;
    for (int64_t row = 0; row < list.rows; ++row) {
        CFStringRef text = list.text(pages, row);
        if (row == 0 || row == list.rows - 1) {
            CFOwned<CFStringRef> label(cfLeafwiseCopyLocalized(
                context->QVSession, row == 0 ? CFSTR("ListEdit1M_Body1") : CFSTR("ListEdit1M_BodyEnd")));
            vLeafwiseSetString(&rows[row].pageText, text ? text : label.get());
            rows[row].startPage = row == 0 ? kLeafwiseFirstBodyStartPage : kLeafwiseLastBodyStartPage;
            continue;
        }
        vLeafwiseSetString(&rows[row].pageText, text);
        rows[row].startPage = MyBrowserGetStartPage(text, context->QVSession);
        complete = complete && text;
    }
    return complete;
}

// One stored array of a field, its translations or its choice keys, into every row: the
// stored value where it is a non-empty string, else the field's default. Nothing when the PPD
// lacks an option that gives the defaults.
void vLoadFieldArray(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                     const StoredList& list, _ListDetailTable* rows, int field, bool keys)
{
    const FieldDefaults& defaults = kFieldDefaults[field];
    if ((defaults.bodyOption && !ppd.hasOption(defaults.bodyOption)) ||
        !ppd.hasOption(defaults.pageOption))
        return;
    const LeafwiseStoredField& stored = kLeafwiseStoredFields[field];
    CFArrayRef array = list.array(keys ? stored.valueKey : stored.aliasKey);

    // A default translation is that of the default choice key.
    CFOwned<CFStringRef> bodyDefault;
    if (defaults.bodyOption) {
        CFStringRef chosen = nullptr;
        if (PDECustomGetJobTicketPPDDict(context->QVSession, defaults.bodyOption, &chosen) == 0)
            bodyDefault = CFOwned<CFStringRef>::retain(chosen);
        else
            bodyDefault.reset(PDECustomGetPPDDefaultItem(ppd.get(), defaults.bodyOption));
        if (!keys)
            bodyDefault.reset(PDECustomGetPPDAliasItem(defaults.bodyOption, bodyDefault.get(),
                                                       ppd.get(), context->QVSession));
    }
    CFOwned<CFStringRef> pageDefault(PDECustomGetPPDDefaultItem(ppd.get(), defaults.pageOption));
    if (!keys)
        pageDefault.reset(PDECustomGetPPDAliasItem(defaults.pageOption, pageDefault.get(),
                                                   ppd.get(), context->QVSession));
    for (int64_t row = 0; row < list.rows; ++row) {
        bool body = row == 0 || row == list.rows - 1;
        CFStringRef value = list.text(array, row);
        if (!value)
            value = body ? bodyDefault.get() : pageDefault.get();
        vLeafwiseSetString(keys ? &rows[row].keys[field] : &rows[row].aliases[field], value);
    }
}

using FieldLoader = void (*)(_LeafWisePluginContextBlock*, const PPDHolder&, const StoredList&,
                             _ListDetailTable*);

// The loaders of the ten stored arrays, one per array, in the order they are read.
void ppLoadPrintType(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                     const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwisePrintType, false);
}
void ppLoadPrintTypeValue(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                          const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwisePrintType, true);
}
void ppLoadPaperSource(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                       const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwisePaperSource, false);
}
void ppLoadPaperSourceValue(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                            const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwisePaperSource, true);
}
void ppLoadStaple(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                  const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwiseStaple, false);
}
void ppLoadStapleValue(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                       const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwiseStaple, true);
}
void ppLoadFinishStapling(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                          const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwiseFinishStapling, false);
}
void ppLoadFinishStaplingValue(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                               const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwiseFinishStapling, true);
}
void ppLoadHolePunch(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                     const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwisePunch, false);
}
void ppLoadHolePunchValue(_LeafWisePluginContextBlock* context, const PPDHolder& ppd,
                          const StoredList& list, _ListDetailTable* rows)
{
    vLoadFieldArray(context, ppd, list, rows, kLeafwisePunch, true);
}

const FieldLoader kFieldLoaders[] = {
    ppLoadPrintType,           ppLoadPrintTypeValue, ppLoadPaperSource, ppLoadPaperSourceValue,
    ppLoadStaple,              ppLoadStapleValue,    ppLoadFinishStapling,
    ppLoadFinishStaplingValue, ppLoadHolePunch,      ppLoadHolePunchValue,
};

// Rows in order of start page; body rows stay first and last, rows waiting for pages last.
void vSortRows(_ListDetailTable* rows, int64_t count)
{
    for (int64_t i = 0; i + 1 < count; ++i) {
        for (int64_t j = i + 1; j < count; ++j) {
            if (rows[i].startPage > rows[j].startPage)
                std::swap(rows[i], rows[j]);
        }
    }
}

// Loads one stored list into slot `list`; false when it is broken. The slot's rows are
// cleared first.
bool bLoadList(_LeafWisePluginContextBlock* context, const PPDHolder& ppd, int list,
               CFTypeRef value)
{
    int64_t saved = context->listEditDialogListIndex;
    context->listEditDialogListIndex = list;
    MyBrowserTableClearArgument(context);
    context->listEditDialogListIndex = saved;
    if (!value || CFGetTypeID(value) != CFDictionaryGetTypeID())
        return false;
    StoredList stored = {static_cast<CFDictionaryRef>(value), 0, 0};
    stored.storedRows = iStoredRowCount(stored.element);
    stored.rows = std::min<int64_t>(stored.storedRows, iLeafwiseMaxRowCount(context));
    context->listEditDialogDetailListCount[list] = stored.rows;
    if (stored.rows < 2)
        return false;
    _ListDetailTable* rows = context->listEditDialogDetailListTable[list];
    bool complete = ppLoadPageNumber(context, stored, rows);
    for (FieldLoader load : kFieldLoaders)
        load(context, ppd, stored, rows);
    for (int64_t row = 0; row < stored.rows; ++row)
        rows[row].used = 1;
    vSortRows(rows, stored.rows);
    return complete;
}

// Removes element index of "PP-Array" from a fresh copy of the user settings file.
void _DeleteErrorListFileArgument(_LeafWisePluginContextBlock* context, CFIndex index)
{
    PMOwned file(CreateUserPlistQVDictionaryArgument(context->QVSession));
    CFOwned<CFMutableArrayRef> lists(cfLeafwiseCopyListArray(file.get()));
    if (!lists || index >= CFArrayGetCount(lists.get()))
        return;
    CFArrayRemoveValueAtIndex(lists.get(), index);
    QVDictionarySetValue(file.get(), kLeafwiseArrayKey, lists.get());
    WriteUserPlistQVDictionaryArgument(context->QVSession, file.get());
}

void _DeleteErrorListTableArgument(_LeafWisePluginContextBlock* context, int index)
{
    vLeafwiseRemoveList(context, index);
}

} // namespace

void MyListEditBrowserLoadDataAllArgument(_LeafWisePluginContextBlock* context,
                                          PMPrintSettings userFile)
{
    if (!context || !context->mainDialogListNameTable || !userFile)
        return;
    auto lists = static_cast<CFArrayRef>(QVDictionaryGetValue(userFile, kLeafwiseArrayKey));
    if (!lists || CFGetTypeID(lists) != CFArrayGetTypeID())
        return;
    PPDHolder ppd(context->QVSession);
    std::vector<int> broken;
    CFIndex count = std::min<CFIndex>(CFArrayGetCount(lists), kLeafwiseListCount);
    for (int list = 0; list < count; ++list) {
        if (!bLoadList(context, ppd, list, CFArrayGetValueAtIndex(lists, list)))
            broken.push_back(list);
    }
    if (broken.empty())
        return;
    // The caller's copy loses the broken lists too, so that a later save of it neither brings
    // them back nor shifts the names against the rows.
    CFOwned<CFMutableArrayRef> remaining(CFArrayCreateMutableCopy(nullptr, 0, lists));
    for (auto list = broken.rbegin(); list != broken.rend(); ++list) {
        _DeleteErrorListFileArgument(context, *list);
        _DeleteErrorListTableArgument(context, *list);
        CFArrayRemoveValueAtIndex(remaining.get(), *list);
    }
    QVDictionarySetValue(userFile, kLeafwiseArrayKey, remaining.get());
}

int64_t MyListEditBrowserLoadDataArgument(_LeafWisePluginContextBlock* context)
{
    if (!pLeafwiseCurrentRows(context))
        return 0;
    int list = static_cast<int>(context->listEditDialogListIndex);
    CFOwned<CFMutableDictionaryRef> file(
        CreateUserPListDictionary(PDECoreGetPPDProductNameArgument(context->QVSession),
                                  PDECoreGetPrintQueueNameArgument(context->QVSession)));
    MyBrowserTableClearArgument(context);
    auto lists = file ? static_cast<CFArrayRef>(CFDictionaryGetValueWithType(
                            file.get(), kLeafwiseArrayKey, kQVTypeArray))
                      : nullptr;
    CFTypeRef element = lists ? CFArrayGetValueAtIndexWithType(lists, list, kQVTypeDictionary)
                              : nullptr;
    // A list that is gone has no rows: an Add must not bring back rows it no longer has.
    if (!element) {
        context->listEditDialogDetailListCount[list] = 0;
        return 0;
    }
    PPDHolder ppd(context->QVSession);
    bLoadList(context, ppd, list, element);
    return context->listEditDialogDetailListCount[list];
}
