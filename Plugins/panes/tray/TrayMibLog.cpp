// The "[Tray-Mib-Debug]" diagnostics.

#include "TrayMibLog.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>

#include "AppKit/NSString.h"
#include "common/LogText.h"

// Formats one diagnostic line for syslog and makes CFString text fit to go into it.
void vTrayMibLog(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 511 bytes plus the terminator.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    syslog(LOG_USER | LOG_DEBUG, "[Tray-Mib-Debug]%s\n", line);
}

std::string sTrayLogText(CFStringRef text)
{
    if (!text)
        return "(null)";
    return sQVLogSafeText(NSStringToUTF8(text));
}
