// One cell of a sheet laid out by the filter: geometry, border, page body and sheet end.
#include "psToQVZelPS/NupCell.h"

#include <algorithm>

#include "CoreFoundation/QVCNumericLocale.h"
#include "psToQVZelPS/LinePass.h"

// The rectangle and showpage procedures that pictwpstops documents lack.
const char USER_DICT_ESPs[] =
    "% x y w h ESPrc - Clip to a rectangle.\n"
    "userdict/ESPrc/rectclip where{pop/rectclip load}\n"
    "{{newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n"
    "neg 0 rlineto closepath clip newpath}bind}ifelse put\n"
    "% x y w h ESPrf - Fill a rectangle.\n"
    "userdict/ESPrf/rectfill where{pop/rectfill load}\n"
    "{{gsave newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n"
    "neg 0 rlineto closepath fill grestore}bind}ifelse put\n"
    "% x y w h ESPrs - Stroke a rectangle.\n"
    "userdict/ESPrs/rectstroke where{pop/rectstroke load}\n"
    "{{gsave newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n"
    "neg 0 rlineto closepath stroke grestore}bind}ifelse put\n"
    "userdict/ESPwl{}bind put\n"
    "userdict/ESPshowpage/showpage load put\n"
    "userdict/showpage{}put\n";

namespace {

struct Grid
{
    int columns;
    int rows;
};

// Cells per row and column, rows counted from the bottom; {0, 0} for an N without a grid,
// whose cells all sit in column 1, row 1.
Grid stGrid(int nupFaces, bool landscape)
{
    switch (nupFaces) {
    case 2:
        return {2, 1};
    case 4:
        return {2, 2};
    case 6:
        return landscape ? Grid{2, 3} : Grid{3, 2};
    case 9:
        return {3, 3};
    case 16:
        return {4, 4};
    default:
        return {0, 0};
    }
}

// Fixed page-to-cell scale for each N. Any other value, 1 included, keeps full size. vCellOffset
// hands this scale out for non-booklet sheets, while vConvertNupScale may use a fitted one for the
// positions.
double dCellScale(int nupFaces)
{
    switch (nupFaces) {
    case 2:
        return 0.678;
    case 4:
        return 0.48;
    case 6:
        return 0.339;
    case 9:
        return 0.32;
    case 16:
        return 0.24;
    default:
        return 1.0;
    }
}

// Border lines by N: widths and offsets from the sheet's edges, in points.
struct BorderRow
{
    double hairline;
    double thinLine;
    double outerOffset;
    double innerOffset;
};
// The rows serve N = 1, 2, 4, 6, 9 and 16 in that order. The frame is drawn inside the cell's
// scale, so the N-up values grow as dCellScale shrinks: 0.354 * 0.678 and 0.5 * 0.48 both give
// about 0.24 on paper. A change to a cell scale needs a matching change here.
constexpr BorderRow kBorderRows[] = {
    {0.24, 0.5, 14.2, 16.2},   {0.354, 0.737, 3.3, 6.3}, {0.5, 1.042, 4.7, 8.9},
    {0.708, 1.475, 6.6, 12.5}, {0.751, 1.565, 7.0, 13.3}, {1.0, 2.084, 9.6, 17.7},
};

const BorderRow& stBorderRow(int nupFaces)
{
    switch (nupFaces) {
    case 2:
        return kBorderRows[1];
    case 4:
        return kBorderRows[2];
    case 6:
        return kBorderRows[3];
    case 9:
        return kBorderRows[4];
    case 16:
        return kBorderRows[5];
    default:
        return kBorderRows[0];
    }
}

// Column and row (both from 1) of cell k in the order code's direction.
void vCellColumnRow(int k, Grid grid, int order, int* column, int* row)
{
    // k must lie in 0 .. c * r - 1, and the grid must not be {0, 0}, since c and r are divisors.
    // Row r is the top row. On a 2 x 2 grid in the default order, k = 0 gives column 1, row 2 and
    // k = 3 gives column 2, row 1.
    const int c = grid.columns;
    const int r = grid.rows;
    switch (order) {
    case 3: // right to left, then down
        *column = c - k % c;
        *row = r - k / c;
        break;
    case 5: // top to bottom, then right
        *column = k / r + 1;
        *row = r - k % r;
        break;
    case 6: // top to bottom, then left
        *column = c - k / r;
        *row = r - k % r;
        break;
    default: // left to right, then down
        *column = k % c + 1;
        *row = r - k / c;
        break;
    }
}

// The scale the positions use and the centring shifts a and b: 2-up and 6-up sheets fit the
// turned pages to the printable area.
void vConvertNupScale(const NupLayout& l, bool mirrored, double* s, double* a, double* b)
{
    const double w = l.width;
    const double h = l.height;
    const double pw = w - 2.0 * l.marginX;
    const double ph = h - 2.0 * l.marginY;
    *s = dCellScale(l.nupFaces);
    *a = 0;
    *b = 0;
    // The page is turned, so its width is fitted to half the sheet's height. With a 612 x 792 page
    // and margins of 12, s = min(372 / 588, 588 / 768) = 0.633 and b = (588 - 0.633 * 768) / 2,
    // about 51. A mirrored 2-up sheet keeps the table scale and no shift; 6-up is fitted either
    // way.
    if (l.nupFaces == 2 && !mirrored) {
        *s = std::min((h / 2 - 2.0 * l.marginX) / pw, (w - 2.0 * l.marginY) / ph);
        *b = (pw - *s * ph) / 2;
    } else if (l.nupFaces == 6) {
        *s = std::min((h / 3 - 2.0 * l.marginY) / pw, (w / 2 - 2.0 * l.marginX) / ph);
        *a = (h - 3 * *s * w) / 2 - l.marginY;
    }
}

// A booklet side: two cells side by side (stacked for landscape pages), fitted to the
// printable area.
void vBookletCellOffset(double* x, double* y, double* scale, int cellNumber, const NupLayout& l,
                        bool mirrored)
{
    // cellNumber can be negative while front cover pages are being printed, and % keeps the sign.
    // The second step brings it back into range: -1 becomes 1, the second cell.
    const int k = ((cellNumber % 2) + 2) % 2;
    const Grid grid = l.landscape ? Grid{1, 2} : Grid{2, 1};
    int column = l.landscape ? 1 : k + 1;
    int row = l.landscape ? k + 1 : 1;
    if (mirrored) {
        column = grid.columns + 1 - column;
        row = grid.rows + 1 - row;
    }
    const double w = l.width;
    const double h = l.height;
    const double pw = w - 2.0 * l.marginX;
    const double ph = h - 2.0 * l.marginY;
    // The same fit as the unmirrored 2-up case of vConvertNupScale. Margins that leave no positive
    // s make the scale handed out fall back to 0.678, as does a mirrored sheet.
    const double s = std::min((h / 2 - 2.0 * l.marginX) / pw, (w - 2.0 * l.marginY) / ph);
    const double a = 0;
    const double b = (pw - s * ph) / 2;
    *scale = mirrored || s <= 0 ? 0.678 : s;
    // Landscape cells differ only in row and portrait cells only in column, so the centring shift
    // b goes to the axis on which both cells share a position.
    if (l.landscape) {
        *x = h * s * (column - 1) + b;
        *y = w * s * (row - 1) + a;
    } else {
        *x = w * s * (column - 1) + a;
        *y = h * s * (row - 1) + b;
    }
}

// Common body of the two public offset functions. It turns a running cell number into a column and
// row, then into the cell's origin; mirrored counts the cells from the opposite corner.
void vCellOffset(double* x, double* y, double* scale, int cellNumber, const NupLayout& l,
                 bool mirrored)
{
    if (l.booklet) {
        vBookletCellOffset(x, y, scale, cellNumber, l, mirrored);
        return;
    }
    const int n = l.nupFaces;
    // Wraps the running number onto one sheet, also below zero: with n = 4, cell 5 becomes 1 and
    // cell -1 becomes 3. n is the divisor and must not be 0.
    const int k = ((cellNumber % n) + n) % n;
    Grid grid = stGrid(n, l.landscape);
    int column = 1;
    int row = 1;
    if (grid.columns != 0) {
        if (n == 2 && l.landscape) {
            // The two landscape cells stack: the column rule gives the row.
            int c = 1;
            int r = 1;
            // The index is flipped because rows count from the bottom. In the default order, k = 0
            // asks for cell 1, gets column 2 and so lands in row 2, the upper cell.
            vCellColumnRow(1 - k % 2, grid, l.order, &c, &r);
            column = r;
            row = c;
            // The mirroring below needs the stacked shape; with the old {2, 1} it would compute
            // column 2 and row 0 for the upper cell.
            grid = {1, 2};
        } else {
            vCellColumnRow(k, grid, l.order, &column, &row);
        }
        if (mirrored) {
            column = grid.columns + 1 - column;
            row = grid.rows + 1 - row;
        }
    }
    double s = 0;
    double a = 0;
    double b = 0;
    vConvertNupScale(l, mirrored, &s, &a, &b);
    *scale = dCellScale(n);
    if (l.landscape) {
        *x = l.height * s * (column - 1) + b;
        *y = l.width * s * (row - 1) + a;
    } else {
        *x = l.width * s * (column - 1) + a;
        *y = l.height * s * (row - 1) + b;
    }
}

// Whether this N lays pages a quarter turn from the sheet. Compared with the landscape flag it
// tells if a rotation is needed: for a landscape 2-up job the two turns cancel out.
bool bSideways(int nupFaces)
{
    return nupFaces == 2 || nupFaces == 6;
}

// Writes the coordinate changes for one cell. It must run between the cell's save and restore, and
// before pagesDone is raised, because that count is the zero-based number of the cell being
// placed.
void vWriteCellTransform(const NupLayout& l, int nupFaces, const PagePlacement* placement,
                         const NupCounters& counters)
{
    FILE* out = l.output;
    // Without any of the three placement flags the page fills the sheet even when nupFaces is
    // above 1, so no offset, scale or clip is written.
    const bool oneCell =
        nupFaces == 1 ||
        (placement->flags & (kPlacementRotated | kPlacementScaled | kPlacementOffset)) == 0;
    if (oneCell) {
        if (l.landscape && nupFaces == 1)
            std::fprintf(out, "%.1f %.1f translate %d rotate\n", 0.0, l.height - 24.0, -90);
        return;
    }
    std::fprintf(out, "%.1f %.1f translate\n", 12.0, 12.0);
    // The origin already sits 12 points in, so height - 24 ends up 12 points below the sheet's top
    // edge, from where the -90 turn brings the page back onto the sheet.
    if (bSideways(nupFaces) != l.landscape)
        std::fprintf(out, "%.1f %.1f translate %d rotate\n", 0.0, l.height - 24.0, -90);
    // Front cover pages are counted in pagesDone but take no cell of the body. With option 3, the
    // page printed when pagesDone is 2 gets cell 0.
    const int frontPages = l.frontCoverOption == 2 ? 1 : l.frontCoverOption == 3 ? 2 : 0;
    double x = 0;
    double y = 0;
    double scale = 1.0;
    if (l.rotate)
        vCreateOffsetWithNupR180(&x, &y, &scale, counters.pagesDone - frontPages, l);
    else
        vCreateOffsetWithNup(&x, &y, &scale, counters.pagesDone - frontPages, l);
    std::fprintf(out, "%.1f %.1f translate %.03f %.03f scale\n", x, y, scale, scale);
    // The clip follows the scale, so it is given in full page size, with the sides swapped for
    // landscape. ESPrc must already be defined in the document.
    std::fprintf(out, "0 0 %.1f %.1f ESPrc\n", static_cast<double>(l.landscape ? l.height : l.width),
                 static_cast<double>(l.landscape ? l.width : l.height));
}

// Ejects the sheet through ESPshowpage, since USER_DICT_ESPs turns showpage itself into an empty
// procedure. The turn applies only to ESPwl, inside its own gsave and grestore.
void vWriteSheetEnd(FILE* out, bool turned, int width, int height)
{
    const char* text = "gsave\n%.1f %.1f translate %d rotate\nESPwl\ngrestore\nESPshowpage\n";
    if (turned)
        std::fprintf(out, text, static_cast<double>(width), static_cast<double>(height), 180);
    else
        std::fprintf(out, text, 0.0, static_cast<double>(height), -90);
}

} // namespace

void vCreateOffsetWithNup(double* x, double* y, double* scale, int cellNumber,
                          const NupLayout& layout)
{
    vCellOffset(x, y, scale, cellNumber, layout, false);
}

// For jobs with the 180 degree rotation. On a 4-up sheet in the default order, cell 0 moves from
// column 1, row 2 to column 2, row 1.
void vCreateOffsetWithNupR180(double* x, double* y, double* scale, int cellNumber,
                              const NupLayout& layout)
{
    vCellOffset(x, y, scale, cellNumber, layout, true);
}

// Border types 1 and 2 use the hairline, 3 and 4 the thin line; 1 and 3 draw one rectangle, 2 and
// 4 a second one further in. Other types write nothing.
void vWriteFrame(FILE* output, int borderType, int orientation, int nupFaces, int width,
                 int height)
{
    // Keeps the decimal point a "." in the numbers written, whatever the user's locale; a decimal
    // comma would break the PostScript.
    QVCNumericLocale numbers;
    if (borderType < 1 || borderType > 4)
        return;
    const BorderRow& row = stBorderRow(nupFaces);
    const double w = (borderType == 1 || borderType == 2) ? row.hairline : row.thinLine;
    const bool landscape = orientation == 2 || orientation == 4;
    // The offset comes off both sides. A portrait 612 x 792 page with N = 1 has an outer rectangle
    // of 583.6 x 763.6.
    auto sizes = [&](double offset, double* across, double* up) {
        *across = (landscape ? height : width) - 2 * offset;
        *up = (landscape ? width : height) - 2 * offset;
    };
    double outerAcross = 0;
    double outerUp = 0;
    sizes(row.outerOffset, &outerAcross, &outerUp);
    if (borderType == 1 || borderType == 3) {
        std::fprintf(output, "gsave\n%.2f setlinewidth 0 setgray newpath\n%.2f %.2f %.2f %.2f ESPrs\n"
                             "grestore\n",
                     w, row.outerOffset, row.outerOffset, outerAcross, outerUp);
        return;
    }
    double innerAcross = 0;
    double innerUp = 0;
    sizes(row.innerOffset, &innerAcross, &innerUp);
    std::fprintf(output,
                 "gsave\n%.2f setlinewidth 0 setgray newpath\n%.2f %.2f %.2f %.2f ESPrs\n"
                 "%.03f setlinewidth 0 setgray newpath\n%.2f %.2f %.2f %.2f ESPrs\ngrestore\n",
                 w, row.innerOffset, row.innerOffset, innerAcross, innerUp, w, row.outerOffset,
                 row.outerOffset, outerAcross, outerUp);
}

// The showpage between save and restore stands for an empty page body; the sheet comes out through
// ESPshowpage. No page header is written and no counter changes, so both are left to the caller.
void vAddEmptyPage(FILE* output)
{
    std::fputs("userdict/ESPsave save put\nshowpage\nuserdict /ESPsave get restore\n"
               "gsave\ngrestore\nESPshowpage\n",
               output);
}

// Prints one cell: page header, saved state, transform, body, frame, restore, and the sheet end
// when the sheet is full. A fatal document error stops it at once.
void vPrintLogicalPage(const PagePlacement* placement, int cellBase, int nupFaces,
                       int placementIndex, const NupLayout& l, NupCounters* counters)
{
    // Also covers the helpers called below, which print decimals without switching the locale
    // themselves.
    QVCNumericLocale numbers;
    DscDocument* document = l.document;
    if (document->fatal)
        return;
    // Reversed jobs take the sheets from the back but keep the page order within each sheet. With
    // 8 cells, 4 per sheet and pageNumber 0, cellBase 0 gives page 4 and cellBase 4 gives page 0.
    const int index = placement->reversed ? l.cells - cellBase - nupFaces + placement->pageNumber
                                          : cellBase + placement->pageNumber;
    counters->lastPageIndex = index;
    // Back covers of short jobs point before the first page: such a cell stays empty.
    const bool hasPage = index >= 0 && index < l.pageCount;
    char label[kPageLabelSize] = "";
    if (hasPage) {
        vSeekPage(index, document, label);
        if (document->fatal)
            return;
    }
    vWritePageHeader(label, &counters->pageOrdinal, l.output);
    ++counters->cellCounter;
    std::fputs("userdict/ESPsave save put\n", l.output);
    vWriteCellTransform(l, nupFaces, placement, *counters);
    if (hasPage) {
        vWritePageBody(index, document, l.output);
        if (document->fatal)
            return;
        // Raised only after the transform has used it, and not for an empty cell.
        ++counters->pagesDone;
    }
    // Written before the restore, so that the frame shares the cell's position and scale.
    if (l.borderType != 0)
        vWriteFrame(l.output, l.borderType, l.landscape ? 2 : 1, nupFaces, l.width, l.height);
    std::fputs("userdict /ESPsave get restore\n", l.output);

    // One page per sheet without a border ends the sheet after each cell. Otherwise the sheet ends
    // at its last cell, or once all body pages are done, so that a partly filled last sheet comes
    // out too. gFilterType is set by the line pass, which must have seen the creator line first.
    if (gFilterType != 5 && nupFaces == 1 && l.borderType == 0) {
        vWriteSheetEnd(l.output, !l.landscape, l.width, l.height);
    } else if (placementIndex == nupFaces || counters->pagesDone == l.bodyPages) {
        vWriteSheetEnd(l.output, bSideways(nupFaces) == l.landscape, l.width, l.height);
    }
}
