// Page-number lists: what is accepted, the normalised text, and the pieces of a long list.

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "panekit/QVPageNumList.h"

namespace {

// Runs page-number texts through PageNumListCreate and checks the normalised text, the items or
// the refusal that comes back. The table kListCases drives the first test; the others cover the
// length limit of a field and the splitting of long lists. A list that was created is given back
// with PageNumListRelease, while strings, messages and arrays are released through CFOwned.
struct ListCase
{
    const char* name;
    const char* text;
    const char* packaged; // NULL: refused
    const char* message;  // what the refusal's message holds
};

// Items are sorted, then neighbours are joined: 5,1-3,4 becomes 1-3, 4, 5 and so 1-5. Malformed
// text gets a message showing the sample 1-3,5, while a repeated page is named. The space after
// the number in "Page 1 " keeps Page 10 from matching. In 1-10,20,5-6 the repeat is found although
// 20 stands between the two ranges.
const ListCase kListCases[] = {
    {"single pages and a range", "1-3,5", "1-3,5", nullptr},
    {"blanks around numbers", " 9 - 12 , 7 ", "7,9-12", nullptr},
    {"sorted, adjacent items joined", "5,1-3,4", "1-5", nullptr},
    {"a range of one page", "4-4", "4", nullptr},
    {"the largest page", "99999", "99999", nullptr},
    {"empty", "", nullptr, "1-3,5"},
    {"an empty item", "1,,2", nullptr, "1-3,5"},
    {"a range that runs backwards", "5-3", nullptr, "1-3,5"},
    {"page zero", "0", nullptr, "1-3,5"},
    {"past the largest page", "100000", nullptr, "1-3,5"},
    {"not a number", "one", nullptr, "1-3,5"},
    {"two dashes", "1-2-3", nullptr, "1-3,5"},
    {"a sign", "+3", nullptr, "1-3,5"},
    {"a page twice", "1,1", nullptr, "Page 1 "},
    {"a page inside a range", "2-5,3", nullptr, "Page 3 "},
    {"a page and its one-page range", "4,4-4", nullptr, "Page 4 "},
    {"overlapping ranges, out of order", "9-12,1-3,3-4", nullptr, "Page 3 "},
    {"a range inside a range after a gap", "1-10,20,5-6", nullptr, "Page 5 "},
};

} // namespace

TEST(PageNumList, ChecksAndNormalises)
{
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        // Neither 0 nor a leftover: a successful call has to set it to 0 itself.
        int error = -1;
        CFStringRef message = nullptr;
        PageNumListRef list = PageNumListCreate(text.get(), nullptr, nullptr, &error, &message);
        // The message is the caller's to release. On success it is null and there is nothing to
        // release.
        CFOwned<CFStringRef> ownedMessage(message);
        if (!c.packaged) {
            EXPECT_EQ(list, nullptr);
            EXPECT_NE(error, 0);
            EXPECT_NE(NSStringToUTF8(message).find(c.message), std::string::npos)
                << NSStringToUTF8(message);
            // Without a message pointer the answer is the same.
            error = 0;
            EXPECT_EQ(PageNumListCreate(text.get(), nullptr, nullptr, &error, nullptr), nullptr);
            EXPECT_NE(error, 0);
            continue;
        }
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(message, nullptr);
        CFOwned<CFStringRef> packaged(PageNumListCreatePackagedString(list));
        EXPECT_EQ(NSStringToUTF8(packaged.get()), c.packaged);
        PageNumListRelease(list);
    }
}

TEST(PageNumList, TextLongerThanTheFieldIsRefused)
{
    ControlTextInfo info{};
    // The limit is inclusive and counts characters as typed: 1-3,5,7 has 7 and is refused, 5,1-3
    // has exactly 5 and passes.
    info.maxLength = 5;
    int error = 0;
    EXPECT_EQ(PageNumListCreate(CFSTR("1-3,5,7"), &info, nullptr, &error, nullptr), nullptr);
    EXPECT_EQ(error, 1);
    PageNumListRef list = PageNumListCreate(CFSTR("5,1-3"), &info, nullptr, &error, nullptr);
    EXPECT_NE(list, nullptr);
    // Page 4 is missing between 1-3 and 5, so the two items are not joined. Sorting puts the range
    // first.
    ASSERT_EQ(PageNumListGetItemCount(list), 2);
    EXPECT_EQ(PageNumItemGetFirstPage(PageNumListGetItemAtIndex(list, 0)), 1);
    EXPECT_EQ(PageNumItemGetFirstPage(PageNumListGetItemAtIndex(list, 1)), 5);
    // An index past either end gives null, and the first page of a null item is 0, so the two
    // calls can be chained without a check between them.
    EXPECT_EQ(PageNumListGetItemAtIndex(list, 2), nullptr);
    EXPECT_EQ(PageNumListGetItemAtIndex(list, -1), nullptr);
    EXPECT_EQ(PageNumItemGetFirstPage(nullptr), 0);
    PageNumListRelease(list);
}

TEST(PageNumList, LongListsComeWithPiecesThatJoinToTheWholeText)
{
    // Steps by two, so no two pages are neighbours and the list cannot shrink by joining. The text
    // is then already in its normal form.
    auto oddPages = [](int from, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (text.empty() ? "" : ",") + std::to_string(from + 2 * i);
        return text;
    };
    struct LongCase
    {
        const char* name;
        std::string text;
        int pieces;
    };
    // 125 characters is the most that stays whole. 21 five-digit pages take 105 characters and 20
    // commas, 125 in all; 1-1000 with its comma takes 7 and 20 such pages 119, which makes 126 and
    // two pieces. The odd pages 1 to 199 take 245 digits and 99 commas, 344.
    const LongCase cases[] = {
        {"short", "1-3,5", 0},
        {"125 characters", oddPages(10001, 21), 0},
        {"126 characters", "1-1000," + oddPages(10001, 20), 2},
        {"344 characters", oddPages(1, 100), 3},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> cfText(NSStringCreateWithUTF8(c.text));
        PageNumListRef list = PageNumListCreate(cfText.get(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(list, nullptr);
        CFArrayRef pieces = nullptr;
        SInt16 count = -1;
        // The whole text comes back in either case. The array stays null and the count is 0 when
        // no splitting was needed.
        CFOwned<CFStringRef> full(PageNumListCreateExtendedString(list, &pieces, &count));
        CFOwned<CFArrayRef> ownedPieces(pieces);
        EXPECT_EQ(NSStringToUTF8(full.get()), c.text);
        EXPECT_EQ(count, c.pieces);
        if (c.pieces == 0) {
            EXPECT_EQ(pieces, nullptr);
        } else {
            ASSERT_NE(pieces, nullptr);
            std::string joined;
            for (CFIndex i = 0; i < CFArrayGetCount(pieces); ++i) {
                std::string piece = NSDescriptionToUTF8(CFArrayGetValueAtIndex(pieces, i));
                EXPECT_LE(piece.size(), 125u);
                // The comma at a cut belongs to neither piece, so it has to be put back when they
                // are joined.
                joined += (i ? "," : "") + piece;
            }
            EXPECT_EQ(joined, c.text);
        }
        PageNumListRelease(list);
    }
}
