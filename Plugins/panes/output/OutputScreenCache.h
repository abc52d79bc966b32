#pragma once
// The cache of the name server's login screen in the administrator settings file:
// "IntermediateData" (the screen in the form of OutputScreenDictionary.h) and
// "IntermediateFlag" (the printer's renewal number of that screen, a signed 32-bit number
// holding the number's 32 bits). Each call reads and rewrites the whole file; none checks
// whether the file may be written (the administrator dialogs do, and a file that may not be
// written stays as it is). A saved screen or number goes into a new file when the queue has
// none yet. Main thread.

#include <cstdint>

#include "DAPIRecords.h"
#include "panekit/PanekitDefines.h"

// Whether the file holds "IntermediateFlag"; then flag takes its 32 bits (else it is left).
bool LoadCustomDevAPIFlag(QVSession session, uint32_t* flag);
// Writes "IntermediateFlag"; false when nothing was written.
bool SaveCustomDevAPIFlag(QVSession session, uint32_t flag);

// Whether the file holds "IntermediateData"; then *record takes a new record filled from it
// (calloc'd, the caller frees it).
bool LoadCustomDevAPIStruct(QVSession session, _MiddleServerSetting** record);
// Writes the record as "IntermediateData"; false, and nothing written, for a NULL record or
// when the file could not be written.
bool SaveCustomDevAPIStruct(QVSession session, const _MiddleServerSetting* record);

// Removes "IntermediateFlag" and "IntermediateData" from the file.
void ClearCustomDevAPISaveData(QVSession session);
