#pragma once
// Page-device snippets written between sheets by the rearranging conversions, the orientation
// code written after "%%BeginSetup", and the readers of the job's paper size and margins.
// The snippets go to output (standard output unless a test passes another stream); the
// orientation code goes through vWrappedFprintf, so spooled jobs get it in spool file A.

#include <cstdio>

#include <cups/cups.h>
#include <cups/ppd.h>

// The queue's PPD, opened, defaults and job options marked, by the filter's main program.
extern ppd_file_t* gPpdFileT;

// Sheet kinds the conversions pass.
enum : int {
    kSheetBody = 0,
    kSheetFrontCover = 1,
    kSheetBackCover = 2,
    kSheetInterleave = 4,
};

struct PaperSize
{
    int width;
    int height;
};

struct PaperMargin
{
    int left;
    int bottom;
};

void WritePS_MediaPosition_BottomHalf(int num_options, cups_option_t* options, int sheetKind,
                                      FILE* output = stdout);
void WritePS_MediaType_InsertPage_BottomHalf(int num_options, cups_option_t* options,
                                             int sheetKind, FILE* output = stdout);
// The PPD's code for a "MediaType" choice of the "*Tray" group, or nothing.
void WritePS_MediaType_BottomHalf(const char* value, FILE* output = stdout);
// coverOption: 2 "PrintedSingle", 3 "PrintedDouble"; anything else writes nothing.
void WritePS_ModifyToCoverPageDuplex_BottomHalf(int num_options, cups_option_t* options,
                                                int coverOption, FILE* output = stdout);
void WritePS_RestoreDuplex_BottomHalf(int num_options, cups_option_t* options,
                                      FILE* output = stdout);
void WritePS_PclOrientation(int num_options, cups_option_t* options, FILE* output = stdout);

// Width and height in points; left unchanged when there is neither a custom size nor a
// marked PPD size.
void vGetPaperSize(int num_options, cups_option_t* options, PaperSize* size);
// Left and bottom margins in points; 12 and 12 when no PPD size is marked.
void vGetPaperMargin(int num_options, cups_option_t* options, PaperMargin* margins);
