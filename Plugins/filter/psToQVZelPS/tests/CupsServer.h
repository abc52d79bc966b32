#pragma once
// Test support: a real cupsd (Debian's) on 127.0.0.1 and a free port, with a private
// configuration, spool and server-bin directory in which the built filter sits beside the
// system's filters; and a job-stream catcher, a TCP listener on 127.0.0.1 that a queue's
// socket:// backend prints to. Every test that needs a print queue uses these two.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ServiceProcess.h"

namespace cups_test {

using Clock = std::chrono::steady_clock;

// Output and exit status of a program run without a shell.
struct ProgramResult
{
    int status = -1;
    std::string output;
};

inline ProgramResult stRunProgram(const std::vector<std::string>& argv)
{
    ProgramResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            result.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A TCP listener on 127.0.0.1 that takes one connection and keeps everything sent on it.
class JobCatcher
{
public:
    JobCatcher()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~JobCatcher()
    {
        if (listener_ >= 0)
            close(listener_);
    }
    JobCatcher(const JobCatcher&) = delete;
    JobCatcher& operator=(const JobCatcher&) = delete;

    int port() const { return port_; }

    // The bytes of the first connection, once its sender closed it; false at the deadline.
    bool bReceive(std::chrono::seconds timeout, std::string* bytes)
    {
        const Clock::time_point deadline = Clock::now() + timeout;
        int connection = -1;
        if (!bWaitReadable(listener_, deadline) ||
            (connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) < 0)
            return false;
        bool done = false;
        while (bWaitReadable(connection, deadline)) {
            char buffer[65536];
            const ssize_t n = read(connection, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                done = n == 0;
                break;
            }
            bytes->append(buffer, static_cast<size_t>(n));
        }
        close(connection);
        return done;
    }

private:
    static bool bWaitReadable(int fd, Clock::time_point deadline)
    {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready > 0)
                return true;
            if (ready == 0 || errno != EINTR)
                return false;
        }
    }

    int listener_ = -1;
    int port_ = 0;
};

// cupsd in the foreground on 127.0.0.1:<free port>, configured in a private directory that
// the filters (run as "lp") can read. Construction prepares the directory; bStart writes the
// configuration and starts cupsd. Stopped and removed on destruction.
class CupsServer
{
public:
    // filterPath: the filter to install beside the system's ("": none, for tests that only
    // need queues).
    explicit CupsServer(const std::string& filterPath = std::string())
    {
        char pattern[] = "/tmp/qvcups.XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        dir_ = pattern;
        // Filters run as the unprivileged user "lp": it must reach the private tree.
        chmod(dir_.c_str(), 0755);
        for (const char* sub : {"conf", "serverbin/filter", "serverbin/backend", "serverbin/daemon",
                                "cache", "state", "spool", "logs", "tmp"})
            std::filesystem::create_directories(dir_ + "/" + sub);
        // cupsd leaves a TempDir outside its spool as it finds it; filters spool jobs there
        // (covers, booklets) as "lp", so anyone may create files in it, as in /tmp.
        chmod((dir_ + "/tmp").c_str(), 01777);
        vLinkAll("/usr/lib/cups/filter", dir_ + "/serverbin/filter");
        vLinkAll("/usr/lib/cups/backend", dir_ + "/serverbin/backend");
        vLinkAll("/usr/lib/cups/daemon", dir_ + "/serverbin/daemon");
        if (filterPath.empty())
            return;
        const std::string installed = dir_ + "/serverbin/filter/" +
                                      std::filesystem::path(filterPath).filename().string();
        std::filesystem::copy_file(filterPath, installed);
        chmod(installed.c_str(), 0755);

    }

    // Starts cupsd; filters see env (SetEnv). False when it did not get ready in time.
    bool bStart(const std::map<std::string, std::string>& env)
    {
        if (dir_.empty())
            return false;
        // The listening socket is made here and handed over, so no other process can take
        // the port between choosing it and cupsd's listening on it.
        const int listener = iListenLoopback(&port_);
        if (listener < 0)
            return false;
        vWriteConfiguration(env);
        // Run on demand (-l), as a service manager would, cupsd takes the socket from
        // LISTEN_FDS and reports "READY=1"; it stays in the foreground and would leave by
        // itself after a minute idle.
        ServiceProcess::Options options;
        options.program = "/usr/sbin/cupsd";
        options.args = {"-l", "-c", dir_ + "/conf/cupsd.conf", "-s",
                        dir_ + "/conf/cups-files.conf"};
        options.listenFd = listener;
        options.readyTimeoutMs = 30000;
        std::string why;
        const bool started = cupsd_.bStart(options, &why);
        close(listener);
        return started;
    }
    ~CupsServer()
    {
        cupsd_.iStop();
        if (!dir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    std::string sServer() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& sDirectory() const { return dir_; }
    // cupsd's log so far, for failure messages.
    std::string sLog() const
    {
        std::ifstream in(dir_ + "/logs/error_log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ProgramResult stLpadmin(const std::vector<std::string>& args) const
    {
        // By its full path: /usr/sbin is not on every caller's PATH (CI, cron).
        std::vector<std::string> argv{"/usr/sbin/lpadmin", "-h", sServer()};
        argv.insert(argv.end(), args.begin(), args.end());
        return stRunProgram(argv);
    }
    ProgramResult stLp(const std::vector<std::string>& args) const
    {
        std::vector<std::string> argv{"/usr/bin/lp", "-h", sServer()};
        argv.insert(argv.end(), args.begin(), args.end());
        return stRunProgram(argv);
    }

private:
    static void vLinkAll(const std::string& from, const std::string& to)
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
            const std::string link = to + "/" + entry.path().filename().string();
            std::filesystem::create_symlink(entry.path(), link, ec);
        }
    }

    // A TCP socket listening on 127.0.0.1 at a free port; -1 on failure.
    static int iListenLoopback(int* port)
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fd, SOMAXCONN) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (fd >= 0)
                close(fd);
            return -1;
        }
        *port = ntohs(address.sin_port);
        return fd;
    }

    void vWriteConfiguration(const std::map<std::string, std::string>& env) const
    {
        // Anyone on the loopback may administer this private server: it exists for one test.
        std::ofstream(dir_ + "/conf/cupsd.conf")
            << "Listen 127.0.0.1:" << port_ << "\n"
            << "LogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
            << "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream files(dir_ + "/conf/cups-files.conf");
        files << "ServerRoot " << dir_ << "/conf\nServerBin " << dir_ << "/serverbin\n"
              << "CacheDir " << dir_ << "/cache\nStateDir " << dir_ << "/state\n"
              << "RequestRoot " << dir_ << "/spool\nTempDir " << dir_ << "/tmp\n"
              << "AccessLog " << dir_ << "/logs/access_log\n"
              << "ErrorLog " << dir_ << "/logs/error_log\n"
              << "PageLog " << dir_ << "/logs/page_log\n";
        for (const auto& [name, value] : env)
            files << "SetEnv " << name << " " << value << "\n";
        // cupsd gives its filters a clean environment: a sanitizer build's filter reports
        // where the test's own processes do.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(name); value && *value)
                files << "SetEnv " << name << " " << value << "\n";
    }

    std::string dir_;
    int port_ = 0;
    ServiceProcess cupsd_;
};

} // namespace cups_test
