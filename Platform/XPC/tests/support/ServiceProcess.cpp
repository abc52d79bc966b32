// Test support: a service program under test, started and stopped with deadlines.
#include "ServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Calls the kernel directly, so no libc wrapper is needed. The descriptor turns readable when the
// process ends, which lets poll wait for a child with a timeout; -1 means the call failed.
int openPidFd(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// In the child: listenFd becomes descriptor 3, kept across exec, and listenPid gets the
// child's pid. The report pipe moves away from 3 first. Empty, or what failed.
std::string sHandOverSocket(int listenFd, int* reportFd, char* listenPid)
{
    // The pid is known only after the fork, so it is written in place into the environment text,
    // which is the child's own copy by now. The 20 bytes include the terminator.
    snprintf(listenPid, 20, "%d", static_cast<int>(getpid()));
    // dup2 below would close the report pipe if it sat at 3. The copy stays close-on-exec, because
    // the parent reads the pipe's closing as a successful exec.
    if (*reportFd == 3)
        *reportFd = fcntl(3, F_DUPFD_CLOEXEC, 4);
    // dup2 onto the same number changes nothing and would leave close-on-exec set, so a socket
    // already at 3 has the flag cleared by hand.
    bool ok = listenFd == 3 ? fcntl(3, F_SETFD, 0) == 0 : dup2(listenFd, 3) == 3;
    return ok ? std::string() : std::string("socket hand-over: ") + strerror(errno);
}

}  // namespace

int iWaitForChild(pid_t pid, int timeoutMs)
{
    int status = 0;
    int pidFd = openPidFd(pid);
    // Without a pidfd this is a plain blocking waitpid, which timeoutMs does not bound.
    if (pidFd < 0)
        return waitpid(pid, &status, 0) == pid ? status : -1;
    pollfd wait{pidFd, POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // The remaining time is worked out anew on each turn, so a signal does not restart the
        // timeout. A negative timeout would make poll wait forever, hence the floor of 0.
        int ready = poll(&wait, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready < 0 && errno == EINTR)
            continue;
        close(pidFd);
        if (ready <= 0)
            return -1;
        // The child has ended, so this reaps it without blocking. The status is raw: an exit code
        // of 127 comes back as 32512 (127 * 256).
        return waitpid(pid, &status, 0) == pid ? status : -1;
    }
}

ServiceProcess::~ServiceProcess()
{
    // The program goes first, so that it no longer uses the directory while that is being removed.
    iStop();
    if (!directory_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(directory_, ec);
    }
}

const std::string& ServiceProcess::privateDirectory()
{
    if (directory_.empty()) {
        char templ[] = "/tmp/qv-service-XXXXXX";
        // mkdtemp replaces the X's in place, so the template must be a writable array. After a
        // failure directory_ stays empty and the next call tries again.
        if (mkdtemp(templ))
            directory_ = templ;
    }
    return directory_;
}

bool ServiceProcess::bStart(const Options& options, std::string* why)
{
    if (privateDirectory().empty()) {
        *why = std::string("mkdtemp: ") + strerror(errno);
        return false;
    }
    socketPath_ = directory_ + "/run/MacZelXPCService.sock";
    std::string notifyPath = directory_ + "/notify";

    // Bound before the fork, so a notice sent before the parent polls waits in the queue.
    int notify = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, notifyPath.c_str(), sizeof address.sun_path - 1);
    if (notify < 0 || bind(notify, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        *why = std::string("notify socket: ") + strerror(errno);
        if (notify >= 0)
            close(notify);
        return false;
    }

    // The child reports a failed preparation or exec through this pipe.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        close(notify);
        *why = "pipe failed";
        return false;
    }
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    envText.push_back("QV_SERVICE_SOCKET=" + socketPath_);
    envText.push_back("NOTIFY_SOCKET=" + notifyPath);
    for (const auto& [key, value] : options.env)
        envText.push_back(key + "=" + value);
    if (options.listenFd >= 0) {
        envText.push_back("LISTEN_FDS=1");
        // Must stay the last entry: listenPid is found through envp.size() - 2, the slot before
        // the closing null.
        envText.push_back("LISTEN_PID=" + std::string(20, '\0'));  // the child's pid goes here
    }
    // Pointers are taken only once envText is complete, since a growing vector may move its
    // strings.
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* listenPid = options.listenFd >= 0 ? envp[envp.size() - 2] + strlen("LISTEN_PID=")
                                            : nullptr;
    std::string program = options.program;
    std::vector<std::string> argText = options.args;
    std::vector<char*> argv{program.data()};
    for (std::string& a : argText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        close(report[0]);
        std::string failure = listenPid ? sHandOverSocket(options.listenFd, &report[1], listenPid)
                                        : std::string();
        if (failure.empty() && options.beforeExec)
            failure = options.beforeExec();
        if (failure.empty()) {
            execve(program.c_str(), argv.data(), envp.data());
            failure = "exec " + program + ": " + strerror(errno);
        }
        (void)!write(report[1], failure.data(), failure.size());
        // _exit skips the exit handlers and stdio buffers that the child inherited from the test
        // process.
        _exit(127);
    }
    // While the parent held this end open, the pipe would never report its closing.
    close(report[1]);
    if (pid_ < 0) {
        close(report[0]);
        close(notify);
        *why = "fork failed";
        return false;
    }

    // The report pipe closes without a word when exec succeeded; then only the notice counts.
    pollfd fds[2] = {{notify, POLLIN, 0}, {report[0], POLLIN, 0}};
    std::string message;
    bool up = false;
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.readyTimeoutMs);
    while (!up && message.empty()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0)
            break;
        int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        // After a successful exec the read returns 0 and message stays empty. Either way the pipe
        // is dropped from the poll, or its hang-up would wake every turn.
        if (fds[1].fd >= 0 && fds[1].revents != 0) {
            char buffer[512];
            ssize_t n = read(report[0], buffer, sizeof buffer);
            if (n > 0)
                message.assign(buffer, static_cast<size_t>(n));
            fds[1].fd = -1;
        }
        // Only the start of the text counts, so further lines after READY=1 do no harm; another
        // notice is read, dropped and waited past.
        if (fds[0].revents & POLLIN) {
            char buffer[64] = {};
            up = recv(notify, buffer, sizeof buffer - 1, 0) > 0 &&
                 strncmp(buffer, "READY=1", 7) == 0;
        }
    }
    close(report[0]);
    close(notify);
    if (!up) {
        *why = message.empty() ? options.program + " did not report ready in time" : message;
        // Also reaps a child that has already exited after a failed exec.
        iStop();
        return false;
    }
    return true;
}

int ServiceProcess::iStop(int timeoutMs)
{
    // pid_ is reset below, so a second call, such as the destructor's after an explicit stop,
    // signals nothing.
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    int status = iWaitForChild(pid_, timeoutMs);
    // The second wait gets the full timeout again, so with the default 5000 ms a stop can take
    // about 10 seconds.
    if (status == -1) {
        kill(pid_, SIGKILL);
        status = iWaitForChild(pid_, timeoutMs);
    }
    pid_ = -1;
    return status;
}
