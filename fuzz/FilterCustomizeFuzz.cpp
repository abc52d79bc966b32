// Any bytes as FilterCustomize.plist: the table builder returns 0 or -1 and never allocates
// past its budget; the header writer and the feature matcher, run on whatever tables it built,
// read nothing outside them; freeing releases everything.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <cups/cups.h>

#include "PDL_Control/PJLHeader.h"
#include "common/QVConstants.h"
#include "psToQVZelPS/FilterCustomize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Everything that stays the same between inputs: the scratch root, the path of the customisation
// file, the output sink and the parsed options. Only the file's contents change from run to run.
struct FuzzRoot
{
    std::string root;
    std::string file;
    FILE* sink = nullptr;
    int optionCount = 0;
    cups_option_t* options = nullptr;

    FuzzRoot()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv-fuzz-customize-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string keeps its length and then
        // holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        // Set before the path is requested, since that call receives only the model folder and not
        // the root.
        setenv("QV_PRINTERS_ROOT", root.c_str(), 1);
        file = QVFilterCustomizePath(kQVModelFolder);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        sink = std::fopen("/dev/null", "wb");
        // CUPS allocates this array; the destructor gives it back with cupsFreeOptions.
        optionCount = cupsParseOptions(
            "QVCollate=True Offset=On OutputMethod=Secure SecureHidePass=true SecureName=414243 "
            "Copies=3 A=x B=y EncRaw=410042 Joined#01=AB Joined#02=CD QVDuplex=Double "
            "com.apple.print.JobInfo.PMJobOwner=owner PP-Enable_01=true",
            0, &options);
    }
    ~FuzzRoot()
    {
        cupsFreeOptions(optionCount, options);
        if (sink != nullptr)
            std::fclose(sink);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and destroyed at normal process exit, which is when the folder is
    // removed.
    static FuzzRoot fuzz;
    {
        // The inner scope closes the stream, so all bytes are on disk before the builder runs.
        // Truncating stops the tail of a longer earlier input from surviving.
        std::ofstream out(fuzz.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PsPjlTables tables{};
    if (ossFilterCreatePsPjlTables(&tables, kQVModelFolder) == 0) {
        WritePJLHeader_TypeGeneral(fuzz.optionCount, fuzz.options, fuzz.sink, &tables);
        char keyword[kPdlNameSlotSize] = {};
        // The keyword found by the matcher selects the entry to write, so the writer runs only
        // after a match.
        if (bJudgementPsDscEntries("%%BeginFeature: *QVDuplex DuplexOff\n", keyword, &tables))
            iWritePS_DscEntry(fuzz.optionCount, fuzz.options, fuzz.sink, keyword, &tables);
    }
    // Reached after a failed build too, so tables that were only partly filled are also released.
    ossFilterFreePsPjlTables(&tables);
    return 0;
}
