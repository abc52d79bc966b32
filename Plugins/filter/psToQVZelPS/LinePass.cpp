#include "psToQVZelPS/LinePass.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CoreFoundation/QVCNumericLocale.h"
#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/PostScriptSnippets.h"
#include "PDL_Control/PsGets.h"
#include "PDL_Control/WrappedWrite.h"
#include "psToQVZelPS/JobHeaderHooks.h"
#include "psToQVZelPS/LineScan.h"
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

using T = LineText;

// What a line is scanned for: the texts the pass asks of every line, and those that only some
// jobs or states ask. Texts asked only when another one is held ("procset", "(atend)") are
// left to the second scan of the few lines that hold that one.
constexpr LineTextSet kEveryLineTexts =
    stLineTexts({T::kPjlEoj, T::kUel, T::kEof, T::kEnterPostScript, T::kPjlJobName, T::kCreator,
                 T::kSuppliedResources, T::kPages, T::kBeginPageSetup, T::kBeginFeature,
                 T::kEndFeature, T::kBeginSetup, T::kPage, T::kBeginBinary});

// The texts that only some jobs or states ask, each set with the bit of a plan's index that
// adds it.
enum : size_t {
    kBorderedBookletBit = 1,
    kTitleBit = 2,
    kBorderBit = 4,
    kHeldPageSetupBit = 8,
    kUpstreamFramingBit = 16,
    kPlanCount = 32,
};
struct OptionalTexts
{
    size_t bit;
    LineTextSet texts;
};
constexpr OptionalTexts kOptionalTexts[] = {
    {kBorderedBookletBit,
     stLineTexts({T::kEspShowpageSave, T::kShowpageNoop, T::kShowpageRestore})},
    {kTitleBit, stLineTexts({T::kTitle})},
    {kBorderBit, stLineTexts({T::kTranslate, T::kScale, T::kEspRsLf, T::kEspRsCr})},
    {kHeldPageSetupBit, stLineTexts({T::kCgMdBegin})},
    {kUpstreamFramingBit,
     stLineTexts({T::kEp, T::kEnd, T::kEspSaveRestore, T::kGsave, T::kPage, T::kEspSavePut,
                  T::kTranslate, T::kEspRc, T::kRotate, T::kEspWl, T::kGrestore,
                  T::kEspShowpage, T::kSetlinewidth, T::kSetgray, T::kNewpath, T::kEspRs})},
};

constexpr std::array<LineScanPlan, kPlanCount> stMakePlans()
{
    std::array<LineScanPlan, kPlanCount> plans = {};
    for (size_t index = 0; index < kPlanCount; ++index) {
        LineTextSet texts = kEveryLineTexts;
        for (const OptionalTexts& optional : kOptionalTexts) {
            if ((index & optional.bit) != 0)
                texts |= optional.texts;
        }
        plans[index] = stMakeLineScanPlan(texts);
    }
    return plans;
}
constexpr std::array<LineScanPlan, kPlanCount> kPlans = stMakePlans();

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

// The plan for a line: the texts that the steps below may ask of it, given the job and the
// state the line starts in. A step asking another text still gets the right answer (LineScan).
const LineScanPlan& stPlanFor(int bookletCode, int nupFaces, int borderType, bool spooling,
                              const FilterLineState* state)
{
    size_t index = 0;
    if (bookletCode != 0 && borderType != 0)
        index |= kBorderedBookletBit;
    if (gFilterType == 5)
        index |= kTitleBit;
    if (borderType != 0)
        index |= kBorderBit;
    if (nupFaces < 2 && state->pageSetupHeld)
        index |= kHeldPageSetupBit;
    if (gFilterType == 1 && spooling)
        index |= kUpstreamFramingBit;
    return kPlans[index];
}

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

void vStepPjlRestart(const PassContext& c, const LineScan& v)
{
    if (v.bHas(T::kPjlEoj))
        xFlag = true;
    if (xFlag && v.bHas(T::kUel)) {
        c.state->firstLineDone = 0;
        c.state->ownJobFrame = 0;
        c.state->headerDone = 0;
        c.state->jobNameDone = 0;
        xFlag = false;
    }
}

// True when the line is the lone 0x04 after "%%EOF", which is dropped.
bool bStepEndOfDocument(const PassContext& c, const LineScan& v)
{
    if (v.bHas(T::kEof))
        eofFlag = true;
    return eofFlag && *c.lineLength == 1 && c.line[0] == '\x04';
}

void vStepOpeningFrame(const PassContext& c, const LineScan& v)
{
    FilterLineState* s = c.state;
    if (s->firstLineDone || s->ownJobFrame || v.bHas(T::kUel) || !c.tablesLoaded)
        return;
    vDebugMessage("[Filter] - Detect 1st line with Jaguar \n");
    vWriteUelJobLine(c);
    vWriteJobHeaderLines(c);
    std::snprintf(c.workBuffer, kWorkBufferSize, "%s\n", kEnterPostScript);
    vWriteText(c, c.workBuffer);
    s->ownJobFrame = 1;
    s->headerDone = 1;
}

void vStepUpstreamFrame(const PassContext& c, const LineScan& v)
{
    if (!c.state->headerDone && c.tablesLoaded && v.bHas(T::kEnterPostScript)) {
        vWriteJobHeaderLines(c);
        c.state->headerDone = 1;
    }
}

void vStepJobName(const PassContext& c, const LineScan& v)
{
    if (c.state->jobNameDone || !v.bHas(T::kPjlJobName))
        return;
    if (v.bHas(T::kUel))
        vWriteUelJobLine(c);
    c.state->jobNameDone = 1;
    c.state->writeLine = 0;
}

void vStepCreatorAndBanner(const PassContext& c, const LineScan& v)
{
    if (!c.state->creatorDone && v.bHas(T::kCreator))
        c.state->creatorDone = bSupportedMainSetFilterName(c.line) ? 1 : 0;
    if (!giCupsBanner && v.bHas(T::kSuppliedResources) &&
        v.bHas(T::kProcset) && v.bHas(T::kBannerprint))
        giCupsBanner = 1;
}

// The upstream showpage redefinitions, which a bordered booklet must not keep.
void vStepShowpageRedefinitions(const PassContext& c, const LineScan& v)
{
    FilterLineState* s = c.state;
    const bool borderedBooklet = c.bookletCode != 0 && c.borderType != 0;
    if (!s->titleSeen && borderedBooklet &&
        (v.bHas(T::kEspShowpageSave) ||
         v.bHas(T::kShowpageNoop)))
        s->writeLine = 0;
    if (gFilterType == 5 && v.bHas(T::kTitle))
        s->titleSeen = 1;
    if (v.bHas(T::kPages) && !v.bHas(T::kAtend))
        s->pagesSeen = 1;
    if (s->pagesSeen && !s->titleSeen && borderedBooklet &&
        v.bHas(T::kShowpageRestore))
        s->writeLine = 0;
}

// Border insets: the cell border moves in by one device unit of the cell's scale. True when
// the line was replaced.
bool bStepBorderInsets(const PassContext& c, const LineScan& v)
{
    // Only the lines whose numbers are read switch to the C locale's numbers.
    const bool scaleLine = c.borderType != 0 && v.bHas(T::kTranslate) && v.bHas(T::kScale);
    const bool borderLine = c.borderType != 0 && (v.bHas(T::kEspRsLf) || v.bHas(T::kEspRsCr));
    if (!scaleLine && !borderLine)
        return false;
    QVCNumericLocale numbers;
    if (scaleLine) {
        float tx = 0;
        float ty = 0;
        float sx = 0;
        float sy = 0;
        if (std::sscanf(c.line, "%f %f translate %f %f scale", &tx, &ty, &sx, &sy) == 4 &&
            sx != 0.0f && std::isfinite(sx))
            xScale = sx; // a zero scale keeps the previous one: no "inf" in the job
    }
    if (borderLine) {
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
bool bStepPageSetupHold(const PassContext& c, const LineScan& v, bool* replaced)
{
    if (c.nupFaces >= 2)
        return false;
    if (v.bHas(T::kBeginPageSetup)) {
        c.state->pageSetupHeld = 1;
        return true;
    }
    if (c.state->pageSetupHeld && v.bHas(T::kCgMdBegin)) {
        std::memcpy(c.line, kHeldPageSetup, sizeof(kHeldPageSetup));
        *c.lineLength = static_cast<int>(sizeof(kHeldPageSetup) - 1);
        c.state->pageSetupHeld = 0;
        *replaced = true;
    }
    return false;
}

void vStepFeatureBlock(const PassContext& c, const LineScan& v)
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
    if (v.bHas(T::kBeginFeature)) {
        s->inFeature = bMatchFeatureBlock(c.line, c.featureKeyword, &ctrl1st) ? 1 : 0;
        if (s->inFeature)
            s->featureWritten = 0;
    }
}

void vStepWrite(const PassContext& c, const LineScan& v)
{
    FilterLineState* s = c.state;
    if (v.bHas(T::kEndFeature)) {
        std::memset(c.featureKeyword, 0, kFeatureKeywordSize);
        s->inFeature = 0;
        s->featureWritten = 0;
        s->writeLine = 1;
    }
    if (s->writeLine)
        vWrappedFwrite(c.line, 1, static_cast<size_t>(*c.lineLength), stdout, c.spooling);
}

void vStepAfterWrite(const PassContext& c, const LineScan& v)
{
    FilterLineState* s = c.state;
    if (!s->beginSetupDone && v.bHas(T::kBeginSetup)) {
        s->beginSetupDone = 1;
        WritePS_PclOrientation(c.num_options, c.options, stdout);
    }
    if (v.bHas(T::kPage))
        s->pageSeen = 1;
    if (v.bHas(T::kBeginPageSetup)) {
        WritePSOperator_After_BeginPageSetup(c.num_options, c.options, c.nupFaces, c.spooling,
                                             c.rotate);
        s->cellStarted = 0;
        s->pageSeen = 0;
    }
    if (v.bHas(T::kBeginBinary))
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
    const LineScanPlan& plan = stPlanFor(bookletCode, nupFaces, borderType, spooling, state);
    LineScan v(line, plan);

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
        vRemoveUpstreamFraming(v, nupFaces, borderType, state);
    if (bStepBorderInsets(c, v))
        v = LineScan(line, plan);
    bool replaced = false;
    if (bStepPageSetupHold(c, v, &replaced))
        return;
    if (replaced)
        v = LineScan(line, plan);
    vStepFeatureBlock(c, v);
    vStepWrite(c, v);
    vStepAfterWrite(c, v);
}

const char* pcLinePassStopBytes(int bookletCode, int nupFaces, int borderType, bool spooling,
                                const FilterLineState* state)
{
    // Every step without a text of the plan needs: the first line of a job (its frame), a
    // feature block being replaced, and after "%%EOF" a lone 0x04 line.
    if (!state->firstLineDone || state->inFeature || state->binaryMode || eofFlag)
        return nullptr;
    return stPlanFor(bookletCode, nupFaces, borderType, spooling, state).anchors;
}

void vResetLinePass()
{
    xFlag = false;
    eofFlag = false;
    xScale = 1.0f;
    gFilterType = 0;
    giCupsBanner = 0;
}
