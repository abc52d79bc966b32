#pragma once
// Text in the profile records' fixed fields.

#include <cstddef>

// Copies text into a field of size bytes, NUL-terminated, cut so that no UTF-8 character is
// split (a cut character would make the field unreadable as text). NULL copies "".
void vProfileCopyText(char* field, size_t size, const char* text);
// Whether two UTF-8 texts are equal ignoring case.
bool bProfileTextEqualIgnoringCase(const char* a, const char* b);
