#include "psToQVZelPS/WakeOnLan.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "PDL_Control/DebugMessage.h"
#include "common/QVConstants.h"

namespace {

// In the child: the helper must never read the document (it may be our standard input) nor
// write into the job stream, so both are /dev/null before it runs.
[[noreturn]] void vExecHelper(const std::string& path, const char* destMacAddr)
{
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
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}
