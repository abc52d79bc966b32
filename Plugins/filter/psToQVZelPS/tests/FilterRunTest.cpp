// The built filter, run as cupsd runs it: (PPD, options, document) -> job stream and status.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <string>

#include "psToQVZelPS/tests/FilterProcess.h"

namespace {

using filter_test::FilterResult;
using filter_test::sReadFile;
using filter_test::sShippedPpd;
using filter_test::stRunFilter;
using filter_test::TempDir;

// The universal exit sequence of PJL, which frames a job. This string and the ones below are built
// at start-up in the order of their definition, so they must stay above kRunCases, whose rows
// concatenate them.
const std::string kUel = "\x1b%-12345X";
// Expected after the first "%%BeginSetup" when no orientation is requested. It ends in a line feed
// even where the marker ended in a carriage return, as PlainJob shows.
const std::string kOrient0 =
    "<</PclOrientation 0>> /QVOptions /ProcSet findresource /setQVoptions get exec\n";
const std::string kOrient1 =
    "<</PclOrientation 1>> /QVOptions /ProcSet findresource /setQVoptions get exec\n";
// Leaves width and height on the stack, moves the origin to the opposite corner and turns about
// it: on a 595 by 842 page the point (0, 0) lands at (595, 842) and (120, 120) at (475, 722).
const std::string kRotate = "currentpagedevice /PageSize get aload pop translate 180 rotate\n";
// The landscape form swaps the two numbers before translate, so a PageSize of 595 by 842 moves the
// origin by (842, 595).
const std::string kRotateExch =
    "currentpagedevice /PageSize get aload pop exch translate 180 rotate\n";
// With this border the rows expect an inset of 1/scale on each side: at scale 0.5 that is 2, so 10
// 20 100 200 becomes 12 22 96 196, and at scale 1 it becomes 11 21 98 198. A rectangle of width 0
// stays as it came.
const std::string kBorder1 =
    "com.apple.print.PrintSettings.PMBorder..b.=True "
    "com.apple.print.PrintSettings.PMBorderType..n.=1";
const std::string kTwoUp =
    "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2";

struct RunCase
{
    // Doubles as the gtest parameter name, so it must be unique and hold only letters, digits and
    // underscores; a bad name aborts the program when the tests are registered.
    const char* name;
    std::string options;
    // May hold NUL bytes, but only when built with an explicit length as in
    // BinarySectionByteForByte; a plain literal would stop at the first one. The count that row
    // declares must match its section: 13 + 3 + 6 = 22 bytes, line feeds included.
    std::string document;
    std::string expected;
    int status = 0;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RunCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

// The 12 is the length of "%%BeginSetup" and the 1 is the line feed, which leaves 892 'y'. The row
// expects the orientation code after the whole second piece, since code placed right behind the
// marker would split the line.
std::string sLongLineDocument()
{
    // 5000 bytes with its line feed: a piece of 4095 bytes, then one of 905 that begins with
    // "%%BeginSetup" and so gets the orientation code after it.
    return std::string(4095, 'x') + "%%BeginSetup" + std::string(5000 - 4095 - 12 - 1, 'y') +
           "\n";
}

// clang-format off
const RunCase kRunCases[] = {
    {"PlainJob", "",
     "%!PS-Adobe-3.0\r\n%%BeginSetup\r%%EndSetup\n%%Page: 1 1\nshowpage\n%%EOF\n",
     "%!PS-Adobe-3.0\r\n%%BeginSetup\r" + kOrient0 + "%%EndSetup\n%%Page: 1 1\nshowpage\n%%EOF\n"},
    {"OnlyTheFirstSetupGetsTheOrientation", "orientation-requested=4",
     "%%BeginSetup\n%%BeginSetup\n",
     "%%BeginSetup\n" + kOrient1 + "%%BeginSetup\n"},
    {"UpstreamFramedJob", "",
     kUel + "@PJL JOB NAME=\"doc\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n" + kUel + "\n",
     kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n" + kUel + "\n"},
    {"JobNameWithoutUelIsDropped", "",
     "@PJL JOB NAME=\"doc\"\n%!PS\n",
     "%!PS\n"},
    {"TwoJobsInOneStream", "",
     kUel + "@PJL JOB NAME=\"one\"\n%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n" +
     kUel + "@PJL JOB NAME=\"two\"\n%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n",
     kUel + "@PJL JOB\n%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n" +
     kUel + "@PJL JOB\n%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n"},
    {"BinarySectionByteForByte", "",
     "%%BeginBinary: 22\n%%BeginSetup\n" + std::string("\x00\x01\r", 3) + "%%EOF\n%%EndBinary\n%%BeginSetup\n\x04",
     "%%BeginBinary: 22\n%%BeginSetup\n" + std::string("\x00\x01\r", 3) + "%%EOF\n%%EndBinary\n%%BeginSetup\n" + kOrient0 + "\x04"},
    {"EotAfterEofDropped", "", "%!PS\n%%EOF\n\x04", "%!PS\n%%EOF\n"},
    {"EotWithLineFeedKept", "", "%!PS\n%%EOF\n\x04\n", "%!PS\n%%EOF\n\x04\n"},
    {"EotBeforeEofKept", "", "\x04", "\x04"},
    {"LongLineInTwoPieces", "", sLongLineDocument(), sLongLineDocument() + kOrient0},
    {"PageSetupHeldUntilCgMdBegin", "Rotate180=True",
     "%%Creator: cgpdftops\n%%BeginPageSetup\ncg_md begin\n%%EndPageSetup\n",
     "%%Creator: cgpdftops\n%%BeginPageSetup\ncg_md begin\n" + kRotate + "%%EndPageSetup\n"},
    {"PageSetupWithoutCgMdBeginIsDropped", "Rotate180=True",
     "%%Creator: cgpdftops\n%%BeginPageSetup\n%%EndPageSetup\nshowpage\n",
     "%%Creator: cgpdftops\n%%EndPageSetup\nshowpage\n"},
    {"NupPageSetupNotHeld", "Rotate180=True orientation-requested=4 " + kTwoUp,
     "%%Creator: cgpdftops\n%%BeginPageSetup\n",
     "%%Creator: cgpdftops\n%%BeginPageSetup\n" + kRotate},
    {"RotationLandscapeSwapsTheTranslation", "Rotate180=True orientation-requested=4",
     "%%Creator: cgpdftops\n%%BeginPageSetup\ncg_md begin\n",
     "%%Creator: cgpdftops\n%%BeginPageSetup\ncg_md begin\n" + kRotateExch},
    {"NoRotationForOtherUpstreamFilters", "Rotate180=True",
     "%%Creator: pstops\n%%BeginPageSetup\ncg_md begin\n",
     "%%Creator: pstops\n%%BeginPageSetup\ncg_md begin\n"},
    {"NoRotationWhenNotAsked", "Rotate180=False",
     "%%Creator: cgpdftops\n%%BeginPageSetup\ncg_md begin\n",
     "%%Creator: cgpdftops\n%%BeginPageSetup\ncg_md begin\n"},
    {"BorderInsetsFollowTheScale", kBorder1,
     "0 0 translate 0.5 0.5 scale\n10 20 100 200 ESPrs\n",
     "0 0 translate 0.5 0.5 scale\n12.00 22.00 96.00 196.00 ESPrs\r\n"},
    {"ZeroScaleKeepsThePreviousOne", kBorder1,
     "0 0 translate 0 0 scale\n10 20 100 200 ESPrs\r\n",
     "0 0 translate 0 0 scale\n11.00 21.00 98.00 198.00 ESPrs\r\n"},
    {"EmptyRectangleUntouched", kBorder1, "10 20 0 200 ESPrs\n", "10 20 0 200 ESPrs\n"},
    {"NoBorderNoInsets", "", "10 20 100 200 ESPrs\n", "10 20 100 200 ESPrs\n"},
    {"SpooledJobGetsItsBlankCover", "FrontCoverPage=True FrontCoverOption=BlankPrinter",
     "%!PS\n%%BeginSetup\n%%EndSetup\n",
     "%!PS\n%%BeginSetup\n" + kOrient0 + "%%EndSetup\n"
     "<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice\n"
     "<</MediaType (plain)>>setpagedevice\n"
     "userdict/ESPsave save put\nshowpage\nuserdict /ESPsave get restore\n"
     "gsave\ngrestore\nESPshowpage\n"
     "<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice\n"},
    {"PosterFromUnknownUpstreamCopiedAsSpooled", "Combination=2x2",
     "%!PS\n%%Page: 1 1\nshowpage\n",
     "%!PS\n%%Page: 1 1\nshowpage\n"},
};
// clang-format on

class FilterRunTest : public testing::TestWithParam<RunCase>
{
};

TEST_P(FilterRunTest, WritesTheJobStream)
{
    const RunCase& c = GetParam();
    // Serves as TMPDIR and is checked for leftovers at the end, so the test itself must put
    // nothing here.
    TempDir tmp;
    TempDir printers;
    // Empty options still go in as the fifth argument; leaving the argument out would be the usage
    // error tested in FilterFailureTest.
    const FilterResult result =
        stRunFilter({"42", "user", "title", "1", c.options},
                    {{"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()},
                     {"QV_PRINTERS_ROOT", printers.path()}, {"QV_APPSUPPORT_ROOT", tmp.path()}},
                    c.document);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.out, c.expected);
    // Spool files never outlive the run.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

INSTANTIATE_TEST_SUITE_P(Table, FilterRunTest, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FilterFailureTest, FailuresAreReportedToCupsAndNothingIsWritten)
{
    TempDir tmp;
    const std::string doc = "%!PS\n%%BeginSetup\n";
    const std::vector<std::pair<std::string, std::string>> env = {{"PPD", sShippedPpd()},
                                                                  {"TMPDIR", tmp.path()}};

    // The argument list excludes the program name, so this run lacks the options. The filter may
    // exit before reading doc; stRunFilter ignores SIGPIPE, so a failed write merely closes the
    // pipe.
    const FilterResult fewArgs = stRunFilter({"42", "user", "title", "1"}, env, doc);
    // Status 1 also shows that the filter was started, because stRunFilter's child exits with 127
    // when execv fails.
    EXPECT_EQ(fewArgs.status, 1);
    EXPECT_EQ(fewArgs.out, "");
    EXPECT_NE(fewArgs.err.find("ERROR: "), std::string::npos);

    const FilterResult manyArgs =
        stRunFilter({"42", "user", "title", "1", "", "file", "extra"}, env, doc);
    EXPECT_EQ(manyArgs.status, 1);
    EXPECT_EQ(manyArgs.out, "");

    const FilterResult noDocument =
        stRunFilter({"42", "user", "title", "1", "", tmp.path() + "/missing.ps"}, env, "");
    EXPECT_EQ(noDocument.status, 1);
    EXPECT_EQ(noDocument.out, "");
    EXPECT_NE(noDocument.err.find("ERROR: unable to open print file."), std::string::npos);

    const FilterResult noPpd = stRunFilter(
        {"42", "user", "title", "1", ""}, {{"PPD", tmp.path() + "/none.ppd"}, {"TMPDIR", tmp.path()}},
        doc);
    EXPECT_EQ(noPpd.status, 1);
    EXPECT_EQ(noPpd.out, "");
    EXPECT_NE(noPpd.err.find("ERROR: "), std::string::npos);

    // An empty value makes stRunFilter remove PPD from the environment, so this covers a missing
    // variable where the run above covers a path to no file.
    const FilterResult unsetPpd =
        stRunFilter({"42", "user", "title", "1", ""}, {{"PPD", ""}, {"TMPDIR", tmp.path()}}, doc);
    EXPECT_EQ(unsetPpd.status, 1);
    EXPECT_EQ(unsetPpd.out, "");
}

TEST(FilterFailureTest, SpoolFileThatCannotBeCreatedFailsTheJob)
{
    TempDir tmp;
    // A TMPDIR that is no directory: no spool file can be made there, not even by root.
    const std::string spoolDir = tmp.path() + "/not-a-directory";
    std::ofstream(spoolDir) << "x";
    // The test relies on this booklet option making the filter spool; a job copied straight
    // through would not need TMPDIR.
    const FilterResult result =
        stRunFilter({"42", "user", "title", "1", "QVDuplex=BookletR"},
                    {{"PPD", sShippedPpd()}, {"TMPDIR", spoolDir}}, "%!PS\nshowpage\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("ERROR: "), std::string::npos);
}

TEST(FilterRunFileTest, DocumentFromTheFileArgument)
{
    TempDir tmp;
    const std::string path = tmp.path() + "/job.ps";
    std::ofstream(path, std::ios::binary) << "%!PS\n%%BeginSetup\n";
    // Standard input carries text as well, so the comparison below shows that the file argument
    // wins and none of that text reaches the job stream.
    const FilterResult result =
        stRunFilter({"42", "user", "title", "1", "", path},
                    {{"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()}}, "ignored on stdin\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "%!PS\n%%BeginSetup\n" + kOrient0);
}

// The recording fake helper: writes its arguments and whatever it can read, tries to write into
// the job stream, and finishes after a pause so a parent that does not wait would be caught.
void vPlantFakeHelper(const std::string& root, const std::string& log)
{
    // The path the filter is expected to build under QV_APPSUPPORT_ROOT.
    // HelperGetsTheArgumentsAndTheJobIsUnaffected spells it out again, so change both together.
    const std::string dir = root + "/QUARVOVELSTIN/V4620/Helpers/V4620Helper.app/Contents/MacOS";
    std::filesystem::create_directories(dir);
    const std::string helper = dir + "/V4620Helper";
    // $0 is logged first, which records the path that was executed. The log path sits inside
    // single quotes in the script, so it must not contain one. Exit status 3 lets the test show
    // that a failing helper does not fail the job.
    std::ofstream(helper) << "#!/bin/sh\n"
                             "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log
                          << ".args'\n"
                             "cat > '" << log << ".stdin'\n"
                             "echo HELPER-WROTE-THIS\n"
                             "sleep 0.3\n"
                             "touch '" << log << ".done'\n"
                             "exit 3\n";
    std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
}

TEST(WakeOnLanTest, HelperGetsTheArgumentsAndTheJobIsUnaffected)
{
    TempDir tmp;
    TempDir support;
    const std::string log = tmp.path() + "/helper";
    vPlantFakeHelper(support.path(), log);
    const std::string doc = "%!PS\n%%BeginSetup\n";
    const FilterResult result = stRunFilter(
        {"42", "user", "title", "1", "WoLEnable=True DestMacAddr=00:11:22:aa:bb:cc"},
        {{"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()}, {"QV_APPSUPPORT_ROOT", support.path()}},
        doc);
    EXPECT_EQ(result.status, 0) << result.err;
    // A line echoed by the helper would show up here, so equality proves that its standard output
    // is not the job stream.
    EXPECT_EQ(result.out, doc + kOrient0);
    const std::string helper =
        support.path() + "/QUARVOVELSTIN/V4620/Helpers/V4620Helper.app/Contents/MacOS/V4620Helper";
    // Six lines: the helper's path from $0, then its five arguments, with the address as given in
    // the options.
    EXPECT_EQ(sReadFile(log + ".args"),
              helper + "\nSendMagicPacket_XPC\nNULL\n00:11:22:aa:bb:cc\nNULL\nOFF\n");
    // sReadFile also returns an empty string for a missing file; the check for .done below shows
    // that the script got past its cat line.
    EXPECT_EQ(sReadFile(log + ".stdin"), "");
    // The script creates this file after its pause of 0.3 seconds, so finding it here means the
    // run lasted until the helper was nearly through.
    EXPECT_TRUE(std::filesystem::exists(log + ".done")) << "the filter did not wait";
}

TEST(WakeOnLanTest, NoChildWithoutDestMacAddrOrWhenOff)
{
    TempDir tmp;
    TempDir support;
    const std::string log = tmp.path() + "/helper";
    // The helper is planted although it must not run: otherwise a missing .args file would prove
    // nothing.
    vPlantFakeHelper(support.path(), log);
    // The first string enables the feature without an address, the second has an address but
    // switches it off.
    for (const char* options : {"WoLEnable=True", "WoLEnable=False DestMacAddr=00:11:22:aa:bb:cc"}) {
        const FilterResult result = stRunFilter(
            {"42", "user", "title", "1", options},
            {{"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()}, {"QV_APPSUPPORT_ROOT", support.path()}},
            "%!PS\n");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "%!PS\n");
        EXPECT_FALSE(std::filesystem::exists(log + ".args")) << options;
    }
}

TEST(WakeOnLanTest, MissingHelperDoesNotStopTheJob)
{
    TempDir tmp;
    // QV_APPSUPPORT_ROOT points at an empty directory, so there is no helper to start.
    const FilterResult result = stRunFilter(
        {"42", "user", "title", "1", "WoLEnable=True DestMacAddr=00:11:22:aa:bb:cc"},
        {{"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()}, {"QV_APPSUPPORT_ROOT", tmp.path()}},
        "%!PS\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "%!PS\n");
}

} // namespace
