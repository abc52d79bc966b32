#pragma once
// Test support: runs a service program (the device service, snmpd, cupsd) in a private
// temporary directory and waits, with a deadline, for its readiness notice on NOTIFY_SOCKET.
// The process is ended with SIGTERM (SIGKILL after a deadline) when the object goes.

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ServiceProcess
{
public:
    struct Options
    {
        std::string program;                                      // path of the executable
        std::vector<std::string> args;                            // after the program name
        std::vector<std::pair<std::string, std::string>> env;     // added to the environment
        // Runs in the child before exec (for example to enter a network namespace); a
        // non-empty return text fails the start with that message.
        std::function<std::string()> beforeExec;
        // A bound socket handed over as systemd's socket activation does (descriptor 3,
        // LISTEN_FDS=1, LISTEN_PID), so the program never binds its port itself and no other
        // process can take the port in between; -1: none. The caller keeps its descriptor.
        int listenFd = -1;
        int readyTimeoutMs = 10000;
    };

    ServiceProcess() = default;
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    ~ServiceProcess();

    // The private directory (created on first use; removed with the object), for files the
    // program is to read. Empty when it cannot be created.
    const std::string& privateDirectory();
    // Creates the private directory if needed, sets QV_SERVICE_SOCKET to a socket in it, starts the
    // program and waits for "READY=1". False with *why when it did not come up in time.
    bool bStart(const Options& options, std::string* why);
    // SIGTERM, then waits (SIGKILL after timeoutMs); the exit status or -1.
    int iStop(int timeoutMs = 5000);

    const std::string& socketPath() const { return socketPath_; }
    const std::string& directory() const { return directory_; }
    pid_t pid() const { return pid_; }

private:
    std::string directory_;
    std::string socketPath_;
    pid_t pid_ = -1;
};

// Waits for a child process with a deadline; its exit status (as from waitpid) or -1 on
// timeout (the child is then still running).
int iWaitForChild(pid_t pid, int timeoutMs);
