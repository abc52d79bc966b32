#pragma once
// The page machinery of the spooled conversions: one scan of a spooled DSC document that finds
// its header, prolog, setup, pages and trailer, and the copy operations that write those
// sections and single pages to another stream with renumbered "%%Page:" comments. It works on
// whole lines and file positions and never parses PostScript. Single-threaded, like the filter.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// One spooled document being rearranged. A "<FATAL>" condition is sticky: the operation that
// meets it hands its text to vDebugMessage and sets fatal, and from then on every operation
// on the document writes nothing more, so a conversion stops in order at its next check.
struct DscDocument
{
    FILE* input = nullptr;         // borrowed; the conversion opens and closes it
    int64_t* pageTable = nullptr;  // pageCount + 1 positions (the last: the trailer), owned
    int pageCount = 0;             // "%%Page:" comments found at nesting level 0
    int pageRoom = 0;              // entries allocated in pageTable
    int64_t headerEnd = 0;         // where the prolog begins
    int64_t pagesComment = -1;     // the header's "%%Pages:" line, -1 when there is none
    int64_t endOfSetup = 0;        // the "%%EndSetup" line, or the first page
    bool fatal = false;

    DscDocument() = default;
    explicit DscDocument(FILE* file) : input(file) {}
    ~DscDocument();
    DscDocument(const DscDocument&) = delete;
    DscDocument& operator=(const DscDocument&) = delete;
};

// A spool file opened by a conversion, closed on every path. Streams read or written in
// order get a large buffer (vUseLargeBuffer); those read in booklet order keep the small one,
// since every page starts with a seek.
struct SpoolStream
{
    FILE* file = nullptr;
    char* buffer = nullptr;
    void vUseLargeBuffer()
    {
        constexpr size_t kSize = 65536;
        buffer = static_cast<char*>(std::malloc(kSize));
        if (file != nullptr && buffer != nullptr)
            std::setvbuf(file, buffer, _IOFBF, kSize);
    }
    SpoolStream() = default;
    ~SpoolStream()
    {
        if (file != nullptr)
            std::fclose(file);
        std::free(buffer);
    }
    SpoolStream(const SpoolStream&) = delete;
    SpoolStream& operator=(const SpoolStream&) = delete;
};

// Labels are at most one line long.
enum : int { kPageLabelSize = 4096 };

// Room of the page table before it first grows: the caller passes the job's page count, which
// is outside input, so it is clamped to this many entries; the table doubles as pages come.
enum : int { kMaxInitialPageRoom = 65536 };

// One cell of an output sheet, on the heap, linked to the next cell of the same sheet.
struct PagePlacement
{
    int32_t reversed;
    int32_t pageNumber;  // within the sheet
    int32_t flags;       // kPlacement* bits
    int32_t rotation;    // degrees
    double xOffset;
    double yOffset;
    double scale;
    PagePlacement* next;
};

enum : int32_t {
    kPlacementFollowed = 1, // another placement follows on the same sheet
    kPlacementRotated = 2,
    kPlacementScaled = 4,
    kPlacementOffset = 8,
};

// A new placement: everything 0, scale 1.0, no next (+1: free with vFreePageInfo). NULL when
// memory runs out.
PagePlacement* pstCreatePageInfo();
// Frees a placement and every placement linked after it; NULL is ignored.
void vFreePageInfo(PagePlacement* first);

// Scans document->input from its start: the page table, the header end, the "%%Pages:"
// position and the end of setup. Leading PJL lines of the job frame (UEL and "@PJL" lines
// before the PostScript) belong to the header. The scan ends at a "%%Trailer" or "%%EOF" line,
// or at a UEL line after the PostScript (the end-of-job PJL lines), with the input positioned
// at that line. initialCapacity: the job's page count (any value; clamped). Out of memory is
// fatal.
void vSearchPositions(DscDocument* document, int initialCapacity);

// Copies the header from the start of the input, with its "%%Pages:" comment replaced by
// "%%Pages: <pageCount> 0"; without one the header goes out unchanged.
void vWriteHeader(int pageCount, DscDocument* document, FILE* output);
// Copies from the current position up to the end of setup.
void vWriteProlog(DscDocument* document, FILE* output);
// Copies from the current position up to the first page.
void vWriteSetup(DscDocument* document, FILE* output);
// One page: its "%%Page:" line renumbered with *pageCounter + 1 (advanced), then its body.
// An index outside 0 .. pageCount - 1 writes nothing.
void vWritePage(int pageIndex, DscDocument* document, FILE* output, int32_t* pageCounter);
// Positions the input at the page's "%%Page:" line, reads it and copies its label into label
// (kPageLabelSize bytes). A line that cannot be read or is no "%%Page:" line, and a
// parenthesised label without its closing parenthesis, are fatal.
void vSeekPage(int pageIndex, DscDocument* document, char* label);
// Writes "%%Page: <label> <*pageCounter + 1>" and advances the counter.
void vWritePageHeader(const char* label, int32_t* pageCounter, FILE* output);
// Copies from the current position up to the next page (the trailer after the last page).
void vWritePageBody(int pageIndex, DscDocument* document, FILE* output);
// An empty page of a booklet: "%%Page: * <n>" and "showpage"; advances the counter.
void vWriteEmptyPageBooklet(FILE* output, int32_t* pageCounter);
// Copies everything from the trailer position to the end of the input, which carries the
// end-of-job PJL lines of a spooled job.
void vWriteTrailer(DscDocument* document, FILE* output);

// Copies from the input's current position while it is below position: 1 done (also when
// there was nothing to copy), 0 on a read or write failure.
int iCopyPartOfFile(int64_t position, FILE* input, FILE* output);
