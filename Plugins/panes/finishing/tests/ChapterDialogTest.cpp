// The chapter dialog through panekit's harness, opened from the main pane: the page list OK
// checks and normalises, the encoded "PageNumber" with the pieces of a long list in the job
// only, what the save box keeps, loading stored lists, and the summary and detail lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "FinishingHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

constexpr int kChapterBox = 1012;
constexpr int kField = 6002;
constexpr int kOK = 6201;
constexpr int kCancel = 6202;
constexpr int kSaveBox = 6702;

std::string sHex(const std::string& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// A normalised page list of exactly length characters: four-digit pages, then a few
// five-digit ones, all odd so that no two join into a range.
std::string sListOfLength(size_t length)
{
    size_t fives = 0;
    while ((length + 1 - 6 * fives) % 5 != 0)
        ++fives;
    size_t fours = (length + 1 - 6 * fives) / 5;
    std::string list;
    for (size_t i = 0; i < fours + fives; ++i) {
        int page = i < fours ? 1001 + 2 * static_cast<int>(i)
                             : 10001 + 2 * static_cast<int>(i - fours);
        list += (list.empty() ? "" : ",") + std::to_string(page);
    }
    return list;
}

struct ChapterSession
{
    // before runs on the harness before the plug-in loads; userFile is the body of the user
    // settings file the plug-in finds.
    explicit ChapterSession(const std::function<void(QVHarness&)>& before = nullptr,
                            const char* userFile = nullptr)
        : harness(fixtureWith(folder, userFile))
    {
        if (before)
            before(harness);
        loaded = harness.load("Finishing");
    }
    static QVHarnessFixture fixtureWith(const FinishingHarnessFolder& folder, const char* userFile)
    {
        if (userFile)
            folder.writeUserFile(userFile);
        return folder.fixture();
    }
    QVSubWindow* dialog() { return harness.host()->subWindow("Chapter"); }
    // Opens the dialog with the chapter box (the first time) or by itself.
    void open(const std::function<void(QVHarnessModal&)>& script)
    {
        harness.onModal("Chapter", script);
        if (harness.printSetting("Chapter") == "True")
            dialog()->willShow(nullptr, false);
        else
            harness.click(kChapterBox);
    }
    void save(const std::string& list)
    {
        open([&](QVHarnessModal& dialog) {
            dialog.type(kField, list);
            dialog.click(kOK);
        });
    }
    CFTypeRef userValue(CFStringRef key)
    {
        user.reset(harness.copyUserFile());
        return user ? CFDictionaryGetValue(user.get(), key) : nullptr;
    }

    FinishingHarnessFolder folder;
    QVHarness harness;
    CFOwned<CFDictionaryRef> user;
    bool loaded = false;
};

} // namespace

TEST(ChapterDialog, OKTakesOnlyAListPanekitAcceptsAndShowsItNormalised)
{
    struct Case
    {
        const char* name;
        const char* typed;
        const char* shown; // after OK; NULL: refused
        const char* alert;
    };
    const char* invalid =
        "Enter pages from 1 to 99999 and ranges, separated by commas (for example 1-3,5).";
    const Case cases[] = {
        {"valid", "1,3,5-7", "1,3,5-7", nullptr},
        {"normalised", " 7, 1-3 ,4", "1-4,7", nullptr},
        {"repeated", "1,3,1", nullptr,
         "Page 1 is listed more than once. Enter each page only once."},
        {"malformed", "1-,3", nullptr, invalid},
        {"empty", "", nullptr, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChapterSession s;
        ASSERT_TRUE(s.loaded);
        s.harness.queueAlertAnswer(1);
        s.open([&](QVHarnessModal& dialog) {
            dialog.type(kField, c.typed);
            dialog.click(kOK);
            if (c.shown)
                return;
            EXPECT_EQ(NSApp->modalWindow(), dialog.window()->window());
            EXPECT_EQ(dialog.value(kField), c.typed);
            dialog.click(kCancel);
        });
        if (c.shown) {
            EXPECT_TRUE(s.harness.alerts().empty());
            EXPECT_EQ(s.harness.printSetting("Chapter"), "True");
            EXPECT_EQ(s.harness.printSetting("PageNumber"), sHex(c.shown));
            s.open([&](QVHarnessModal& dialog) {
                EXPECT_EQ(dialog.value(kField), c.shown);
                dialog.click(kCancel);
            });
        } else {
            ASSERT_EQ(s.harness.alerts().size(), 1u);
            EXPECT_EQ(s.harness.alerts()[0].informativeText, c.alert);
            // Cancel takes the chapter box back.
            EXPECT_EQ(s.harness.printSetting("Chapter"), "False");
        }
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// From 126 characters the list also travels as pieces, which join into the same list; the
// user settings file keeps the whole list only.
TEST(ChapterDialog, LongListAlsoTravelsInPiecesInTheJobOnly)
{
    for (size_t length : {125u, 126u, 130u}) {
        SCOPED_TRACE(std::to_string(length) + " characters");
        const std::string list = sListOfLength(length);
        ASSERT_EQ(list.size(), length);
        ChapterSession s;
        ASSERT_TRUE(s.loaded);
        s.save(list);
        EXPECT_EQ(s.harness.printSetting("PageNumber"), sHex(list));
        EXPECT_EQ(s.harness.hasPrintSetting("PageNumberCount"), length >= 126);
        if (length >= 126) {
            int count = std::stoi(s.harness.printSetting("PageNumberCount"));
            ASSERT_GE(count, 2);
            std::string joined;
            for (int piece = 1; piece <= count; ++piece) {
                std::string text = s.harness.printSetting("PageNumber_" + std::to_string(piece));
                EXPECT_LE(text.size(), 125u);
                joined += (piece > 1 ? "," : "") + text;
            }
            EXPECT_EQ(joined, list);
            EXPECT_FALSE(s.harness.hasPrintSetting("PageNumber_" + std::to_string(count + 1)));
        }
        EXPECT_EQ(NSDescriptionToUTF8(s.userValue(CFSTR("PageNumber"))), sHex(list));
        EXPECT_EQ(s.userValue(CFSTR("PageNumberCount")), nullptr);
        EXPECT_EQ(s.userValue(CFSTR("PageNumber_1")), nullptr);
        EXPECT_FALSE(s.harness.hasPrintSetting("ChapterSaveSettings"));
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// A short list saved after a long one leaves no piece behind: the filter would otherwise join
// the old list whenever the job loses its "PageNumber".
TEST(ChapterDialog, ShortListAfterALongOneLeavesNoPiece)
{
    ChapterSession s;
    ASSERT_TRUE(s.loaded);
    s.save(sListOfLength(260));
    ASSERT_EQ(s.harness.printSetting("PageNumberCount"), "3");
    s.save("2-4");
    EXPECT_EQ(s.harness.printSetting("PageNumber"), sHex("2-4"));
    for (const char* key : {"PageNumberCount", "PageNumber_1", "PageNumber_2", "PageNumber_3"})
        EXPECT_FALSE(s.harness.hasPrintSetting(key)) << key;
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}

// With the save box off the dialog writes nothing into the user settings file, and panekit's
// common save takes the list kept there away.
TEST(ChapterDialog, SaveBoxOffForgetsTheKeptList)
{
    ChapterSession s;
    ASSERT_TRUE(s.loaded);
    s.save("1,5");
    ASSERT_EQ(NSDescriptionToUTF8(s.userValue(CFSTR("PageNumber"))), sHex("1,5"));
    s.open([](QVHarnessModal& dialog) {
        dialog.click(kSaveBox);
        dialog.type(kField, "2,6");
        dialog.click(kOK);
    });
    EXPECT_EQ(s.userValue(CFSTR("PageNumber")), nullptr);
    EXPECT_EQ(s.userValue(CFSTR("ChapterSaveSettings")), kCFBooleanFalse);
    EXPECT_EQ(s.harness.printSetting("PageNumber"), sHex("2,6"));
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}

TEST(ChapterDialog, LoadsStoredListsPlainOrEncoded)
{
    struct Case
    {
        const char* name;
        const char* job;      // the print settings' "PageNumber", NULL: none
        const char* userFile; // the user settings file's body, NULL: none
        const char* shown;
    };
    const std::string kept = "<key>ChapterSaveSettings</key><true/><key>PageNumber</key><string>" +
                             sHex("5,7") + "</string>";
    const std::string keptOff =
        "<key>ChapterSaveSettings</key><false/><key>PageNumber</key><string>" + sHex("5,7") +
        "</string>";
    const std::string encoded = sHex("3,1-2");
    const Case cases[] = {
        {"encoded, normalised", encoded.c_str(), nullptr, "1-3"},
        {"stored plain", "2,4", nullptr, "2,4"},
        {"plain digits that would decode", "12", nullptr, "12"},
        {"unusable", "x-y", nullptr, ""},
        // A job without a list leaves the list the user settings file holds.
        {"kept in the user settings file", nullptr, kept.c_str(), "5,7"},
        {"the job's list wins", encoded.c_str(), kept.c_str(), "1-3"},
        // A list kept before the save box went off does not come back.
        {"in the user settings file, the save box off", nullptr, keptOff.c_str(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChapterSession s(
            [&](QVHarness& harness) {
                if (c.job)
                    harness.setPrintSetting("PageNumber", c.job);
            },
            c.userFile);
        ASSERT_TRUE(s.loaded);
        s.open([&](QVHarnessModal& dialog) {
            EXPECT_EQ(dialog.value(kField), c.shown);
            dialog.click(kCancel);
        });
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

TEST(ChapterDialog, SummaryAndDetailShowTheJobsList)
{
    ChapterSession s;
    ASSERT_TRUE(s.loaded);
    using Lines = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(s.harness.summaryOf(s.dialog()), (Lines{{"    Chapter Start Pages", "No Setting"}}));
    s.save("4, 1-3");
    EXPECT_EQ(s.harness.summaryOf(s.dialog()), (Lines{{"    Chapter Start Pages", "1-4"}}));
    EXPECT_EQ(s.harness.detailRows(),
              (std::vector<std::string>{"    Chapter", "        Chapter Start Pages",
                                        "            1-4", "    ----------------"}));
    // An empty list shows no list line.
    s.harness.setPrintSetting("PageNumber", "");
    EXPECT_EQ(s.harness.summaryOf(s.dialog()), (Lines{{"    Chapter Start Pages", "No Setting"}}));
    s.harness.click(1010); // any change of the pane lists the detail lines again
    EXPECT_EQ(s.harness.detailRows(),
              (std::vector<std::string>{"    Chapter", "        Chapter Start Pages",
                                        "    ----------------"}));
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}
