// Diagnostics of the DevAPI client.
#include "DAPILog.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>

void vDAPILog(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    syslog(LOG_USER | LOG_INFO, "%s", line);
}

std::string sDAPILogText(const std::string& text)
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
