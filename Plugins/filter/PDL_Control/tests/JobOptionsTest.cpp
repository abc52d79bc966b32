/*
 * Checks how the job option readers turn CUPS options into the codes, flags and values that the
 * filter acts on. Two table-driven suites cover most of it: one row of kIntCases is an option set
 * and the integer a getter must return, and one row of kReadCases is an option set and the record
 * bWrappedCupsGetOption must fill. The separate tests take what does not fit a row, such as packed
 * sizes, sheet counting, name lists and length limits. Options and NameLists build the input and
 * own its memory, and each test makes its own, so no state passes between tests.
 */
#include "PDL_Control/JobOptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A CUPS option array built as cupsd would hand it to the filter.
class Options
{
public:
    // cupsAddOption may move the array and returns the new count, so both members are updated on
    // every step. A name given twice replaces the earlier value instead of adding a second entry.
    explicit Options(const Pairs& pairs)
    {
        for (const auto& [name, value] : pairs)
            count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
    }
    ~Options() { cupsFreeOptions(count_, options_); }
    // The destructor frees the array, so a copy would free it a second time.
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// Tables holding only the three name lists.
struct NameLists
{
    PsPjlTables tables{}; // first: the slot builders below fill its counts
    std::unique_ptr<PdlNameSlot[]> encode;
    std::unique_ptr<PdlNameSlot[]> des;
    std::unique_ptr<PdlNameSlot[]> aes;

    static std::unique_ptr<PdlNameSlot[]> slots(const std::vector<std::string>& names,
                                                int32_t* count)
    {
        // The extra slot keeps the array non-empty for an empty list. The () zeroes every slot, so
        // a name cut by strncpy at 1024 bytes still ends in a NUL.
        std::unique_ptr<PdlNameSlot[]> slots(new PdlNameSlot[names.size() + 1]());
        for (size_t i = 0; i < names.size(); ++i)
            std::strncpy(slots[i], names[i].c_str(), kPdlNameSlotSize - 1);
        *count = static_cast<int32_t>(names.size());
        return slots;
    }
    NameLists(const std::vector<std::string>& e, const std::vector<std::string>& d,
              const std::vector<std::string>& a)
        : encode(slots(e, &tables.encodeCount)), des(slots(d, &tables.desCount)),
          aes(slots(a, &tables.aesCount))
    {
        // The tables borrow these arrays, so a NameLists must outlive each call that is given its
        // tables.
        tables.encodeNames = encode.get();
        tables.desNames = des.get();
        tables.aesNames = aes.get();
    }
};

const char kRows[] = "com.apple.print.PrintSettings.PMLayoutRows..n.";
const char kColumns[] = "com.apple.print.PrintSettings.PMLayoutColumns..n.";
const char kPMOrientation[] =
    "com.apple.print.subTicket.page_format_ticket..d.com.apple.print.PageFormat.PMOrientation..n.";
const char kBeginPages[] = "com.apple.print.PrintSettings.PMTotalBeginPages..n.";
const char kBorder[] = "com.apple.print.PrintSettings.PMBorder..b.";
const char kBorderType[] = "com.apple.print.PrintSettings.PMBorderType..n.";

using IntGetter = int (*)(int, cups_option_t*);

// The name becomes the end of the test's name, so it must be unique in the table and hold letters,
// digits or underscores only.
struct IntCase
{
    const char* name;
    IntGetter getter;
    Pairs options;
    int expected;
};

// googletest finds this by argument type and prints the row's name in place of the raw bytes of
// the struct.
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedGetterTest : public testing::TestWithParam<IntCase>
{
};

// The rows pin which option wins as well as plain values. A PMOrientation of 3 gives 1 although
// orientation-requested is 4, so the ticket value hides the other option. Two rows by three
// columns give 6 faces, and that layout brings the orientation back to 1 even with PMOrientation
// 2. A zero, negative or missing layout count gives 1 face, not a product of 0 or less.
TEST_P(TypedGetterTest, ReadsTheCodeTheFilterActsOn)
{
    const IntCase& c = GetParam();
    Options options(c.options);
    EXPECT_EQ(c.getter(options.count(), options.options()), c.expected);
}

// clang-format off
const IntCase kIntCases[] = {
    {"NupRowsTimesColumns", iGetNupFaces, {{kRows, "2"}, {kColumns, "3"}}, 6},
    {"NupMissingColumn", iGetNupFaces, {{kRows, "2"}}, 1},
    {"NupZeroCountsAsOne", iGetNupFaces, {{kRows, "0"}, {kColumns, "3"}}, 1},
    {"NupNegativeCountsAsOne", iGetNupFaces, {{kRows, "-2"}, {kColumns, "3"}}, 1},
    {"NupOrderDirection2", iGetNupOrder, {{"com.apple.print.PrintSettings.PMLayoutDirection..n.", "2"}}, 1},
    {"NupOrderDirection6", iGetNupOrder, {{"com.apple.print.PrintSettings.PMLayoutDirection..n.", "6"}}, 6},
    {"NupOrderUnknown", iGetNupOrder, {{"com.apple.print.PrintSettings.PMLayoutDirection..n.", "9"}}, 1},
    {"OrientPM2", iGetOrient, {{kPMOrientation, "2"}, {"orientation-requested", "6"}}, 2},
    {"OrientPMOtherIgnoresRequested", iGetOrient, {{kPMOrientation, "3"}, {"orientation-requested", "4"}}, 1},
    {"OrientRequested4", iGetOrient, {{"orientation-requested", "4"}}, 2},
    {"OrientRequested5", iGetOrient, {{"orientation-requested", "5"}}, 4},
    {"OrientRequested6", iGetOrient, {{"orientation-requested", "6"}}, 3},
    {"OrientRequestedWholeText", iGetOrient, {{"orientation-requested", "44"}}, 1},
    {"OrientNupForcesPortrait", iGetOrient, {{kRows, "2"}, {kColumns, "3"}, {kPMOrientation, "2"}}, 1},
    {"BookletLeft", iGetBooklet, {{"QVDuplex", "BookletLeftBind"}}, 2},
    {"BookletRight", iGetBooklet, {{"QVDuplex", "BookletR"}}, 1},
    {"BookletUp", iGetBooklet, {{"QVDuplex", "BookletU"}}, 4},
    {"BookletDown", iGetBooklet, {{"QVDuplex", "BookletD"}}, 3},
    {"BookletSingle", iGetBooklet, {{"QVDuplex", "Single"}}, 0},
    {"DuplexSingle", iGetDuplex, {{"QVDuplex", "Single"}, {"Binding", "LongEdge"}}, 1},
    {"DuplexNoBinding", iGetDuplex, {{"QVDuplex", "Double"}}, 1},
    {"DuplexLong", iGetDuplex, {{"QVDuplex", "Double"}, {"Binding", "LongEdge"}}, 2},
    {"DuplexShort", iGetDuplex, {{"QVDuplex", "Double"}, {"Binding", "ShortEdge"}}, 3},
    {"Poster2x2Left", iGetPoster, {{"Combination", "2x2Left"}}, 2},
    {"Poster4x4", iGetPoster, {{"Combination", "4x4"}}, 4},
    {"PosterOther", iGetPoster, {{"Combination", "2x3"}}, 0},
    {"FrontCoverPrintedDouble", iGetFrontCoverPage, {{"FrontCoverPage", "True"}, {"FrontCoverOption", "PrintedDouble"}}, 3},
    {"FrontCoverNotTrue", iGetFrontCoverPage, {{"FrontCoverPage", "tRUE"}, {"FrontCoverOption", "PrintedDouble"}}, 0},
    {"BackCoverBlank", iGetBackCoverPage, {{"BackCoverPage", "TRUE"}, {"BackCoverOption", "BlankPrinter"}}, 1},
    {"BackCoverNoOption", iGetBackCoverPage, {{"BackCoverPage", "True"}}, 0},
    {"InterleaveSingle", iGetTransparencyInterleave, {{"OHPInterleave", "TrueColor"}, {"OHPInterOption", "PrintedSingle"}}, 2},
    {"InterleaveNoDouble", iGetTransparencyInterleave, {{"OHPInterleave", "True"}, {"OHPInterOption", "PrintedDouble"}}, 0},
    {"BeginPagesNumberPrefix", iGetBeginPages, {{kBeginPages, "12pages"}}, 12},
    {"BeginPagesMissing", iGetBeginPages, Pairs{}, 0},
    {"BorderType", iGetPMBorderLine, {{kBorder, "True"}, {kBorderType, "3"}}, 3},
    {"BorderTypeTooLarge", iGetPMBorderLine, {{kBorder, "True"}, {kBorderType, "5"}}, 0},
    {"BorderTypeMissing", iGetPMBorderLine, {{kBorder, "True"}}, 0},
    {"BorderOff", iGetPMBorderLine, {{kBorder, "False"}, {kBorderType, "1"}}, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Getters, TypedGetterTest, testing::ValuesIn(kIntCases),
                         [](const testing::TestParamInfo<IntCase>& info) {
                             return std::string(info.param.name);
                         });

// Three spellings count as true: "true", "True" and "TRUE", with anything allowed after them, so
// "TrueColor" passes. Other case mixes, shorter text and null are false.
TEST(JobOptionsTest, TruthTestLooksAtTheFirstFourCharacters)
{
    EXPECT_TRUE(bIsTrueValue("true"));
    EXPECT_TRUE(bIsTrueValue("TrueColor"));
    EXPECT_TRUE(bIsTrueValue("TRUE"));
    EXPECT_FALSE(bIsTrueValue("tRUE"));
    EXPECT_FALSE(bIsTrueValue("tru"));
    EXPECT_FALSE(bIsTrueValue(nullptr));
    // The same rule seen through three getters, with one false value among them so that a getter
    // stuck on true would show.
    Options options(Pairs{{"Rotate180", "True"}, {"WoLEnable", "false"}, {"QVBorderLine", "TRUE"}});
    EXPECT_TRUE(bGetRotate180(options.count(), options.options()));
    EXPECT_FALSE(bGetWakeOnLan(options.count(), options.options()));
    EXPECT_TRUE(bGetBorderLine(options.count(), options.options()));
}

TEST(JobOptionsTest, CustomPaperSizeIsPackedWidthLowHeightHigh)
{
    Options custom(Pairs{{"media", "Custom.595x842"}});
    EXPECT_TRUE(bGetCustomPaperSize(custom.count(), custom.options()));
    // The value is 842 * 4294967296 + 595 = 3616362463827; the mask gives back the width and the
    // shift gives back the height.
    const int64_t packed = sGetCustomPaperSize(custom.count(), custom.options());
    EXPECT_EQ(packed & 0xFFFFFFFF, 595);
    EXPECT_EQ(packed >> 32, 842);

    Options a4(Pairs{{"media", "A4"}});
    EXPECT_FALSE(bGetCustomPaperSize(a4.count(), a4.options()));
    Options none(Pairs{});
    // Zero is the answer for no custom size, so callers can tell it from a packed one.
    EXPECT_EQ(sGetCustomPaperSize(none.count(), none.options()), 0);
}

TEST(JobOptionsTest, SpoolingFollowsTheRearrangingSettings)
{
    // Each row turns on one rearranging feature by itself, which must be enough to spool the job.
    const Pairs spooled[] = {
        {{"QVDuplex", "BookletL"}},
        {{"Combination", "1x2"}},
        {{"FrontCoverPage", "True"}, {"FrontCoverOption", "BlankPrinter"}},
        {{"BackCoverPage", "True"}, {"BackCoverOption", "PrintedSingle"}},
        {{"OHPInterleave", "True"}, {"OHPInterOption", "BlankPrinter"}},
    };
    for (const Pairs& pairs : spooled) {
        Options options(pairs);
        // The first option name is printed on failure, since all rows share this line.
        EXPECT_TRUE(bSpoolSetting(options.count(), options.options())) << pairs[0].first;
    }
    // Plain duplex does not rearrange sheets, and a front cover that is switched on but has the
    // option "Off" does not count as a cover.
    Options plain(Pairs{{"QVDuplex", "Double"}, {"FrontCoverPage", "True"},
                   {"FrontCoverOption", "Off"}});
    EXPECT_FALSE(bSpoolSetting(plain.count(), plain.options()));
}

TEST(JobOptionsTest, EmptyPageBeforeBackCoverWhenBodySheetsAreOdd)
{
    // Seven pages less one for the front cover leave 6; at two to a side that is 3, which is odd,
    // so an empty page is needed. The cases below each change one thing in this set, and some do
    // so by position: [0] is QVDuplex, [2] the page count and the last entry FrontCoverOption, so
    // the order of the pairs matters.
    const Pairs duplex7pages2up = {{"QVDuplex", "Double"}, {"Binding", "LongEdge"},
                                   {kBeginPages, "7"},     {kRows, "1"},
                                   {kColumns, "2"},        {"FrontCoverPage", "True"},
                                   {"FrontCoverOption", "PrintedSingle"}};
    Options odd(duplex7pages2up);
    EXPECT_TRUE(bNeedToAddEmptyPageWithBackCoverPage(odd.count(), odd.options()));

    Pairs doubleCover = duplex7pages2up;
    // A cover printed on both sides takes two pages, and the 5 left round up to 3 at two to a
    // side.
    doubleCover.back().second = "PrintedDouble"; // 5 pages, 3 sheets: still odd
    Options stillOdd(doubleCover);
    EXPECT_TRUE(bNeedToAddEmptyPageWithBackCoverPage(stillOdd.count(), stillOdd.options()));

    Pairs backToo = duplex7pages2up;
    backToo.push_back({"BackCoverPage", "True"});
    // Front and back cover take one page each: 7 - 2 = 5.
    backToo.push_back({"BackCoverOption", "PrintedSingle"}); // 5 pages, 3 sheets
    Options withBack(backToo);
    EXPECT_TRUE(bNeedToAddEmptyPageWithBackCoverPage(withBack.count(), withBack.options()));

    Pairs even = duplex7pages2up;
    even[2].second = "9"; // 8 body pages, 4 sheets
    Options evenSheets(even);
    EXPECT_FALSE(bNeedToAddEmptyPageWithBackCoverPage(evenSheets.count(), evenSheets.options()));

    Pairs simplex = duplex7pages2up;
    // Without duplex there is no back side to fill, so the odd count of 3 no longer matters.
    simplex[0].second = "Single";
    Options single(simplex);
    EXPECT_FALSE(bNeedToAddEmptyPageWithBackCoverPage(single.count(), single.options()));

    // The cover wants two pages and the job has one, so no body pages are left and no filler is
    // asked for.
    Options noPages(Pairs{{"QVDuplex", "Double"}, {"Binding", "LongEdge"}, {kBeginPages, "1"},
                     {"FrontCoverPage", "True"}, {"FrontCoverOption", "PrintedDouble"}});
    EXPECT_FALSE(bNeedToAddEmptyPageWithBackCoverPage(noPages.count(), noPages.options()));
}

TEST(JobOptionsTest, NameListsCompareWholeNames)
{
    // "Secure" is a prefix of a listed name and "SecureKeyX" an extension of it, so a comparison
    // cut to either length would fail here. SecureKey is in two lists and absent from the third,
    // which shows that each function reads its own list. Null tables count as empty lists.
    NameLists lists({"SecureKey", "Other"}, {"SecureKey"}, {});
    EXPECT_TRUE(bEncodeType(&lists.tables, "SecureKey"));
    EXPECT_TRUE(bEncodeType(&lists.tables, "Other"));
    EXPECT_FALSE(bEncodeType(&lists.tables, "Secure"));
    EXPECT_FALSE(bEncodeType(&lists.tables, "SecureKeyX"));
    EXPECT_TRUE(bEncodeDesType(&lists.tables, "SecureKey"));
    EXPECT_FALSE(bEncodeAesType(&lists.tables, "SecureKey"));
    EXPECT_FALSE(bEncodeType(nullptr, "SecureKey"));
}

// When present is false, kind and data are not compared; the test then checks only that the
// record's length stayed 0.
struct ReadCase
{
    const char* name;
    Pairs options;
    const char* key;
    bool present;
    int32_t kind;
    std::string data; // compared over length bytes
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrappedGetOptionTest : public testing::TestWithParam<ReadCase>
{
};

// A record's kind follows from the lists the key is in. The encode list alone gives decoded text
// ("414243" becomes "ABC"), encode with DES gives raw bytes, and encode with AES gives hex text. A
// key in the DES or AES list but not in the encode list comes back as it arrived.
TEST_P(WrappedGetOptionTest, FillsTheRecord)
{
    const ReadCase& c = GetParam();
    // SecureKey is the encode and DES case, HexOnly the encode and AES case; Plain, PageNumber and
    // Odd are in the encode list alone, and DesOnly and AesOnly are left out of it.
    NameLists lists({"SecureKey", "HexOnly", "Plain", "PageNumber", "Odd"}, {"SecureKey", "DesOnly"},
                    {"HexOnly", "AesOnly"});
    Options options(c.options);
    JobOptionValue record{};
    ASSERT_EQ(bWrappedCupsGetOption(&lists.tables, c.key, options.count(), options.options(),
                                    &record),
              c.present);
    // The record starts zeroed, so this shows that a refused option leaves no length behind.
    if (!c.present) {
        EXPECT_EQ(record.length, 0);
        return;
    }
    EXPECT_EQ(record.kind, c.kind);
    // This must stop the test on a mismatch, because the next checks read the data by that length.
    ASSERT_EQ(record.length, static_cast<int32_t>(c.data.size()));
    // Building the string with a length keeps NUL bytes, which the DES rows contain: "41" and
    // "0042" join to the three bytes 41 00 42. Joining stops at the first gap, so pieces 01, 02
    // and 04 give "ABCD" without "EF". Page numbers are joined with commas and need every piece up
    // to the count, and a count of 65537 wraps to 65537 - 65536 = 1.
    EXPECT_EQ(std::string(record.data, record.length), c.data);
    // The terminator lies just past length and is not counted in it.
    EXPECT_EQ(record.data[record.length], '\0');
}

// clang-format off
const ReadCase kReadCases[] = {
    {"Whole", {{"Key", "value"}, {"Key#01", "ignored"}}, "Key", true, kJobOptionAsArrived, "value"},
    {"PiecesJoined", {{"Key#01", "AB"}, {"Key#02", "CD"}, {"Key#04", "EF"}}, "Key", true, kJobOptionAsArrived, "ABCD"},
    {"EmptyFirstPieceIsMissing", {{"Key#01", ""}, {"Key#02", "CD"}}, "Key", false, 0, ""},
    {"NoPieces", {{"Other", "x"}}, "Key", false, 0, ""},
    {"DesBytes", {{"SecureKey", "00FF10"}}, "SecureKey", true, kJobOptionRawBytes, std::string("\x00\xFF\x10", 3)},
    {"DesFromPieces", {{"SecureKey#01", "41"}, {"SecureKey#02", "0042"}}, "SecureKey", true, kJobOptionRawBytes, std::string("A\0B", 3)},
    {"DecodedText", {{"Plain", "414243"}}, "Plain", true, kJobOptionDecodedText, "ABC"},
    {"AesHex", {{"HexOnly", "414243"}}, "HexOnly", true, kJobOptionHexText, "414243"},
    // Lower-case digits are not rejected: "a" counts 97 - 55 = 42, giving 0x6A.
    {"AesLowerCaseDigitByTheDigitRule", {{"HexOnly", "4a"}}, "HexOnly", true, kJobOptionHexText, "6A"},
    {"DesListOnlyUnchanged", {{"DesOnly", "4142"}}, "DesOnly", true, kJobOptionAsArrived, "4142"},
    {"AesListOnlyUnchanged", {{"AesOnly", "4142"}}, "AesOnly", true, kJobOptionAsArrived, "4142"},
    {"OddLengthDecodesToNothing", {{"Odd", "ABC"}}, "Odd", true, kJobOptionDecodedText, ""},
    {"PageNumberWholeIsDecoded", {{"PageNumber", "312D35"}, {"PageNumberCount", "1"}, {"PageNumber_1", "9"}}, "PageNumber", true, kJobOptionDecodedText, "1-5"},
    {"PageNumberPiecesJoinedNotDecoded", {{"PageNumberCount", "3"}, {"PageNumber_1", "1-5"}, {"PageNumber_2", "7"}, {"PageNumber_3", "9-12"}}, "PageNumber", true, kJobOptionAsArrived, "1-5,7,9-12"},
    {"PageNumberPieceMissing", {{"PageNumberCount", "3"}, {"PageNumber_1", "1-5"}, {"PageNumber_3", "9-12"}}, "PageNumber", false, 0, ""},
    {"PageNumberCountZero", {{"PageNumberCount", "0"}, {"PageNumber_1", "1-5"}}, "PageNumber", false, 0, ""},
    {"PageNumberCountWrapsAs16Bit", {{"PageNumberCount", "65537"}, {"PageNumber_1", "4"}}, "PageNumber", true, kJobOptionAsArrived, "4"},
    {"JobNameNfc", {{"com.apple.print.JobInfo.PMJobName", "Cafe\xCC\x81"}}, "com.apple.print.JobInfo.PMJobName", true, kJobOptionAsArrived, "Caf\xC3\xA9"},
    {"JobNameNotUtf8Kept", {{"com.apple.print.JobInfo.PMJobName", "A\xFF"}}, "com.apple.print.JobInfo.PMJobName", true, kJobOptionAsArrived, "A\xFF"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Values, WrappedGetOptionTest, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(JobOptionsTest, JoinsPastNinetyNinePieces)
{
    Pairs pairs;
    std::string expected;
    for (int i = 1; i <= 120; ++i) {
        char name[16];
        // %02d pads to two digits but does not cut, so the names run from Key#01 to Key#99 and on
        // to Key#100 and Key#120. A reader that stopped at two digits would lose the last 21
        // pieces.
        std::snprintf(name, sizeof(name), "Key#%02d", i);
        pairs.push_back({name, std::to_string(i % 10)});
        expected += std::to_string(i % 10);
    }
    Options options(pairs);
    JobOptionValue record{};
    // Null tables mean that no key is listed for decoding, so the joined digits come back
    // unchanged.
    ASSERT_TRUE(bWrappedCupsGetOption(nullptr, "Key", options.count(), options.options(), &record));
    EXPECT_EQ(std::string(record.data, record.length), expected);
}

TEST(JobOptionsTest, LongValuesAreRefusedNotCut)
{
    // A join just inside its 4095-byte buffer is kept whole.
    Options fits(Pairs{{"Key#01", std::string(4000, 'a')}, {"Key#02", std::string(95, 'b')}});
    JobOptionValue record{};
    ASSERT_TRUE(bWrappedCupsGetOption(nullptr, "Key", fits.count(), fits.options(), &record));
    // 4000 + 95 = 4095, the most a join may hold.
    EXPECT_EQ(record.length, 4095);

    // One byte more would be cut: it is missing instead, and nothing overflows.
    Options over(Pairs{{"Key#01", std::string(4000, 'a')}, {"Key#02", std::string(96, 'b')}});
    JobOptionValue refused{};
    EXPECT_FALSE(bWrappedCupsGetOption(nullptr, "Key", over.count(), over.options(), &refused));

    // A value that arrives whole has a limit too, so its length is refused in the same way as that
    // of a join.
    Options whole(Pairs{{"Key", std::string(100000, 'c')}});
    JobOptionValue tooLong{};
    EXPECT_FALSE(bWrappedCupsGetOption(nullptr, "Key", whole.count(), whole.options(), &tooLong));

    // A page-number join is bounded by its own 2047 bytes.
    Options pages(Pairs{{"PageNumberCount", "2"}, {"PageNumber_1", std::string(1500, '1')},
                   {"PageNumber_2", std::string(600, '2')}});
    // 1500 + 600 digits and the comma between them make 2101 bytes, above 2047 but well below the
    // 4095 of an ordinary join, so the smaller limit must be the one that refuses it.
    JobOptionValue pageRecord{};
    EXPECT_FALSE(
        bWrappedCupsGetOption(nullptr, "PageNumber", pages.count(), pages.options(), &pageRecord));

    // A long AES value comes back as twice its bytes without overflowing any buffer.
    NameLists lists({"HexOnly"}, {}, {"HexOnly"});
    Options aes(Pairs{{"HexOnly", std::string(4094, 'A')}});
    JobOptionValue hex{};
    ASSERT_TRUE(
        bWrappedCupsGetOption(&lists.tables, "HexOnly", aes.count(), aes.options(), &hex));
    EXPECT_EQ(hex.kind, kJobOptionHexText);
    // 4094 hex digits decode to 2047 bytes, and writing those as hex again gives 2 * 2047 = 4094
    // characters.
    EXPECT_EQ(hex.length, 4094);
}

} // namespace
