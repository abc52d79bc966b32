#pragma once
// The PJL job-header generator and the %%BeginFeature replacement: both are driven by the
// entries of the customisation tables and the job's options. Everything is written through
// the filter's writers, so a spooled job gets its header in spool file A. Single-threaded.

#include <cstddef>
#include <cstdio>

#include <cups/cups.h>

#include "PDL_Control/PsPjlTables.h"

// Largest number of argument values one template line is filled with; later ones are not read.
enum : int { kPjlMaxArguments = 30 };

// Writes the header lines: PJL entries by serial 0..999, table order within a serial, each
// only when its option is present. NULL tables or output: nothing is written.
void WritePJLHeader_TypeGeneral(int num_options, cups_option_t* options, FILE* output,
                                const PsPjlTables* tables);

// Chooses among syntaxCount entries from first by value and writes what the chosen ones fill.
// 0 when the last fill that ran was written, -1 when nothing was written or the last fill
// failed.
int iCreatePjlDetail(const PsPjlTables* tables, int syntaxCount, const char* value,
                     const SyntaxEntry* first, int num_options, cups_option_t* options,
                     FILE* output);

// Fills one entry's template with the values of its argument options and writes the line.
// 0 written; -1 when an argument is missing, the template is empty or has fewer placeholders
// than arguments. The Complex form never substitutes the job owner for the login name.
int iCreatePjlGeneral(const PsPjlTables* tables, const SyntaxEntry* entry, int num_options,
                      cups_option_t* options, FILE* output, int argumentCount);
int iCreateComplexPjlGeneral(const PsPjlTables* tables, const ComplexEntry* entry,
                             int num_options, cups_option_t* options, FILE* output,
                             int argumentCount);

// Converts templateLength bytes of a template from the file's notation ("\n", "%1".."%99")
// into the fill notation (line feed, "%s"). output must hold templateLength + 1 bytes; the
// result is never longer than the template and is NUL-terminated.
void vSwapArgument(const char* templateText, char* output, size_t templateLength);

// True when the "%%BeginFeature:" line names "*<keyword> " of a PS entry (first match in table
// order); the keyword is then copied into keywordBuffer (kPdlNameSlotSize bytes).
bool bJudgementPsDscEntries(const char* line, char* keywordBuffer, const PsPjlTables* tables);

// Writes the replacement of the feature block whose keyword is in keywordBuffer, chosen by the
// job's current value of each matching PS entry's option. Returns the last iCreatePjlDetail
// result, -1 when none ran (the line pass then keeps the document's own block).
int iWritePS_DscEntry(int num_options, cups_option_t* options, FILE* output,
                      const char* keywordBuffer, const PsPjlTables* tables);
