// Matching five device values against a property's key table, and a custom paper's
// second-side value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrUtil.h"
#include "TraySessionFixture.h"

namespace {

// A "MediaType" key table in file order; the rows name choices of the fixture PPD, except
// "Glossy", which it does not offer.
const char* const kPaperTypeTable =
    "<key>MIB</key><dict><key>KeyTable</key><dict><key>MediaType</key><dict>"
    "<key>Plain</key><dict><key>MediaType</key><integer>1</integer>"
    "<key>MediaColor</key><integer>0</integer></dict>"
    "<key>Recycled</key><dict><key>MediaType</key><integer>1</integer>"
    "<key>MediaColor</key><integer>0</integer></dict>"
    "<key>Thick light</key><dict><key>MediaType</key><integer>3</integer>"
    "<key>MediaWeight</key><integer>1</integer></dict>"
    "<key>Thick heavy</key><dict><key>MediaType</key><integer>3</integer>"
    "<key>MediaWeight</key><integer>2</integer></dict>"
    "<key>Glossy</key><dict><key>MediaType</key><integer>5</integer>"
    "<key>MediaColor</key><integer>1</integer></dict>"
    "<key>Custom1</key><dict><key>MediaType</key><integer>5</integer></dict>"
    "<key>NoSetting</key><dict><key>MediaType</key><integer>-1</integer>"
    "<key>MediaColor</key><integer>-1</integer><key>MediaHole</key><integer>-1</integer>"
    "<key>MediaWeight</key><integer>-1</integer><key>SecondSide</key><integer>-1</integer>"
    "</dict>"
    "</dict></dict></dict>";

} // namespace

// The expected scores fit this count: one up for each equal value, one down where a row value of 0
// or more differs, nothing where a row's -1 differs. The highest row wins and the first one wins a
// tie. For 5, 1, -1, -1, -1 "Glossy" reaches 5 and "Custom1" 4, and for five times 8 "NoSetting"
// wins with 0 against negative scores.
TEST(TrUtilFindOptionKey, TheBestScoringRowDecides)
{
    struct Case
    {
        const char* name;
        // Type, colour, hole, weight and second side, in the order of the function's arguments.
        int32_t values[5];
        bool found;
        const char* key;
    };
    const Case cases[] = {
        {"two rows score alike: the first wins", {1, 0, 7, 7, 7}, true, "Plain"},
        {"a suffixed key selects its choice", {3, 4, 4, 2, 4}, true, "Thick"},
        {"a negative row value counts nothing", {3, 9, 9, 1, 9}, true, "Thick"},
        {"all -1 against all -1 scores five", {-1, -1, -1, -1, -1}, true, "NoSetting"},
        {"the best row names no choice: none, although a lower row did (which counts)",
         {5, 1, -1, -1, -1}, true, "(none)"},
        {"values no row names: the row of \"any\" values wins", {8, 8, 8, 8, 8}, true,
         "NoSetting"},
    };
    TraySessionFixture fixture;
    fixture.writeTraySection(kPaperTypeTable);
    TrContext& c = fixture.setup();
    ASSERT_EQ(c.specMediaType.keyCount, 7);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A marker that is no possible result: it shows that a found row always writes the key,
        // even if only to null for "Glossy".
        CFStringRef key = CFSTR("untouched");
        const int32_t* v = k.values;
        EXPECT_EQ(TrUtilFindOptionKey(&c.specMediaType, v[0], v[1], v[2], v[3], v[4], &key, 0),
                  k.found);
        EXPECT_EQ(sText(key), k.key);
        // The key pointer may be null when only the outcome matters, and the debug flag must not
        // change the result.
        EXPECT_EQ(TrUtilFindOptionKey(&c.specMediaType, v[0], v[1], v[2], v[3], v[4], nullptr, 1),
                  k.found);
    }
}

// Every better row and the outcome, for reading a printer's values off the system log.
TEST(TrUtilFindOptionKey, DebugLinesNameEachBetterRowAndTheOutcome)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kPaperTypeTable);
    TrContext& c = fixture.setup();
    std::vector<std::string> lines = vCaptureTrayLog(
        [&] { TrUtilFindOptionKey(&c.specMediaType, 5, 1, -1, -1, -1, nullptr, 1); });
    // "Plain" gains three for the equal -1 values and loses two for type and colour, which makes
    // 1. The row printed as (null) is "Glossy", which the PPD does not offer. "Custom1" comes
    // later with 4 and is not better, so it gets no line.
    const std::vector<std::string> expected = {
        "[Tray-Mib-Debug]found Plain(MatchNum = 1)",
        "[Tray-Mib-Debug]found (null)(MatchNum = 5)",
        "[Tray-Mib-Debug]----------found Option >>>(null)<<<----------",
    };
    EXPECT_EQ(lines, expected);
    lines = vCaptureTrayLog(
        [&] { TrUtilFindOptionKey(&c.specMediaType, 1, 0, 7, 7, 7, nullptr, 1); });
    // "Recycled" also scores 2 here but has no line, because an equal score does not replace the
    // earlier row.
    const std::vector<std::string> plain = {
        "[Tray-Mib-Debug]found Plain(MatchNum = 2)",
        "[Tray-Mib-Debug]----------found Option >>>Plain<<<----------",
    };
    EXPECT_EQ(lines, plain);
    // Without the flag nothing is written.
    EXPECT_TRUE(vCaptureTrayLog([&] {
                    TrUtilFindOptionKey(&c.specMediaType, 1, 0, 7, 7, 7, nullptr, 0);
                }).empty());
}

// Two ways of finding nothing that differ in the key: without a PPD option it is left as it was,
// without a table it is set to null. A caller must look at the returned value before using the
// key.
TEST(TrUtilFindOptionKey, SpecsWithoutOptionOrTable)
{
    TraySessionFixture fixture(sTrayFixture("tray-constraints.ppd"));
    // Only paper colour gets a table, and that is the property this PPD lacks; paper type is
    // offered but has no table.
    fixture.writeTraySection("<key>MIB</key><dict><key>KeyTable</key><dict>"
                             "<key>MediaColor</key><dict><key>White</key><dict>"
                             "<key>MediaColor</key><integer>1</integer></dict></dict>"
                             "</dict></dict>");
    TrContext& c = fixture.setup();
    // A PPD without paper colour: the table is never consulted.
    CFStringRef key = CFSTR("untouched");
    EXPECT_FALSE(TrUtilFindOptionKey(&c.specMediaColor, 1, 1, 1, 1, 1, &key, 0));
    EXPECT_EQ(sText(key), "untouched");
    // A paper type without a table finds nothing and says so.
    EXPECT_FALSE(TrUtilFindOptionKey(&c.specMediaType, 1, 1, 1, 1, 1, &key, 0));
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(TrUtilFindOptionKey(nullptr, 1, 1, 1, 1, 1, &key, 0));
}

// The paper's own name decides the side. If it ends in "_2nd" the suffix is added to the match,
// and the result counts only if it is among the property's choices: "Plain" becomes "Plain_2nd",
// which this PPD lacks, so "NoSetting" is returned. A null paper or match gives null instead.
TEST(CreateSecondSideAddValueStr, SecondSidePapersTakeTheSecondSideChoice)
{
    struct Case
    {
        const char* name;
        CFStringRef paper;
        CFStringRef matched;
        const char* value;
    };
    const Case cases[] = {
        {"a first-side paper takes the match", CFSTR("Custom1"), CFSTR("Custom1"), "Custom1"},
        {"a second-side paper takes the match with _2nd", CFSTR("Custom1_2nd"), CFSTR("Custom1"),
         "Custom1_2nd"},
        {"no second-side choice of the match", CFSTR("Custom1_2nd"), CFSTR("Plain"), "NoSetting"},
        {"a match that is no choice", CFSTR("Custom2"), CFSTR("Glossy"), "NoSetting"},
        {"no paper", nullptr, CFSTR("Plain"), "(none)"},
        {"no match", CFSTR("Custom2"), nullptr, "(none)"},
    };
    TraySessionFixture fixture;
    // An empty "MIB" is enough, since the function needs the PPD's choices and no key table.
    fixture.writeTraySection("<key>MIB</key><dict/>");
    TrContext& c = fixture.setup();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The returned string belongs to the caller, so the holder releases it at the end of each
        // pass.
        CFOwned<CFStringRef> value(
            CreateSecondSideAddValueStr(k.paper, k.matched, &c.specMediaType));
        EXPECT_EQ(sText(value.get()), k.value);
    }
    EXPECT_EQ(CreateSecondSideAddValueStr(CFSTR("Custom1"), CFSTR("Custom1"), nullptr), nullptr);
}
