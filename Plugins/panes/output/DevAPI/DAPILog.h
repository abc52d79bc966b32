#pragma once
// Diagnostics of the DevAPI client, to the system log. Callers pass no password, key or
// encryption word; outside text is escaped so it cannot forge a line.

#include <string>

// printf-style; the text usually begins with "DAPI:".
void vDAPILog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Outside text made safe for one log line: control characters as \xNN, at most 200 bytes.
std::string sDAPILogText(const std::string& text);
