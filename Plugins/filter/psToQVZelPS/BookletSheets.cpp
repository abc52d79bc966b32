// Booklets: booklet order into spool file B, then two pages a sheet side.
#include "psToQVZelPS/BookletSheets.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "CoreFoundation/QVCNumericLocale.h"
#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/PostScriptSnippets.h"
#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/NupSheets.h"

namespace {

// A folded sheet holds four pages, so 5 becomes (5 + 3) / 4 * 4 = 8 and 8 stays 8. A count below
// zero arises when the covers claim more pages than the job has, and gives 0.
int iRoundUpToFour(int count)
{
    return count <= 0 ? 0 : (count + 3) / 4 * 4;
}

// Slots of the booklet: with covers, the cover sheet's four slots come first and last.
int iBlankPages(int pageCount, int frontOption, int backOption)
{
    const int f = iPrintedCoverPages(frontOption);
    const int b = iPrintedCoverPages(backOption);
    int total = 0;
    // Without covers, or with both covers double, rounding the page count is enough: 10 pages need
    // 12 slots, so 2 blanks. Otherwise the cover sheet adds four slots of its own and the body is
    // rounded separately: with f = 1, b = 0 and 10 pages, that is 4 + 12 = 16 slots and 6 blanks.
    if ((frontOption == 0 && backOption == 0) || (frontOption == 3 && backOption == 3))
        total = iRoundUpToFour(pageCount);
    else
        total = 4 + iRoundUpToFour(pageCount - f - b);
    return total - pageCount;
}

// The document page of a slot; false for an empty slot. A page number outside the document
// (a cover slot of a short job) is an empty slot.
bool bSlotPage(int slot, int total, int pageCount, int frontOption, int backOption, int* page)
{
    const int f = iPrintedCoverPages(frontOption);
    const int b = iPrintedCoverPages(backOption);
    int candidate = -1;
    if (frontOption == 0 && backOption == 0) {
        // Without covers a slot is its page number; the padding slots past the last page are
        // rejected by the range check below.
        candidate = slot;
    } else if (slot == 0 || slot == 1 || slot == total - 2 || slot == total - 1) {
        // Slots 0 and total - 1 are the outer faces of the cover sheet, 1 and total - 2 the inner
        // ones. One printed page goes to the outer face, two fill both. A face without a page
        // keeps -1 and stays empty.
        if (slot == 0 && f >= 1)
            candidate = 0;
        else if (slot == 1 && f == 2)
            candidate = 1;
        else if (slot == total - 1 && b >= 1)
            candidate = pageCount - 1;
        else if (slot == total - 2 && b == 2)
            candidate = pageCount - 2;
    } else if (slot - 2 + f < pageCount - b) {
        // The body starts at slot 2 with the page after the front cover's, and stops before the
        // last b pages, which belong to the back cover. For 10 pages with f = 1, b = 0 and 16
        // slots, slot 2 holds page 1 and slot 10 page 9; slots 11 to 13 are the blanks ahead of
        // the back cover.
        candidate = slot - 2 + f;
    }
    // Catches a job too short for its cover, such as one page with b = 2, where pageCount - 2 is
    // -1. The caller's page is not touched when the result is false.
    if (candidate < 0 || candidate >= pageCount)
        return false;
    *page = candidate;
    return true;
}

// Generates the blank count and the slot rule for one pair of cover options, with the options
// fixed in the body, so that the functions fit the plain function pointers of the two tables
// further down.
#define QV_BOOKLET_RULES(FrontName, BackName, front, back)                                     \
    int iAddWhite_F_##FrontName##_B_##BackName(int pageCount)                                  \
    {                                                                                          \
        return iBlankPages(pageCount, front, back);                                            \
    }                                                                                          \
    bool bJudgementDetailOfWriteToPage_F_##FrontName##_B_##BackName(int slot, int total,       \
                                                                    int pageCount, int* page) \
    {                                                                                          \
        return bSlotPage(slot, total, pageCount, front, back, page);                           \
    }
#define QV_BOOKLET_FRONTS(BackName, back)                                                      \
    QV_BOOKLET_RULES(None, BackName, 0, back)                                                  \
    QV_BOOKLET_RULES(Blank, BackName, 1, back)                                                 \
    QV_BOOKLET_RULES(Single, BackName, 2, back)                                                \
    QV_BOOKLET_RULES(Double, BackName, 3, back)
// The numbers must agree with the order of rows and columns in the tables: None 0, Blank 1, Single
// 2, Double 3.
QV_BOOKLET_FRONTS(None, 0)
QV_BOOKLET_FRONTS(Blank, 1)
QV_BOOKLET_FRONTS(Single, 2)
QV_BOOKLET_FRONTS(Double, 3)
#undef QV_BOOKLET_FRONTS
#undef QV_BOOKLET_RULES

// The slot written at output position i of a booklet of total slots.
int iSlotAtPosition(int position, int total)
{
    // Each group of four positions is one sheet, pairing slots from both ends inwards. For 8 slots
    // the order is 7, 0, 1, 6, 5, 2, 3, 4. This holds only if total is a multiple of four, which
    // iBlankPages ensures.
    const int quarter = position % 4;
    return (quarter == 1 || quarter == 2) ? position / 2 : total - 1 - position / 2;
}

// Both phases ask this function: the first to order the pages, the second to find the cover sheet
// among them. If they disagreed, the cover's paper would go to the wrong sheet.
bool bForwardOrder(int bookletCode)
{
    return bookletCode == 2 || bookletCode == 3;
}

// Spool file B, created like spool file A: fresh, never through a link, mode 0600.
FILE* pOpenSpoolFileB()
{
    const int fd = iCreateFreshSpoolFile(cpSpoolFileBwithPID);
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, "wb");
    // A successful fdopen hands the descriptor to the stream, so it is closed here only when
    // fdopen fails.
    if (file == nullptr)
        close(fd);
    return file;
}

int iCoverIndex(int option)
{
    return option >= 0 && option <= 3 ? option : 4;
}

// One page of a booklet side; the side ends after its odd page.
void vPrintBookletCell(const NupLayout& l, int index, NupCounters* counters)
{
    QVCNumericLocale numbers;
    char unused[kPageLabelSize];
    // On the last side of an odd page count, index can equal pageCount. That cell has no page to
    // seek or copy, but still gets its frame and ends the side.
    if (index < l.pageCount)
        vSeekPage(index, l.document, unused);
    // Paired with the restore below, so that the shifts, rotation and scale of one page do not
    // reach the next page or the code that ends the side.
    std::fputs("userdict/ESPsave save put\n", l.output);
    std::fprintf(l.output, "%.1f %.1f translate\n", 12.0, 12.0);
    // Turns the coordinates by a quarter for a portrait sheet. The origin moves up by the height
    // less 24 points, for example 818 on a sheet 842 high.
    if (!l.landscape)
        std::fprintf(l.output, "%.1f %.1f translate %d rotate\n", 0.0, l.height - 24.0, -90);
    double x = 0;
    double y = 0;
    double scale = 1.0;
    // The cell is chosen by pagesDone, which is raised only after the page body is written, so it
    // still equals index here.
    if (l.rotate)
        vCreateOffsetWithNupR180(&x, &y, &scale, counters->pagesDone, l);
    else
        vCreateOffsetWithNup(&x, &y, &scale, counters->pagesDone, l);
    std::fprintf(l.output, "%.1f %.1f translate %.03f %.03f scale\n", x, y, scale, scale);
    std::fprintf(l.output, "0 0 %.1f %.1f ESPrc\n",
                 static_cast<double>(l.landscape ? l.height : l.width),
                 static_cast<double>(l.landscape ? l.width : l.height));
    if (index < l.pageCount) {
        vWritePageBody(index, l.document, l.output);
        ++counters->pagesDone;
    }
    if (l.borderType != 0)
        vWriteFrame(l.output, l.borderType, l.landscape ? 2 : 1, 2, l.width, l.height);
    std::fputs("userdict /ESPsave get restore\n", l.output);
    // This must come after the restore, because the rotation is meant from the untouched page
    // coordinates. The second cell of a side has an odd index, and it is reached even when it is
    // empty, so a last side with a single page is still ejected.
    if (index % 2 == 1) {
        // Shared by both branches, which must pass two doubles and then an int to match the
        // format.
        const char* end = "gsave\n%.1f %.1f translate %d rotate\nESPwl\ngrestore\nESPshowpage\n";
        if (l.landscape)
            std::fprintf(l.output, end, static_cast<double>(l.width),
                         static_cast<double>(l.height), 180);
        else
            std::fprintf(l.output, end, 0.0, static_cast<double>(l.height), -90);
    }
}

} // namespace

#define QV_BOOKLET_ROW(BackName)                                                               \
    {iAddWhite_F_None_B_##BackName, iAddWhite_F_Blank_B_##BackName,                            \
     iAddWhite_F_Single_B_##BackName, iAddWhite_F_Double_B_##BackName, nullptr}
// Indexed [back][front]: the macro argument names the back cover, and the columns run through the
// front covers. Swapping the indices would still compile and give the wrong blanks for mixed
// covers.
const BookletAddWhite iAddWriteMatrix[5][5] = {
    QV_BOOKLET_ROW(None), QV_BOOKLET_ROW(Blank), QV_BOOKLET_ROW(Single), QV_BOOKLET_ROW(Double),
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
#undef QV_BOOKLET_ROW
#define QV_BOOKLET_ROW(BackName)                                                               \
    {bJudgementDetailOfWriteToPage_F_None_B_##BackName,                                        \
     bJudgementDetailOfWriteToPage_F_Blank_B_##BackName,                                       \
     bJudgementDetailOfWriteToPage_F_Single_B_##BackName,                                      \
     bJudgementDetailOfWriteToPage_F_Double_B_##BackName, nullptr}
// Same order as iAddWriteMatrix. Both tables must be read with the same pair of indices, since a
// slot rule is only right for the total that its blank count produced.
const BookletJudgement bJudgementMatrix[5][5] = {
    QV_BOOKLET_ROW(None), QV_BOOKLET_ROW(Blank), QV_BOOKLET_ROW(Single), QV_BOOKLET_ROW(Double),
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
#undef QV_BOOKLET_ROW

// Writes the pages of spool file A to spool file B in the order in which the sheets need them,
// with empty pages for the padding. The second phase can then simply take the pages of B two by
// two.
ConversionResult vConvertBooklet1stPhase(int num_options, cups_option_t* options)
{
    SpoolStream input;
    if (!bOpenSpoolInput(cpSpoolFileAwithPID, &input))
        return ConversionResult::kFatal;
    SpoolStream output;
    output.file = pOpenSpoolFileB();
    if (output.file == nullptr)
        return eFatal("[Filter] - <FATAL> can't open output file \n");
    output.vUseLargeBuffer();

    DscDocument document(input.file);
    vSearchPositions(&document, iGetBeginPages(num_options, options));
    if (document.fatal)
        return ConversionResult::kFatal;
    // Without page comments there is nothing to put in booklet order; the job must not pass
    // as a booklet that it is not.
    if (document.pageCount == 0)
        return eFatal("[Filter] - <FATAL> no pages found for the booklet\n");
    const int front = iCoverIndex(iGetFrontCoverPage(num_options, options));
    const int back = iCoverIndex(iGetBackCoverPage(num_options, options));
    const int pages = document.pageCount;
    // From here on total counts pages and blanks: 10 pages without covers give 12. The header gets
    // this number as well, because that many pages are written.
    const int total = pages + iAddWriteMatrix[back][front](pages);

    vWriteHeader(total, &document, output.file);
    vWriteProlog(&document, output.file);
    vWriteSetup(&document, output.file);
    const bool forward = bForwardOrder(iGetBooklet(num_options, options));
    int32_t counter = 0;
    for (int step = 0; step < total && !document.fatal; ++step) {
        // Backward order walks the same positions from the end: 8 slots come out as 4, 3, 2, 5, 6,
        // 1, 0, 7. The slots themselves do not change, only the order of writing.
        const int slot = iSlotAtPosition(forward ? step : total - 1 - step, total);
        int page = 0;
        // page is valid only if the rule returns true. Real and empty pages share one counter, so
        // that both are counted in a single sequence.
        if (bJudgementMatrix[back][front](slot, total, pages, &page))
            vWritePage(page, &document, output.file, &counter);
        else
            vWriteEmptyPageBooklet(output.file, &counter);
    }
    vWriteTrailer(&document, output.file);
    if (document.fatal)
        return ConversionResult::kFatal;
    // Output is buffered, so a full disk may show only at the flush; ferror also reports a write
    // that failed earlier. Without this check the second phase could read a truncated file.
    if (std::fflush(output.file) != 0 || std::ferror(output.file))
        return eFatal("[Filter] - <FATAL> I/O error writing page \n");
    return ConversionResult::kDone;
}

void vRearrange2upWithBookletEveryCirculation(const NupLayout& l, int bookletCode,
                                              PagePlacement* placements)
{
    const int front = iGetFrontCoverPage(l.num_options, l.options);
    const int back = iGetBackCoverPage(l.num_options, l.options);
    const bool covered = front != 0 || back != 0;
    // With both covers set, the one sheet that carries them takes its tray and media from the
    // front cover's settings.
    const int coverKind = front != 0 ? kSheetFrontCover : kSheetBackCover;
    // Despite the name this is a page count, rounded up to even: 7 pages give 8, and the loop then
    // makes 4 sides.
    const int sides = l.pageCount + (l.pageCount % 2);
    NupCounters counters;
    for (int base = 0; base < sides && !l.document->fatal; base += 2) {
        const bool forward = bForwardOrder(bookletCode);
        // The cover sheet is the first two sides in forward order and the last two in backward
        // order. With 8 pages, backward, the condition holds at base 4 and 6, so its settings are
        // written ahead of both sides.
        if (covered && ((forward && base == 0) || (!forward && base + 2 >= sides - 2)))
            vWriteSheetTrayAndMedia(l, coverKind);

        // The side's comment names both its pages: "(4,5)".
        std::string label = "(";
        for (const PagePlacement* p = placements; p != nullptr; p = p->next)
            label += (p == placements ? "" : ",") + std::to_string(base + p->pageNumber);
        label += ")";
        vWritePageHeader(label.c_str(), &counters.pageOrdinal, l.output);
        for (const PagePlacement* p = placements; p != nullptr && !l.document->fatal;
             p = p->next)
            vPrintBookletCell(l, base + p->pageNumber, &counters);
        // Base 2 is the back of the cover sheet, so the body's paper is selected only once that
        // side is finished.
        if (covered && forward && base == 2)
            vWriteSheetTrayAndMedia(l, kSheetBody);
    }
}

void vRearrange2upWithBooklet(PagePlacement* placements, NupLayout* l, int bookletCode)
{
    DscDocument* document = l->document;
    // The page count and the offsets used for seeking come from this search, so it must run before
    // the count is copied into the layout. A failure is left in document->fatal, where the caller
    // looks for it.
    vSearchPositions(document, iGetBeginPages(l->num_options, l->options));
    if (document->fatal)
        return;
    l->pageCount = document->pageCount;
    // Two pages share a side, so 7 pages are announced as (7 + 1) / 2 = 4. This matches the number
    // of sides the callback writes.
    vWriteDocumentFrame(*l, (l->pageCount + 1) / 2, gFilterType == 1, true, [&] {
        vRearrange2upWithBookletEveryCirculation(*l, bookletCode, placements);
    });
}

// Sets two pages of spool file B on each sheet side, and so can only run after the first phase has
// completed that file.
ConversionResult vConvertBooklet2ndPhase(int num_options, cups_option_t* options)
{
    NupLayout layout;
    if (!bFillPaperLayout(num_options, options, &layout))
        return ConversionResult::kFatal;
    SpoolStream input;
    if (!bOpenSpoolInput(cpSpoolFileBwithPID, &input))
        return ConversionResult::kFatal;
    input.vUseLargeBuffer();
    PagePlacement* placements = pstCreatePageInfo();
    if (placements != nullptr)
        placements->next = pstCreatePageInfo();
    // Either allocation can fail, so the list may hold one element or none when it is freed here.
    if (placements == nullptr || placements->next == nullptr) {
        vFreePageInfo(placements);
        return eFatal("[Filter] - <FATAL> out of memory\n");
    }
    // Only the first placement is marked as followed by another; the second one ends the side.
    placements->flags = kPlacementFollowed | kPlacementScaled | kPlacementOffset;
    placements->next->pageNumber = 1;
    placements->next->flags = kPlacementScaled | kPlacementOffset;

    layout.nupFaces = 2;
    layout.booklet = true;
    DscDocument document(input.file);
    // The layout only points to this local document, so it must not be used after the function
    // returns.
    layout.document = &document;
    vRearrange2upWithBooklet(placements, &layout, iGetBooklet(num_options, options));
    // The list is released before the result is decided, so a failed conversion frees it too.
    vFreePageInfo(placements);
    return document.fatal ? ConversionResult::kFatal : ConversionResult::kDone;
}
