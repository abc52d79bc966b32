// The filter's line pass alone, without the process around it: lines per second on the
// benchmark document (the one bench/lib/filter_bench.sh generates). "Document" is the whole
// pass as a job runs it; "EveryLine" sends each line through the per-line rules, as happens
// to lines that hold the pass's texts, so a slower rule shows although most lines skip them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PDL_Control/PsGets.h"
#include "psToQVZelPS/FilterMain.h"
#include "psToQVZelPS/LinePass.h"

namespace {

std::vector<std::string> vDocumentLines(int pages, int linesPerPage)
{
    std::vector<std::string> lines = {
        "%!PS-Adobe-3.0\n", "%%Creator: bench\n", "%%Pages: " + std::to_string(pages) + "\n",
        "%%BoundingBox: 0 0 595 842\n", "%%EndComments\n", "%%BeginProlog\n",
        "/l { lineto } bind def /m { moveto } bind def\n", "%%EndProlog\n", "%%BeginSetup\n",
        "%%EndSetup\n"};
    char text[128];
    for (int p = 1; p <= pages; ++p) {
        std::snprintf(text, sizeof(text), "%%%%Page: %d %d\n", p, p);
        lines.emplace_back(text);
        lines.emplace_back("%%BeginPageSetup\n");
        lines.emplace_back("%%EndPageSetup\n");
        for (int i = 0; i < linesPerPage; ++i) {
            std::snprintf(text, sizeof(text), "%d %d m %d %d l %d %d l stroke\n", i % 595,
                          (i * 7) % 842, (i * 3) % 595, (i * 5) % 842, (i * 11) % 595,
                          (i * 13) % 842);
            lines.emplace_back(text);
        }
        lines.emplace_back("showpage\n");
    }
    lines.emplace_back("%%Trailer\n");
    lines.emplace_back("%%EOF\n");
    return lines;
}

const std::vector<std::string>& vLines()
{
    static const std::vector<std::string> lines = vDocumentLines(200, 700);
    return lines;
}

// The job stream goes to /dev/null while the pass runs; the report still reaches standard
// output afterwards.
class DiscardedJobStream
{
public:
    DiscardedJobStream()
    {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~DiscardedJobStream()
    {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    DiscardedJobStream(const DiscardedJobStream&) = delete;
    DiscardedJobStream& operator=(const DiscardedJobStream&) = delete;

private:
    int saved_;
};

void LinePassDocument(benchmark::State& state)
{
    std::string document;
    for (const std::string& line : vLines())
        document += line;
    DiscardedJobStream discarded;
    for (auto _ : state) {
        FILE* input = fmemopen(document.data(), document.size(), "rb");
        vResetLinePass();
        vRunLinePass(input, 0, nullptr, false, false);
        std::fclose(input);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vLines().size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size()));
}

void LinePassEveryLine(benchmark::State& state)
{
    char line[kPsLineBufferSize] = {};
    char workBuffer[kWorkBufferSize] = {};
    char featureKeyword[kFeatureKeywordSize] = {};
    DiscardedJobStream discarded;
    for (auto _ : state) {
        vResetLinePass();
        FilterLineState lineState = stInitialFilterLineState();
        for (const std::string& text : vLines()) {
            std::memcpy(line, text.data(), text.size() + 1);
            int length = static_cast<int>(text.size());
            lineState.writeLine = 1;
            vSupportedMainNotBinaryMode(line, workBuffer, featureKeyword, 0, 0, 1, 0, nullptr,
                                        &length, false, false, false, &lineState);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vLines().size()));
}

} // namespace

BENCHMARK(LinePassDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(LinePassEveryLine)->Unit(benchmark::kMillisecond);
