// Posters through the built filter, rendered by ghostscript behind the probe prologue: which
// part of each page lands on which tile sheet, cut lines, interleave sheets.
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
using gs_probe::sTiledDocument;
using gs_probe::sTranscript;
using gs_probe::stRender;

// Checks how the poster options cut a page into tiles. The documents carry a grid of labels, a
// letter for the page, then row and column, so A12 is page A, row 1, column 2, and the transcript
// of a rendered sheet shows which part of the page it got. The tests compare the tile order for a
// table of jobs, the place of blank interleave sheets, the scales and cut lines as written text,
// and the errors for jobs that cannot be tiled.
struct PosterCase
{
    const char* name;
    std::string options;
    int pages;
    // Equal to the tiles per side in the square layouts, so a tile's own part holds one label; the
    // 1x2 case uses 2 and finds two labels on each half.
    int grid; // labels per row and column of each page
    const char* expected;
};

// clang-format off
const PosterCase kPosterCases[] = {
    {"1x2: the lower half first, then the upper half, both turned", "Combination=1x2", 1, 2,
     "[A22 A21] [A12 A11]"},
    {"2x2: quarters left to right, then down", "Combination=2x2Left", 1, 2,
     "[A11] [A12] [A21] [A22]"},
    {"2x2 over two pages", "Combination=2x2", 2, 2,
     "[A11] [A12] [A21] [A22] [B11] [B12] [B21] [B22]"},
    {"3x3", "Combination=3x3", 1, 3,
     "[A11] [A12] [A13] [A21] [A22] [A23] [A31] [A32] [A33]"},
    {"4x4", "Combination=4x4", 1, 4,
     "[A11] [A12] [A13] [A14] [A21] [A22] [A23] [A24] [A31] [A32] [A33] [A34] [A41] [A42] "
     "[A43] [A44]"},
    {"4x4 over two pages", "Combination=4x4", 2, 4,
     "[A11] [A12] [A13] [A14] [A21] [A22] [A23] [A24] [A31] [A32] [A33] [A34] [A41] [A42] "
     "[A43] [A44] [B11] [B12] [B13] [B14] [B21] [B22] [B23] [B24] [B31] [B32] [B33] [B34] "
     "[B41] [B42] [B43] [B44]"},
    {"Rotate180: every tile sheet shows the page at scale 1", "Combination=2x2 Rotate180=True",
     1, 2, "[A11 A12 A21 A22] [A11 A12 A21 A22] [A11 A12 A21 A22] [A11 A12 A21 A22]"},
    {"printed interleave repeats each tile sheet", "Combination=2x2 OHPInterleave=True "
     "OHPInterOption=PrintedSingle OHPOpTray=Tray4", 1, 2,
     "[A11] pos2 media=plain [A11] auto [A12] pos2 media=plain [A12] auto "
     "[A21] pos2 media=plain [A21] auto [A22] pos2 media=plain [A22] auto"},
    {"printed front cover: the first page on one sheet, the body from page 2",
     "Combination=2x2 FrontCoverPage=True FrontCoverOption=PrintedSingle", 2, 2,
     "auto media=plain duplex=false tumble=false [A22] auto duplex=false tumble=false "
     "[B11] [B12] [B21] [B22]"},
};
// clang-format on

TEST(PosterSheets, TilesShowTheirPartOfThePage)
{
    for (const PosterCase& c : kPosterCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run = stRunJob(dir, c.options, sTiledDocument(c.pages, c.grid));
        ASSERT_EQ(run.status, 0) << run.err;
        // Looked at before stRender is given the same directory, so a file found here was left by
        // the filter.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        const gs_probe::ProbeResult render = stRender(dir, run.out);
        EXPECT_TRUE(render.rendered);
        EXPECT_EQ(sTranscript(render), c.expected);
    }
}

TEST(PosterSheets, BlankInterleaveAfterEveryTileSheet)
{
    TempDir dir;
    const FilterResult run = stRunJob(
        dir, "Combination=3x3 OHPInterleave=True OHPInterOption=BlankPrinter",
        sTiledDocument(3, 3));
    ASSERT_EQ(run.status, 0) << run.err;
    const gs_probe::ProbeResult render = stRender(dir, run.out);
    // 3 pages of 9 tiles make 27 tile sheets, and a blank one after each makes 54.
    ASSERT_EQ(render.sheets.size(), 54u);
    // Counting from 0, tiles have even numbers and blanks odd ones; the comparison fails both for
    // a marked blank and for an empty tile.
    for (size_t i = 0; i < render.sheets.size(); ++i)
        EXPECT_EQ(render.sheets[i].empty(), i % 2 == 1) << "sheet " << i;
}

TEST(PosterSheets, CutLinesAndScalesAsWritten)
{
    TempDir dir;
    const FilterResult run =
        stRunJob(dir, "Combination=2x2 QVBorderLine=True", sTiledDocument(1, 2));
    ASSERT_EQ(run.status, 0) << run.err;
    // 2x2 on A4 with margins of 12: scales 2 * 595 / 619 and 2 * 842 / 866.
    EXPECT_NE(run.out.find("0.0 -818.0 translate 1.922 1.945 scale\n"), std::string::npos);
    // The text runs on to ESPshowpage, so it matches only where the cut box is the last thing
    // drawn on the sheet. The box is inset evenly: 12.24 + 570.52 + 12.24 = 595.
    const std::string cut = "gsave\n595.0 842.0 translate 180 rotate\nESPwl\ngrestore\n"
                            "gsave\n[2.5 2.5] 0 setdash\n0.12 setlinewidth 0 setgray newpath\n"
                            "12.24 12.24 570.52 817.52 ESPrs\ngrestore\nESPshowpage\n";
    size_t count = 0;
    for (size_t at = run.out.find(cut); at != std::string::npos; at = run.out.find(cut, at + 1))
        ++count;
    // One cut box for each of the 2 by 2 tiles of the single page.
    EXPECT_EQ(count, 4u);
}

TEST(PosterSheets, MalformedJobsFailWithAClearError)
{
    const struct
    {
        const char* name;
        std::string options;
        std::string document;
        const char* debug;
    } cases[] = {
        {"no page comments", "Combination=2x2", "%!PS\n%%Creator: pictwpstops\nshowpage\n",
         "DEBUG: [Filter] - <FATAL> no pages found for the poster"},
        {"a zero paper size", "Combination=2x2 media=Custom.0x0", sTiledDocument(1, 2),
         "DEBUG: [Filter] - <FATAL> page width and height must be set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilterResult run = stRunJob(dir, c.options, c.document);
        vExpectFatalRun(run, c.debug);
        // With no pages or a zero paper size a scale could come from a division by zero, which
        // printf writes as nan or inf; neither may reach the output.
        EXPECT_EQ(run.out.find("nan"), std::string::npos);
        EXPECT_EQ(run.out.find("inf"), std::string::npos);
    }
}

} // namespace
