#include "psToQVZelPS/FilterMain.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/PostScriptSnippets.h"
#include "PDL_Control/PsGets.h"
#include "PDL_Control/PsLineBlocks.h"
#include "PDL_Control/SpoolFile.h"
#include "PDL_Control/WrappedWrite.h"
#include "common/QVConstants.h"
#include "psToQVZelPS/JobHeaderHooks.h"
#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/SpoolConversion.h"
#include "psToQVZelPS/WakeOnLan.h"

// CUPS marks its PPD interface deprecated; reading the queue's PPD is what a filter does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

constexpr size_t kStreamBufferSize = 65536;
constexpr char kJobStreamWriteError[] = "unable to write the job stream";
// glibc ignores the size asked of setvbuf unless it is given the buffer itself.
char gDocumentBuffer[kStreamBufferSize];
char gJobStreamBuffer[kStreamBufferSize];

// What a run holds and must give back on every path.
struct FilterRun
{
    FILE* document = nullptr;
    int num_options = 0;
    cups_option_t* options = nullptr;
    bool tablesLoaded = false;
    bool spooling = false;
    int bookletCode = 0;
    int posterCode = 0;
};

// Descriptors 0-2 that are closed are opened on /dev/null, so no file the filter opens later
// (spool file A) can become its standard output. *stdoutClosed tells whether 1 was closed.
bool bOpenStandardDescriptors(bool* stdoutClosed)
{
    *stdoutClosed = false;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        *stdoutClosed = *stdoutClosed || fd == STDOUT_FILENO;
        const int opened = open("/dev/null", O_RDWR);
        if (opened != fd) {
            if (opened >= 0)
                close(opened);
            return false;
        }
    }
    return true;
}

// True once a write to the job stream has failed (its reader went away, the disk is full):
// the job cannot be complete any more.
bool bJobStreamFailed()
{
    return std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
}

// The same, per line of the pass: only the stream's error flag, without its lock.
bool bJobStreamErrorSeen()
{
#if defined(__GLIBC__)
    return ferror_unlocked(stdout) != 0;
#else
    return std::ferror(stdout) != 0;
#endif
}

// Bytes of the input that go to the job stream unchanged, gathered while they lie side by side
// in the input's block.
class PendingOutput
{
public:
    explicit PendingOutput(bool spooling) : spooling_(spooling) {}

    void vAppend(const char* bytes, size_t length)
    {
        if (bytes != start_ + length_) {
            vFlush();
            start_ = bytes;
        }
        length_ += length;
    }

    void vFlush()
    {
        if (length_ > 0)
            vWrappedFwrite(start_, 1, length_, stdout, spooling_);
        start_ = nullptr;
        length_ = 0;
    }

private:
    bool spooling_;
    const char* start_ = nullptr;
    size_t length_ = 0;
};

bool bOpenDocument(int argc, char** argv, FilterRun* run)
{
    run->document = argc == 7 ? std::fopen(argv[6], "rb") : stdin;
    if (run->document == nullptr)
        return false;
    std::setvbuf(run->document, gDocumentBuffer, _IOFBF, kStreamBufferSize);
    return true;
}

bool bOpenPpd()
{
    const char* path = std::getenv("PPD");
    gPpdFileT = path != nullptr ? ppdOpenFile(path) : nullptr;
    return gPpdFileT != nullptr;
}

void vMarkJobOptions(const FilterRun& run)
{
    ppdMarkDefaults(gPpdFileT);
    cupsMarkOptions(gPpdFileT, run.num_options, run.options);
}

// False only when the helper was asked for and could not be started.
bool bWakePrinter(const FilterRun& run)
{
    const char* mac = cupsGetOption("DestMacAddr", run.num_options, run.options);
    if (!bGetWakeOnLan(run.num_options, run.options) || mac == nullptr)
        return true;
    std::fflush(stdout);
    return bRunWakeOnLanHelper(mac);
}

bool bStartSpooling(FilterRun* run)
{
    run->spooling = bSpoolSetting(run->num_options, run->options);
    run->bookletCode = iGetBooklet(run->num_options, run->options);
    run->posterCode = iGetPoster(run->num_options, run->options);
    if (!run->spooling)
        return true;
    vCreateSpoolFileName();
    vCreateSpoolFile();
    if (giSpoolHandle < 0) {
        vDebugMessage("ERROR: unable to open print file.");
        return false;
    }
    return true;
}

bool bFinishSpooledJob(const FilterRun& run)
{
    vCloseSpoolFile();
    if (bSpoolFileWriteFailed()) {
        vErrorMessage("unable to write the spool file");
        return false;
    }
    if (run.posterCode != 0 && gFilterType == 0)
        giCupsBanner = 1;
    const ConversionResult result =
        eConvertSpooledJob(run.num_options, run.options, run.bookletCode, run.posterCode);
    if (bJobStreamFailed()) {
        vErrorMessage(kJobStreamWriteError);
        return false;
    }
    if (result == ConversionResult::kFatal) {
        vErrorMessage("the spooled job could not be converted");
        return false;
    }
    return true;
}

void vCleanUp(FilterRun* run)
{
    if (run->tablesLoaded)
        vFreeFilterCustomizeTables(&ctrl1st);
    run->tablesLoaded = false;
    vRemoveSpoolFiles();
    if (run->document != nullptr && run->document != stdin)
        std::fclose(run->document);
    run->document = nullptr;
    cupsFreeOptions(run->num_options, run->options);
    run->num_options = 0;
    run->options = nullptr;
    if (gPpdFileT != nullptr)
        ppdClose(gPpdFileT);
    gPpdFileT = nullptr;
}

int iFail(FilterRun* run, const char* message)
{
    if (message != nullptr)
        vErrorMessage("%s", message);
    vCleanUp(run);
    return 1;
}

} // namespace

void vRunLinePass(FILE* document, int num_options, cups_option_t* options, bool tablesLoaded,
                  bool spooling)
{
    const int bookletCode = iGetBooklet(num_options, options);
    const int nupFaces = iGetNupFaces(num_options, options);
    const int borderType = iGetPMBorderLine(num_options, options);
    const bool rotate = bGetRotate180(num_options, options);
    FilterLineState state = stInitialFilterLineState();
    char line[kPsLineBufferSize] = {};
    char workBuffer[kWorkBufferSize] = {};
    char featureKeyword[kFeatureKeywordSize] = {};

    // Lines that the pass would write unchanged, and binary sections, are written straight
    // from the input's block, many at a time; every other line goes through the pass in the
    // line buffer. A job stream that failed ends the pass: nothing after it can reach the
    // printer.
    auto pieces = std::make_unique<PsLineBlocks>(document);
    PendingOutput pending(spooling);
    const char* cleanUntil = nullptr; // where the pass must look at the input again
    const char* piece = nullptr;
    size_t length = 0;
    while (!bJobStreamErrorSeen()) {
        if (pieces->bNextMoves()) {
            pending.vFlush();
            cleanUntil = nullptr;
        }
        if (!pieces->bNext(&piece, &length))
            break;
        if (state.binaryMode) {
            pending.vAppend(piece, length);
            if (memmem(piece, length, "%%EndBinary", 11) != nullptr)
                state.binaryMode = 0;
            cleanUntil = nullptr;
            continue;
        }
        // The state only changes in the pass, so one search holds until the next line there.
        if (cleanUntil == nullptr) {
            const char* stopBytes =
                pcLinePassStopBytes(bookletCode, nupFaces, borderType, spooling, &state);
            cleanUntil = stopBytes != nullptr ? piece + std::strcspn(piece, stopBytes) : piece;
        }
        if (piece + length <= cleanUntil) {
            // So are the whole lines after it up to the one that holds the stop byte.
            pending.vAppend(piece, length);
            const char* run = nullptr;
            size_t runLength = 0;
            if (pieces->bTakeLinesBefore(cleanUntil, &run, &runLength))
                pending.vAppend(run, runLength);
            continue;
        }
        pending.vFlush();
        cleanUntil = nullptr;
        std::memcpy(line, piece, length);
        line[length] = '\0';
        int lineLength = static_cast<int>(length);
        state.writeLine = 1;
        vSupportedMainNotBinaryMode(line, workBuffer, featureKeyword, num_options, bookletCode,
                                    nupFaces, borderType, options, &lineLength, tablesLoaded,
                                    spooling, rotate, &state);
        // The line buffer is zero again after each line, as psgets would leave it.
        std::memset(line, 0, static_cast<size_t>(lineLength) + 1);
    }
    pending.vFlush();

    if (state.ownJobFrame) {
        std::snprintf(workBuffer, sizeof(workBuffer), "%s@PJL EOJ\n", kUEL);
        vWrappedFprintf(stdout, workBuffer, spooling);
        std::snprintf(workBuffer, sizeof(workBuffer), "%s\n", kUEL);
        vWrappedFprintf(stdout, workBuffer, spooling);
    }
}

int iFilterMain(int argc, char** argv)
{
    bool stdoutClosed = false;
    if (!bOpenStandardDescriptors(&stdoutClosed))
        return 1;
    if (stdoutClosed) {
        vErrorMessage("no job stream: standard output is closed");
        return 1;
    }
    // A reader of the job stream that goes away gives failed writes, not the end of the
    // process, so the spool files are still removed and the job is reported as failed.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc != 6 && argc != 7) {
        vDebugMessage("[Filter] - ERROR: psToQVZelPS job-id user title copies options [file]\n");
        vErrorMessage("usage: psToQVZelPS job-id user title copies options [file]");
        return 1;
    }
    FilterRun run;
    if (!bOpenDocument(argc, argv, &run)) {
        vErrorMessage("unable to open print file.");
        return 1;
    }
    vResetLinePass();
    run.num_options = cupsParseOptions(argv[5], 0, &run.options);
    run.num_options = iAddJobNameAndOwner(argv[3], argv[2], run.num_options, &run.options);
    if (!bOpenPpd()) {
        vDebugMessage("[Filter] - ERROR: ppeOpenFile()\n ");
        return iFail(&run, "unable to open the PPD file named by PPD");
    }
    vMarkJobOptions(run);
    run.tablesLoaded =
        iLoadFilterCustomizeTables(&ctrl1st, kQVModelFolder, run.num_options, run.options) == 0;
    if (!bWakePrinter(run))
        return iFail(&run, "unable to start the wake-up helper");
    vRemoveSpoolFilesOnTermination();
    if (!bStartSpooling(&run))
        return iFail(&run, "unable to create the spool file");

    std::setvbuf(stdout, gJobStreamBuffer, _IOFBF, kStreamBufferSize);
    vRunLinePass(run.document, run.num_options, run.options, run.tablesLoaded, run.spooling);

    if (run.spooling && !bFinishSpooledJob(run))
        return iFail(&run, nullptr);
    vCleanUp(&run);
    if (bJobStreamFailed()) {
        vErrorMessage(kJobStreamWriteError);
        return 1;
    }
    return 0;
}
