// The page scanner and the section and page copies over real files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "psToQVZelPS/DSCPages.h"

namespace {

// Checks that a PostScript document can be cut into header, prolog, setup, pages and trailer and
// written out again piece by piece. Each test puts a text into a temporary file, lets
// vSearchPositions record where the pieces lie, and then calls the copy functions, which read the
// file through the same DscDocument. The scan has to come first, because the copies work from its
// page count and positions. The fatal flag in the document links the calls: once it is set, the
// later copies are expected to write nothing.
const std::string kUel = "\x1b%-12345X";

// A spooled document in a real file, and a stream that collects what the copies write.
class SpoolFixture
{
public:
    // document_ is built from input_, which works because members are initialised in declaration
    // order and input_ is declared first. Keep the two in that order.
    explicit SpoolFixture(const std::string& text) : input_(std::tmpfile()), document_(input_)
    {
        std::fwrite(text.data(), 1, text.size(), input_);
        // The text must reach the file itself, since one test truncates the file and reads it
        // through a second stream. The position stays at the end of the text, so the scan has to
        // go back to the start on its own.
        std::fflush(input_);
        output_ = open_memstream(&buffer_, &size_);
    }
    ~SpoolFixture()
    {
        sTake();
        // Closing comes before the free: fclose may still flush into the memory buffer and move
        // it, and only afterwards does the buffer belong to the caller.
        std::fclose(output_);
        std::free(buffer_);
        std::fclose(input_);
    }
    DscDocument* document() { return &document_; }
    FILE* input() { return input_; }
    FILE* output() { return output_; }
    // Everything written since the last call.
    std::string sTake()
    {
        // A memory stream brings buffer_ and size_ up to date only on a flush or close, so reading
        // them without this line could miss text or use an old address.
        std::fflush(output_);
        std::string text(buffer_ + taken_, size_ - taken_);
        taken_ = size_;
        return text;
    }

private:
    FILE* input_;
    DscDocument document_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
    // An offset and not a pointer, because the buffer may move as it grows. After a take of 3
    // bytes and 2 more written, size_ is 5 and the next take returns bytes 3 and 4.
    size_t taken_ = 0;
    FILE* output_ = nullptr;
};

struct ScanCase
{
    const char* name;
    std::string document;
    // Only a hint for the first table size. The rows pass 0 for two pages, -5 for none and INT_MAX
    // for one, and the expected page count never follows from it.
    int initialCapacity;
    // The page count line is rewritten with the number given and a plain newline, even where it
    // ended in CR LF; a document without that line gets none. If a prolog follows the comments,
    // its %%BeginProlog line goes out with the header.
    std::string header;   // vWriteHeader for 2 output pages
    std::string prologAndSetup;
    std::vector<std::string> labels;
    // The label stays and the ordinal becomes 5. In the long-line row the page stops after 4095 x
    // bytes, because the reader ends its piece there and the %%Page text glued on behind starts
    // page 2.
    std::string firstPage; // vWritePage(0) with the counter at 4
    std::string trailer;
};

const std::string kProlog = "%%BeginProlog\n/p{}def\n%%EndProlog\n";
const std::string kSetup = "%%BeginSetup\n<<>>setpagedevice\n%%EndSetup\n";

// clang-format off
const ScanCase kScanCases[] = {
    {"three pages, pages at end, trailer",
     "%!PS-Adobe-3.0\n%%Pages: (atend)\n%%EndComments\n" + kProlog + kSetup +
     "%%Page: 1 1\nA\n%%Page: 2 2\nB\n%%Page: 3 3\nC\n%%Trailer\n%%Pages: 3\n%%EOF\n",
     3,
     "%!PS-Adobe-3.0\n%%Pages: 2 0\n%%EndComments\n%%BeginProlog\n",
     "/p{}def\n%%EndProlog\n" + kSetup, {"1", "2", "3"},
     "%%Page: 1 5\nA\n", "%%Trailer\n%%Pages: 3\n%%EOF\n"},
    {"a page inside an embedded document is not a page",
     "%!PS\n%%EndComments\n%%Page: 1 1\n%%BeginDocument: x.eps\n%%Page: x 1\n%%EndDocument\n"
     "%%Page: 2 2\nB\n%%EOF\n",
     0, "%!PS\n%%EndComments\n", "", {"1", "2"},
     "%%Page: 1 5\n%%BeginDocument: x.eps\n%%Page: x 1\n%%EndDocument\n", "%%EOF\n"},
    {"a binary section hides its DSC-looking lines",
     "%!PS\n%%EndComments\n%%Page: 1 1\n%%BeginBinary: 40\n%%Page: 9 9\n%%EOF\n\x01\xff\n"
     "%%EndBinary\n%%Page: 2 2\n%%EOF\n",
     2, "%!PS\n%%EndComments\n", "", {"1", "2"},
     "%%Page: 1 5\n%%BeginBinary: 40\n%%Page: 9 9\n%%EOF\n\x01\xff\n%%EndBinary\n", "%%EOF\n"},
    {"parenthesised labels keep their parentheses",
     "%!PS\n%%EndComments\n%%Page: (label with (parens)) 1\nA\n%%Page:   (iv) 2\nB\n"
     "%%Page: 3\tx\nC\n%%EOF\n",
     3, "%!PS\n%%EndComments\n", "", {"(label with (parens))", "(iv)", "3"},
     "%%Page: (label with (parens)) 5\nA\n", "%%EOF\n"},
    {"without a trailer the last page runs to the end",
     "%!PS\n%%Pages: 2\n%%EndComments\n%%Page: 1 1\nA\n%%Page: 2 2\nB\nshowpage\n",
     2, "%!PS\n%%Pages: 2 0\n%%EndComments\n", "", {"1", "2"}, "%%Page: 1 5\nA\n", ""},
    {"a header without an end comment ends at the first other line",
     "%!PS-Adobe-3.0\n%%Pages: 1\n%%Title: x\n/a 1 def\n%%EndSetup\n%%Page: 1 1\nA\n%%EOF\n",
     1, "%!PS-Adobe-3.0\n%%Pages: 2 0\n%%Title: x\n", "/a 1 def\n%%EndSetup\n", {"1"},
     "%%Page: 1 5\nA\n", "%%EOF\n"},
    {"a single-percent comment ends the header",
     "%!PS\n%%Pages: 1\n% note\n%%Page: 1 1\nA\n",
     1, "%!PS\n%%Pages: 2 0\n", "% note\n", {"1"}, "%%Page: 1 5\nA\n", ""},
    {"only comments before the first page",
     "%!PS\n%%Pages: 1\n%%Page: 1 1\nA\n%%EOF\n",
     1, "%!PS\n%%Pages: 2 0\n", "", {"1"}, "%%Page: 1 5\nA\n", "%%EOF\n"},
    {"leading PJL lines stay ahead of the header's end",
     kUel + "@PJL JOB\n@PJL SET COPIES=1\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"
     "%!PS\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nA\n%%EOF\n" + kUel + "@PJL EOJ\n" + kUel + "\n",
     1,
     kUel + "@PJL JOB\n@PJL SET COPIES=1\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"
     "%!PS\n%%Pages: 2 0\n%%EndComments\n",
     "", {"1"}, "%%Page: 1 5\nA\n", "%%EOF\n" + kUel + "@PJL EOJ\n" + kUel + "\n"},
    {"end-of-job lines without %%EOF go with the trailer, not the last page",
     "%!PS\n%%EndComments\n%%Page: 1 1\nA\n" + kUel + "@PJL EOJ\n" + kUel + "\n",
     1, "%!PS\n%%EndComments\n", "", {"1"}, "%%Page: 1 5\nA\n",
     kUel + "@PJL EOJ\n" + kUel + "\n"},
    {"a stray end comment does not hide later pages",
     "%!PS\n%%EndComments\n%%EndDocument\n%%Page: 1 1\nA\n%%Page: 2 2\nB\n%%EOF\n",
     0, "%!PS\n%%EndComments\n", "%%EndDocument\n", {"1", "2"}, "%%Page: 1 5\nA\n", "%%EOF\n"},
    {"CR line ends and a huge page count option",
     "%!PS\r%%Pages: 1\r\n%%EndComments\r%%Page: 1 1\rA\r%%EOF\r",
     INT_MAX, "%!PS\r%%Pages: 2 0\n%%EndComments\r", "", {"1"}, "%%Page: 1 5\nA\r", "%%EOF\r"},
    {"a long line splits where the line reader splits it",
     "%!PS\n%%EndComments\n%%Page: 1 1\n" + std::string(4095, 'x') + "%%Page: 2 2\n" +
     std::string(4094, 'y') + "\r\n%%Page: 3 3\nC\n%%EOF\n",
     3, "%!PS\n%%EndComments\n", "", {"1", "2", "3"},
     "%%Page: 1 5\n" + std::string(4095, 'x'), "%%EOF\n"},
    {"no pages at all",
     "%!PS\n%%EndComments\n" + kProlog + "%%EOF\n",
     -5, "%!PS\n%%EndComments\n%%BeginProlog\n", "/p{}def\n%%EndProlog\n", {}, "", "%%EOF\n"},
};
// clang-format on

TEST(DSCPages, ScanAndCopySections)
{
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.name);
        SpoolFixture spool(c.document);
        DscDocument* d = spool.document();
        vSearchPositions(d, c.initialCapacity);
        ASSERT_FALSE(d->fatal);
        // This also guards the label loop below, which asks for as many pages as there are
        // expected labels.
        ASSERT_EQ(d->pageCount, static_cast<int>(c.labels.size()));

        // The number is the caller's and not the scan's: the first row has three pages and still
        // expects "%%Pages: 2 0".
        vWriteHeader(2, d, spool.output());
        EXPECT_EQ(spool.sTake(), c.header);
        // Both sections are taken together, so a row fixes their joined text but not where one
        // ends and the other begins.
        vWriteProlog(d, spool.output());
        vWriteSetup(d, spool.output());
        EXPECT_EQ(spool.sTake(), c.prologAndSetup);

        for (size_t i = 0; i < c.labels.size(); ++i) {
            char label[kPageLabelSize];
            vSeekPage(static_cast<int>(i), d, label);
            EXPECT_EQ(std::string(label), c.labels[i]) << "page " << i;
        }
        int32_t counter = 4;
        // The loop has last asked for the final page, so this call must find page 0 again by
        // itself.
        vWritePage(0, d, spool.output(), &counter);
        EXPECT_EQ(spool.sTake(), c.firstPage);
        // The counter moves only when a page is written: from 4 to 5 normally, while the row
        // without pages leaves it at 4.
        EXPECT_EQ(counter, c.labels.empty() ? 4 : 5);

        vWriteTrailer(d, spool.output());
        EXPECT_EQ(spool.sTake(), c.trailer);
        EXPECT_FALSE(d->fatal);
    }
}

TEST(DSCPages, PagesGoOutInAnyOrderAndOutOfRangeWritesNothing)
{
    SpoolFixture spool("%!PS\n%%EndComments\n%%Page: a 1\nA\n%%Page: b 2\nB\n%%Page: c 3\nC\n"
                       "%%EOF\n");
    DscDocument* d = spool.document();
    vSearchPositions(d, 1); // the table grows past its first room
    ASSERT_EQ(d->pageCount, 3);
    int32_t counter = 0;
    // Valid indices are 0 to 2. The calls with -1, 3 and 1000000 write nothing and use up no
    // ordinal, so the four real pages are numbered 1 to 4, and page c may go out twice.
    for (int index : {2, 0, -1, 3, 1000000, 1, 2})
        vWritePage(index, d, spool.output(), &counter);
    vWriteEmptyPageBooklet(spool.output(), &counter);
    EXPECT_EQ(spool.sTake(), "%%Page: c 1\nC\n%%Page: a 2\nA\n%%Page: b 3\nB\n%%Page: c 4\nC\n"
                             "%%Page: * 5\nshowpage\n");
    EXPECT_FALSE(d->fatal);
}

TEST(DSCPages, ManyPagesFromASmallFirstRoom)
{
    std::string text = "%!PS\n%%EndComments\n";
    for (int i = 1; i <= 5000; ++i)
        text += "%%Page: " + std::to_string(i) + " " + std::to_string(i) + "\nx\n";
    text += "%%EOF\n";
    SpoolFixture spool(text);
    vSearchPositions(spool.document(), 0);
    ASSERT_EQ(spool.document()->pageCount, 5000);
    int32_t counter = 0;
    // Writing only the last page shows that its table entry survived all the growth. Its label is
    // still 5000, but its ordinal is 1 because it is the first page written.
    vWritePage(4999, spool.document(), spool.output(), &counter);
    EXPECT_EQ(spool.sTake(), "%%Page: 5000 1\nx\n");
}

struct FatalCase
{
    const char* name;
    std::string document;
    // The page line starts at byte 19, so a cut at 20 leaves just one percent sign of it. A cut at
    // 100000 keeps the whole page line and 99969 bytes of the body, so the failure comes later,
    // during the copy.
    long truncateTo; // after the scan; -1 keeps the file
    const char* text;
};

// clang-format off
const FatalCase kFatalCases[] = {
    {"label without its closing parenthesis",
     "%!PS\n%%EndComments\n%%Page: (open 1\nA\n%%EOF\n", -1,
     "DEBUG: [Filter] - <FATAL> Bad page label while seeking page\n"},
    {"page line gone after the scan",
     "%!PS\n%%EndComments\n%%Page: 1 1\nA\n%%EOF\n", 20,
     "DEBUG: [Filter] - <FATAL> I/O error seeking page\n"},
    {"page body cut short after the scan",
     "%!PS\n%%EndComments\n%%Page: 1 1\n" + std::string(200000, 'A') + "\n%%EOF\n", 100000,
     "DEBUG: [Filter] - <FATAL> I/O error writing page\n"},
};
// clang-format on

TEST(DSCPages, FatalConditionsStopAllFurtherOutput)
{
    for (const FatalCase& c : kFatalCases) {
        SCOPED_TRACE(c.name);
        SpoolFixture spool(c.document);
        DscDocument* d = spool.document();
        vSearchPositions(d, 1);
        // The scan accepts the unclosed label too; that error shows only when the page is sought.
        ASSERT_FALSE(d->fatal);
        // The file shrinks under the conversion; a fresh stream holds none of its old bytes.
        FILE* fresh = nullptr;
        if (c.truncateTo >= 0) {
            ASSERT_EQ(ftruncate(fileno(spool.input()), c.truncateTo), 0);
            // The duplicate descriptor lets the fresh stream be closed here while the fixture
            // still closes its own.
            fresh = fdopen(dup(fileno(spool.input())), "rb");
            ASSERT_NE(fresh, nullptr);
            d->input = fresh;
        }
        // No ASSERT may stand between this and fetching the text, since its early return would
        // leave stderr captured.
        testing::internal::CaptureStderr();
        int32_t counter = 0;
        vWritePage(0, d, spool.output(), &counter);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, c.text);
        EXPECT_TRUE(d->fatal);
        // Part of the page may have gone out before the error, so that is thrown away and only
        // later output is compared.
        spool.sTake();
        vWritePage(0, d, spool.output(), &counter);
        vWriteTrailer(d, spool.output());
        vWriteHeader(1, d, spool.output());
        EXPECT_EQ(spool.sTake(), "") << "nothing after the fatal condition";
        if (fresh != nullptr)
            std::fclose(fresh);
    }
}

TEST(DSCPages, HeaderCopyToAFailingStreamIsFatal)
{
    SpoolFixture spool("%!PS\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nA\n%%EOF\n");
    vSearchPositions(spool.document(), 1);
    // A stream opened only for reading refuses writes, which makes the header copy fail without
    // needing a full disk.
    FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    testing::internal::CaptureStderr();
    vWriteHeader(1, spool.document(), readOnly);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "DEBUG: [Filter] - <FATAL> I/O error in header\n");
    EXPECT_TRUE(spool.document()->fatal);
    std::fclose(readOnly);
}

} // namespace
