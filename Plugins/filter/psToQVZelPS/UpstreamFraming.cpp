// Removal of the upstream filter's own N-up framing while a spooled job is written to spool
// file A, so that the spooled conversions lay the pages out alone.
#include "psToQVZelPS/UpstreamFraming.h"

#include <cstring>

#include "PDL_Control/WrappedWrite.h"

namespace {

// The framing lines are matched by their text and their exact length with one line feed, as
// the upstream filter writes them; a CR LF line is document content, not framing.
bool bIsLine(const char* line, size_t length, const char* text, size_t expected)
{
    return length == expected && std::strstr(line, text) != nullptr;
}

bool bHas(const char* line, const char* text)
{
    return std::strstr(line, text) != nullptr;
}

// The cell's save, restore and page comment. True when the line goes on to the per-cell
// removal of translations and clips.
bool bStepCellFrame(const char* line, size_t length, FilterLineState* s)
{
    if (bIsLine(line, length, "ep", 3) && !s->epSeen && !s->endSeen && !s->restoreSeen)
        s->epSeen = 1;
    if (bIsLine(line, length, "end", 4) && s->epSeen && !s->endSeen && !s->restoreSeen)
        s->endSeen = 1;
    if (bIsLine(line, length, "userdict /ESPsave get restore", 30) && s->epSeen && s->endSeen &&
        !s->restoreSeen) {
        s->writeLine = 0;
        s->restoreSeen = 1;
    }
    const bool framed = s->epSeen && s->endSeen && s->restoreSeen;
    if (bIsLine(line, length, "gsave", 6) && framed)
        s->restoreSeen = 0;
    if (bHas(line, "%%Page:") && framed)
        s->pageCommentPending = 0;
    if (bIsLine(line, length, "userdict/ESPsave save put", 26) && framed) {
        s->writeLine = 0;
        // The scanner of the spooled conversions finds the cell by this comment.
        if (s->pageCommentPending)
            vWrappedFprintf(stdout, "%%Page: n \n", true);
        s->epSeen = 0;
        s->endSeen = 0;
        s->restoreSeen = 0;
        s->pageCommentPending = 1;
        s->cellStarted = 1;
        return true;
    }
    return s->cellStarted || s->pageSeen;
}

// The sheet's wrapper from its "gsave" to its "ESPshowpage".
void vStepSheetWrapper(const char* line, size_t length, FilterLineState* s)
{
    if (bIsLine(line, length, "gsave", 6) && s->epSeen && s->endSeen && !s->wrapperOpen) {
        s->writeLine = 0;
        s->wrapperOpen = 1;
    }
    if (!(s->epSeen && s->endSeen && s->wrapperOpen))
        return;
    if (bHas(line, "translate") || bHas(line, "rotate") || bIsLine(line, length, "ESPwl", 6) ||
        bIsLine(line, length, "grestore", 9))
        s->writeLine = 0;
    if (bIsLine(line, length, "ESPshowpage", 12)) {
        s->writeLine = 0;
        s->epSeen = 0;
        s->endSeen = 0;
        s->wrapperOpen = 0;
        s->restoreSeen = 0;
    }
}

// The cell border, and the showpage of a bordered one-up sheet.
void vStepBorder(const char* line, size_t length, int nupFaces, int borderType,
                 FilterLineState* s)
{
    const bool borderedOneUp = nupFaces == 1 && borderType != 0;
    if (bHas(line, "setlinewidth") && bHas(line, "setgray") && bHas(line, "newpath")) {
        s->writeLine = 0;
        s->borderOpen = 1;
    } else if (!s->borderOpen) {
        if (bIsLine(line, length, "ESPshowpage", 12) && borderedOneUp)
            s->writeLine = 0;
        return;
    }
    if (bHas(line, "ESPrs"))
        s->writeLine = 0;
    if (bHas(line, "grestore"))
        s->borderOpen = 0;
    if (bIsLine(line, length, "ESPshowpage", 12) && borderedOneUp)
        s->writeLine = 0;
}

} // namespace

void vRemoveUpstreamFraming(const char* line, int /*lineLength*/, int nupFaces, int borderType,
                            FilterLineState* state)
{
    const size_t length = std::strlen(line);
    if (bStepCellFrame(line, length, state)) {
        if (bHas(line, "translate") || bHas(line, "ESPrc") ||
            bHas(line, "userdict/ESPsave save put"))
            state->writeLine = 0;
    }
    vStepSheetWrapper(line, length, state);
    vStepBorder(line, length, nupFaces, borderType, state);
}
