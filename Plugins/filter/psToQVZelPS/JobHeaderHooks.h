#pragma once
// Where the filter-customisation tables and the PJL header generator meet the filter's main
// road: thin calls into the customisation reader and the header generator, so the line pass
// sees one small interface. Without loaded tables the filter writes no job frame and no
// header, and keeps every feature block.

#include <cstdio>

#include <cups/cups.h>

#include "PDL_Control/PsPjlTables.h"

// Builds the tables a job with these options needs, for a model folder ("V4620"); 0 when they
// were built.
int iLoadFilterCustomizeTables(PsPjlTables* tables, const char* modelFolder, int num_options,
                               cups_option_t* options);
void vFreeFilterCustomizeTables(PsPjlTables* tables);

// The job header lines. The generator writes to spool file A for the same jobs the line pass
// spools (both follow bSpoolSetting), so spooling is that same flag.
void vWriteJobHeader(int num_options, cups_option_t* options, FILE* output,
                     const PsPjlTables* tables, bool spooling);

// True when a "%%BeginFeature:" line names a PS entry's keyword; the keyword is copied into
// keywordBuffer (kFeatureKeywordSize bytes).
bool bMatchFeatureBlock(const char* line, char* keywordBuffer, const PsPjlTables* tables);
// Writes the replacement of the feature block in hand; -1 when nothing was generated.
int iWriteFeatureReplacement(int num_options, cups_option_t* options, FILE* output,
                             char* keywordBuffer, const PsPjlTables* tables, bool spooling);
