#pragma once
// The filter's one diagnostic routine. Every text goes to standard error as CUPS log lines:
// each line of the formatted text becomes "DEBUG: <line>", which cupsd files in its log at
// debug level. Callers never pass option values of encoded keys, passwords or IDs.

#if defined(__GNUC__)
#define QV_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define QV_PRINTF_FORMAT(f, a)
#endif

void vDebugMessage(const char* format, ...) QV_PRINTF_FORMAT(1, 2);

// A failure CUPS must show: "ERROR: <text>" on standard error.
void vErrorMessage(const char* format, ...) QV_PRINTF_FORMAT(1, 2);
