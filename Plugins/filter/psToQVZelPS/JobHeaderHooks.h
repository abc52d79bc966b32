#pragma once
// Where the filter-customisation tables and the PJL header generator meet the filter's main
// road. Until the reader of FilterCustomize.plist is in place the tables never load, and the
// filter then behaves as for a missing customisation file: no job frame, no header, every
// feature block kept.

#include <cstdio>

#include <cups/cups.h>

#include "PDL_Control/PsPjlTables.h"

// Builds the tables for a model folder ("V4620"); 0 when they were built.
int iLoadFilterCustomizeTables(PsPjlTables* tables, const char* modelFolder);
void vFreeFilterCustomizeTables(PsPjlTables* tables);

// The job header lines, written through vWrappedFprintf with spooling.
void vWriteJobHeader(int num_options, cups_option_t* options, FILE* output,
                     const PsPjlTables* tables, bool spooling);

// True when a "%%BeginFeature:" line names a PS entry's keyword; the keyword is copied into
// keywordBuffer (kFeatureKeywordSize bytes).
bool bMatchFeatureBlock(const char* line, char* keywordBuffer, const PsPjlTables* tables);
// Writes the replacement of the feature block in hand; -1 when nothing was generated.
int iWriteFeatureReplacement(int num_options, cups_option_t* options, FILE* output,
                             char* keywordBuffer, const PsPjlTables* tables, bool spooling);
