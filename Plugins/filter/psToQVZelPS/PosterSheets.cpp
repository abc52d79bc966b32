// Posters: tile sheets of enlarged pages, with covers and interleave sheets.
#include "psToQVZelPS/PosterSheets.h"

#include <cstdint>
#include <cstdio>

#include "CoreFoundation/QVCNumericLocale.h"
#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/PostScriptSnippets.h"
#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/NupSheets.h"

namespace {

int iTilesPerPage(int posterCode)
{
    // Codes 2 to 4 are k by k grids with k equal to the code; code 1 splits the page in two. An
    // unknown code gives one tile, matching the unscaled default in vCreateOffsetWithPoster.
    switch (posterCode) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 9;
    case 4:
        return 16;
    default:
        return 1;
    }
}

bool bPortrait(const NupLayout& l)
{
    return !l.landscape;
}

void vPrintFrontCover(const NupLayout& l, int code, int* pageIndex, NupCounters* counters)
{
    // Each cover page takes one sheet showing a single tile, and the caller's page index moves
    // past it, so the body does not enlarge that page again.
    const int first = *pageIndex;
    *pageIndex += iPrintCoverSheet(l, kSheetFrontCover, l.frontCoverOption, [&](int i, int) {
        vPrintPosterPage(first + i, code, l, counters);
    });
}

// The back cover. A poster's body covers every page, so a printed back cover shows the page
// indexes after the last one: empty sheets from the back-cover tray, never a page twice.
void vPrintBackCover(const NupLayout& l, int code, int cover, NupCounters* counters)
{
    vPrintBackCoverSheet(l, cover, [&](int i, int) {
        // No page exists at these indexes, so vPrintPosterPage writes the sheet without a body and
        // leaves pagesDone alone.
        vPrintPosterPage(l.cells + i, code, l, counters);
    });
}

} // namespace

void vCreateOffsetWithPoster(double* x, double* y, double* xScale, double* yScale,
                             int tileNumber, int posterCode, const NupLayout& l)
{
    const double w = l.width;
    const double h = l.height;
    const double mx = l.marginX;
    const double my = l.marginY;
    const int orientation = iGetOrient(l.num_options, l.options);
    if (posterCode >= 2 && posterCode <= 4) {
        const int k = posterCode;
        *xScale = k * w / (w + 2 * mx);
        *yScale = k * h / (h + 2 * my);
        // The remainder is made non-negative because printed front covers arrive with negative
        // tile numbers: for k = 2, tile -1 becomes 3.
        const int t = ((tileNumber % (k * k)) + k * k) % (k * k);
        int across = 1;
        int up = 1;
        // The upstream filters that draw the page whole; others keep the first tile's place.
        if (gFilterType == 1 || gFilterType == 5) {
            // Tiles run left to right, starting with the highest row: for k = 2, tile 0 is column
            // 1 of row 2 and tile 3 is column 2 of row 1.
            across = t % k + 1;
            up = k - t / k;
        }
        // One step is the sheet less both margins: 600 wide with margins of 30 shifts by -540 per
        // column. The other branch multiplies by up, not up - 1, because the 90 degree turn in
        // vPrintPosterPage points the y axis to the left, and even the lowest row needs one step
        // to land on the sheet.
        if (orientation == 1) {
            *x = (across - 1) * (2 * mx - w);
            *y = (up - 1) * (2 * my - h);
        } else {
            *y = up * (2 * mx - w);
            *x = (across - 1) * (2 * my - h);
        }
    } else if (posterCode == 1) {
        // Comparing with 0 rather than 1 also handles negative odd numbers, whose remainder in C++
        // is -1.
        const int half = (tileNumber % 2 != 0) ? 2 : 1;
        // In landscape the halves lie side by side and only x moves. In portrait the page is
        // turned, so its width fills the sheet's height and its height spans two sheet widths:
        // without margins, 600 by 800 scales by 1.333 and 1.5 to 800 by 1200.
        if (orientation == 2 || orientation == 4) {
            *yScale = (h / (h + 2 * my)) * (h / w);
            *xScale = (w / (w + 2 * mx)) * (2 * w / h);
            *x = (half - 1) * (2 * mx - w);
            *y = 0;
        } else {
            *xScale = (h / (h + 2 * my)) * (h / w);
            *yScale = (w / (w + 2 * mx)) * (2 * w / h);
            // The two filter types take the halves in opposite order: tile 0 gives 1 for type 5
            // and 2 for type 1. Other types use the same place for both tiles.
            const int m = gFilterType == 5 ? half : gFilterType == 1 ? 3 - half : 1;
            *x = 0;
            *y = m * (2 * mx - w);
        }
    } else {
        *xScale = 1;
        *yScale = 1;
        *x = 0;
        *y = orientation == 1 ? 0 : 2 * mx - w;
    }
}

void vWriteFramePoster(FILE* output, int lineType, int width, int height, int leftMargin,
                       int bottomMargin)
{
    if (lineType != 5)
        return;
    // Has to be in place before the fprintf below, whose fractions need a decimal point.
    QVCNumericLocale numbers;
    const double x = leftMargin + 0.24;
    const double y = bottomMargin + 0.24;
    // The rectangle is inset by the same amount on both sides: a left margin of 12 on a 600 wide
    // sheet gives x = 12.24 and a width of 575.52. gsave and grestore keep the dash pattern from
    // leaking into later drawing.
    std::fprintf(output,
                 "gsave\n[2.5 2.5] 0 setdash\n%.2f setlinewidth 0 setgray newpath\n"
                 "%.2f %.2f %.2f %.2f ESPrs\ngrestore\n",
                 0.12, x, y, width - 2 * x, height - 2 * y);
}

void vPrintPosterPage(int pageIndex, int code, const NupLayout& l, NupCounters* counters)
{
    QVCNumericLocale numbers;
    DscDocument* document = l.document;
    if (document->fatal)
        return;
    FILE* out = l.output;
    const bool hasPage = pageIndex >= 0 && pageIndex < l.pageCount;
    char label[kPageLabelSize] = "";
    // The page is sought before anything is written, so a failed seek leaves no page header
    // without a page. A missing page keeps the empty label.
    if (hasPage) {
        vSeekPage(pageIndex, document, label);
        if (document->fatal)
            return;
    }
    counters->lastPageIndex = pageIndex;
    vWritePageHeader(label, &counters->pageOrdinal, out);
    ++counters->cellCounter;
    // Pairs with the restore after the body, which undoes the translation, scale and whatever
    // state the page body changed; the drawing after it works in sheet coordinates again.
    std::fputs("userdict/ESPsave save put\n", out);
    std::fprintf(out, "%.1f %.1f translate\n", 12.0, 12.0);
    // The offsets from vCreateOffsetWithPoster for these two cases assume this turn, so the two
    // conditions have to change together.
    if ((bPortrait(l) && code == 1) || (!bPortrait(l) && code >= 2))
        std::fprintf(out, "%.1f %.1f translate %d rotate\n", 0.0, 0.0, 90);
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    // Tiles count from the first body page, after the front cover's printed pages.
    const int tile = counters->pagesDone - iPrintedCoverPages(l.frontCoverOption);
    if (!l.rotate)
        vCreateOffsetWithPoster(&x, &y, &xScale, &yScale, tile, code, l);
    std::fprintf(out, "%.1f %.1f translate %.03f %.03f scale\n", x, y, xScale, yScale);
    // The scale is already in force, so the rectangle is given in the page's own points; landscape
    // swaps its sides.
    std::fprintf(out, "0 0 %.1f %.1f ESPrc\n", static_cast<double>(bPortrait(l) ? l.width : l.height),
                 static_cast<double>(bPortrait(l) ? l.height : l.width));
    if (hasPage) {
        vWritePageBody(pageIndex, document, out);
        if (document->fatal)
            return;
        // Counted only after the body has been written, since the next tile's place depends on it.
        ++counters->pagesDone;
    }
    std::fputs("userdict /ESPsave get restore\n", out);

    const int angle = bPortrait(l) ? 180 : 90;
    const double px = bPortrait(l) ? l.width : 0.0;
    const double py = bPortrait(l) ? l.height : -static_cast<double>(l.height);
    std::fprintf(out, "gsave\n%.1f %.1f translate %d rotate\nESPwl\ngrestore\n", px, py, angle);
    if (bGetBorderLine(l.num_options, l.options))
        vWriteFramePoster(out, 5, l.width, l.height, l.marginX, l.marginY);
    // The document frame may have turned showpage into an empty procedure, so the sheet is ended
    // through the saved operator.
    std::fputs("ESPshowpage\n", out);
}

void vConvertPosterEveryCirculation(const NupLayout& l, int code, int backCoverOption)
{
    NupCounters counters;
    const int interleave = iGetTransparencyInterleave(l.num_options, l.options);
    const int tiles = iTilesPerPage(code);
    if (l.frontCoverOption == 1)
        iPrintCoverSheet(l, kSheetFrontCover, 1, {});
    for (int page = 0; page < l.cells && !l.document->fatal; ++page) {
        if (page == 0 && (l.frontCoverOption == 2 || l.frontCoverOption == 3)) {
            // The cover moves the loop variable itself. For a one-page job with a one-page cover
            // it reaches l.cells, and the check below leaves before any body tile.
            vPrintFrontCover(l, code, &page, &counters);
            if (page >= l.cells)
                break;
        }
        for (int tile = 0; tile < tiles && !l.document->fatal; ++tile) {
            // The printed interleave repeats this very tile: its counters start here.
            const NupCounters atTileStart = counters;
            vPrintPosterPage(page, code, l, &counters);
            if (interleave != 1 && interleave != 2)
                continue;
            vWriteSheetTrayAndMedia(l, kSheetInterleave);
            if (interleave == 2) {
                NupCounters copy = atTileStart;
                // The tile's place follows from pagesDone, so the earlier counters reproduce the
                // same tile, while the body's own counters are already on the next one.
                vPrintPosterPage(page, code, l, &copy);
            } else {
                vAddEmptyPage(l.output);
            }
            vWriteSheetTrayAndMedia(l, kSheetBody);
        }
    }
    if (backCoverOption != 0 && !l.document->fatal)
        vPrintBackCover(l, code, backCoverOption, &counters);
}

ConversionResult vConvertPoster(int num_options, cups_option_t* options)
{
    NupLayout layout;
    // The margin check is switched off: no printable area is divided up here, and the tile scales
    // divide by the paper size plus the margins.
    if (!bFillPaperLayout(num_options, options, &layout, false))
        return ConversionResult::kFatal;
    SpoolStream input;
    if (!bOpenSpoolInput(cpSpoolFileAwithPID, &input))
        return ConversionResult::kFatal;
    input.vUseLargeBuffer();
    DscDocument document(input.file);
    layout.document = &document;
    layout.nupFaces = iGetNupFaces(num_options, options);

    vSearchPositions(&document, iGetBeginPages(num_options, options));
    if (document.fatal)
        return ConversionResult::kFatal;
    // Refused before the frame is written, so an empty spool file produces no header.
    if (document.pageCount == 0)
        return eFatal("[Filter] - <FATAL> no pages found for the poster\n");
    layout.pageCount = document.pageCount;
    // The product is formed in 64 bits because the N-up count is an outside option and could
    // overflow an int. The cap allows 1024 indexes past the last page: 3000 pages at N = 2 give
    // 4024 instead of 6000.
    const int64_t cells = static_cast<int64_t>(document.pageCount) * layout.nupFaces;
    layout.cells = cells > document.pageCount + kMaxNupFaces
                       ? document.pageCount + kMaxNupFaces
                       : static_cast<int>(cells);
    const int code = iGetPoster(num_options, options);
    const int back = iGetBackCoverPage(num_options, options);

    const int sheets = (document.pageCount + layout.nupFaces - 1) / layout.nupFaces;
    vWriteDocumentFrame(layout, sheets,
                        gFilterType == 1 && layout.nupFaces == 1 && layout.borderType == 0,
                        gFilterType == 5,
                        [&] { vConvertPosterEveryCirculation(layout, code, back); });
    return document.fatal ? ConversionResult::kFatal : ConversionResult::kDone;
}
