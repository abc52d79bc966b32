#include "psToQVZelPS/WakeOnLan.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PDL_Control/DebugMessage.h"
#include "common/QVConstants.h"

namespace {

// In the child: the helper must never read the document (it may be our standard input) nor
// write into the job stream, so both are /dev/null before it runs.
[[noreturn]] void vExecHelper(const std::string& path, const char* destMacAddr)
{
    // A group of its own, so that a helper that overstays is ended with whatever it started.
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        if (null > STDERR_FILENO)
            close(null);
    } else {
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
    }
    char* const argv[] = {const_cast<char*>(path.c_str()),
                          const_cast<char*>("SendMagicPacket_XPC"),
                          const_cast<char*>("NULL"),
                          const_cast<char*>(destMacAddr),
                          const_cast<char*>("NULL"),
                          const_cast<char*>("OFF"),
                          nullptr};
    execvp(argv[0], argv);
    _exit(255);
}

// Waits for the child until the deadline; true when it ended (and was reaped).
bool bWaitForHelper(pid_t pid, int seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            if (pidFd >= 0)
                close(pidFd);
            return false;
        }
        // Without a pidfd (older kernels) the child is looked at every 50 ms.
        pollfd exited{pidFd, POLLIN, 0};
        poll(&exited, pidFd >= 0 ? 1 : 0, pidFd >= 0 ? static_cast<int>(left) : 50);
    }
    if (pidFd >= 0)
        close(pidFd);
    return true;
}

} // namespace

bool bRunWakeOnLanHelper(const char* destMacAddr)
{
    const std::string path = QVHelperPath();
    const pid_t pid = fork();
    if (pid < 0) {
        vDebugMessage("[Filter] - ERROR: pid < 0\n ");
        return false;
    }
    if (pid == 0)
        vExecHelper(path, destMacAddr);
    setpgid(pid, pid);  // also here, so the group exists whichever of the two runs first
    if (!bWaitForHelper(pid, kWakeOnLanHelperWaitSeconds)) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        vDebugMessage("[Filter] - wake-up helper still running after %d s; killed, printing "
                      "without it\n",
                      kWakeOnLanHelperWaitSeconds);
    }
    return true;
}
