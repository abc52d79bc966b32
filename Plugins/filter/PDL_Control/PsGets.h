#pragma once
// The filter's line reader. A PostScript line may end in LF, CR or CR LF; the line end is kept
// so the job stream keeps the document's bytes exactly.

#include <cstdio>

enum : int { kPsLineBufferSize = 4096 };

// Reads one line into buffer. *length holds the buffer size on entry and the stored byte
// count on return; at most size - 1 bytes and a NUL are stored. A line longer than that comes
// in pieces; a CR followed by another byte pushes that byte back, and an LF that belongs to a
// CR but no longer fits is pushed back for the next call. NULL at end of file with nothing
// read, and NULL at once for a size below 2.
char* psgets(char* buffer, int* length, FILE* file);
