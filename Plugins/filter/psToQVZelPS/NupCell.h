#pragma once
// One cell of a sheet that the filter lays out itself: its page comment, the cell's
// translation and scale, the page body, the border and the end of the sheet. Shared by the
// spooled conversions; everything goes to the layout's output stream. Numbers are written in
// the C locale whatever locale the process has set: "0,5" would be a syntax error.

#include <cstdint>
#include <cstdio>

#include <cups/cups.h>

#include "psToQVZelPS/DSCPages.h"

// The procedure set written for pictwpstops documents: ESPrc, ESPrf, ESPrs, ESPwl, and
// showpage moved to ESPshowpage.
extern const char USER_DICT_ESPs[];

// What every cell of one conversion needs; fixed for the job.
struct NupLayout
{
    int num_options = 0;
    cups_option_t* options = nullptr;
    FILE* output = nullptr;
    DscDocument* document = nullptr;
    int nupFaces = 1;          // N, cells per body sheet
    int cells = 0;             // sheets times N
    int pageCount = 0;         // pages found in the spool file
    int totalPages = 0;        // the job's page count (pages found when the option is missing)
    int bodyPages = 0;         // pages up to the back cover
    int width = 0;             // paper, points
    int height = 0;
    int marginX = 0;
    int marginY = 0;
    bool landscape = false;    // orientation code 2 or 4
    int borderType = 0;
    int frontCoverOption = 0;
    int order = 1;             // N-up order code
    bool rotate = false;       // "Rotate180"
    bool booklet = false;      // booklet cells: two a side, whatever the N-up setting
};

// Counters kept across the conversion.
struct NupCounters
{
    int pagesDone = 0;          // pages written with their body
    int32_t pageOrdinal = 0;    // the last "%%Page:" ordinal written
    int cellCounter = 0;        // cells written
    int lastPageIndex = -1;     // page index of the last cell
};

// One cell: placement within the sheet starting at cellBase, placementIndex 1-based. A page
// index outside the document gives an empty cell (comment, frame and border, no body).
void vPrintLogicalPage(const PagePlacement* placement, int cellBase, int nupFaces,
                       int placementIndex, const NupLayout& layout, NupCounters* counters);

// Translation and scale of cell number cellNumber (any integer) of an N-up sheet (of a booklet
// side when layout.booklet is set); the R180 form mirrors the column and the row for a sheet
// turned by 180 degrees.
void vCreateOffsetWithNup(double* x, double* y, double* scale, int cellNumber,
                          const NupLayout& layout);
void vCreateOffsetWithNupR180(double* x, double* y, double* scale, int cellNumber,
                              const NupLayout& layout);

// The border of a cell for border type 1 to 4 (nothing for others); orientation code 1 to 4.
void vWriteFrame(FILE* output, int borderType, int orientation, int nupFaces, int width,
                 int height);

// A blank sheet without a page comment.
void vAddEmptyPage(FILE* output);
