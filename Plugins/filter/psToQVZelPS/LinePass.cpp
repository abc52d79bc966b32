#include "psToQVZelPS/LinePass.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/PostScriptSnippets.h"
#include "PDL_Control/PsGets.h"
#include "PDL_Control/WrappedWrite.h"
#include "psToQVZelPS/JobHeaderHooks.h"
#include "psToQVZelPS/UpstreamFraming.h"

const FilterNameEntry stFilterName[] = {
    {"cgpdftops", 1, 9}, {"hpgltops", 2, 8}, {"imagetops", 3, 9},  {"pdftops", 4, 7},
    {"pictwpstops", 5, 11}, {"pstops", 6, 6}, {"texttops", 7, 8}, {"", 0, 0},
};

int gFilterType = 0;
int giCupsBanner = 0;
PsPjlTables ctrl1st = {};

const char kUEL[] = "\x1b%-12345X";

namespace {

// Process-wide values of the pass.
bool xFlag = false;   // "@PJL EOJ" seen: the next UEL starts a new job
bool eofFlag = false; // "%%EOF" seen; never cleared
float xScale = 1.0f;  // x scale of the last "translate .. scale" line

constexpr char kEnterPostScript[] = "@PJL ENTER LANGUAGE = POSTSCRIPT";
constexpr char kHeldPageSetup[] = "%%BeginPageSetup\ncg_md begin\n";

// One line as the rules see it: the text up to its first NUL, with cheap hints that let a
// line skip the searches that cannot match it (every DSC text holds "%%", every PJL text "@").
struct LineView
{
    const char* text;
    size_t length;
    bool hasDsc;
    bool hasPjl;
    bool hasEscape;

    bool bContains(const char* needle) const
    {
        return memmem(text, length, needle, std::strlen(needle)) != nullptr;
    }
    bool bContainsDsc(const char* needle) const { return hasDsc && bContains(needle); }
    bool bContainsPjl(const char* needle) const { return hasPjl && bContains(needle); }
    bool bContainsUel() const { return hasEscape && bContains(kUEL); }
};

// Bytes the hints look for: 1 NUL, 2 "%", 4 "@", 8 escape.
constexpr unsigned char kHintNone = 0;
struct HintTable
{
    unsigned char of[256];
    constexpr HintTable() : of()
    {
        for (unsigned char& v : of)
            v = kHintNone;
        of[0] = 1;
        of[static_cast<unsigned char>('%')] = 2;
        of[static_cast<unsigned char>('@')] = 4;
        of[0x1b] = 8;
    }
};
constexpr HintTable kHints;

// One scan of the line for its text length and hints.
LineView stViewLine(const char* line, int lineLength)
{
    LineView view = {line, static_cast<size_t>(lineLength), false, false, false};
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line);
    bool previousPercent = false;
    for (size_t i = 0; i < view.length; ++i) {
        const unsigned char hint = kHints.of[bytes[i]];
        if (hint == kHintNone) {
            previousPercent = false;
            continue;
        }
        if (hint == 1) {
            view.length = i;
            break;
        }
        if (hint == 2) {
            view.hasDsc = view.hasDsc || previousPercent;
            previousPercent = true;
            continue;
        }
        previousPercent = false;
        view.hasPjl = view.hasPjl || hint == 4;
        view.hasEscape = view.hasEscape || hint == 8;
    }
    return view;
}

struct PassContext
{
    char* line;
    char* workBuffer;
    char* featureKeyword;
    int num_options;
    cups_option_t* options;
    int bookletCode;
    int nupFaces;
    int borderType;
    int* lineLength;
    bool tablesLoaded;
    bool spooling;
    bool rotate;
    FilterLineState* state;
};

void vWriteText(const PassContext& c, const char* text)
{
    vWrappedFprintf(stdout, text, c.spooling);
}

// The job header: the one call point of the header generator in the pass.
void vWriteJobHeaderLines(const PassContext& c)
{
    vWriteJobHeader(c.num_options, c.options, stdout, &ctrl1st, c.spooling);
}

void vWriteUelJobLine(const PassContext& c)
{
    std::snprintf(c.workBuffer, kWorkBufferSize, "%s@PJL JOB\n", kUEL);
    vWriteText(c, c.workBuffer);
}

void vStepPjlRestart(const PassContext& c, const LineView& v)
{
    if (v.bContainsPjl("@PJL EOJ"))
        xFlag = true;
    if (xFlag && v.bContainsUel()) {
        c.state->firstLineDone = 0;
        c.state->ownJobFrame = 0;
        c.state->headerDone = 0;
        c.state->jobNameDone = 0;
        xFlag = false;
    }
}

// True when the line is the lone 0x04 after "%%EOF", which is dropped.
bool bStepEndOfDocument(const PassContext& c, const LineView& v)
{
    if (v.bContainsDsc("%%EOF"))
        eofFlag = true;
    return eofFlag && *c.lineLength == 1 && c.line[0] == '\x04';
}

void vStepOpeningFrame(const PassContext& c, const LineView& v)
{
    FilterLineState* s = c.state;
    if (s->firstLineDone || s->ownJobFrame || v.bContainsUel() || !c.tablesLoaded)
        return;
    vDebugMessage("[Filter] - Detect 1st line with Jaguar \n");
    vWriteUelJobLine(c);
    vWriteJobHeaderLines(c);
    std::snprintf(c.workBuffer, kWorkBufferSize, "%s\n", kEnterPostScript);
    vWriteText(c, c.workBuffer);
    s->ownJobFrame = 1;
    s->headerDone = 1;
}

void vStepUpstreamFrame(const PassContext& c, const LineView& v)
{
    if (!c.state->headerDone && c.tablesLoaded && v.bContainsPjl(kEnterPostScript)) {
        vWriteJobHeaderLines(c);
        c.state->headerDone = 1;
    }
}

void vStepJobName(const PassContext& c, const LineView& v)
{
    if (c.state->jobNameDone || !v.bContainsPjl("@PJL JOB NAME"))
        return;
    if (v.bContainsUel())
        vWriteUelJobLine(c);
    c.state->jobNameDone = 1;
    c.state->writeLine = 0;
}

void vStepCreatorAndBanner(const PassContext& c, const LineView& v)
{
    if (!c.state->creatorDone && v.bContainsDsc("%%Creator:"))
        c.state->creatorDone = bSupportedMainSetFilterName(c.line) ? 1 : 0;
    if (!giCupsBanner && v.bContainsDsc("%%DocumentSuppliedResources:") &&
        v.bContains("procset") && v.bContains("bannerprint"))
        giCupsBanner = 1;
}

// The upstream showpage redefinitions, which a bordered booklet must not keep.
void vStepShowpageRedefinitions(const PassContext& c, const LineView& v)
{
    FilterLineState* s = c.state;
    const bool borderedBooklet = c.bookletCode != 0 && c.borderType != 0;
    if (!s->titleSeen && borderedBooklet &&
        (v.bContains("userdict/ESPshowpage/showpage load put\n") ||
         v.bContains("userdict/showpage{}put\n")))
        s->writeLine = 0;
    if (gFilterType == 5 && v.bContains("/Title"))
        s->titleSeen = 1;
    if (v.bContainsDsc("%%Pages:") && !v.bContains("(atend)"))
        s->pagesSeen = 1;
    if (s->pagesSeen && !s->titleSeen && borderedBooklet &&
        v.bContains("userdict/showpage/ESPshowpage load put\n"))
        s->writeLine = 0;
}

// Border insets: the cell border moves in by one device unit of the cell's scale. True when
// the line was replaced.
bool bStepBorderInsets(const PassContext& c, const LineView& v)
{
    if (c.borderType == 0)
        return false;
    if (v.bContains("translate") && v.bContains("scale")) {
        float tx = 0;
        float ty = 0;
        float sx = 0;
        float sy = 0;
        if (std::sscanf(c.line, "%f %f translate %f %f scale", &tx, &ty, &sx, &sy) == 4 &&
            sx != 0.0f && std::isfinite(sx))
            xScale = sx; // a zero scale keeps the previous one: no "inf" in the job
    }
    if (v.bContains("ESPrs\n") || v.bContains("ESPrs\r")) {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
        if (std::sscanf(c.line, "%f %f %f %f ESPrs", &x, &y, &w, &h) == 4 && w != 0.0f &&
            h != 0.0f) {
            const float d = 1.0f / xScale;
            const int written = std::snprintf(c.line, kPsLineBufferSize,
                                              "%.2f %.2f %.2f %.2f ESPrs\r\n", x + d, y + d,
                                              w - 2 * d, h - 2 * d);
            *c.lineLength = written < kPsLineBufferSize ? written : kPsLineBufferSize - 1;
            return true;
        }
    }
    return false;
}

// N-up of 1: "%%BeginPageSetup" waits for its "cg_md begin" line. True when the line is held;
// *replaced when the "cg_md begin" line became the page setup.
bool bStepPageSetupHold(const PassContext& c, const LineView& v, bool* replaced)
{
    if (c.nupFaces >= 2)
        return false;
    if (v.bContainsDsc("%%BeginPageSetup")) {
        c.state->pageSetupHeld = 1;
        return true;
    }
    if (c.state->pageSetupHeld && v.bContains("cg_md begin")) {
        std::memcpy(c.line, kHeldPageSetup, sizeof(kHeldPageSetup));
        *c.lineLength = static_cast<int>(sizeof(kHeldPageSetup) - 1);
        c.state->pageSetupHeld = 0;
        *replaced = true;
    }
    return false;
}

void vStepFeatureBlock(const PassContext& c, const LineView& v)
{
    FilterLineState* s = c.state;
    if (s->inFeature) {
        if (s->featureWritten) {
            s->writeLine = 0;
            return;
        }
        const int result = iWriteFeatureReplacement(c.num_options, c.options, stdout,
                                                    c.featureKeyword, &ctrl1st, c.spooling);
        s->featureWritten = 1;
        if (result == -1)
            s->inFeature = 0; // keep the document's own block
        else
            s->writeLine = 0;
        return;
    }
    if (v.bContainsDsc("%%BeginFeature:")) {
        s->inFeature = bMatchFeatureBlock(c.line, c.featureKeyword, &ctrl1st) ? 1 : 0;
        if (s->inFeature)
            s->featureWritten = 0;
    }
}

void vStepWrite(const PassContext& c, const LineView& v)
{
    FilterLineState* s = c.state;
    if (v.bContainsDsc("%%EndFeature")) {
        std::memset(c.featureKeyword, 0, kFeatureKeywordSize);
        s->inFeature = 0;
        s->featureWritten = 0;
        s->writeLine = 1;
    }
    if (s->writeLine)
        vWrappedFwrite(c.line, 1, static_cast<size_t>(*c.lineLength), stdout, c.spooling);
}

void vStepAfterWrite(const PassContext& c, const LineView& v)
{
    FilterLineState* s = c.state;
    if (!v.hasDsc)
        return;
    if (!s->beginSetupDone && v.bContains("%%BeginSetup")) {
        s->beginSetupDone = 1;
        WritePS_PclOrientation(c.num_options, c.options, stdout);
    }
    if (v.bContains("%%Page:"))
        s->pageSeen = 1;
    if (v.bContains("%%BeginPageSetup")) {
        WritePSOperator_After_BeginPageSetup(c.num_options, c.options, c.nupFaces, c.spooling,
                                             c.rotate);
        s->cellStarted = 0;
        s->pageSeen = 0;
    }
    if (v.bContains("%%BeginBinary"))
        s->binaryMode = 1;
}

} // namespace

FilterLineState stInitialFilterLineState()
{
    FilterLineState state = {};
    state.writeLine = 1;
    state.pageCommentPending = 1;
    state.featureWritten = 1;
    return state;
}

bool bSupportedMainSetFilterName(const char* line)
{
    for (const FilterNameEntry* row = stFilterName; row->length != 0; ++row) {
        if (std::strstr(line, row->name) != nullptr) {
            gFilterType = row->type;
            return true;
        }
    }
    return false;
}

void WritePSOperator_After_BeginPageSetup(int num_options, cups_option_t* options, int nupFaces,
                                          bool spooling, bool rotate)
{
    if (!rotate || !(spooling || gFilterType == 1 || (gFilterType == 5 && nupFaces == 1)))
        return;
    const int orientation = iGetOrient(num_options, options);
    const char* format = (orientation == 1 || orientation == 3)
                             ? "currentpagedevice /PageSize get aload pop translate %d rotate\n"
                             : "currentpagedevice /PageSize get aload pop exch translate %d "
                               "rotate\n";
    char text[128];
    std::snprintf(text, sizeof(text), format, 180);
    vWrappedFprintf(stdout, text, spooling);
}

void vSupportedMainNotBinaryMode(char* line, char* workBuffer, char* featureKeyword,
                                 int num_options, int bookletCode, int nupFaces, int borderType,
                                 cups_option_t* options, int* lineLength, bool tablesLoaded,
                                 bool spooling, bool rotate, FilterLineState* state)
{
    const PassContext c = {line,     workBuffer, featureKeyword, num_options,
                           options,  bookletCode, nupFaces,      borderType,
                           lineLength, tablesLoaded, spooling,   rotate,
                           state};
    LineView v = stViewLine(line, *lineLength);

    vStepPjlRestart(c, v);
    if (bStepEndOfDocument(c, v))
        return;
    vStepOpeningFrame(c, v);
    state->firstLineDone = 1;
    vStepUpstreamFrame(c, v);
    vStepJobName(c, v);
    vStepCreatorAndBanner(c, v);
    vStepShowpageRedefinitions(c, v);
    if (gFilterType == 1 && spooling)
        vRemoveUpstreamFraming(line, *lineLength, nupFaces, borderType, state);
    if (bStepBorderInsets(c, v))
        v = stViewLine(line, *lineLength);
    bool replaced = false;
    if (bStepPageSetupHold(c, v, &replaced))
        return;
    if (replaced)
        v = stViewLine(line, *lineLength);
    vStepFeatureBlock(c, v);
    vStepWrite(c, v);
    vStepAfterWrite(c, v);
}

void vResetLinePass()
{
    xFlag = false;
    eofFlag = false;
    xScale = 1.0f;
    gFilterType = 0;
    giCupsBanner = 0;
}
