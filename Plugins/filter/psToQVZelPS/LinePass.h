#pragma once
// The per-line state machine of the filter's first pass: PJL framing and restart, upstream
// frames, DSC edits, the orientation and rotation code, feature-block replacement, and the
// hand-over to binary sections. It writes every line (or its replacement) itself, through
// vWrappedFwrite / vWrappedFprintf.

#include <cstdint>

#include <cups/cups.h>

#include "PDL_Control/PsPjlTables.h"

// One-byte flags kept for the whole run and handed to the pass with every line.
struct FilterLineState
{
    uint8_t firstLineDone;
    uint8_t ownJobFrame;
    uint8_t headerDone;
    uint8_t jobNameDone;
    uint8_t writeLine;
    uint8_t creatorDone;
    uint8_t titleSeen;
    uint8_t pagesSeen;
    // Upstream framing removal of spooled jobs.
    uint8_t epSeen;
    uint8_t endSeen;
    uint8_t restoreSeen;
    uint8_t unusedFlag;
    uint8_t pageCommentPending;
    uint8_t cellStarted;
    uint8_t pageSeen;
    uint8_t wrapperOpen;
    uint8_t borderOpen;
    uint8_t binaryMode;
    uint8_t beginSetupDone;
    uint8_t inFeature;
    uint8_t featureWritten;
    uint8_t pageSetupHeld;
};

// The start values of a run.
FilterLineState stInitialFilterLineState();

// Rows {name, type code, name length}; a row with length 0 ends the table.
struct FilterNameEntry
{
    char name[32];
    int32_t type;
    int32_t length;
};
extern const FilterNameEntry stFilterName[];

extern int gFilterType;     // upstream filter type from "%%Creator:", 0 unknown
extern int giCupsBanner;    // the document is a CUPS banner page
extern PsPjlTables ctrl1st; // the customisation tables, when loaded

// The escape character and "%-12345X".
extern const char kUEL[];

// True, with gFilterType set, when a stFilterName row's name occurs in the line.
bool bSupportedMainSetFilterName(const char* line);

// The pass for one line (not inside a binary section). lineLength is in and out: a
// replaced line changes it. Booklet code, N-up faces, border type and rotate are read once per
// job (iGetBooklet, iGetNupFaces, iGetPMBorderLine, bGetRotate180).
void vSupportedMainNotBinaryMode(char* line, char* workBuffer, char* featureKeyword,
                                 int num_options, int bookletCode, int nupFaces, int borderType,
                                 cups_option_t* options, int* lineLength, bool tablesLoaded,
                                 bool spooling, bool rotate, FilterLineState* state);

// For lines the pass would write unchanged and without any other effect: such a line holds
// none of the returned bytes and no NUL, in the job and state as they are now (a line that
// holds one may still be such a line). NULL when every line must go through the pass, as at
// the start of a job. Good until the next line that goes through the pass.
const char* pcLinePassStopBytes(int bookletCode, int nupFaces, int borderType, bool spooling,
                                const FilterLineState* state);

// The rotation code after a "%%BeginPageSetup" line, when the job asks for it.
void WritePSOperator_After_BeginPageSetup(int num_options, cups_option_t* options, int nupFaces,
                                          bool spooling, bool rotate);

// Back to the values a run starts with: process-wide flags, x scale and globals.
void vResetLinePass();

enum : int {
    kFeatureKeywordSize = 1025,
    kWorkBufferSize = 4096,
};
