// Opening an application by path, and starting a program without waiting for it.

#include "CoreServices/CoreServices.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

bool bQVStartProgram(const char* path, char* const argv[])
{
    if (!path || !*path || !argv || !argv[0])
        return false;
    pid_t pid = 0;
    int started = std::string(path).find('/') == std::string::npos
                      ? posix_spawnp(&pid, path, nullptr, nullptr, argv, environ)
                      : posix_spawn(&pid, path, nullptr, nullptr, argv, environ);
    if (started != 0)
        return false;
    // The caller does not wait, but an unreaped child would stay a zombie for as long as the
    // print dialog runs.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // Without a thread the child is reaped by whoever waits for the process's children.
    }
    return true;
}

OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL)
{
    if (outLaunchedURL)
        *outLaunchedURL = nullptr;
    char path[4096] = {};
    if (!inURL || !CFURLGetFileSystemRepresentation(inURL, true, reinterpret_cast<UInt8*>(path),
                                                    sizeof path) ||
        !*path)
        return kLSApplicationNotFoundErr;
    struct stat status;
    if (stat(path, &status) != 0)
        return kLSApplicationNotFoundErr;
    if (!S_ISREG(status.st_mode) || access(path, X_OK) != 0)
        return kLSNotAnApplicationErr;
    std::vector<char> argument(path, path + strlen(path) + 1);
    char* const argv[] = {argument.data(), nullptr};
    if (!bQVStartProgram(path, argv))
        return kLSUnknownErr;
    if (outLaunchedURL)
        *outLaunchedURL = static_cast<CFURLRef>(CFRetain(inURL));
    return 0;
}
