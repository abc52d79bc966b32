/*
 * Gathers a rearranged job's output in a 64 KiB buffer, appends it to spool file A, and removes
 * both spool files at the end or on a signal. vCreateSpoolFileName must run before
 * vCreateSpoolFile, which opens the name it formed; vSpoolFileWrite then fills the buffer and
 * vCloseSpoolFile empties it. Write errors are not returned but kept in one flag, so
 * bSpoolFileWriteFailed gives the full answer only after the close. All state is global, so one
 * process has one spool at a time.
 */
#include "PDL_Control/SpoolFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "common/QVConstants.h"

char* cpSpoolFileAwithPID = nullptr;
char* cpSpoolFileBwithPID = nullptr;
int giSpoolHandle = -1;

namespace {

// Spool writes are gathered so a spooled job costs one system call per 64 KiB, not per line.
constexpr size_t kSpoolBufferSize = 65536;
char gSpoolBuffer[kSpoolBufferSize];
size_t gSpoolBuffered = 0;
// Stays set through the close until vCreateSpoolFile clears it, so one early failure is still seen
// at the end.
bool gSpoolWriteFailed = false;

// Copies of the names for the signal handler, which may not touch the heap.
char gTerminationNameA[4096];
char gTerminationNameB[4096];

char* pcDuplicateName(const char* prefix)
{
    std::string name = std::string(QVSpoolDirectory()) + "/" + prefix + std::to_string(getpid());
    return strdup(name.c_str());
}

// A name that does not fit leaves the copy empty, which the handler takes as nothing to remove.
void vKeepForTermination(char* target, const char* name)
{
    target[0] = '\0';
    if (name != nullptr && std::strlen(name) < sizeof(gTerminationNameA))
        std::strcpy(target, name);
}

void vFlushSpoolBuffer()
{
    size_t done = 0;
    while (done < gSpoolBuffered) {
        const ssize_t written = write(giSpoolHandle, gSpoolBuffer + done, gSpoolBuffered - done);
        // An interrupted write is repeated, and a short write goes on from done.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            gSpoolWriteFailed = true;
            break;
        }
        done += static_cast<size_t>(written);
    }
    // The buffer is emptied even after a failure, so later writes still find room; the flag
    // records the lost bytes.
    gSpoolBuffered = 0;
}

void vTerminate(int)
{
    if (gTerminationNameA[0] != '\0')
        unlink(gTerminationNameA);
    if (gTerminationNameB[0] != '\0')
        unlink(gTerminationNameB);
    // _exit may be called in a signal handler, while exit would run cleanup code and flush stdio
    // there.
    _exit(1);
}

} // namespace

void vCreateSpoolFileName()
{
    vRemoveSpoolFiles();
    cpSpoolFileAwithPID = pcDuplicateName(kQVSpoolFileAPrefix);
    cpSpoolFileBwithPID = pcDuplicateName(kQVSpoolFileBPrefix);
    vKeepForTermination(gTerminationNameA, cpSpoolFileAwithPID);
    vKeepForTermination(gTerminationNameB, cpSpoolFileBwithPID);
}

int iCreateFreshSpoolFile(const char* path)
{
    if (path == nullptr)
        return -1;
    // An old file must go first, or O_EXCL would make open fail.
    unlink(path);
    return open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0600);
}

void vCreateSpoolFile()
{
    if (giSpoolHandle >= 0)
        vCloseSpoolFile();
    gSpoolBuffered = 0;
    gSpoolWriteFailed = false;
    giSpoolHandle = iCreateFreshSpoolFile(cpSpoolFileAwithPID);
}

void vCloseSpoolFile()
{
    if (giSpoolHandle < 0)
        return;
    vFlushSpoolBuffer();
    // close can report a late write error, so its result counts as a failed write too.
    if (close(giSpoolHandle) != 0 && errno != EINTR)
        gSpoolWriteFailed = true;
    giSpoolHandle = -1;
}

bool bSpoolFileWriteFailed()
{
    return gSpoolWriteFailed;
}

void vSpoolFileWrite(const void* bytes, size_t count)
{
    if (giSpoolHandle < 0) {
        // With no file open, bytes are dropped and flagged; a write of zero bytes changes nothing.
        gSpoolWriteFailed = gSpoolWriteFailed || count > 0;
        return;
    }
    const char* from = static_cast<const char*>(bytes);
    while (count > 0) {
        // A full buffer waits for the next byte: 100000 bytes into an empty one store 65536,
        // flush, then keep 34464.
        if (gSpoolBuffered == kSpoolBufferSize)
            vFlushSpoolBuffer();
        const size_t room = kSpoolBufferSize - gSpoolBuffered;
        const size_t piece = count < room ? count : room;
        std::memcpy(gSpoolBuffer + gSpoolBuffered, from, piece);
        gSpoolBuffered += piece;
        from += piece;
        count -= piece;
    }
}

void vRemoveSpoolFiles()
{
    vCloseSpoolFile();
    for (char** name : {&cpSpoolFileAwithPID, &cpSpoolFileBwithPID}) {
        if (*name != nullptr) {
            unlink(*name);
            std::free(*name);
            *name = nullptr;
        }
    }
    // Cleared last, so a signal during the removal still finds the names.
    gTerminationNameA[0] = '\0';
    gTerminationNameB[0] = '\0';
}

void vRemoveSpoolFilesOnTermination()
{
    struct sigaction action = {};
    action.sa_handler = vTerminate;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
