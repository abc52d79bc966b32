// The line reader and the framing rules that need loaded customisation tables, run in process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PDL_Control/PsGets.h"
#include "PDL_Control/PsLineBlocks.h"
#include "ScopedLocale.h"
#include "psToQVZelPS/FilterMain.h"
#include "psToQVZelPS/LinePass.h"

namespace {

// Defined before the two frame texts, which are built from it during initialisation in this order.
const std::string kUel = "\x1b%-12345X";
// JOB is followed directly by ENTER LANGUAGE, as the runs in this file produce no header lines
// between them.
const std::string kOpening = kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n";
const std::string kClosing = kUel + "@PJL EOJ\n" + kUel + "\n";

// Standard output captured in a temporary file while the pass runs.
std::string sRunPass(const std::string& document, const char* optionText, bool tablesLoaded)
{
    cups_option_t* options = nullptr;
    // The count belongs to the array and is needed again for cupsFreeOptions below.
    const int count = cupsParseOptions(optionText, 0, &options);
    // fmemopen needs writable memory, and the copy has to outlive the stream that reads it.
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    FILE* capture = std::tmpfile();
    // Anything the test program has already buffered must go to the real output now. After the
    // switch it would land in the capture and spoil the comparison.
    std::fflush(stdout);
    // Keeps the original output open under another number, as the next call replaces what
    // STDOUT_FILENO refers to.
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(capture), STDOUT_FILENO);
    // Must come before each run, so that a case does not start with what the previous document
    // left behind.
    vResetLinePass();
    vRunLinePass(input, count, options, tablesLoaded, false);
    // The pass writes through stdio, so its last bytes may still be buffered. They have to reach
    // the capture before the descriptor is switched back, or they would appear on the test's own
    // output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    // Without this each run would leave one descriptor open.
    close(saved);
    std::fclose(input);
    cupsFreeOptions(count, options);
    std::string out;
    // The duplicated descriptor shares its file position with the capture, which now stands at the
    // end of what was written.
    std::rewind(capture);
    char buffer[4096];
    size_t n = 0;
    // Appends by count, so NUL bytes in the output are kept.
    while ((n = std::fread(buffer, 1, sizeof(buffer), capture)) > 0)
        out.append(buffer, n);
    std::fclose(capture);
    return out;
}

struct FrameCase
{
    // Becomes part of the test's name, so gtest requires it to be unique and to consist of
    // letters, digits and underscores.
    const char* name;
    std::string document;
    std::string expected;
};

// gtest finds this function by the parameter's type and uses it in its messages, which then show
// the case name and not the members' raw bytes.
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

// A document without a frame gets the opening and the closing. One that brings its own keeps a
// single frame, with JOB NAME="a" reduced to a plain JOB, and gets no closing. After an EOJ line
// only the next exit sequence starts a new job; an exit sequence with no EOJ before it does not,
// so the closing is still added at the end.
TEST_P(FrameTest, FramesEachJobOnce)
{
    EXPECT_EQ(sRunPass(GetParam().document, "", true), GetParam().expected);
}

// The instances are named after their case, for example
// Frames/FrameTest.FramesEachJobOnce/NoRestartWithoutEoj.
INSTANTIATE_TEST_SUITE_P(Frames, FrameTest, testing::ValuesIn(kFrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

// The counterpart to the cases above: with the flag off, the document comes out byte for byte. As
// a plain test it is registered under FrameTest, apart from the Frames/ instances.
TEST(FrameTest, NoFrameWithoutTables)
{
    EXPECT_EQ(sRunPass("%!PS\nshowpage\n", "", false), "%!PS\nshowpage\n");
}

// Lines that hold several of the pass's texts at once, at their start, middle and end, and
// lines that hold none: what the pass writes for each, byte for byte.
struct TextsCase
{
    const char* name;
    const char* options;
    // Decides whether the expected text has the frame around it, which lets most of the cases
    // leave it out.
    bool tablesLoaded;
    std::string document;
    std::string expected;
};

// A literal with the NULs it holds.
template <size_t N>
std::string sBytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, which is dropped; NULs inside the text remain.
    // Constructing from the pointer alone would stop at the first one.
    return std::string(text, N - 1);
}

// The lines that must appear after a setup comment when a job has the four-up layout.
const std::string kOrientation =
    "<</PclOrientation 0>> /QVOptions /ProcSet findresource /setQVoptions get exec\n";
const char kBorder[] = "com.apple.print.PrintSettings.PMBorder..b.=True "
                       "com.apple.print.PrintSettings.PMBorderType..n.=1";
// Two rows by two columns, four pages on a sheet.
const char kFourUp[] = "com.apple.print.PrintSettings.PMLayoutRows..n.=2 "
                       "com.apple.print.PrintSettings.PMLayoutColumns..n.=2";

// clang-format off
const TextsCase kTextsCases[] = {
    {"no text at all", "", true,
     "0 0 m 10 10 l stroke\n12 34 moveto (x) show\n",
     kOpening + "0 0 m 10 10 l stroke\n12 34 moveto (x) show\n" + kClosing},
    {"setup, page and binary on one line", kFourUp, false,
     "%%BeginSetup x %%Page: 1 1 y %%BeginBinary\n%%EOF\n\x04%%EndBinary\n%%BeginSetup\n\x04",
     "%%BeginSetup x %%Page: 1 1 y %%BeginBinary\n" + kOrientation +
         "%%EOF\n\x04%%EndBinary\n%%BeginSetup\n\x04"},
    {"end of job and UEL in the middle and at the end", "", true,
     "%!PS\nx @PJL EOJ y " + kUel + "\n%!PS again\n",
     kOpening + "%!PS\nx @PJL EOJ y " + kUel + "\n%!PS again\n"},
    {"end of document at the end, then the lone 0x04", "", false,
     "%%Trailer %%EOF\n\x04\n\x04",
     "%%Trailer %%EOF\n\x04\n"},
    {"creator in the middle, held page setup released at the line's end", "Rotate180=True", false,
     "%!PS %%Creator: cgpdftops x\n%%Page: 1 1 %%BeginPageSetup\nq 1 0 0 1 0 0 cm cg_md begin\n",
     "%!PS %%Creator: cgpdftops x\n%%BeginPageSetup\ncg_md begin\n"
     "currentpagedevice /PageSize get aload pop translate 180 rotate\n"},
    {"overlapping percent signs", kFourUp, false,
     "%%%%BeginSetup%%\n%%%Page: 2 2\n",
     "%%%%BeginSetup%%\n" + kOrientation + "%%%Page: 2 2\n"},
    {"a text after a NUL is not there", kFourUp, false,
     sBytes("x\0%%BeginSetup\n%%BeginSetup\0\n"),
     sBytes("x\0%%BeginSetup\n%%BeginSetup\0\n") + kOrientation},
    {"a text cut by the line limit is in neither piece", kFourUp, false,
     std::string(4090, 'x') + "%%BeginSetup\n",
     std::string(4090, 'x') + "%%BeginSetup\n"},
    {"translate and scale at both ends, then a cell border", kBorder, false,
     "1 2 translate 2 2 scale\n10 10 100 100 ESPrs\n",
     "1 2 translate 2 2 scale\n10.50 10.50 99.00 99.00 ESPrs\r\n"},
};
// clang-format on

TEST(LineTextsTest, LinesHoldingSeveralTexts)
{
    // For the cut text, 4090 letters leave five bytes of a 4095-byte piece, so the comment is
    // split into "%%Beg" and "inSetup". Neither piece contains it, and nothing is inserted. With
    // "%%%%BeginSetup%%" the search has to find the text two bytes in, although the signs before
    // it look like its start.
    for (const TextsCase& c : kTextsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sRunPass(c.document, c.options, c.tablesLoaded), c.expected);
    }
}

// The border insets read and write their numbers with the decimal point also while the
// process's locale writes a comma.
TEST(LineTextsTest, BorderInsetsKeepTheDecimalPointInACommaLocale)
{
    // Switches only the number format, for the length of this test.
    ScopedLocale comma(LC_NUMERIC, "de_DE.UTF-8");
    // Fatal, since without a comma locale the comparison below would pass and prove nothing.
    ASSERT_TRUE(comma) << "de_DE.UTF-8 is not installed: run scripts/setup";
    // The figures match an inset of one unit divided by the scale: 1 / 2.5 = 0.4, so x goes from
    // 10.5 to 10.90, y from 10 to 10.40, and width and height lose it twice, 100 - 0.8 = 99.20.
    // Read with a comma locale, 2.5 would end at the point and count as 2, and the results would
    // be printed with commas.
    EXPECT_EQ(sRunPass("0.5 0.5 translate 2.5 2.5 scale\n10.5 10 100 100 ESPrs\n", kBorder, false),
              "0.5 0.5 translate 2.5 2.5 scale\n10.90 10.40 99.20 99.20 ESPrs\r\n");
}

// Every piece psgets returns for a document, read with a given buffer size.
std::vector<std::string> vPieces(const std::string& document, int size)
{
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    std::vector<std::string> pieces;
    // Filled with 0x7F and not with zeros, so the terminator checked below must have been written
    // by psgets.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\x7f');
    // Goes in as the buffer size and comes back as the length of the piece.
    int length = size;
    while (psgets(buffer.data(), &length, input) != nullptr) {
        EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
        pieces.emplace_back(buffer.data(), static_cast<size_t>(length));
        // Has to be set again before the next call, which would otherwise take the last piece's
        // length for the size of the buffer.
        length = size;
    }
    // At the end of input the length must be 0 as well, not just the returned pointer null.
    EXPECT_EQ(length, 0);
    std::fclose(input);
    return pieces;
}

// The line end stays on its piece, so joining the pieces gives the document back. A CR is joined
// only with an LF directly after it: "\r\r\n\n" is a lone CR, then CR LF, then a lone LF. The last
// line needs no line end.
TEST(PsgetsTest, KeepsEveryKindOfLineEnd)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(vPieces("a\nb\rc\r\nd", 4096), (V{"a\n", "b\r", "c\r\n", "d"}));
    EXPECT_EQ(vPieces("\r\r\n\n", 4096), (V{"\r", "\r\n", "\n"}));
    EXPECT_EQ(vPieces("", 4096), V{});
    // The explicit length of 4 keeps the NUL; it neither ends the piece nor shortens the count.
    EXPECT_EQ(vPieces(std::string("a\0b\n", 4), 4096), V{std::string("a\0b\n", 4)});
}

TEST(PsgetsTest, LongLinesComeInPieces)
{
    using V = std::vector<std::string>;
    // With its line feed the line has 5000 bytes. A buffer of 4096 holds 4095 and the terminator,
    // so the second piece has 905 bytes.
    const std::string line(4999, 'x');
    EXPECT_EQ(vPieces(line + "\n", 4096), (V{line.substr(0, 4095), line.substr(4095) + "\n"}));
    // The buffer fills with the CR: its LF is pushed back and comes alone.
    EXPECT_EQ(vPieces("abc\r\nz", 5), (V{"abc\r", "\n", "z"}));
    // Four letters fill a buffer of five, so the line feed becomes a piece of its own.
    EXPECT_EQ(vPieces("abcd\n", 5), (V{"abcd", "\n"}));
}

// The pieces of the block reader, which the line pass and the spool scan use.
std::vector<std::string> vBlockPieces(const std::string& document)
{
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    auto blocks = std::make_unique<PsLineBlocks>(input);
    std::vector<std::string> pieces;
    const char* piece = nullptr;
    size_t length = 0;
    // Each piece is copied out before the next call asks the reader for more, and by length, so
    // that NULs are kept.
    while (blocks->bNext(&piece, &length))
        pieces.emplace_back(piece, length);
    std::fclose(input);
    return pieces;
}

// Uses psgets as the reference, so the block reader has to cut a document at exactly the same
// places.
TEST(PsgetsTest, BlocksGiveThePiecesOfPsgets)
{
    const size_t block = PsLineBlocks::kBlockSize;
    const std::string line(100, 'x');
    std::string many;
    // The line end depends on the size reached so far, which mixes the three kinds: 0 gives CR LF,
    // 102 gives LF, 203 gives CR LF and 305 gives CR. Three blocks of text put such lines across
    // block borders.
    while (many.size() < 3 * block)
        many += line + (many.size() % 7 == 0 ? "\r\n" : many.size() % 5 == 0 ? "\r" : "\n");
    struct Case
    {
        const char* name;
        std::string document;
    };
    // The cases sit on the borders: 4094 letters and a CR fill a piece of 4095, so the LF falls
    // into the next one, while with 4093 letters CR LF still fits. With block - 1 letters the CR
    // is the last byte of a block and its LF the first of the next.
    const Case cases[] = {
        {"every line end", "a\nb\rc\r\nd\r\r\n\n"},
        {"CR at the end of a piece", std::string(4094, 'x') + "\r\nz"},
        {"CR one before the end of a piece", std::string(4093, 'x') + "\r\nz"},
        {"long lines", std::string(10000, 'y') + "\n" + std::string(8190, 'z')},
        {"NUL bytes", std::string("a\0b\n\0\r\0", 7)},
        {"CR LF across a block", std::string(block - 1, 'x') + "\r\n" + "end\n"},
        {"lines across blocks", many},
        {"no line end at all", std::string(2 * block + 3, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vBlockPieces(c.document), vPieces(c.document, kPsLineBufferSize));
    }
}

// Runs of whole lines taken, as the line pass takes them, up to the line that holds a stop
// byte ("#" here) start and end where psgets' pieces do, and the pieces after them are psgets'.
TEST(PsgetsTest, RunsOfLinesEndWherePiecesEnd)
{
    std::string document;
    // Mixes line lengths from 0 to 149, a line of over 5000 bytes at each eleventh index, a stop
    // byte at each thirteenth, and the three line ends. The different divisors make these meet in
    // changing combinations.
    for (int i = 0; document.size() < 3 * PsLineBlocks::kBlockSize; ++i) {
        document += std::string(static_cast<size_t>(i * 37 % 150), 'x');
        document += i % 11 == 0 ? std::string(5000, 'y') : "";
        document += i % 13 == 0 ? "#" : "";
        document += i % 3 == 0 ? "\r\n" : i % 7 == 0 ? "\r" : "\n";
    }
    std::map<size_t, std::string> pieces; // psgets' pieces by where they start
    size_t at = 0;
    for (const std::string& piece : vPieces(document, kPsLineBufferSize)) {
        pieces[at] = piece;
        at += piece.size();
    }
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    auto blocks = std::make_unique<PsLineBlocks>(input);
    size_t offset = 0;
    size_t runs = 0;
    const char* piece = nullptr;
    size_t length = 0;
    while (blocks->bNext(&piece, &length)) {
        // Fatal, because looking up a missing start with [] would insert an empty piece and hide
        // the real fault.
        ASSERT_EQ(pieces.count(offset), 1u) << "a piece starts at " << offset;
        EXPECT_EQ(std::string(piece, length), pieces[offset]);
        offset += length;
        // Points to the next stop byte, or to the first NUL if that comes earlier.
        const char* until = piece + length + std::strcspn(piece + length, "#");
        const char* run = nullptr;
        size_t runLength = 0;
        // A run is taken only when bNextMoves returns false, as the until pointer refers to the
        // bytes that the reader holds at present. If no run is taken, the loop reads the next
        // piece as usual.
        if (!blocks->bNextMoves() && blocks->bTakeLinesBefore(until, &run, &runLength)) {
            EXPECT_EQ(run, piece + length);
            // A run has to end after a complete line, and the line holding the stop byte is left
            // for bNext.
            EXPECT_EQ(run[runLength - 1], '\n');
            // Counting the run moves the offset to where bNext goes on, and the check at the top
            // of the loop then proves that psgets starts a piece there too.
            offset += runLength;
            ++runs;
        }
    }
    // Pieces and runs together must cover the document, with no byte lost or read twice.
    EXPECT_EQ(offset, document.size());
    // Without this the test would also pass if no run were ever taken, and would then only repeat
    // the comparison of single pieces.
    EXPECT_GT(runs, 10u);
    std::fclose(input);
}

TEST(PsgetsTest, SizeOneReadsNothing)
{
    std::string copy = "abc\n";
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    char buffer[4];
    // Leaves room for the terminator but not for a byte of text.
    int length = 1;
    EXPECT_EQ(psgets(buffer, &length, input), nullptr);
    // The second call must still find the "a", which shows that the refused call took nothing from
    // the stream. A size of 4 gives three bytes, "abc", and the terminator.
    length = 4;
    EXPECT_NE(psgets(buffer, &length, input), nullptr);
    EXPECT_EQ(std::string(buffer, length), "abc");
    std::fclose(input);
}

} // namespace
