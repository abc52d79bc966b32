// Ghostscript renders the filter's job stream: the page really turns by 180 degrees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "psToQVZelPS/tests/FilterProcess.h"

namespace {

using filter_test::FilterResult;
using filter_test::stRunJob;
using filter_test::TempDir;

// The printer's procedure set, reduced to a procedure that accepts the options dictionary.
const char kQVOptionsStub[] =
    "%!PS\n/QVOptions << /setQVoptions { pop } >> /ProcSet defineresource pop\n";

// One A4 page with a black square in its lower left corner.
const char kDocument[] = "%!PS-Adobe-3.0\n"
                         "%%Creator: cgpdftops\n"
                         "%%Pages: 1\n"
                         "%%EndComments\n"
                         "%%BeginProlog\n"
                         "/cg_md 1 dict def\n"
                         "%%EndProlog\n"
                         "%%BeginSetup\n"
                         "<</PageSize [595 842]>> setpagedevice\n"
                         "%%EndSetup\n"
                         "%%Page: 1 1\n"
                         "%%BeginPageSetup\n"
                         "cg_md begin\n"
                         "%%EndPageSetup\n"
                         "0 setgray 0 0 120 120 rectfill\n"
                         "end\n"
                         "showpage\n"
                         "%%EOF\n";

// Pixels are stored row by row from the top, one byte each, 0 for black and 255 for white. at()
// does no bounds check.
struct Gray
{
    int width = 0;
    int height = 0;
    std::string pixels;
    int at(int x, int y) const // y counts from the top row
    {
        // Without the cast a white pixel, byte 255, would read as -1 where char is signed and fail
        // the checks for a value above 192.
        return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]);
    }
};

// Renders PostScript with ghostscript into an 8-bit gray picture at 18 dpi.
Gray stRender(const TempDir& dir, const std::string& postscript)
{
    // The names are fixed, so a second rendering in the same directory overwrites the first, which
    // is already in memory as a Gray by then.
    const std::string input = dir.path() + "/job.ps";
    const std::string output = dir.path() + "/page.pgm";
    std::ofstream(input, std::ios::binary) << postscript;
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r18 "
                                "-sOutputFile='" + output + "' '" + input + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "ghostscript failed";
    std::ifstream in(output, std::ios::binary);
    std::string magic;
    Gray gray;
    int maxValue = 0;
    // The header's fields, skipping the comment line ghostscript writes into it.
    auto skipComments = [&in]() {
        while ((in >> std::ws).peek() == '#') {
            std::string comment;
            std::getline(in, comment);
        }
    };
    in >> magic;
    skipComments();
    in >> gray.width;
    skipComments();
    in >> gray.height;
    skipComments();
    in >> maxValue;
    // Exactly one white-space byte separates the header from the pixels. Skipping with std::ws
    // could also swallow pixels whose value happens to be a white-space code.
    in.get();
    gray.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(gray.pixels.size(), static_cast<size_t>(gray.width) * gray.height);
    return gray;
}

Gray stRenderFilterOutput(const TempDir& dir, const char* options)
{
    const FilterResult result = stRunJob(dir, options, kDocument);
    EXPECT_EQ(result.status, 0) << result.err;
    // The stub goes first because the filter's orientation line looks up the QVOptions procedure
    // set, which ghostscript itself does not have.
    return stRender(dir, kQVOptionsStub + result.out);
}

TEST(GhostscriptRotationTest, Rotate180TurnsThePage)
{
    TempDir dir;
    const Gray upright = stRenderFilterOutput(dir, "Rotate180=False");
    // A4 at 18 dpi is about 149 by 210 pixels. If no picture was written both sizes stay 0, and
    // stopping here keeps at() from indexing an empty string.
    ASSERT_GT(upright.width, 100);
    ASSERT_GT(upright.height, 150);
    const int w = upright.width;
    const int h = upright.height;
    // Five pixels are 20 points, well inside the 120-point square, which spans 30 pixels. y counts
    // downwards, so h - 5 is near the bottom.
    EXPECT_LT(upright.at(5, h - 5), 64) << "square in the lower left";
    EXPECT_GT(upright.at(w - 5, 5), 192) << "upper right empty";

    const Gray turned = stRenderFilterOutput(dir, "Rotate180=True");
    // A half turn keeps the page size, so w and h still name the same sample points.
    ASSERT_EQ(turned.width, w);
    ASSERT_EQ(turned.height, h);
    EXPECT_GT(turned.at(5, h - 5), 192) << "lower left empty";
    // The square from (0, 0) to (120, 120) now covers (475, 722) to (595, 842).
    EXPECT_LT(turned.at(w - 5, 5), 64) << "square in the upper right";
}

} // namespace
