#pragma once
// The conversion of spooled jobs with front or back covers or transparency interleave (and
// neither booklet nor poster): spool file A is written again to standard output sheet by
// sheet, with the cover, interleave and empty sheets in place and the body laid out N-up by
// the filter itself. The poster and booklet conversions build on its paper layout, tray
// switches, cover sheets and document frame.

#include <functional>

#include <cups/cups.h>

#include "psToQVZelPS/NupCell.h"
#include "psToQVZelPS/SpoolConversion.h"

// Sheets of a job beyond this many cells are refused as having no acceptable layout: the
// cells of one sheet are allocated, and the option is outside input.
enum : int { kMaxNupFaces = 1024 };

// Paper size, margins, orientation, border, covers, order and rotation of the job into
// layout; false after the "<FATAL>" text of a paper without size or (checkMargins) with
// margins wider than itself went to vDebugMessage.
bool bFillPaperLayout(int num_options, cups_option_t* options, NupLayout* layout,
                      bool checkMargins = true);

// The tray and media type of the next sheet of the given kind.
void vWriteSheetTrayAndMedia(const NupLayout& layout, int sheetKind);

// Printed pages a cover option puts on its cover: 1 for option 2, 2 for option 3, else 0.
int iPrintedCoverPages(int option);

// Prints printed page i (0-based) of a cover that has pages printed pages.
using CoverPagePrinter = std::function<void(int i, int pages)>;

// A cover sheet of sheetKind (kSheetFrontCover or kSheetBackCover) for cover option cover:
// option 1 is an empty sheet (both sides in duplex); another option writes the cover's duplex
// setting and its one (option 2) or two printed pages through printPage, while the document
// is not fatal. The body's tray and media, and its duplex setting, follow. The printed pages,
// 0 for option 1.
int iPrintCoverSheet(const NupLayout& layout, int sheetKind, int cover,
                     const CoverPagePrinter& printPage);

// The back cover: the empty page a duplex job needs before it, then its cover sheet.
void vPrintBackCoverSheet(const NupLayout& layout, int cover, const CoverPagePrinter& printPage);

// The document frame around a conversion's sheets, on layout's output: the header with the
// sheet count, the prolog, the setup, writeSheets (skipped once the document is fatal) and the
// trailer. moveShowpage turns showpage into ESPshowpage after the header, restoreShowpage
// turns it back before the trailer; pictwpstops documents get the ESP procedure set after the
// prolog.
void vWriteDocumentFrame(const NupLayout& layout, int sheets, bool moveShowpage,
                         bool restoreShowpage, const std::function<void()>& writeSheets);

// Opens spool file A, checks paper and layout, and runs the conversion to standard output.
// kFatal after a "<FATAL>" condition (its text went to vDebugMessage; nothing more was
// written); the job stream is then incomplete.
ConversionResult vConvertInsertPage2ndPhase(int num_options, cups_option_t* options);

// The document frame around the sheets: header with the sheet count, prolog, setup, the sheet
// sequence and the trailer. layout carries the paper, the options and the spool file; the
// counts are filled in here from the scan.
void vRearrangeNupWithoutBooklet(PagePlacement* placements, NupLayout* layout);

// The sheet sequence: front cover, body sheets with their interleave sheets, back cover.
void vRearrangeNupWithoutBookletEveryCirculation(const NupLayout& layout,
                                                 PagePlacement* placements,
                                                 int backCoverOption);
