// Removal of the upstream filter's own N-up framing while a spooled job is written to spool
// file A, so that the spooled conversions lay the pages out alone.
#include "psToQVZelPS/UpstreamFraming.h"

#include "PDL_Control/WrappedWrite.h"

namespace {

using T = LineText;

// The framing lines are matched by their text and their exact length with one line feed, as
// the upstream filter writes them; a CR LF line is document content, not framing.
bool bIsLine(const LineScan& line, LineText text, size_t expected)
{
    return line.uTextLength() == expected && line.bHas(text);
}

// The cell's save, restore and page comment. True when the line goes on to the per-cell
// removal of translations and clips.
bool bStepCellFrame(const LineScan& line, FilterLineState* s)
{
    if (bIsLine(line, T::kEp, 3) && !s->epSeen && !s->endSeen && !s->restoreSeen)
        s->epSeen = 1;
    if (bIsLine(line, T::kEnd, 4) && s->epSeen && !s->endSeen && !s->restoreSeen)
        s->endSeen = 1;
    if (bIsLine(line, T::kEspSaveRestore, 30) && s->epSeen && s->endSeen &&
        !s->restoreSeen) {
        s->writeLine = 0;
        s->restoreSeen = 1;
    }
    const bool framed = s->epSeen && s->endSeen && s->restoreSeen;
    if (bIsLine(line, T::kGsave, 6) && framed)
        s->restoreSeen = 0;
    if (line.bHas(T::kPage) && framed)
        s->pageCommentPending = 0;
    if (bIsLine(line, T::kEspSavePut, 26) && framed) {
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
void vStepSheetWrapper(const LineScan& line, FilterLineState* s)
{
    if (bIsLine(line, T::kGsave, 6) && s->epSeen && s->endSeen && !s->wrapperOpen) {
        s->writeLine = 0;
        s->wrapperOpen = 1;
    }
    if (!(s->epSeen && s->endSeen && s->wrapperOpen))
        return;
    if (line.bHas(T::kTranslate) || line.bHas(T::kRotate) || bIsLine(line, T::kEspWl, 6) ||
        bIsLine(line, T::kGrestore, 9))
        s->writeLine = 0;
    if (bIsLine(line, T::kEspShowpage, 12)) {
        s->writeLine = 0;
        s->epSeen = 0;
        s->endSeen = 0;
        s->wrapperOpen = 0;
        s->restoreSeen = 0;
    }
}

// The cell border, and the showpage of a bordered one-up sheet.
void vStepBorder(const LineScan& line, int nupFaces, int borderType,
                 FilterLineState* s)
{
    const bool borderedOneUp = nupFaces == 1 && borderType != 0;
    if (line.bHas(T::kSetlinewidth) && line.bHas(T::kSetgray) && line.bHas(T::kNewpath)) {
        s->writeLine = 0;
        s->borderOpen = 1;
    } else if (!s->borderOpen) {
        if (bIsLine(line, T::kEspShowpage, 12) && borderedOneUp)
            s->writeLine = 0;
        return;
    }
    if (line.bHas(T::kEspRs))
        s->writeLine = 0;
    if (line.bHas(T::kGrestore))
        s->borderOpen = 0;
    if (bIsLine(line, T::kEspShowpage, 12) && borderedOneUp)
        s->writeLine = 0;
}

} // namespace

void vRemoveUpstreamFraming(const LineScan& line, int nupFaces, int borderType,
                            FilterLineState* state)
{
    if (bStepCellFrame(line, state)) {
        if (line.bHas(T::kTranslate) || line.bHas(T::kEspRc) ||
            line.bHas(T::kEspSavePut))
            state->writeLine = 0;
    }
    vStepSheetWrapper(line, state);
    vStepBorder(line, nupFaces, borderType, state);
}
