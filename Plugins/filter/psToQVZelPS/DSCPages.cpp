// The DSC page machinery: scanning a spooled document and copying its sections and pages.
#include "psToQVZelPS/DSCPages.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/PsGets.h"
#include "PDL_Control/PsLineBlocks.h"

namespace {

// Turns a spooled DSC document into a table of byte offsets and then rebuilds it on another stream
// by copying the ranges between them. vSearchPositions fills the DscDocument that the write
// functions read, so it has to run first. vWriteHeader, vWriteProlog and vWriteSetup each carry on
// from where the input stream was left and therefore belong in that order. vWritePage and
// vWriteTrailer seek for themselves, so pages can be written in any order or more than once.
constexpr int64_t kUnknown = -1;
constexpr size_t kCopyBlockSize = 65536;

bool bStartsWith(const char* text, size_t length, const char* prefix)
{
    const size_t prefixLength = std::strlen(prefix);
    // The length test has to come first: memcmp reads prefixLength bytes and would run past a
    // shorter line.
    return length >= prefixLength && std::memcmp(text, prefix, prefixLength) == 0;
}

void vFatal(DscDocument* document, const char* text)
{
    vDebugMessage("%s", text);
    document->fatal = true;
}

// A seek to where the stream already is keeps its read buffer: pages copied in order cost no
// system call for it.
bool bSeek(FILE* file, int64_t position)
{
    if (ftello(file) == position)
        return true;
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

// Appends a page position; the table keeps one entry free for the trailer position.
bool bAppendPage(DscDocument* document, int64_t position)
{
    // With an initial capacity of 4 the room is 5: pages 1 to 4 fill entries 0 to 3, and the fifth
    // finds 4 >= 4 and doubles the room to 10.
    if (document->pageCount >= document->pageRoom - 1) {
        // Also keeps the doubling below within int, since room is then at most 2^30.
        if (document->pageRoom > (1 << 29))
            return false; // a billion pages: the table would not fit anyway
        const int room = document->pageRoom * 2;
        // The result goes to a separate pointer because a failed realloc leaves the old block
        // allocated; pageTable still owns it and the destructor frees it.
        void* grown = std::realloc(document->pageTable, sizeof(int64_t) * static_cast<size_t>(room));
        if (grown == nullptr)
            return false;
        document->pageTable = static_cast<int64_t*>(grown);
        document->pageRoom = room;
    }
    document->pageTable[document->pageCount++] = position;
    return true;
}

// What one scanned line does to the scan.
struct ScanState
{
    // Embedded documents, files and binary sections now open; above 0, their page and trailer
    // comments are not taken for the document's own.
    int nesting = 0;
    bool leadingPjl = true; // still in the job frame's PJL lines before the PostScript
    bool done = false;
};

bool bIsPjlFrameLine(const char* line, size_t length)
{
    return (length > 0 && line[0] == '\x1b') || bStartsWith(line, length, "@PJL");
}

// A "%%" comment line; false when the page table could not grow.
bool bScanComment(DscDocument* d, ScanState* s, const char* name, size_t length,
                  int64_t position, int64_t next)
{
    // The colon matters: without it "%%Pages:" would be taken for a page.
    if (bStartsWith(name, length, "Page:")) {
        if (s->nesting == 0)
            return bAppendPage(d, position);
        return true;
    }
    // Counts only until the header has ended, so a "%%Pages:" line in the trailer does not replace
    // the one in the header.
    if (d->headerEnd == kUnknown) {
        if (bStartsWith(name, length, "Pages:"))
            d->pagesComment = position;
        else if (bStartsWith(name, length, "EndComments"))
            d->headerEnd = next;
    }
    if (bStartsWith(name, length, "BeginDocument") || bStartsWith(name, length, "BeginBinary") ||
        bStartsWith(name, length, "BeginFile")) {
        ++s->nesting;
    } else if (bStartsWith(name, length, "EndDocument") ||
               bStartsWith(name, length, "EndBinary") || bStartsWith(name, length, "EndFile")) {
        // A stray end comment must not hide every later page.
        if (s->nesting > 0)
            --s->nesting;
    } else if (s->nesting == 0) {
        // Stores the start of the line, so the "%%EndSetup" line itself goes out with vWriteSetup.
        // "%%BeginProlog" below stores the end of its line instead, and overrides a header end
        // found earlier.
        if (bStartsWith(name, length, "EndSetup"))
            d->endOfSetup = position;
        else if (bStartsWith(name, length, "BeginProlog"))
            d->headerEnd = next;
        else if (bStartsWith(name, length, "Trailer") || bStartsWith(name, length, "EOF"))
            s->done = true;
    }
    return true;
}

void vScanLine(DscDocument* d, ScanState* s, const char* line, size_t length, int64_t position,
               int64_t next, bool* outOfMemory)
{
    // Returning here leaves headerEnd unset, so the PJL lines stay inside the range that
    // vWriteHeader copies from offset 0.
    if (s->leadingPjl && bIsPjlFrameLine(line, length))
        return;
    // The end-of-job PJL lines follow the document; they are the trailer's, never a page's.
    if (!s->leadingPjl && s->nesting == 0 && length > 0 && line[0] == '\x1b') {
        s->done = true;
        return;
    }
    // Cleared for good by the first other line; from then on an escape line outside nesting ends
    // the scan.
    s->leadingPjl = false;
    if (bStartsWith(line, length, "%%")) {
        if (!bScanComment(d, s, line + 2, length - 2, position, next))
            *outOfMemory = true;
    } else if (length > 0 && line[0] == '%') {
        // A "%!" line leaves the header open, but any other single-percent comment ends it, as
        // does a line that is no comment. The header then stops before that line.
        if (d->headerEnd == kUnknown && (length < 2 || line[1] != '!'))
            d->headerEnd = position;
    } else if (d->headerEnd == kUnknown) {
        d->headerEnd = position;
    }
}

// Copies the input to its end.
bool bCopyToEnd(FILE* input, FILE* output)
{
    char block[kCopyBlockSize];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), input)) > 0) {
        if (std::fwrite(block, 1, got, output) != got)
            return false;
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    return std::ferror(input) == 0;
}

bool bValidPage(const DscDocument* document, int pageIndex)
{
    // An index that passes also makes pageTable[pageIndex + 1] readable, since entry pageCount
    // holds the trailer position.
    return pageIndex >= 0 && pageIndex < document->pageCount && document->pageTable != nullptr;
}

} // namespace

DscDocument::~DscDocument()
{
    std::free(pageTable);
}

PagePlacement* pstCreatePageInfo()
{
    auto* placement = static_cast<PagePlacement*>(std::calloc(1, sizeof(PagePlacement)));
    if (placement != nullptr) {
        placement->scale = 1.0;
        placement->next = nullptr;
    }
    return placement;
}

void vFreePageInfo(PagePlacement* first)
{
    while (first != nullptr) {
        PagePlacement* next = first->next;
        std::free(first);
        first = next;
    }
}

void vSearchPositions(DscDocument* d, int initialCapacity)
{
    if (d->fatal)
        return;
    // Lets the same document be scanned again without leaking its earlier table.
    std::free(d->pageTable);
    d->pageCount = 0;
    // A count of 0 or less becomes 1, and 100000 becomes 65536.
    d->pageRoom = initialCapacity < 1 ? 1
                  : initialCapacity > kMaxInitialPageRoom ? kMaxInitialPageRoom
                                                          : initialCapacity;
    // One more than asked, so a table of exactly that many pages never has to grow.
    d->pageRoom += 1;
    d->pageTable = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * d->pageRoom));
    d->headerEnd = kUnknown;
    d->pagesComment = kUnknown;
    // Here 0, not kUnknown, stands for "not found"; the check after the scan relies on it.
    d->endOfSetup = 0;
    if (d->pageTable == nullptr || !bSeek(d->input, 0)) {
        vFatal(d, d->pageTable == nullptr ? "[Filter] - <FATAL> out of memory\n"
                                          : "[Filter] - <FATAL> I/O error in header\n");
        return;
    }

    ScanState scan;
    auto lines = std::make_unique<PsLineBlocks>(d->input);
    const char* line = nullptr;
    size_t length = 0;
    int64_t position = 0;
    bool outOfMemory = false;
    while (lines->bNext(&line, &length)) {
        const int64_t next = position + static_cast<int64_t>(length);
        vScanLine(d, &scan, line, length, position, next, &outOfMemory);
        if (outOfMemory) {
            vFatal(d, "[Filter] - <FATAL> out of memory\n");
            return;
        }
        // Leaves before position advances, so it stays at the start of the line that ended the
        // scan. Without such a line it ends up at the end of the input.
        if (scan.done)
            break;
        position = next;
    }
    bSeek(d->input, position);
    // Uses the entry bAppendPage keeps free. In a document without pages this is entry 0, so the
    // trailer position also serves as the first page below.
    d->pageTable[d->pageCount] = position;

    const int64_t firstPage = d->pageTable[0];
    // An "%%EndSetup" inside a page must not count: with the first page at 900 and the comment at
    // 1500, the value becomes 900, the prolog copy stops there and vWriteSetup has nothing left to
    // copy.
    if (d->endOfSetup == 0 || d->endOfSetup > firstPage)
        d->endOfSetup = firstPage;
    // A header that never ended (only comments up to the first page) ends there, so no copy
    // runs past the first page.
    if (d->headerEnd == kUnknown || d->headerEnd > firstPage)
        d->headerEnd = firstPage;
}

int iCopyPartOfFile(int64_t position, FILE* input, FILE* output)
{
    const int64_t current = ftello(input);
    if (current < 0)
        return 0;
    // Zero or negative when the stream is already at or past the target; the loop is then skipped
    // and the call succeeds.
    int64_t left = position - current;
    char block[kCopyBlockSize];
    while (left > 0) {
        const size_t want = left < static_cast<int64_t>(sizeof(block)) ? static_cast<size_t>(left)
                                                                       : sizeof(block);
        const size_t got = std::fread(block, 1, want, input);
        // A short read just goes round again, but reading nothing before the target means the file
        // ended early or failed.
        if (got == 0 || std::fwrite(block, 1, got, output) != got)
            return 0;
        left -= static_cast<int64_t>(got);
    }
    return 1;
}

void vWriteHeader(int pageCount, DscDocument* d, FILE* output)
{
    if (d->fatal)
        return;
    bool ok = bSeek(d->input, 0);
    // The scan may have pulled headerEnd back to the first page; a "%%Pages:" line beyond it is
    // ignored, or the copy would run into page data.
    if (ok && d->pagesComment != kUnknown && d->pagesComment < d->headerEnd) {
        char line[kPsLineBufferSize];
        int length = kPsLineBufferSize;
        // psgets consumes the old line, so the copy below resumes after it: a 14-byte line at 120
        // is dropped and copying goes on at 134.
        ok = iCopyPartOfFile(d->pagesComment, d->input, output) == 1 &&
             psgets(line, &length, d->input) != nullptr;
        if (ok)
            ok = std::fprintf(output, "%%%%Pages: %d 0\n", pageCount) > 0;
    }
    if (!ok || iCopyPartOfFile(d->headerEnd, d->input, output) != 1)
        vFatal(d, "[Filter] - <FATAL> I/O error in header\n");
}

void vWriteProlog(DscDocument* d, FILE* output)
{
    if (!d->fatal && iCopyPartOfFile(d->endOfSetup, d->input, output) != 1)
        vFatal(d, "[Filter] - <FATAL> I/O error in prolog\n");
}

void vWriteSetup(DscDocument* d, FILE* output)
{
    if (!d->fatal && iCopyPartOfFile(d->pageTable[0], d->input, output) != 1)
        vFatal(d, "[Filter] - <FATAL> I/O error in prologue\n");
}

void vSeekPage(int pageIndex, DscDocument* d, char* label)
{
    // Gives the caller a terminated string on every return, including the early ones.
    label[0] = '\0';
    if (d->fatal || !bValidPage(d, pageIndex))
        return;
    char line[kPsLineBufferSize];
    int length = kPsLineBufferSize;
    // length goes in as the buffer size and is used afterwards as the length of the line read. On
    // success the input stands just behind the "%%Page:" line, where vWritePageBody starts.
    if (!bSeek(d->input, d->pageTable[pageIndex]) ||
        psgets(line, &length, d->input) == nullptr ||
        !bStartsWith(line, static_cast<size_t>(length), "%%Page:")) {
        vFatal(d, "[Filter] - <FATAL> I/O error seeking page \n");
        return;
    }
    const char* from = line + 7;
    const char* end = line + length;
    while (from < end && *from == ' ')
        ++from;
    const char* to = from;
    // A parenthesised label may hold spaces and nested pairs, so depth is counted: "(a (b) c) 5"
    // gives "(a (b) c)".
    if (to < end && *to == '(') {
        int depth = 0;
        for (; to < end; ++to) {
            if (*to == '(')
                ++depth;
            else if (*to == ')' && --depth == 0)
                break;
        }
        if (to == end) {
            vFatal(d, "[Filter] - <FATAL> Bad page label while seeking page \n");
            return;
        }
        ++to; // keep the closing parenthesis
    } else {
        // A plain label ends at the first white space: "iv 4" gives "iv", and a line with nothing
        // after the colon gives an empty label.
        while (to < end && *to != ' ' && *to != '\t' && *to != '\r' && *to != '\n' &&
               *to != '\f' && *to != '\v')
            ++to;
    }
    const size_t labelLength = static_cast<size_t>(to - from);
    std::memcpy(label, from, labelLength);
    label[labelLength] = '\0';
}

void vWritePageHeader(const char* label, int32_t* pageCounter, FILE* output)
{
    // The counter holds the pages written so far, so the first page gets number 1 whatever its
    // number in the input.
    std::fprintf(output, "%%%%Page: %s %d\n", label, *pageCounter + 1);
    ++*pageCounter;
}

void vWritePageBody(int pageIndex, DscDocument* d, FILE* output)
{
    if (d->fatal || !bValidPage(d, pageIndex))
        return;
    // Copies from wherever the input stands, so vSeekPage for the same index must come directly
    // before.
    if (iCopyPartOfFile(d->pageTable[pageIndex + 1], d->input, output) != 1)
        vFatal(d, "[Filter] - <FATAL> I/O error writing page \n");
}

void vWritePage(int pageIndex, DscDocument* d, FILE* output, int32_t* pageCounter)
{
    if (d->fatal || !bValidPage(d, pageIndex))
        return;
    char label[kPageLabelSize];
    vSeekPage(pageIndex, d, label);
    // vSeekPage reports failure only through the flag; without this check a page comment with an
    // empty label would go out and the counter would advance.
    if (d->fatal)
        return;
    vWritePageHeader(label, pageCounter, output);
    vWritePageBody(pageIndex, d, output);
}

void vWriteEmptyPageBooklet(FILE* output, int32_t* pageCounter)
{
    // Reads no document, so the input position is untouched, but a fatal state does not stop it
    // either; that check is left to the caller.
    std::fprintf(output, "%%%%Page: * %d\n", *pageCounter + 1);
    std::fputs("showpage\n", output);
    ++*pageCounter;
}

void vWriteTrailer(DscDocument* d, FILE* output)
{
    if (d->fatal)
        return;
    // The trailer carries the end-of-job PJL lines: a job without them is incomplete.
    if (!bSeek(d->input, d->pageTable[d->pageCount]) || !bCopyToEnd(d->input, output))
        vFatal(d, "[Filter] - <FATAL> I/O error in trailer\n");
}
