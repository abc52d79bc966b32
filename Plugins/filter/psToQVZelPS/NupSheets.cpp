// N-up with inserted cover and interleave sheets: the conversion of spool file A.
#include "psToQVZelPS/NupSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/PostScriptSnippets.h"
#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/LinePass.h"

namespace {

// A copy of the job's options that can be amended; freed on every path.
struct OptionCopy
{
    int count = 0;
    cups_option_t* options = nullptr;
    OptionCopy(int num_options, cups_option_t* from)
    {
        // cupsAddOption can move the array as it grows, so the array's address is passed in and
        // the returned count carried on. A name that occurs twice keeps its later value and counts
        // once.
        for (int i = 0; i < num_options; ++i)
            count = cupsAddOption(from[i].name, from[i].value, count, &options);
    }
    ~OptionCopy() { cupsFreeOptions(count, options); }
    // The destructor frees the array, so a second object holding the same pointer would free it
    // twice.
    OptionCopy(const OptionCopy&) = delete;
    OptionCopy& operator=(const OptionCopy&) = delete;
};

bool bIsDuplex(const NupLayout& l)
{
    const int duplex = iGetDuplex(l.num_options, l.options);
    return duplex == 2 || duplex == 3;
}

// A cover page on a sheet of its own.
void vPrintOneCellSheet(const NupLayout& l, int pageIndex, NupCounters* counters)
{
    // The zeroed placement has page number 0 and no successor, so the sheet's base alone picks the
    // page: the page index is passed as cellBase, with one cell per sheet.
    PagePlacement single = {};
    single.scale = 1.0;
    vPrintLogicalPage(&single, pageIndex, 1, 1, l, counters);
}

// The cells of one body sheet; false when the body was already done and nothing was written.
bool bPrintSheetCells(const NupLayout& l, const PagePlacement* placements, int cellBase,
                      NupCounters* counters)
{
    // pagesDone runs over the whole job, printed front cover included, so this limit is on the job
    // so far and not on this sheet.
    if (counters->pagesDone >= l.bodyPages)
        return false;
    int placementIndex = 1;
    for (const PagePlacement* p = placements; p != nullptr; p = p->next, ++placementIndex) {
        vPrintLogicalPage(p, cellBase, l.nupFaces, placementIndex, l, counters);
        // Testing after each cell ends the last sheet early: with 5 body pages and N = 4 in plain
        // order, the second sheet writes one cell and stops.
        if (l.document->fatal || counters->pagesDone >= l.bodyPages)
            break;
    }
    return true;
}

void vPrintFrontCover(const NupLayout& l, int* cellBase, NupCounters* counters)
{
    // The cover uses up the first pages: option 3 prints pages 0 and 1 and moves the caller's
    // cellBase from 0 to 2, so the body starts at page 2 and repeats neither.
    const int first = *cellBase;
    *cellBase += iPrintCoverSheet(l, kSheetFrontCover, l.frontCoverOption, [&](int i, int) {
        vPrintOneCellSheet(l, first + i, counters);
    });
}

void vPrintInterleave(const NupLayout& l, int interleave, const PagePlacement* placements,
                      int cellBase, const NupCounters& atSheetStart)
{
    // The switch to the interleave tray has to be paired with the switch back at the end, or the
    // next body sheet would be taken from the wrong tray.
    vWriteSheetTrayAndMedia(l, kSheetInterleave);
    if (interleave == 1) {
        vAddEmptyPage(l.output);
    } else {
        // The copy repeats the sheet's cells and ordinals; the body's counters stay.
        NupCounters copy = atSheetStart;
        // Starting from the counters as they stood before the sheet, the pagesDone test passes
        // just as it did for the original, and the same cells are written.
        bPrintSheetCells(l, placements, cellBase, &copy);
    }
    vWriteSheetTrayAndMedia(l, kSheetBody);
}

// The back cover shows the job's last pages.
void vPrintBackCover(const NupLayout& l, int cover, NupCounters* counters)
{
    // Indexes are 0-based and count back from the job's total: with 10 pages and option 3 they are
    // 8 and 9, the two pages that bodyPages left out of the body.
    vPrintBackCoverSheet(l, cover, [&](int i, int pages) {
        vPrintOneCellSheet(l, l.totalPages - pages + i, counters);
    });
}

// Divisor pairs of N that fit the printable area: the one with the least waste, unrotated
// first. False when none wastes less than 100000 square points.
bool bFindLayout(int nupFaces, double w, double h, double pw, double ph, bool* rotated)
{
    // The bound has to hold before the caller allocates one placement per cell.
    if (nupFaces < 1 || nupFaces > kMaxNupFaces)
        return false;
    double best = 100000.0;
    bool found = false;
    for (int across = 1; across <= nupFaces; ++across) {
        if (nupFaces % across != 0)
            continue;
        const double hc = across;
        const double vc = static_cast<double>(nupFaces / across);
        // s1 is the largest scale at which the grid of upright pages fits the printable area; s2
        // is the same with the sides of that area exchanged, for turned pages.
        const double s1 = std::min(pw / (hc * w), ph / (vc * h));
        // Waste is the square of the unused height plus the square of the unused width. For N = 2
        // on 600 by 800 paper without margins, one upright page across leaves 300 points of width
        // (90000), while two turned pages across leave about 67 points (4444) and win.
        const double waste1 = std::pow(ph - s1 * h * vc, 2) + std::pow(pw - s1 * w * hc, 2);
        const double s2 = std::min(ph / (hc * w), pw / (vc * h));
        const double waste2 = std::pow(pw - s2 * h * vc, 2) + std::pow(ph - s2 * w * hc, 2);
        // The strict comparison keeps the earlier candidate on a tie: fewer pages across first,
        // upright before turned.
        if (waste1 < best) {
            best = waste1;
            *rotated = false;
            found = true;
        }
        if (waste2 < best) {
            best = waste2;
            *rotated = true;
            found = true;
        }
    }
    return found;
}

// N placements, page numbers 0 .. N - 1, linked in order; NULL when memory runs out.
PagePlacement* pstCreatePlacements(int nupFaces, bool rotated)
{
    PagePlacement* first = nullptr;
    // link addresses the pointer to be filled next, so the first node needs no special case and
    // the list keeps page order.
    PagePlacement** link = &first;
    for (int i = 0; i < nupFaces; ++i) {
        PagePlacement* p = pstCreatePageInfo();
        if (p == nullptr) {
            // The nodes linked so far are released here, because the caller only sees NULL.
            vFreePageInfo(first);
            return nullptr;
        }
        p->pageNumber = i;
        p->flags = kPlacementScaled | kPlacementOffset | (rotated ? kPlacementRotated : 0) |
                   (i + 1 < nupFaces ? kPlacementFollowed : 0);
        *link = p;
        link = &p->next;
    }
    // N = 0 would also give NULL and look like a failed allocation; bFindLayout has to refuse it
    // first.
    return first;
}

} // namespace

void vWriteSheetTrayAndMedia(const NupLayout& l, int sheetKind)
{
    WritePS_MediaPosition_BottomHalf(l.num_options, l.options, sheetKind, l.output);
    WritePS_MediaType_InsertPage_BottomHalf(l.num_options, l.options, sheetKind, l.output);
}

int iPrintedCoverPages(int option)
{
    return option == 2 ? 1 : option == 3 ? 2 : 0;
}

int iPrintCoverSheet(const NupLayout& l, int sheetKind, int cover,
                     const CoverPagePrinter& printPage)
{
    vWriteSheetTrayAndMedia(l, sheetKind);
    int pages = 0;
    // This branch neither touches the duplex setting nor calls printPage, which is why callers may
    // pass an empty function for option 1.
    if (cover == 1) {
        vAddEmptyPage(l.output);
        if (bIsDuplex(l))
            vAddEmptyPage(l.output);
    } else {
        WritePS_ModifyToCoverPageDuplex_BottomHalf(l.num_options, l.options, cover, l.output);
        // Any option other than 1 and 2 counts as two pages here, so callers must filter out
        // option 0 themselves.
        pages = cover == 2 ? 1 : 2;
        for (int i = 0; i < pages && !l.document->fatal; ++i)
            printPage(i, pages);
    }
    vWriteSheetTrayAndMedia(l, kSheetBody);
    // Only printed covers changed the duplex setting, so only they restore it.
    if (cover != 1)
        WritePS_RestoreDuplex_BottomHalf(l.num_options, l.options, l.output);
    // This is the nominal count, even when a fatal document cut the loop short.
    return pages;
}

void vPrintBackCoverSheet(const NupLayout& l, int cover, const CoverPagePrinter& printPage)
{
    // The empty page goes out before the switch to the back-cover tray, so it still comes from the
    // body's tray.
    if (bNeedToAddEmptyPageWithBackCoverPage(l.num_options, l.options))
        vAddEmptyPage(l.output);
    iPrintCoverSheet(l, kSheetBackCover, cover, printPage);
}

void vWriteDocumentFrame(const NupLayout& l, int sheets, bool moveShowpage,
                         bool restoreShowpage, const std::function<void()>& writeSheets)
{
    DscDocument* document = l.document;
    FILE* out = l.output;
    vWriteHeader(sheets, document, out);
    // The real operator is saved under ESPshowpage before showpage becomes an empty procedure; in
    // the other order it would be lost. After that a showpage inside a page body ejects nothing,
    // and only ESPshowpage ends a sheet.
    if (moveShowpage)
        std::fputs("userdict/ESPshowpage/showpage load put\nuserdict/showpage{}put\n", out);
    vWriteProlog(document, out);
    if (gFilterType == 5 && !document->fatal)
        std::fputs(USER_DICT_ESPs, out);
    vWriteSetup(document, out);
    if (!document->fatal)
        writeSheets();
    if (restoreShowpage && !document->fatal)
        std::fputs("userdict/showpage/ESPshowpage load put\n", out);
    vWriteTrailer(document, out);
}

bool bFillPaperLayout(int num_options, cups_option_t* options, NupLayout* layout,
                      bool checkMargins)
{
    PaperSize paper = {0, 0};
    PaperMargin margin = {0, 0};
    vGetPaperSize(num_options, options, &paper);
    vGetPaperMargin(num_options, options, &margin);
    // A zero size would put "nan" and "inf" into the job.
    if (paper.width <= 0 || paper.height <= 0) {
        eFatal("[Filter] - <FATAL> page width and height must be set\n");
        return false;
    }
    // The left margin counts for both sides and the bottom margin for top and bottom: a width of
    // 600 with a left margin of 300 leaves 0 and is refused.
    if (checkMargins &&
        (paper.width - 2.0 * margin.left <= 0 || paper.height - 2.0 * margin.bottom <= 0)) {
        eFatal("[Filter] - <FATAL> paper margins are too large\n");
        return false;
    }
    // The layout borrows the option array, so the caller must keep it alive while the layout is in
    // use. The document, the N-up count and the page counts are left for the caller to fill in.
    layout->num_options = num_options;
    layout->options = options;
    layout->output = stdout;
    layout->width = paper.width;
    layout->height = paper.height;
    layout->marginX = margin.left;
    layout->marginY = margin.bottom;
    const int orientation = iGetOrient(num_options, options);
    layout->landscape = orientation == 2 || orientation == 4;
    layout->borderType = iGetPMBorderLine(num_options, options);
    layout->frontCoverOption = iGetFrontCoverPage(num_options, options);
    layout->order = iGetNupOrder(num_options, options);
    layout->rotate = bGetRotate180(num_options, options);
    return true;
}

void vRearrangeNupWithoutBookletEveryCirculation(const NupLayout& l, PagePlacement* placements,
                                                 int backCoverOption)
{
    NupCounters counters;
    const int interleave = iGetTransparencyInterleave(l.num_options, l.options);
    // An empty cover uses up no page, so it is printed ahead of the loop and cellBase still starts
    // at 0.
    if (l.frontCoverOption == 1)
        iPrintCoverSheet(l, kSheetFrontCover, 1, {});
    // The printed cover advances cellBase inside the first pass. With 9 pages, N = 4 and a
    // one-page cover, the sheets start at cells 1 and 5; the pass at cell 9 finds the body done
    // and writes nothing.
    for (int cellBase = 0; cellBase < l.cells && !l.document->fatal; cellBase += l.nupFaces) {
        if (cellBase == 0 && (l.frontCoverOption == 2 || l.frontCoverOption == 3))
            vPrintFrontCover(l, &cellBase, &counters);
        // Taken after the front cover, so that an interleave copy resumes with the cover's pages
        // already counted.
        const NupCounters atSheetStart = counters;
        // A sheet left without cells once the body is done gets no interleave sheet either.
        const bool printed = bPrintSheetCells(l, placements, cellBase, &counters);
        if (printed && (interleave == 1 || interleave == 2) &&
            counters.lastPageIndex < l.pageCount && !l.document->fatal)
            vPrintInterleave(l, interleave, placements, cellBase, atSheetStart);
    }
    if (backCoverOption != 0 && !l.document->fatal)
        vPrintBackCover(l, backCoverOption, &counters);
}

void vRearrangeNupWithoutBooklet(PagePlacement* placements, NupLayout* l)
{
    DscDocument* document = l->document;
    // The scan comes first because the page count found here feeds the option, the sheet count and
    // the header.
    vSearchPositions(document, iGetBeginPages(l->num_options, l->options));
    if (document->fatal)
        return;

    // Without a usable page count from the printing system the body is what the spool file
    // holds; every page-count rule below then reads that number.
    OptionCopy amended(l->num_options, l->options);
    if (iGetBeginPages(l->num_options, l->options) <= 0) {
        amended.count = cupsAddOption(kTotalBeginPages, std::to_string(document->pageCount).c_str(),
                                      amended.count, &amended.options);
        // From here the layout points into the local copy, which is freed on return; its options
        // must not be read after this function.
        l->num_options = amended.count;
        l->options = amended.options;
    }
    const int back = iGetBackCoverPage(l->num_options, l->options);
    l->pageCount = document->pageCount;
    // With 10 pages, a one-page front cover and a two-page back cover, bodyPages is 8: page 0 is
    // the front cover, pages 1 to 7 the body, and pages 8 and 9 the back cover.
    l->totalPages = iGetBeginPages(l->num_options, l->options);
    l->bodyPages = l->totalPages - (back == 3 ? 2 : back == 2 ? 1 : 0);
    // Rounded up to whole sheets: 9 pages at N = 4 give 3 sheets and 12 cells.
    const int sheets = (l->pageCount + l->nupFaces - 1) / l->nupFaces;
    l->cells = sheets * l->nupFaces;

    vWriteDocumentFrame(*l, sheets, gFilterType == 1 && l->nupFaces == 1 && l->borderType == 0,
                        gFilterType == 5, [&] {
                            vRearrangeNupWithoutBookletEveryCirculation(*l, placements, back);
                        });
}

ConversionResult vConvertInsertPage2ndPhase(int num_options, cups_option_t* options)
{
    SpoolStream input;
    if (!bOpenSpoolInput(cpSpoolFileAwithPID, &input))
        return ConversionResult::kFatal;
    input.vUseLargeBuffer();

    NupLayout layout;
    if (!bFillPaperLayout(num_options, options, &layout))
        return ConversionResult::kFatal;
    layout.nupFaces = iGetNupFaces(num_options, options);
    const double pw = layout.width - 2.0 * layout.marginX;
    const double ph = layout.height - 2.0 * layout.marginY;

    bool rotated = false;
    // Paper, margins and layout are all checked before the document frame is started, so these
    // failures leave no partial header on the output.
    if (!bFindLayout(layout.nupFaces, layout.width, layout.height, pw, ph, &rotated))
        return eFatal("[FILTER] - <FATAL> can't find acceptable layout for Nup\n");
    PagePlacement* placements = pstCreatePlacements(layout.nupFaces, rotated);
    if (placements == nullptr)
        return eFatal("[Filter] - <FATAL> out of memory\n");

    DscDocument document(input.file);
    // The layout only points at this local document, so both have to stay within this call.
    layout.document = &document;
    vRearrangeNupWithoutBooklet(placements, &layout);
    vFreePageInfo(placements);
    return document.fatal ? ConversionResult::kFatal : ConversionResult::kDone;
}
