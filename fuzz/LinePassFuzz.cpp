// Any bytes as a document and any option string: the line pass returns, writes only to the
// job stream (or spool file A), and reads nothing outside its buffers.
//
// Input layout: the option string up to the first NUL byte, then the document. Without a NUL
// the whole input is the document and there are no options.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <cups/cups.h>

#include "PDL_Control/JobOptions.h"
#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/FilterMain.h"
#include "psToQVZelPS/LinePass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool initialised = false;
    if (!initialised) {
        // The job stream is not examined; keep it out of the fuzzer's output.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            return 0;
        initialised = true;
    }
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, '\0', size);
    std::string optionText;
    size_t documentStart = 0;
    if (nul != nullptr) {
        optionText.assign(bytes, static_cast<const char*>(nul) - bytes);
        documentStart = optionText.size() + 1;
    }
    std::string document(bytes + documentStart, size - documentStart);

    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(optionText.c_str(), 0, &options);
    FILE* input = fmemopen(document.data(), document.size(), "rb");
    if (input == nullptr && document.empty())
        input = std::fopen("/dev/null", "rb");
    if (input != nullptr) {
        vResetLinePass();
        const bool spooling = bSpoolSetting(count, options);
        // Both framing branches: with and without customisation tables.
        vRunLinePass(input, count, options, (size & 1) != 0, spooling);
        std::fclose(input);
        vRemoveSpoolFiles();
    }
    cupsFreeOptions(count, options);
    std::fflush(stdout);
    return 0;
}
