#pragma once
// Byte <-> UTF-16 conversions for the supported encodings (UTF-8, ASCII, and through ICU the
// Latin, Mac Roman, UTF-16 and Japanese ones). All are strict: invalid input fails.

#include <string>

#include "CoreFoundation/CFString.h"

bool cfDecodeBytes(const UInt8* bytes, size_t length, CFStringEncoding encoding,
                   std::u16string* out);
bool cfEncodeText(const std::u16string& text, CFStringEncoding encoding, std::string* out);
// Encodes the one character (one or two units) at index; units gets how many it took.
bool cfEncodeCharacter(const char16_t* text, size_t length, size_t index, CFStringEncoding encoding,
                       std::string* out, size_t* units);
bool cfEncodingIsSupported(CFStringEncoding encoding);
