#pragma once
// Outside text on its way into a log line: cut to 200 bytes, control characters written as
// "\xNN", so a printer's or a file's text can never forge or split a line.

#include <string>

std::string sQVLogSafeText(const std::string& text);
