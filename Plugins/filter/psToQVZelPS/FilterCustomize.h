#pragma once
// The filter-customisation reader: the model's FilterCustomize.plist becomes the plain tables of
// PsPjlTables (the global ctrl1st), so the line pass and the header generator never touch
// Core Foundation.

#include <cups/cups.h>

#include "CoreFoundation/CoreFoundation.h"
#include "PDL_Control/PsPjlTables.h"

// Builds the tables from "<printers root>/QUARVOVELSTIN/<modelFolder>/Plist/FilterCustomize.plist"
// (the printers root is QVPrintersRoot()). Categories come from the file's "Reserve" list when
// it has one, else from the built-in table (GENERAL, Output, Finishing, Tray, Cover, Leafwise,
// Image, Stamp). Returns 0 when built; the caller then owns the tables and frees them with
// ossFilterFreePsPjlTables. Returns -1, with *tables zeroed, when tables or modelFolder is NULL,
// the folder name is not ASCII, the file is missing or unreadable, it has no "PDL_Compornents"
// dictionary, or the tables would outgrow their memory budget. Single-threaded use per tables.
int ossFilterCreatePsPjlTables(PsPjlTables* tables, const char* modelFolder);

// The tables one job needs: as ossFilterCreatePsPjlTables, with the same result and the same
// memory budget for the whole file, except that entries whose option the job does not set
// keep no syntax list (syntaxCount 0), since the header and the feature replacement never
// read those. Such lists are not built either while the file fits the budget even with every
// template of theirs counted at its limit.
int ossFilterCreatePsPjlTablesForJob(PsPjlTables* tables, const char* modelFolder,
                                     int num_options, cups_option_t* options);

// Frees everything ossFilterCreatePsPjlTables allocated and zeroes *tables; safe on zeroed or
// NULL tables and when called twice. Returns 0.
int ossFilterFreePsPjlTables(PsPjlTables* tables);

// The model's customisation file, read and parsed (+1, caller releases), or NULL when the
// folder name or the path cannot be made into a string, or the file cannot be read or holds
// no dictionary.
CFDictionaryRef cfCreateFilterCustomizeFile(const char* modelFolder);

// The value of one root key of the model's customisation file (+1, caller releases), or NULL
// when cfCreateFilterCustomizeFile gives none or the key is absent. Reads the file anew on
// every call; ossFilterCreatePsPjlTables reads it once for all its tables.
CFTypeRef MyEntryPListCreateCustomDictionary(const char* modelFolder, CFStringRef rootKey);
