// Any bytes as a document and any option string on a spooled job (covers, interleave, N-up,
// borders, rotation): the line pass writes spool file A, the conversion reads it back and
// writes the job stream; both return, read nothing outside the page table and their buffers,
// and allocate no more than the document and a bounded sheet need.
//
// Input layout: the option string up to the first NUL byte, then the document. The options
// follow defaults that spool the job with a blank front cover on an A4 custom size, so every
// input reaches the conversion; the fuzzed options may override any of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <cups/cups.h>
#include <unistd.h>

#include "PDL_Control/JobOptions.h"
#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/FilterMain.h"
#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/SpoolConversion.h"

namespace {

constexpr char kDefaults[] = "media=Custom.595x842 FrontCoverPage=True "
                             "FrontCoverOption=BlankPrinter ";

// Spool files go to a private directory made once per process.
bool bPrepareOnce()
{
    static bool ready = false;
    if (ready)
        return true;
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return false;
    char pattern[] = "/tmp/qv-spooled-fuzz.XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return false;
    setenv("TMPDIR", pattern, 1);
    ready = true;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!bPrepareOnce())
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, '\0', size);
    std::string optionText = kDefaults;
    size_t documentStart = 0;
    if (nul != nullptr) {
        optionText.append(bytes, static_cast<const char*>(nul) - bytes);
        documentStart = static_cast<size_t>(static_cast<const char*>(nul) - bytes) + 1;
    }
    std::string document(bytes + documentStart, size - documentStart);

    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(optionText.c_str(), 0, &options);
    FILE* input = document.empty() ? std::fopen("/dev/null", "rb")
                                   : fmemopen(document.data(), document.size(), "rb");
    if (input != nullptr && bSpoolSetting(count, options)) {
        vResetLinePass();
        vCreateSpoolFileName();
        vCreateSpoolFile();
        if (giSpoolHandle >= 0) {
            vRunLinePass(input, count, options, false, true);
            vCloseSpoolFile();
            eConvertSpooledJob(count, options, iGetBooklet(count, options),
                               iGetPoster(count, options));
        }
        vRemoveSpoolFiles();
    }
    if (input != nullptr)
        std::fclose(input);
    cupsFreeOptions(count, options);
    std::fflush(stdout);
    return 0;
}
