#pragma once
// Posters: every page of the job enlarged over the sheets of its "Combination" code (1x2, 2x2,
// 3x3, 4x4), optionally with dashed cut lines, with covers and interleave sheets as in the
// N-up conversion. Spool file A goes to standard output.

#include <cups/cups.h>

#include "psToQVZelPS/NupCell.h"
#include "psToQVZelPS/SpoolConversion.h"

// Opens and scans spool file A and writes the document frame around the tile sheets. kFatal
// after a "<FATAL>" condition, which went to vDebugMessage.
ConversionResult vConvertPoster(int num_options, cups_option_t* options);

// The sheet sequence: front cover, the tile sheets of every page with their interleave
// sheets, back cover.
void vConvertPosterEveryCirculation(const NupLayout& layout, int posterCode,
                                    int backCoverOption);

// One tile sheet of page pageIndex (an index without a page gives an empty sheet).
void vPrintPosterPage(int pageIndex, int posterCode, const NupLayout& layout,
                      NupCounters* counters);

// Translation and the two scales of tile number tileNumber (any integer).
void vCreateOffsetWithPoster(double* x, double* y, double* xScale, double* yScale,
                             int tileNumber, int posterCode, const NupLayout& layout);

// The dashed cut lines of a tile sheet (line type 5; other types draw nothing).
void vWriteFramePoster(FILE* output, int lineType, int width, int height, int leftMargin,
                       int bottomMargin);
