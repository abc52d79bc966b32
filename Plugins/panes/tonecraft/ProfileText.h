#pragma once
// Text in the profile records' fixed fields.

#include <cstddef>
#include <string>

// The text with every byte sequence that is not well-formed UTF-8 replaced by U+FFFD, one
// replacement per maximal ill-formed part (as a Unicode decoder does). A printer may answer
// names in another encoding; such a name must still be shown, compared and saved. NULL gives
// "".
std::string sProfileValidText(const char* text);
// Copies text into a field of size bytes, NUL-terminated: first made valid UTF-8
// (sProfileValidText), then cut so that no character is split (a cut character would make the
// field unreadable as text). NULL copies "".
void vProfileCopyText(char* field, size_t size, const char* text);
// Whether two texts are equal ignoring case, each taken as sProfileValidText makes it.
bool bProfileTextEqualIgnoringCase(const char* a, const char* b);
