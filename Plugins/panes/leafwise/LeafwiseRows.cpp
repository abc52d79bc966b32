// Rows of a list: page ranges, their overlaps, the row buttons and duplicate list names.

#include "LeafwiseRows.h"

#include <algorithm>

#include "panekit/QVLocalization.h"
#include "panekit/QVPageNumList.h"

namespace {

// Keeps the current list's rows consistent while the list-edit dialog changes them. Page texts are
// parsed by panekit, compared with the other rows by ListEditCheckPageNumber and stored in
// normalised form with their start page. Adding, deleting and moving work directly on the row
// array and keep the two body rows at its ends. All of this shares the context block: the current
// list's index picks the table and its row count, and the selected row's index follows added and
// moved rows. Duplicate list names are looked up in the name table.
enum class OverlapMode { Blank, Printed, All };

// A NULL key equals nothing, so a row without a print type is neither blank nor printed.
bool bIsKey(CFStringRef key, CFStringRef expected)
{
    return key && CFStringCompare(key, expected, kCFCompareCaseInsensitive) == kCFCompareEqualTo;
}

// "Same" stands for the job's own print type, so it counts as printed only when jobKey is "Single"
// or "Double"; with a jobKey of "Same" or NULL it does not.
bool bIsPrinted(CFStringRef key, CFStringRef jobKey)
{
    bool jobPrinted = bIsKey(jobKey, CFSTR("Single")) || bIsKey(jobKey, CFSTR("Double"));
    return bIsKey(key, CFSTR("Single")) || bIsKey(key, CFSTR("Double")) ||
           (bIsKey(key, CFSTR("Same")) && jobPrinted);
}

// The page field's limits, or an empty record when the dialog has no page field.
ControlTextInfo stPageFieldTextInfo(const _LeafWisePluginContextBlock* context)
{
    const ControlTextInfo* info = PDEControlDataTextInfo(
        PDEControlDataGetByID(context->listEditCtlTable, kLeafwisePageFieldControl));
    // A copy is returned, so a caller can change the limits without touching the control's own
    // record.
    return info ? *info : ControlTextInfo{};
}

int16_t iStartPageOf(PageNumListRef list)
{
    PageNumItemRef item = PageNumListGetItemAtIndex(list, 0);
    if (!item)
        return 0;
    // The limit is applied before the cast: page 12000 becomes 9999, clear of the marks 10000 and
    // 10001, and a page above 32767 cannot wrap to a negative start page.
    return static_cast<int16_t>(
        std::min(PageNumItemGetFirstPage(item), static_cast<int>(kLeafwiseLargestStartPage)));
}

// When the candidate is a valid page list by itself, the page it repeats lies in another row:
// the user is told so, not which page of the joined text panekit found twice. Without the
// plug-in's text panekit's message stays.
void vUseOverlapMessage(_LeafWisePluginContextBlock* context, CFStringRef candidate,
                        const ControlTextInfo& info, CFStringRef* message)
{
    int error = 0;
    // No message pointer is passed, so this trial parse leaves the text already in *message alone.
    PageNumListRef alone = PageNumListCreate(candidate, &info, context->QVSession, &error, nullptr);
    if (!alone)
        return;
    PageNumListRelease(alone);
    CFStringRef overlap = QVCopyLocalizedStringFromTableInBundle(
        context->QVSession, CFSTR("ListEdit1M_PageOverlap"), CFSTR("Localizable"), 0);
    if (!overlap)
        return;
    // The caller owns *message, so the old text is released before the new one, also owned, takes
    // its place.
    if (*message)
        CFRelease(*message);
    *message = overlap;
}

// Indexes the count array unchecked: callers first make sure that pLeafwiseCurrentRows gave a
// table, which proves the list index valid.
int64_t iCurrentRowCount(const _LeafWisePluginContextBlock* context)
{
    return context->listEditDialogDetailListCount[context->listEditDialogListIndex];
}

// Parses a row's text, checks it against the other rows and stores the normalised text and
// its start page; 0 or -50.
int iValidateRowText(_LeafWisePluginContextBlock* context, int64_t row,
                     const ControlTextInfo& info, CFStringRef* message, PDEControlDataRef field)
{
    // The text checked is the one stored in the row, not the one in the field. The row is written
    // only after both the parse and the overlap check succeed, so a failure leaves its text and
    // start page as they were.
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows || row < 0 || row >= iCurrentRowCount(context) || !rows[row].pageText)
        return -50;
    int error = 0;
    PageNumListRef list =
        PageNumListCreate(rows[row].pageText, &info, context->QVSession, &error, message);
    if (!list)
        return -50;
    CFOwned<CFStringRef> packaged(PageNumListCreatePackagedString(list));
    int16_t startPage = iStartPageOf(list);
    PageNumListRelease(list);
    // The check takes the index plus one; with it the row is not compared with its own pages.
    int64_t rowPlusOne = row + 1;
    if (ListEditCheckPageNumber(context, packaged.get(), message, &rowPlusOne) != 0)
        return -50;
    if (field)
        PDEControlDataSetStringValue(field, packaged.get());
    vLeafwiseSetString(&rows[row].pageText, packaged.get());
    rows[row].startPage = startPage;
    return 0;
}

} // namespace

int16_t MyBrowserGetStartPage(CFStringRef pageText, QVSession session)
{
    if (!pageText || CFStringGetLength(pageText) == 0)
        return 0;
    int error = 0;
    // Parsed without a text record, so the page field's limits play no part.
    PageNumListRef list = PageNumListCreate(pageText, nullptr, session, &error, nullptr);
    int16_t startPage = iStartPageOf(list);
    PageNumListRelease(list);
    return startPage;
}

// Finds overlaps by joining the texts of the rows to compare and the candidate into one page list,
// which panekit refuses when a page repeats. With printed rows "1-3" and "7", the candidate "3-4"
// gives "1-3,7,3-4" and fails on page 3.
int ListEditCheckPageNumber(_LeafWisePluginContextBlock* context, CFStringRef candidate,
                            CFStringRef* message, const int64_t* rowPlusOne)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows || !candidate)
        return -50;
    // Without rowPlusOne the index is -1: no row is left out and the mode becomes All.
    int64_t edited = rowPlusOne ? *rowPlusOne - 1 : -1;
    int64_t rowLimit = iLeafwiseMaxRowCount(context);
    // Row 0 is the first body row; its print type is what "Same" in the other rows refers to.
    CFStringRef jobKey = rows[0].keys[kLeafwisePrintType];
    CFStringRef editedKey = edited >= 0 && edited < rowLimit ? rows[edited].keys[kLeafwisePrintType]
                                                              : nullptr;
    // All is left for a row that is neither blank nor printed, such as "Same" under a job that is
    // not printed; it is compared with every page row that has a text.
    OverlapMode mode = bIsKey(editedKey, CFSTR("Blank"))   ? OverlapMode::Blank
                       : bIsPrinted(editedKey, jobKey) ? OverlapMode::Printed
                                                           : OverlapMode::All;

    // Blank sheets may repeat printed pages, but two rows of one kind may not share a page.
    CFOwned<CFMutableStringRef> joined(CFStringCreateMutable(nullptr, 0));
    for (int64_t row = 0; row < rowLimit && rows[row].used; ++row) {
        const _ListDetailTable& other = rows[row];
        // The unsigned cast drops both body rows in one test: -1 becomes 65535 and 10001 is also
        // above 10000. Their texts are labels, not pages. A new row, at exactly 10000, passes this
        // test and is skipped while its text is missing or empty.
        if (row == edited || static_cast<uint16_t>(other.startPage) > kLeafwiseNewRowStartPage ||
            !other.pageText || CFStringGetLength(other.pageText) == 0)
            continue;
        CFStringRef key = other.keys[kLeafwisePrintType];
        if (mode == OverlapMode::Blank && bIsPrinted(key, jobKey))
            continue;
        if (mode == OverlapMode::Printed && bIsKey(key, CFSTR("Blank")))
            continue;
        CFStringAppend(joined.get(), other.pageText);
        // Each text brings its own comma, so the candidate can follow directly, also when no row
        // was joined.
        CFStringAppend(joined.get(), CFSTR(","));
    }
    CFStringAppend(joined.get(), candidate);

    // panekit refuses a page named twice. The joined text is no field's text: only its syntax
    // counts, not the field's length.
    ControlTextInfo info = stPageFieldTextInfo(context);
    info.maxLength = 0;
    int error = 0;
    PageNumListRef list = PageNumListCreate(joined.get(), &info, context->QVSession, &error, message);
    if (list) {
        PageNumListRelease(list);
        return 0;
    }
    if (message)
        vUseOverlapMessage(context, candidate, info, message);
    // A refusal without an error code still has to be nonzero, since 0 means no overlap.
    return error ? error : 1;
}

int iLeafwiseTypePageNumber(_LeafWisePluginContextBlock* context, CFStringRef text)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    int64_t row = context ? context->listEditDialogListItemIndex : -1;
    // Only page rows accept typing: with 5 rows these are 1 to 3.
    if (!rows || row <= 0 || row >= iCurrentRowCount(context) - 1)
        return -50;
    // The raw text is stored before parsing, so a half-typed range stays in the row with start
    // page 0.
    vLeafwiseSetString(&rows[row].pageText, text);
    rows[row].startPage = 0;
    ControlTextInfo info = stPageFieldTextInfo(context);
    int error = 0;
    PageNumListRef list = PageNumListCreate(text, &info, context->QVSession, &error, nullptr);
    int result = -50;
    if (list) {
        CFOwned<CFStringRef> packaged(PageNumListCreatePackagedString(list));
        int64_t rowPlusOne = row + 1;
        // An overlap changes only the answer: unlike in iValidateRowText, the row still takes the
        // normalised text and its start page.
        result = ListEditCheckPageNumber(context, packaged.get(), nullptr, &rowPlusOne) ? -50 : 0;
        vLeafwiseSetString(&rows[row].pageText, packaged.get());
        rows[row].startPage = iStartPageOf(list);
        PageNumListRelease(list);
    }
    PDEControlDataSetStringValue(PDEControlDataGetByID(context->listEditCtlTable, 3101),
                                 rows[row].pageText);
    return result;
}

int ListEditEditPageNumber(_LeafWisePluginContextBlock* context, CFStringRef* message)
{
    if (!context || context->listEditDialogListIndex > 9)
        return -50;
    PDEControlDataRef field =
        PDEControlDataGetByID(context->listEditCtlTable, kLeafwisePageFieldControl);
    // Makes panekit take the field's current value before the row's text is checked.
    PDEControlDataUpdateSetting(field);
    const ControlTextInfo* info = PDEControlDataTextInfo(field);
    if (!info)
        return -50;
    return iValidateRowText(context, context->listEditDialogListItemIndex, *info, message, field);
}

int ListEditChekPageNumberByUpDownCursorMoveKey(_LeafWisePluginContextBlock* context,
                                                const int64_t* rowPlusOne, CFStringRef* message)
{
    if (!context || !rowPlusOne)
        return -50;
    // Without a field argument only the row is normalised; the page field keeps what it shows. A
    // dialog lacking that field is checked with an empty record instead of being refused.
    return iValidateRowText(context, *rowPlusOne - 1, stPageFieldTextInfo(context), message,
                            nullptr);
}

bool bRecheckPageNumber(int64_t row, int64_t rowCount, _LeafWisePluginContextBlock* context,
                        CFStringRef* message)
{
    // Body rows hold labels that must not be parsed as pages. For other rows the argument is not
    // used further: the selected row is what gets checked, so row should be the selected index.
    if (row == 0 || row == rowCount - 1)
        return true;
    return ListEditEditPageNumber(context, message) == 0;
}

bool bLeafwiseCanAddRow(const _LeafWisePluginContextBlock* context, int64_t row, int64_t rowCount)
{
    // A selected body row is fine too, since the new row goes before the last one in any case.
    // With maxDetailCount 30, a list of 32 rows is full.
    return row >= 0 && row < rowCount && rowCount < iLeafwiseMaxRowCount(context);
}

bool bLeafwiseCanDeleteRow(int64_t row, int64_t rowCount)
{
    return row >= 1 && row <= rowCount - 2;
}

bool bLeafwiseCanMoveRowUp(int64_t row, int64_t rowCount)
{
    // Row 1 is excluded because it would trade places with the first body row. With 5 rows, 2 and
    // 3 can move up.
    return row >= 2 && row <= rowCount - 2;
}

bool bLeafwiseCanMoveRowDown(int64_t row, int64_t rowCount)
{
    // The last page row is excluded because the last body row lies below it. With 5 rows, 1 and 2
    // can move down.
    return row >= 1 && row <= rowCount - 3;
}

int64_t iLeafwiseAddPageRow(_LeafWisePluginContextBlock* context,
                            const LeafwiseRowChoices& choices)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows)
        return -1;
    int64_t& count = context->listEditDialogDetailListCount[context->listEditDialogListIndex];
    // Both body rows must exist, and the slot at index count must lie inside the table, because
    // the last body row moves there.
    if (count < 2 || count >= iLeafwiseMaxRowCount(context))
        return -1;
    int64_t last = count - 1;
    // The slot behind the list is about to be overwritten, so strings still held there are
    // released first.
    vLeafwiseReleaseRowStrings(&rows[count]);
    // A plain struct copy hands the strings over: for a moment rows[last] and rows[count] hold the
    // same pointers. rows[last] is therefore overwritten below without a release.
    rows[count] = rows[last];

    // The new row takes the last body row's other fields; its strings are copies.
    _ListDetailTable added = {};
    std::copy(std::begin(rows[count].matchedConstraints), std::end(rows[count].matchedConstraints),
              std::begin(added.matchedConstraints));
    for (int field = kLeafwiseStoredFieldCount; field < kLeafwiseFieldCount; ++field) {
        vLeafwiseSetString(&added.aliases[field], rows[count].aliases[field]);
        vLeafwiseSetString(&added.keys[field], rows[count].keys[field]);
    }
    for (int field = 0; field < kLeafwiseStoredFieldCount; ++field) {
        vLeafwiseSetString(&added.aliases[field], choices.aliases[field]);
        vLeafwiseSetString(&added.keys[field], choices.keys[field]);
    }
    added.used = 1;
    // Marks a page row that has no pages yet.
    added.startPage = kLeafwiseNewRowStartPage;
    rows[last] = added;
    ++count;
    context->listEditDialogListItemIndex = last;
    return last;
}

bool bLeafwiseDeletePageRow(_LeafWisePluginContextBlock* context, int64_t row)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows)
        return false;
    int64_t& count = context->listEditDialogDetailListCount[context->listEditDialogListIndex];
    if (!bLeafwiseCanDeleteRow(row, count))
        return false;
    _ListDetailTable removed = rows[row];
    std::move(rows + row + 1, rows + count, rows + row);
    // Moving the rows copies their pointers, so the final slot still shares strings with the last
    // body row's new place. Putting the removed row there first makes the clearing release the
    // removed strings instead. With 5 rows and row 2 removed, rows 3 and 4 become 2 and 3, and
    // slot 4 is cleared. The selected index is not adjusted.
    rows[count - 1] = removed;
    MyBrowserClearRowsArgument(count - 1, context);
    --count;
    return true;
}

bool bLeafwiseMoveRowUp(_LeafWisePluginContextBlock* context, int64_t row)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows || !bLeafwiseCanMoveRowUp(row, iCurrentRowCount(context)))
        return false;
    // Whole rows are exchanged, so strings, flags and start page travel together and each string
    // keeps a single owner.
    std::swap(rows[row], rows[row - 1]);
    context->listEditDialogListItemIndex = row - 1;
    return true;
}

bool bLeafwiseMoveRowDown(_LeafWisePluginContextBlock* context, int64_t row)
{
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    if (!rows || !bLeafwiseCanMoveRowDown(row, iCurrentRowCount(context)))
        return false;
    std::swap(rows[row], rows[row + 1]);
    context->listEditDialogListItemIndex = row + 1;
    return true;
}

int iLeafwiseCheckDuplicateName(const _LeafWisePluginContextBlock* context, CFStringRef name)
{
    if (!context || !context->mainDialogListNameTable || !name)
        return 0;
    // Only the ten lists are searched, not the empty slot behind them.
    for (int entry = 0; entry < kLeafwiseListCount; ++entry) {
        CFStringRef other = context->mainDialogListNameTable[entry].listName;
        if (!other || CFStringGetLength(other) == 0)
            continue;
        // The list being edited may keep its name. It is recognised by the name it had, not by its
        // index; for a new list no entry is passed over.
        if (context->listEditDialogListEdit == 1 && bIsKey(other, context->listEditDialogListName))
            continue;
        if (bIsKey(other, name))
            return -50;
    }
    return 0;
}

int ListEditCheckDuplicateListName(_LeafWisePluginContextBlock* context)
{
    if (!context)
        return 0;
    PDEControlDataRef control =
        PDEControlDataGetByID(context->listEditCtlTable, kLeafwiseListNameControl);
    // The control's current value is taken first, so that the name compared is the one now in the
    // field.
    PDEControlDataUpdateSetting(control);
    return iLeafwiseCheckDuplicateName(context, PDEControlDataGetPPDValueString(control, 0));
}
