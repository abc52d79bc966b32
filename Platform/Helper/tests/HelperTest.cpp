// V4620Helper run as the filter runs it, against the real service program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

#include "HelperCommand.h"
#include "ServiceFixture.h"

namespace {

// Starts the helper program as a child process and checks its exit status, its output and the time
// it takes. runHelper() gives each run a socket path and a scratch folder and returns a HelperRun,
// whose status stays -1 when the helper could not be started or did not exit by itself. The tests
// use it against a running service, a socket that does not exist and sockets that nobody serves.
// The last two create their own scratch folder and remove it at the end.
struct HelperRun
{
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the helper without a shell, with the service socket given; waits with a deadline.
HelperRun runHelper(const std::vector<std::string>& args, const std::string& socketPath,
              const std::string& scratch)
{
    HelperRun run;
    std::string outputPath = scratch + "/helper.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // File actions run in the order they were added, so descriptor 1 is already the output file
    // when it is copied to 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> text = args;
    std::vector<char*> argv;
    // The pointers lead into the strings of text, a copy made because argv needs writable
    // characters. Text must stay unchanged until the spawn has returned.
    for (std::string& a : text)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string socketEnv = "QV_SERVICE_SOCKET=" + socketPath;
    // This is the helper's whole environment, so no variable of the test process can influence the
    // run.
    char* envp[] = {socketEnv.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, QV_HELPER_PROGRAM, &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return run;
    int status = iWaitForChild(pid, 20000);
    // On -1 the helper is killed and waited for once more, so that it does not outlive the test.
    // The second result is dropped, and run.status becomes -1, which no expected exit status
    // matches.
    if (status == -1) {
        kill(pid, SIGKILL);
        iWaitForChild(pid, 5000);
    }
    run.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputPath);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(V4620Helper, AsksTheServiceToSendTheFiltersMagicPacket)
{
    int port = 0;
    // The capture socket is bound before the service starts because its port number goes into the
    // service's environment.
    int capture = iBindLoopbackUdp(0, &port);
    ASSERT_GE(capture, 0);
    ServiceProcess service;
    std::string why;
    ASSERT_TRUE(bStartService(
        &service, {{"QV_WOL_ADDRESS", "127.0.0.1"}, {"QV_WOL_PORT", std::to_string(port)}}, &why))
        << why;

    HelperRun run = runHelper({"V4620Helper", "SendMagicPacket_XPC", "NULL", "00:1a:2b:3c:4d:5e",
                         "NULL", "OFF"},
                        service.socketPath(), service.directory());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    pollfd readable{capture, POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, 5000), 1);
    unsigned char packet[200];
    // 108 bytes are 6 of 0xFF, the 6-byte MAC address 16 times (96) and 6 zero bytes. The buffer
    // is larger than that, so a packet that is too long shows up as a wrong length instead of
    // being cut to fit.
    ASSERT_EQ(recv(capture, packet, sizeof packet, 0), 108);
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(packet[i], 0xFF);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(packet[6 + i], mac[i % 6]) << "byte " << 6 + i;
    for (int i = 102; i < 108; ++i)
        EXPECT_EQ(packet[i], 0);
    close(capture);
}

TEST(V4620Helper, ExitsQuietlyWhenTheServiceIsNotRunning)
{
    char scratch[] = "/tmp/qv-helper-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    // The folder "run" is never created, so there is no socket to connect to and the helper must
    // report status 1 without printing anything.
    HelperRun run = runHelper({"V4620Helper", "SendMagicPacket_XPC", "NULL", "00:1a:2b:3c:4d:5e", "NULL",
                         "OFF"},
                        std::string(scratch) + "/run/absent.sock", scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");

    HelperRun usage = runHelper({"V4620Helper", "Other"}, std::string(scratch) + "/run/absent.sock",
                          scratch);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("usage:"), std::string::npos);
    // rmdir removes only an empty folder, so the output file has to go first.
    unlink((std::string(scratch) + "/helper.out").c_str());
    rmdir(scratch);
}

// A service socket whose owner has stalled: the kernel queues connections that nobody takes.
// backlog 0 with one connection already queued leaves no room even for that.
int iListenWithoutServing(const std::string& path, int backlog)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts out zeroed and at most size - 1 bytes are copied, so the path keeps its
    // terminating zero.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, backlog) != 0)
        return -1;
    return fd;
}

TEST(V4620Helper, GivesUpOnAServiceThatDoesNotAnswer)
{
    struct Case
    {
        const char* name;
        int backlog;
        bool fillQueue;
    };
    // The first case makes the helper wait for a reply, the second for its connection, so each of
    // the two timeouts is exercised.
    const Case kCases[] = {
        {"the connection is taken, no answer comes", 16, false},
        {"the connection is never taken", 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        char scratch[] = "/tmp/qv-helper-XXXXXX";
        ASSERT_NE(mkdtemp(scratch), nullptr);
        const std::string socketPath = std::string(scratch) + "/service.sock";
        int stalled = iListenWithoutServing(socketPath, c.backlog);
        ASSERT_GE(stalled, 0);
        int queued = -1;
        if (c.fillQueue) {
            queued = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
            // This connect succeeds although nobody accepts, because the kernel completes it by
            // queueing it. The socket stays open until the helper has finished, which keeps the
            // queue full.
            ASSERT_EQ(connect(queued, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        auto start = std::chrono::steady_clock::now();
        HelperRun run = runHelper({"V4620Helper", "SendMagicPacket_XPC", "NULL",
                                   "00:1a:2b:3c:4d:5e", "NULL", "OFF"},
                                  socketPath, scratch);
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "");
        // The bound is 2000 + 3000 + 2000 = 7000 ms: both timeouts in full plus a margin for
        // starting the process. It lies well below the 20 seconds runHelper() waits before it
        // kills the helper.
        EXPECT_LT(elapsed, kHelperConnectTimeoutMs + kHelperReplyTimeoutMs + 2000);
        if (queued >= 0)
            close(queued);
        close(stalled);
        unlink(socketPath.c_str());
        unlink((std::string(scratch) + "/helper.out").c_str());
        rmdir(scratch);
    }
}

}  // namespace
