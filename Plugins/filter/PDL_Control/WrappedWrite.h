#pragma once
// The writers of the filter's first pass. With spooling set they append to spool file A,
// otherwise they write to the stream (standard output), so a spooled job lands in spool
// file A whole, frame and header included.

#include <cstddef>
#include <cstdio>

void vWrappedFwrite(const void* bytes, size_t size, size_t count, FILE* stream, bool spooling);
// Writes text by its string length.
void vWrappedFprintf(FILE* stream, const char* text, bool spooling);
