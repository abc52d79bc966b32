// Page-number lists: what is accepted, the normalised text, and the pieces of a long list.

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "panekit/QVPageNumList.h"

namespace {

struct ListCase
{
    const char* name;
    const char* text;
    const char* packaged; // NULL: refused
};

const ListCase kListCases[] = {
    {"single pages and a range", "1-3,5", "1-3,5"},
    {"blanks around numbers", " 9 - 12 , 7 ", "7,9-12"},
    {"sorted, overlapping and adjacent items joined", "5,1-3,3-4", "1-5"},
    {"a range of one page", "4-4", "4"},
    {"the largest page", "99999", "99999"},
    {"empty", "", nullptr},
    {"an empty item", "1,,2", nullptr},
    {"a range that runs backwards", "5-3", nullptr},
    {"page zero", "0", nullptr},
    {"past the largest page", "100000", nullptr},
    {"not a number", "one", nullptr},
    {"two dashes", "1-2-3", nullptr},
    {"a sign", "+3", nullptr},
};

} // namespace

TEST(PageNumList, ChecksAndNormalises)
{
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(c.text));
        int error = -1;
        CFStringRef message = nullptr;
        PageNumListRef list = PageNumListCreate(text.get(), nullptr, nullptr, &error, &message);
        CFOwned<CFStringRef> ownedMessage(message);
        if (!c.packaged) {
            EXPECT_EQ(list, nullptr);
            EXPECT_NE(error, 0);
            EXPECT_NE(NSStringToUTF8(message).find("1-3,5"), std::string::npos);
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
    ControlTextInfo info{5, 0, 0, 0};
    int error = 0;
    EXPECT_EQ(PageNumListCreate(CFSTR("1-3,5,7"), &info, nullptr, &error, nullptr), nullptr);
    EXPECT_EQ(error, 1);
    PageNumListRef list = PageNumListCreate(CFSTR("1-3,5"), &info, nullptr, &error, nullptr);
    EXPECT_NE(list, nullptr);
    int first = 0;
    int last = 0;
    ASSERT_EQ(PageNumListGetItemCount(list), 2);
    ASSERT_TRUE(PageNumListGetItem(list, 0, &first, &last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(PageNumListGetItem(list, 2, &first, &last));
    PageNumListRelease(list);
}

TEST(PageNumList, LongListsComeWithPiecesThatJoinToTheWholeText)
{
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
                joined += (i ? "," : "") + piece;
            }
            EXPECT_EQ(joined, c.text);
        }
        PageNumListRelease(list);
    }
}
