#pragma once
// The Tonecraft plug-in's fixed tables: the PPD keywords it owns, the main panes' PPD key
// tables and summary tables, the empty constraint table every pane and dialog answers, and the
// preview's picture files. The control tables need the panes' outlets and are built by the
// panes themselves. Every table is static and borrowed.

#include "panekit/PaneTypes.h"

// 36 keywords in the order panekit receives them.
extern const char* const kImageSupportedKeys[];
inline constexpr int kImageSupportedKeyCount = 36;

// The main panes' key tables; *outCount gets the rows with the empty terminator row (3M 65,
// 4M 66, 1MP 3, 2M 5). Besides their own options, the 3M and 4M tables hold the bound controls
// of the quality adjustment dialogs with their labels, which a dialog's controls take along
// when the PPD leaves them no choice. Any thread once built (built on first use).
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain3M(int* outCount);
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain4M(int* outCount);
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain1MP(int* outCount);
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain2M(int* outCount);

// Summary rows, each table ended by {0, NULL, 0}. The 3M and 4M tables hold the row
// {0, NULL, 1} where the quality adjustment dialog's lines go.
extern const _SummaryKeyTable kImageMain3MSummaryTable[];
extern const _SummaryKeyTable kImageMain4MSummaryTable[];
extern const _SummaryKeyTable kImageMain1MPSummaryTable[];
extern const _SummaryKeyTable kImageMain2MSummaryTable[];

// The one-record empty constraint table.
extern const CstDefinition kImageCstTableSOLID[];

// Preview pictures: a picture type and its file in the "Tonecraft" picture folder. The
// grayscale picture of a type is the type plus kImageGrayscaleType.
struct ImageFileEntry
{
    int type;
    const char* file;
};
inline constexpr int kImageGrayscaleType = 0x100;
inline constexpr int kImageFileTableCount = 16;
extern const ImageFileEntry kImageFileTable[];
