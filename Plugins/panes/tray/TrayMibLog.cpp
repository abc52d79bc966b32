// The "[Tray-Mib-Debug]" diagnostics.

#include "TrayMibLog.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>

#include "AppKit/NSString.h"

void vTrayMibLog(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    syslog(LOG_USER | LOG_DEBUG, "[Tray-Mib-Debug]%s\n", line);
}

std::string sTrayLogText(CFStringRef text)
{
    if (!text)
        return "(null)";
    std::string safe;
    for (unsigned char c : NSStringToUTF8(text).substr(0, 200)) {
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
