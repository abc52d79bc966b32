/*
 * Dispatches a spooled job to the code that writes its final stream. A banner page is copied
 * through line by line; any other job goes to one conversion, and a nonzero booklet code wins over
 * a poster code. The chosen conversion's result goes back to the caller, while the helpers here
 * send their failure texts to vDebugMessage.
 */
#include "psToQVZelPS/SpoolConversion.h"

#include <cstdio>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/PsGets.h"
#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/BookletSheets.h"
#include "psToQVZelPS/NupSheets.h"
#include "psToQVZelPS/PosterSheets.h"

ConversionResult eFatal(const char* text)
{
    vDebugMessage("%s", text);
    return ConversionResult::kFatal;
}

bool bOpenSpoolInput(const char* path, SpoolStream* input)
{
    // A null path leaves input->file as the caller set it, so a stream that is already open passes
    // the check below.
    if (path != nullptr)
        input->file = std::fopen(path, "rb");
    if (input->file == nullptr) {
        eFatal("[Filter] - <FATAL> can't open input file \n");
        return false;
    }
    return true;
}

bool bCopySpoolFileAToOutput()
{
    FILE* spool = cpSpoolFileAwithPID != nullptr ? std::fopen(cpSpoolFileAwithPID, "rb") : nullptr;
    if (spool == nullptr) {
        vDebugMessage("[Filter] - spool file A cannot be opened\n");
        return false;
    }
    char line[kPsLineBufferSize];
    // Buffer capacity going into psgets, byte count coming out, hence the reset after each line.
    int length = kPsLineBufferSize;
    while (psgets(line, &length, spool) != nullptr) {
        std::fwrite(line, 1, static_cast<size_t>(length), stdout);
        length = kPsLineBufferSize;
    }
    std::fclose(spool);
    return true;
}

ConversionResult eConvertSpooledJob(int num_options, cups_option_t* options, int bookletCode,
                                    int posterCode)
{
    if (giCupsBanner) {
        bCopySpoolFileAToOutput();
        return ConversionResult::kDone;
    }
    // Booklet (first and second phase), poster, and N-up with inserted sheets, in that order.
    if (bookletCode != 0) {
        // The second phase runs only if the first did not end fatally.
        if (vConvertBooklet1stPhase(num_options, options) == ConversionResult::kFatal)
            return ConversionResult::kFatal;
        return vConvertBooklet2ndPhase(num_options, options);
    }
    if (posterCode != 0)
        return vConvertPoster(num_options, options);
    return vConvertInsertPage2ndPhase(num_options, options);
}
