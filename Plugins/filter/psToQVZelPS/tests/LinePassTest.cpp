// The line reader and the framing rules that need loaded customisation tables, run in process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PDL_Control/PsGets.h"
#include "psToQVZelPS/FilterMain.h"
#include "psToQVZelPS/LinePass.h"

namespace {

const std::string kUel = "\x1b%-12345X";
const std::string kOpening = kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n";
const std::string kClosing = kUel + "@PJL EOJ\n" + kUel + "\n";

// Standard output captured in a temporary file while the pass runs.
std::string sRunPass(const std::string& document, const char* optionText, bool tablesLoaded)
{
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(optionText, 0, &options);
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    FILE* capture = std::tmpfile();
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(capture), STDOUT_FILENO);
    vResetLinePass();
    vRunLinePass(input, count, options, tablesLoaded, false);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(input);
    cupsFreeOptions(count, options);
    std::string out;
    std::rewind(capture);
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), capture)) > 0)
        out.append(buffer, n);
    std::fclose(capture);
    return out;
}

struct FrameCase
{
    const char* name;
    std::string document;
    std::string expected;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const FrameCase kFrameCases[] = {
    {"OwnFrameAroundAPlainJob", "%!PS\nshowpage\n", kOpening + "%!PS\nshowpage\n" + kClosing},
    {"UpstreamFrameGetsNoEndOfJob",
     kUel + "@PJL JOB NAME=\"a\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n" + kUel + "@PJL EOJ\n",
     kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n" + kUel + "@PJL EOJ\n"},
    // The UEL line after "@PJL EOJ" starts the next job: it is that job's first line, so
    // the filter frames it no more and adds no end-of-job lines of its own.
    {"RestartAtTheUelOfTheEojLine",
     "%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n%!PS\n",
     kOpening + "%!PS\n%%EOF\n" + kUel + "@PJL EOJ\n%!PS\n"},
    {"RestartWaitsForTheUel",
     "%!PS\n@PJL EOJ\nmore\n" + kUel + "\n%!PS\n",
     kOpening + "%!PS\n@PJL EOJ\nmore\n" + kUel + "\n%!PS\n"},
    {"NoRestartWithoutEoj",
     "%!PS\n" + kUel + "\n%!PS\n",
     kOpening + "%!PS\n" + kUel + "\n%!PS\n" + kClosing},
};
// clang-format on

class FrameTest : public testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameTest, FramesEachJobOnce)
{
    EXPECT_EQ(sRunPass(GetParam().document, "", true), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameTest, testing::ValuesIn(kFrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameTest, NoFrameWithoutTables)
{
    EXPECT_EQ(sRunPass("%!PS\nshowpage\n", "", false), "%!PS\nshowpage\n");
}

// Every piece psgets returns for a document, read with a given buffer size.
std::vector<std::string> vPieces(const std::string& document, int size)
{
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    std::vector<std::string> pieces;
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\x7f');
    int length = size;
    while (psgets(buffer.data(), &length, input) != nullptr) {
        EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
        pieces.emplace_back(buffer.data(), static_cast<size_t>(length));
        length = size;
    }
    EXPECT_EQ(length, 0);
    std::fclose(input);
    return pieces;
}

TEST(PsgetsTest, KeepsEveryKindOfLineEnd)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(vPieces("a\nb\rc\r\nd", 4096), (V{"a\n", "b\r", "c\r\n", "d"}));
    EXPECT_EQ(vPieces("\r\r\n\n", 4096), (V{"\r", "\r\n", "\n"}));
    EXPECT_EQ(vPieces("", 4096), V{});
    EXPECT_EQ(vPieces(std::string("a\0b\n", 4), 4096), V{std::string("a\0b\n", 4)});
}

TEST(PsgetsTest, LongLinesComeInPieces)
{
    using V = std::vector<std::string>;
    const std::string line(4999, 'x');
    EXPECT_EQ(vPieces(line + "\n", 4096), (V{line.substr(0, 4095), line.substr(4095) + "\n"}));
    // The buffer fills with the CR: its LF is pushed back and comes alone.
    EXPECT_EQ(vPieces("abc\r\nz", 5), (V{"abc\r", "\n", "z"}));
    EXPECT_EQ(vPieces("abcd\n", 5), (V{"abcd", "\n"}));
}

TEST(PsgetsTest, SizeOneReadsNothing)
{
    std::string copy = "abc\n";
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    char buffer[4];
    int length = 1;
    EXPECT_EQ(psgets(buffer, &length, input), nullptr);
    length = 4;
    EXPECT_NE(psgets(buffer, &length, input), nullptr);
    EXPECT_EQ(std::string(buffer, length), "abc");
    std::fclose(input);
}

} // namespace
