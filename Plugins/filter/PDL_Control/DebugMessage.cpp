#include "PDL_Control/DebugMessage.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Writes text as lines of "<prefix><line>\n"; empty and blank-only pieces are skipped, so the
// filter's habit of ending texts with "\n " leaves no stray lines in the log.
void vWriteLogLines(const char* prefix, const char* text)
{
    const char* line = text;
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
        size_t visible = length;
        while (visible > 0 && (line[visible - 1] == ' ' || line[visible - 1] == '\r'))
            --visible;
        if (visible > 0)
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(visible), line);
        if (end == nullptr)
            break;
        line = end + 1;
    }
}

void vFormatAndLog(const char* prefix, const char* format, va_list arguments)
{
    char text[4096];
    std::vsnprintf(text, sizeof(text), format, arguments);
    vWriteLogLines(prefix, text);
}

} // namespace

void vDebugMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vFormatAndLog("DEBUG: ", format, arguments);
    va_end(arguments);
}

void vErrorMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vFormatAndLog("ERROR: ", format, arguments);
    va_end(arguments);
}
