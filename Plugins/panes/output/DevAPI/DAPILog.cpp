// Diagnostics of the DevAPI client.
#include "DAPILog.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>

#include "common/LogText.h"

void vDAPILog(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // The text was cut to 511 bytes above; passing it through "%s" stops a percent sign in it from
    // being read as a format again.
    syslog(LOG_USER | LOG_INFO, "%s", line);
}

std::string sDAPILogText(const std::string& text)
{
    return sQVLogSafeText(text);
}
