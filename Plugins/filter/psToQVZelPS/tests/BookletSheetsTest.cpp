// Booklets through the built filter, rendered by ghostscript behind the probe prologue: which
// page lands on which sheet side, top or bottom, and from which tray.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "psToQVZelPS/tests/FilterProcess.h"
#include "psToQVZelPS/tests/GhostscriptProbe.h"

namespace {

using filter_test::FilterResult;
using filter_test::stRunJob;
using filter_test::TempDir;
using filter_test::vExpectFatalRun;
using gs_probe::sLabelledDocument;
using gs_probe::sTranscript;
using gs_probe::stRender;

// One booklet job and the transcript its rendering must give.
struct BookletCase
{
    const char* name;
    std::string options;
    int pages;
    // With 4 pages the sides pair 4 with 1 and 2 with 3, each pair adding up to 5, the page count
    // plus one. An empty side is written "[]". Tray entries such as "pos0" stand between the
    // sides, so the comparison also fixes where in the job a tray is chosen.
    const char* expected; // sides as "[page@column,row]", row 2 the upper half of the sheet
};

// The trailing space matters, as the cases append further options directly. Both strings are
// defined ahead of the tables that use them because dynamic initialization within one source file
// follows the order of definition.
const std::string kLeft = "QVDuplex=BookletL ";
const std::string kRight = "QVDuplex=BookletR ";

// clang-format off
const BookletCase kBookletCases[] = {
    {"1 page", kLeft, 1, "[P1@1,1] []"},
    {"2 pages", kLeft, 2, "[P1@1,1] [P2@1,2]"},
    {"3 pages", kLeft, 3, "[P1@1,1] [P2@1,2 P3@1,1]"},
    {"4 pages", kLeft, 4, "[P4@1,2 P1@1,1] [P2@1,2 P3@1,1]"},
    {"5 pages", kLeft, 5, "[P1@1,1] [P2@1,2] [P3@1,1] [P4@1,2 P5@1,1]"},
    {"6 pages", kLeft, 6, "[P1@1,1] [P2@1,2] [P6@1,2 P3@1,1] [P4@1,2 P5@1,1]"},
    {"8 pages", kLeft, 8,
     "[P8@1,2 P1@1,1] [P2@1,2 P7@1,1] [P6@1,2 P3@1,1] [P4@1,2 P5@1,1]"},
    {"9 pages", kLeft, 9,
     "[P1@1,1] [P2@1,2] [P3@1,1] [P4@1,2 P9@1,1] [P8@1,2 P5@1,1] [P6@1,2 P7@1,1]"},
    {"6 pages, right binding: the same sides in reverse", kRight, 6,
     "[P5@1,2 P4@1,1] [P3@1,2 P6@1,1] [P2@1,1] [P1@1,2]"},
    {"printed single covers: the cover sheet from the front-cover tray", kLeft +
     "FrontCoverPage=True FrontCoverOption=PrintedSingle FrontCoverTray=Tray2 "
     "BackCoverPage=True BackCoverOption=PrintedSingle", 5,
     "pos0 media=plain [P5@1,2 P1@1,1] [] auto [P2@1,1] [P3@1,2 P4@1,1]"},
    {"right binding with covers: the last sheet from the cover tray", kRight +
     "FrontCoverPage=True FrontCoverOption=PrintedSingle FrontCoverTray=Tray2 "
     "BackCoverPage=True BackCoverOption=PrintedSingle", 5,
     "[P4@1,2 P3@1,1] [P2@1,2] pos0 media=plain [] pos0 media=plain [P1@1,2 P5@1,1]"},
    {"printed double back cover only", kLeft +
     "BackCoverPage=True BackCoverOption=PrintedDouble", 7,
     "auto media=plain [P7@1,2] [P6@1,1] auto [P1@1,1] [P2@1,2] [P3@1,1] [P4@1,2 P5@1,1]"},
    {"printed double covers of a one-page job: the one page on both covers, the missing ones empty", kLeft +
     "FrontCoverPage=True FrontCoverOption=PrintedDouble BackCoverPage=True "
     "BackCoverOption=PrintedDouble", 1,
     "auto media=plain [P1@1,2 P1@1,1] [] auto"},
    {"turned by 180 degrees", kLeft + "Rotate180=True", 2, "[P1@1,2] [P2@1,1]"},
};
// clang-format on

TEST(BookletSheets, BookletOrderTraysAndSides)
{
    for (const BookletCase& c : kBookletCases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so the emptiness check below sees only what this run
        // left behind.
        TempDir dir;
        const FilterResult run = stRunJob(dir, c.options, sLabelledDocument(c.pages));
        // A failed assertion leaves the whole test, so the remaining cases do not run; the EXPECT
        // checks after it let the loop go on.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "spool files A and B removed";
        const gs_probe::ProbeResult render = stRender(dir, run.out);
        EXPECT_TRUE(render.rendered);
        // One column and two rows: the grid in which the expected positions are written.
        EXPECT_EQ(sTranscript(render, 1, 2), c.expected);
    }
}

// Checks the stream's text rather than its rendering. Six pages fill four sides, as in the 6-page
// case above, so the page total and the number of the last side are both 4. Each comment is
// searched for on its own; their order is not checked.
TEST(BookletSheets, SidesAreLabelledByTheirPages)
{
    TempDir dir;
    const FilterResult run = stRunJob(dir, kLeft, sLabelledDocument(6));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* comment : {"%%Pages: 4 0\n", "%%Page: (0,1) 1\n", "%%Page: (6,7) 4\n"})
        EXPECT_NE(run.out.find(comment), std::string::npos) << comment;
}

// A job that must fail, with the debug text that has to explain why.
struct FailureCase
{
    const char* name;
    std::string options;
    std::string document;
    const char* debug;
};

// clang-format off
const FailureCase kFailureCases[] = {
    {"no page comments", kLeft, "%!PS\nshowpage\n",
     "DEBUG: [Filter] - <FATAL> no pages found for the booklet"},
    {"a page label cut short", kLeft, "%!PS\n%%EndComments\n%%Page: (1\nshowpage\n",
     "DEBUG: [Filter] - <FATAL> Bad page label while seeking page"},
    {"a zero paper size", kLeft + "media=Custom.0x0", sLabelledDocument(2),
     "DEBUG: [Filter] - <FATAL> page width and height must be set"},
};
// clang-format on

TEST(BookletSheets, MalformedJobsFailWithAClearError)
{
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run = stRunJob(dir, c.options, c.document);
        // The shared helper checks the failed run against the expected text; what follows is
        // particular to these cases.
        vExpectFatalRun(run, c.debug);
        // A zero paper size used in a scale could give 0/0, which printf writes as "nan"; no such
        // number may reach the job stream.
        EXPECT_EQ(run.out.find("nan"), std::string::npos);
        // Cleanup is required on the failure path too, not just after a successful job.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "spool files A and B removed";
    }
}

} // namespace
