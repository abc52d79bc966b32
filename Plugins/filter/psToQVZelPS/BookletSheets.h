#pragma once
// Booklets: two pages a sheet side, duplex, so that the folded stack reads in page order, with
// the blank pages the sheet count needs and covers on the outermost sheet. Phase 1 puts the
// pages of spool file A into booklet order in spool file B; phase 2 writes spool file B to
// standard output two pages a side.

#include <cups/cups.h>

#include "psToQVZelPS/NupCell.h"
#include "psToQVZelPS/SpoolConversion.h"

// Blank pages and slot rules by [back cover option][front cover option] (0 none, 1 blank,
// 2 printed single, 3 printed double); the fifth entry of each row and the fifth row are
// empty (NULL).
typedef int (*BookletAddWhite)(int pageCount);
// True with *page set when the slot of a booklet of total slots holds a document page.
typedef bool (*BookletJudgement)(int slot, int total, int pageCount, int* page);
extern const BookletAddWhite iAddWriteMatrix[5][5];
extern const BookletJudgement bJudgementMatrix[5][5];

// Spool file A to spool file B (created fresh, mode 0600, beside spool file A). kFatal after
// a "<FATAL>" condition, which went to vDebugMessage.
ConversionResult vConvertBooklet1stPhase(int num_options, cups_option_t* options);
// Spool file B to standard output; kFatal as above.
ConversionResult vConvertBooklet2ndPhase(int num_options, cups_option_t* options);

// The document frame of phase 2 around the sheet sides.
void vRearrange2upWithBooklet(PagePlacement* placements, NupLayout* layout, int bookletCode);
// The sheet sides with their cover trays.
void vRearrange2upWithBookletEveryCirculation(const NupLayout& layout, int bookletCode,
                                              PagePlacement* placements);
