// Page-number lists.

#include "panekit/QVPageNumList.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "panekit/QVFormattedText.h"

// Turns typed page text into a list of ranges and writes it back in normalised form.
// PageNumListCreate parses the items, sorts them, refuses repeated pages and joins neighbours; the
// other functions rely on the order and gaps this leaves. A list is not changed after its
// creation, and items handed out point into it, so they are valid only until PageNumListRelease.
struct QVPageNumItemRecord
{
    int first;
    int last;
};

struct QVPageNumListRecord
{
    std::vector<QVPageNumItemRecord> items; // ascending, disjoint, not adjacent
};

namespace {

std::string sTrim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// At most five characters are left for the conversion, so it cannot overflow; "000001" is refused
// for its length. Comparing the end pointer rejects trailing characters, as in "12a". *page may
// have been written even when the result is false.
bool bPage(const std::string& text, int* page)
{
    std::string digits = sTrim(text);
    if (digits.empty() || digits.size() > 5)
        return false;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), *page);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && *page >= 1 &&
           *page <= kQVMaxPageNumber;
}

// Items keep the typed order, and on failure those parsed so far remain in the vector. An empty
// item, as in "1,,2" or after a final comma, fails in bPage.
bool bParse(const std::string& text, std::vector<std::pair<int, int>>* items)
{
    if (sTrim(text).empty())
        return false;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Only the first dash splits the item. In "1-2-3" the second part is "2-3", which bPage
        // refuses.
        size_t dash = item.find('-');
        int first = 0;
        int last = 0;
        if (dash == std::string::npos) {
            if (!bPage(item, &first))
                return false;
            last = first;
        } else if (!bPage(item.substr(0, dash), &first) || !bPage(item.substr(dash + 1), &last) || last < first) {
            return false;
        }
        items->emplace_back(first, last);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

std::string sPackaged(const QVPageNumListRecord& list)
{
    std::string text;
    for (const auto& item : list.items) {
        if (!text.empty())
            text += ',';
        text += std::to_string(item.first);
        if (item.last != item.first)
            text += "-" + std::to_string(item.last);
    }
    return text;
}

// The first page that two items share, 0 when none does; items sorted.
int iRepeatedPage(const std::vector<std::pair<int, int>>& items)
{
    // Comparing neighbours is enough: as long as no overlap was found, the previous item has the
    // highest end so far. "2-5,3" gives 3, because 3 is not above 5.
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].first <= items[i - 1].second)
            return items[i].first;
    }
    return 0;
}

} // namespace

PageNumListRef PageNumListCreate(CFStringRef text, const ControlTextInfo* info, QVSession session,
                                 int* error, CFStringRef* message)
{
    if (error)
        *error = 0;
    if (message)
        *message = nullptr;
    std::vector<std::pair<int, int>> items;
    bool tooLong = text && info && info->maxLength > 0 && CFStringGetLength(text) > info->maxLength;
    bool parsed = text && !tooLong && bParse(NSStringToUTF8(text), &items);
    // Both iRepeatedPage and the joining below need ascending order. Sorting the leftovers of a
    // failed parse does no harm, since they are not used.
    std::sort(items.begin(), items.end());
    int repeated = parsed ? iRepeatedPage(items) : 0;
    if (!parsed || repeated) {
        if (error)
            *error = 1;
        if (message) {
            // A repeated page number is at least 1, so 0 can stand for "none" and selects the
            // general message.
            QVFormatArgument page = QVFormatInteger(repeated);
            *message = cfQVCopyLocalizedFormattedText(
                session, repeated ? CFSTR("Core_PageListRepeated") : CFSTR("Core_PageListInvalid"),
                CFSTR("Core"), &page, 1);
        }
        return nullptr;
    }
    PageNumListRef list = new QVPageNumListRecord();
    for (const auto& item : items) {
        // Overlaps are already ruled out, so only direct neighbours are joined. For "5,1-3,4" the
        // sorted items are 1-3, 4 and 5: 4 extends the first to 1-4, and 5 extends it to 1-5.
        if (!list->items.empty() && item.first == list->items.back().last + 1)
            list->items.back().last = item.second;
        else
            list->items.push_back({item.first, item.second});
    }
    return list;
}

void PageNumListRelease(PageNumListRef list)
{
    delete list;
}

CFStringRef PageNumListCreatePackagedString(PageNumListRef list)
{
    return list ? NSStringCreateWithUTF8(sPackaged(*list)) : nullptr;
}

// The full text is returned whether or not pieces are made. The caller releases both the text and
// the array.
CFStringRef PageNumListCreateExtendedString(PageNumListRef list, CFArrayRef* pieces, SInt16* count)
{
    if (pieces)
        *pieces = nullptr;
    if (count)
        *count = 0;
    if (!list)
        return nullptr;
    std::string full = sPackaged(*list);
    if (pieces && count && full.size() > kQVPageListPieceLength) {
        // Items are ASCII, so bytes are UTF-16 units; a piece ends before the comma that would
        // take it past 125.
        CFMutableArrayRef parts = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        std::string piece;
        size_t start = 0;
        while (start <= full.size()) {
            size_t comma = full.find(',', start);
            std::string item = full.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // The 1 is for the comma. A piece of 120 characters still takes "9-12" (120 + 1 + 4 =
            // 125), but "10-12" would make 126 and starts a new piece. An item has at most 11
            // characters, so it always fits into an empty piece.
            if (!piece.empty() && piece.size() + 1 + item.size() > kQVPageListPieceLength) {
                CFOwned<CFStringRef> text(NSStringCreateWithUTF8(piece));
                CFArrayAppendValue(parts, text.get());
                piece.clear();
            }
            piece += (piece.empty() ? "" : ",") + item;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // The loop ends with the last item still in piece, so the final piece is added here. The
        // comma between two pieces belongs to neither.
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(piece));
        CFArrayAppendValue(parts, text.get());
        *pieces = parts;
        *count = static_cast<SInt16>(CFArrayGetCount(parts));
    }
    return NSStringCreateWithUTF8(full);
}

int PageNumListGetItemCount(PageNumListRef list)
{
    return list ? static_cast<int>(list->items.size()) : 0;
}

PageNumItemRef PageNumListGetItemAtIndex(PageNumListRef list, int index)
{
    if (!list || index < 0 || index >= PageNumListGetItemCount(list))
        return nullptr;
    return &list->items[static_cast<size_t>(index)];
}

int PageNumItemGetFirstPage(PageNumItemRef item)
{
    return item ? item->first : 0;
}
