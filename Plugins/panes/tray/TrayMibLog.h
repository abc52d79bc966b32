#pragma once
// The "[Tray-Mib-Debug]" diagnostics of the device query, written to the system log when the
// "DEBUG" settings ask for them. Any thread.

#include <string>

#include "CoreFoundation/CoreFoundation.h"

// One line: the prefix, then the printf-formatted text. Choice keys come from the PPD and the
// printer: pass them through sTrayLogText first.
void vTrayMibLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A text safe to log: control characters escaped, at most 200 bytes; "(null)" for NULL.
std::string sTrayLogText(CFStringRef text);
