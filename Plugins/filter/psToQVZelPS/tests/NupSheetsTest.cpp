// Covers, interleave sheets and the filter's own N-up layout, run through the built filter and
// rendered by ghostscript behind the probe prologue.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "psToQVZelPS/tests/CustomizeRoot.h"
#include "psToQVZelPS/tests/FilterProcess.h"
#include "psToQVZelPS/tests/GhostscriptProbe.h"

namespace {

using filter_test::FilterResult;
using filter_test::sReadFile;
using filter_test::sShippedPpd;
using filter_test::stRunFilter;
using filter_test::stRunJob;
using filter_test::TempDir;
using filter_test::vExpectFatalRun;
using gs_probe::sLabelledDocument;
using gs_probe::sTranscript;
using gs_probe::stRender;

// Runs option strings and small documents through the filter and compares the results with literal
// expectations. For a table row, stRunJob gives the exit status, output and error text, stRender
// draws the output, and sTranscript turns the drawing into one line that is compared whole. Blank
// pages have no labels to read, so borders are checked by a bounding box instead, and fatal
// conditions by their debug line. A run has its own TempDir, so files left by one case cannot
// reach the next.
const std::string kRows = "com.apple.print.PrintSettings.PMLayoutRows..n.=";
// The leading space ends the row count, so kRows + "1" + kColumns + "2 " reads as two options. The
// trailing space of the finished layouts lets a case append its next option directly.
const std::string kColumns = " com.apple.print.PrintSettings.PMLayoutColumns..n.=";
const std::string kTwoUp = kRows + "1" + kColumns + "2 ";
const std::string kFourUp = kRows + "2" + kColumns + "2 ";
const std::string kSixUp = kRows + "2" + kColumns + "3 ";
const std::string kNineUp = kRows + "3" + kColumns + "3 ";
const std::string kDirection = "com.apple.print.PrintSettings.PMLayoutDirection..n.=";
// The number a case adds carries no trailing space, so this option has to stand last in the
// string.
const std::string kPages = "com.apple.print.PrintSettings.PMTotalBeginPages..n.=";
const std::string kInterleavePrinted = "OHPInterleave=True OHPInterOption=PrintedSingle ";
const std::string kInterleaveBlank = "OHPInterleave=True OHPInterOption=BlankPrinter ";
// A blank front cover makes the filter lay the body out itself.
const std::string kBlankCover = "FrontCoverPage=True FrontCoverOption=BlankPrinter ";

// One transcript row. A pair of brackets is one shown page with the labels found on it, empty
// brackets are a blank one, and the words between are the tray, media and duplex settings in the
// order they took effect.
struct SequenceCase
{
    const char* name;
    std::string options;
    int pages;
    // In the seven-page duplex case P1 goes on the cover, which leaves six pages, or three 2-up
    // sides. Three is odd, so an empty side fills the second duplex sheet before the two empty
    // pages of the back cover.
    const char* expected;
};

// clang-format off
const SequenceCase kSequenceCases[] = {
    {"2-up with printed interleave: each sheet, then its copy from the interleave tray",
     kTwoUp + kInterleavePrinted + "OHPOpTray=Tray2 " + kPages + "3", 3,
     "[P1 P2] pos0 media=plain [P1 P2] auto [P3] pos0 media=plain [P3] auto"},
    {"blank interleave after every body sheet",
     kInterleaveBlank + "QVInputSlot=Tray3 " + kPages + "2", 2,
     "[P1] auto media=plain [] pos1 [P2] auto media=plain [] pos1"},
    {"printed double front cover from tray 5, then the body",
     "FrontCoverPage=True FrontCoverOption=PrintedDouble FrontCoverTray=Tray5 " + kPages + "4", 4,
     "pos38 media=plain duplex=true tumble=false [P1] [P2] auto duplex=false tumble=false [P3] [P4]"},
    {"blank front cover of a duplex job is two empty pages",
     "FrontCoverPage=True FrontCoverOption=BlankPrinter FrontCoverTray=Manual QVDuplex=Duplex "
     "Binding=ShortEdge " + kPages + "1", 1,
     "manual media=plain [] [] auto [P1]"},
    {"duplex 2-up with printed front and blank back cover: an empty page before the back cover",
     kTwoUp + "QVDuplex=Duplex Binding=LongEdge FrontCoverPage=True FrontCoverOption=PrintedSingle "
     "BackCoverPage=True BackCoverOption=BlankPrinter BackCoverTray=Tray4 " + kPages + "7", 7,
     "auto media=plain duplex=false tumble=false [P1] auto duplex=true tumble=false [P2 P3] "
     "[P4 P5] [P6 P7] [] pos2 media=plain [] [] auto"},
    {"printed back cover without a page-count option takes the last page found",
     "BackCoverPage=True BackCoverOption=PrintedSingle BackCoverTray=Tray1", 3,
     "[P1] [P2] pos3 media=plain duplex=false tumble=false [P3] auto duplex=false tumble=false"},
    {"printed double back cover of a one-page job: the missing page is an empty sheet",
     "BackCoverPage=True BackCoverOption=PrintedDouble " + kPages + "1", 1,
     "auto media=plain duplex=true tumble=false [] [P1] auto duplex=false tumble=false"},
    {"no interleave sheet after the body has ended before the back cover",
     kInterleaveBlank + "BackCoverPage=True BackCoverOption=PrintedSingle " + kPages + "3", 3,
     "[P1] auto media=plain [] auto [P2] auto media=plain [] auto "
     "auto media=plain duplex=false tumble=false [P3] auto duplex=false tumble=false"},
    {"a page-count option larger than the document leaves the last cells empty",
     kFourUp + kInterleaveBlank + kPages + "9", 2,
     "[P1 P2]"},
};
// clang-format on

TEST(NupSheets, SheetSequenceWithCoversAndInterleave)
{
    for (const SequenceCase& c : kSequenceCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run = stRunJob(dir, c.options, sLabelledDocument(c.pages));
        ASSERT_EQ(run.status, 0) << run.err;
        const gs_probe::ProbeResult render = stRender(dir, run.out);
        EXPECT_TRUE(render.rendered);
        EXPECT_EQ(sTranscript(render), c.expected);
    }
}

// One placement row, with labels written as page@column,row. Columns count from the left and rows
// from the bottom, so P1@1,2 in a 2 by 2 grid is the upper left cell. Labels are listed by
// position, top row first, not by page number.
struct CellCase
{
    const char* name;
    std::string options;
    int pages;
    // For 2-up and 6-up this is the option's grid turned: 1 row by 2 columns is checked as 1
    // column by 2 rows, and 2 rows by 3 columns as 2 columns by 3 rows.
    int columns; // the sheet's grid as it lies on the paper
    int rows;
    // Body sheets only; the test puts the cover in front. Rotate180 sends column c, row r to
    // columns + 1 - c, rows + 1 - r: P1 of the 4-up moves from 1,2 to 2,1, and P1 of the 6-up from
    // 2,3 to 1,1.
    const char* expected;
};

// clang-format off
const CellCase kCellCases[] = {
    {"2-up portrait pages stack on the turned sheet", kTwoUp, 2, 1, 2, "[P1@1,2 P2@1,1]"},
    {"2-up turned by 180 degrees", kTwoUp + "Rotate180=True", 2, 1, 2, "[P2@1,2 P1@1,1]"},
    {"2-up with landscape asked for lays out the same", kTwoUp + "orientation-requested=4", 2, 1, 2,
     "[P1@1,2 P2@1,1]"},
    {"4-up left to right, then down", kFourUp, 4, 2, 2, "[P1@1,2 P2@2,2 P3@1,1 P4@2,1]"},
    {"4-up turned by 180 degrees", kFourUp + "Rotate180=True", 4, 2, 2,
     "[P4@1,2 P3@2,2 P2@1,1 P1@2,1]"},
    {"4-up right to left", kFourUp + kDirection + "3", 4, 2, 2, "[P2@1,2 P1@2,2 P4@1,1 P3@2,1]"},
    {"4-up top to bottom, then right", kFourUp + kDirection + "5", 4, 2, 2,
     "[P1@1,2 P3@2,2 P2@1,1 P4@2,1]"},
    {"4-up top to bottom, then left", kFourUp + kDirection + "6", 4, 2, 2,
     "[P3@1,2 P1@2,2 P4@1,1 P2@2,1]"},
    {"6-up on the turned sheet", kSixUp, 6, 2, 3, "[P4@1,3 P1@2,3 P5@1,2 P2@2,2 P6@1,1 P3@2,1]"},
    {"6-up turned by 180 degrees", kSixUp + "Rotate180=True", 6, 2, 3,
     "[P3@1,3 P6@2,3 P2@1,2 P5@2,2 P1@1,1 P4@2,1]"},
    {"9-up", kNineUp, 9, 3, 3,
     "[P1@1,3 P2@2,3 P3@3,3 P4@1,2 P5@2,2 P6@3,2 P7@1,1 P8@2,1 P9@3,1]"},
    {"4-up, a short last sheet", kFourUp, 5, 2, 2, "[P1@1,2 P2@2,2 P3@1,1 P4@2,1] [P5@1,2]"},
};
// clang-format on

TEST(NupSheets, CellPlacement)
{
    for (const CellCase& c : kCellCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run =
            stRunJob(dir, kBlankCover + c.options, sLabelledDocument(c.pages));
        ASSERT_EQ(run.status, 0) << run.err;
        const gs_probe::ProbeResult render = stRender(dir, run.out);
        EXPECT_TRUE(render.rendered);
        EXPECT_EQ(sTranscript(render, c.columns, c.rows),
                  std::string("auto media=plain [] auto ") + c.expected);
    }
}

TEST(NupSheets, UpstreamFramingGivesWayToTheFiltersLayout)
{
    TempDir dir;
    const FilterResult run =
        stRunJob(dir, kBlankCover + kTwoUp, gs_probe::sFixture("cgpdftops-framed-2up.ps"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The text check catches a leftover cell offset directly; the transcript then shows that four
    // pages fill two sheets in the filter's own cell order.
    EXPECT_EQ(run.out.find("12 421 translate"), std::string::npos) << "upstream cell kept";
    const gs_probe::ProbeResult render = stRender(dir, run.out);
    EXPECT_EQ(sTranscript(render, 1, 2),
              "auto media=plain [] auto [P1@1,2 P2@1,1] [P3@1,2 P4@1,1]");
}

TEST(NupSheets, JobFrameStaysAroundTheRearrangedDocument)
{
    CustomizeRoot root;
    root.vInstallText(
        sReadFile(std::string(QV_SOURCE_DIR) + "/Resources/V4620/FilterCustomize.plist"));
    TempDir dir;
    const FilterResult run = stRunFilter(
        {"7", "user", "title", "1", kBlankCover + kTwoUp + "com.apple.print.JobInfo.PMJobName=r"},
        {{"PPD", sShippedPpd()},
         {"TMPDIR", dir.path()},
         {"QV_PRINTERS_ROOT", root.sRoot()}},
        sLabelledDocument(3));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string uel = "\x1b%-12345X";
    const std::string enter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    ASSERT_EQ(run.out.rfind(uel + "@PJL JOB\n", 0), 0u) << run.out;
    // Adding to npos wraps around. The text is 33 characters long, so a failed search gives 32,
    // the value the next line compares with, while a hit gives at least 33.
    const size_t postscript = run.out.find(enter) + enter.size();
    ASSERT_NE(postscript, std::string::npos + enter.size());
    // Three pages at two a sheet make the two counted here; the blank cover is shown in the
    // transcript below but is not in this count.
    EXPECT_EQ(run.out.substr(postscript, 60).rfind("%!PS-Adobe-3.0\n%%Creator: pictwpstops\n"
                                                   "%%Pages: 2 0\n", 0), 0u) << run.out;
    const std::string end = "%%EOF\n" + uel + "@PJL EOJ\n" + uel + "\n";
    ASSERT_GT(run.out.size(), end.size());
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    EXPECT_EQ(sTranscript(stRender(dir, run.out)), "auto media=plain [] auto [P1 P2] [P3]");
}

// The marks of blank pages are their borders: ghostscript's bounding box of the last sheet.
std::string sLastSheetBoundingBox(const TempDir& dir, const std::string& stream)
{
    const std::string job = dir.path() + "/bbox-job.ps";
    const std::string log = dir.path() + "/bbox.log";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ghostscript opens it. The prologue goes first so that it is in force when the job
    // runs.
    std::ofstream(job, std::ios::binary)
        << gs_probe::sFixture("probe-prologue.ps") << gs_probe::sPostScriptOnly(stream);
    // The bbox device reports on standard error, so that is sent to the log along with standard
    // output.
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -sDEVICE=bbox '" +
                                job + "' >'" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string text = sReadFile(log);
    // The device writes one such line per page; searching from the end finds the last sheet.
    const size_t at = text.rfind("%%HiResBoundingBox: ");
    if (at == std::string::npos)
        return "";
    // The marker is 20 characters long; what is returned is the rest of that line, four numbers in
    // the order left, bottom, right, top.
    return text.substr(at + 20, text.find('\n', at) - at - 20);
}

std::string sBlankPages(int pages)
{
    std::string text = "%!PS-Adobe-3.0\n%%Creator: pictwpstops\n%%EndComments\n";
    for (int i = 1; i <= pages; ++i)
        text += "%%Page: " + std::to_string(i) + " " + std::to_string(i) + "\nshowpage\n";
    return text + "%%EOF\n";
}

struct BorderCase
{
    const char* name;
    std::string options;
    int pages;
    // The rectangle is given as x, y, width and height in the units of an unscaled page. For the
    // 1-up case 14.20 + 566.60 = 580.80 is the right edge, and half of the 0.24 line adds 0.12,
    // which gives the 580.92 in the box.
    const char* literal; // the border text of one cell
    double box[4];       // the last sheet's marks, points
};

const std::string kBorder = "com.apple.print.PrintSettings.PMBorder..b.=True "
                            "com.apple.print.PrintSettings.PMBorderType..n.=";

// clang-format off
const BorderCase kBorderCases[] = {
    {"1-up single hairline 14.2 points in", kBorder + "1", 1,
     "gsave\n0.24 setlinewidth 0 setgray newpath\n14.20 14.20 566.60 813.60 ESPrs\ngrestore\n",
     {14.08, 14.08, 580.92, 827.92}},
    {"4-up double hairline 4.7 and 8.9 points in", kFourUp + kBorder + "2", 4,
     "gsave\n0.50 setlinewidth 0 setgray newpath\n8.90 8.90 577.20 824.20 ESPrs\n"
     "0.500 setlinewidth 0 setgray newpath\n4.70 4.70 585.60 832.60 ESPrs\ngrestore\n",
     {14.14, 14.14, 581.06, 818.18}},
    {"9-up thin line", kNineUp + kBorder + "3", 9,
     "gsave\n1.56 setlinewidth 0 setgray newpath\n7.00 7.00 581.00 828.00 ESPrs\ngrestore\n",
     {13.99, 13.99, 581.21, 818.33}},
};
// clang-format on

TEST(NupSheets, BordersAroundEachCell)
{
    for (const BorderCase& c : kBorderCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run = stRunJob(dir, kBlankCover + c.options, sBlankPages(c.pages));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.literal), std::string::npos) << run.out;
        double box[4] = {};
        const std::string text = sLastSheetBoundingBox(dir, run.out);
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3]),
                  4) << text;
        // A tolerance of 0.3 point forgives rounding but not a lost line: in the 4-up case the
        // inner hairline lies 4.2 units further in than the outer one.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i], 0.3) << "edge " << i;
    }
}

// One failing job. The condition sits in the options for the first three cases and in the document
// for the last.
struct FatalCase
{
    const char* name;
    std::string options;
    std::string document;
    const char* debug;
};

// clang-format off
const FatalCase kFatalCases[] = {
    {"a zero paper size", "media=Custom.0x0", sBlankPages(1),
     "DEBUG: [Filter] - <FATAL> page width and height must be set"},
    {"margins wider than the paper", "media=Custom.20x20", sBlankPages(1),
     "DEBUG: [Filter] - <FATAL> paper margins are too large"},
    {"five cells fit no layout", kRows + "1" + kColumns + "5", sBlankPages(1),
     "DEBUG: [FILTER] - <FATAL> can't find acceptable layout for Nup"},
    {"a page label that never closes", "",
     "%!PS\n%%EndComments\n%%Page: (open 1\nshowpage\n%%EOF\n",
     "DEBUG: [Filter] - <FATAL> Bad page label while seeking page"},
};
// clang-format on

TEST(NupSheets, FatalConditionsFailTheJob)
{
    for (const FatalCase& c : kFatalCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run = stRunJob(dir, kBlankCover + c.options, c.document);
        vExpectFatalRun(run, c.debug);
        // The failure has to come before the first page comment is written, so no partly laid out
        // page follows the error.
        EXPECT_EQ(run.out.find("%%Page:"), std::string::npos) << "no page after the condition";
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "spool files removed";
    }
}

} // namespace
