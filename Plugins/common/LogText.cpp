/*
 * Makes text fit for a single log line: keeps the first 200 bytes and escapes control bytes,
 * newline becoming \x0A.
 */
#include "common/LogText.h"

#include <cstdio>

std::string sQVLogSafeText(const std::string& text)
{
    std::string safe;
    for (unsigned char c : text.substr(0, 200)) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            safe += escaped;
        } else {
            safe += static_cast<char>(c);
        }
    }
    return safe;
}
