// The service under load and at its stop: many connections, connections over the cap, idle
// connections, frames announced but never sent, and SIGTERM while requests are running.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "ServiceFixture.h"
#include "XPC/XPCArguments.h"
#include "XPC/XPCFrame.h"
#include "XPC/XPCServiceClient.h"

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A connection to the socket that does not wait: a full queue leaves it unconnected, which
// is a client left waiting all the same. -1 when no socket could be made.
int iConnectWithoutWaiting(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd >= 0)
        (void)!connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

// True when the service closed the stream within the deadline.
bool bClosedWithin(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1)
        return false;
    char byte;
    return recv(fd, &byte, 1, 0) == 0;
}

// The service answers a request of a new client; the time it took, or -1.
long long llAnswerTime(const ServiceProcess& service)
{
    XPCServiceClient client(service.socketPath());
    client.vSetTimeouts(5000, 5000);
    std::string reply;
    auto start = Clock::now();
    if (!client.bCall(kXPCSelectorIsFilePathWritable, service.directory() + "/probe", &reply) ||
        reply != "TRUE")
        return -1;
    return msSince(start);
}

// Descriptors are released by the service's own threads, so the count is watched until it
// is back or the deadline passes.
bool bDescriptorsBackTo(pid_t pid, int idle, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (iOpenDescriptors(pid) > idle) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The service has read everything sent on fd, so the request is being served: the bytes of a
// UNIX socket count against its sender until the receiver has taken them.
bool bRequestTaken(int fd, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int unread = 0;
    while (ioctl(fd, SIOCOUTQ, &unread) == 0 && unread > 0) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return unread == 0;
}

void vRaiseOwnDescriptorLimit(rlim_t wanted)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

struct CrowdCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    rlim_t serviceDescriptors;  // 0: as inherited
};

TEST(ServiceLimits, ServesAgainAsSoonAsACrowdOfClientsHasGone)
{
    constexpr int kClients = 1100;
    vRaiseOwnDescriptorLimit(kClients + 256);
    const CrowdCase kCases[] = {
        {"more clients than the cap", {}, 0},
        {"more clients than descriptors", {{"QV_SERVICE_MAX_CONNECTIONS", "100000"}}, 256},
    };
    for (const CrowdCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ServiceProcess service;
        std::string why;
        rlim_t descriptors = c.serviceDescriptors;
        auto limitDescriptors = [descriptors]() -> std::string {
            rlimit limit{descriptors, descriptors};
            if (descriptors != 0 && setrlimit(RLIMIT_NOFILE, &limit) != 0)
                return std::string("setrlimit: ") + strerror(errno);
            return std::string();
        };
        ASSERT_TRUE(bStartService(&service, c.env, &why, limitDescriptors)) << why;
        const int idle = iOpenDescriptors(service.pid());

        std::vector<int> crowd;
        for (int i = 0; i < kClients; ++i) {
            int fd = iConnectWithoutWaiting(service.socketPath());
            ASSERT_GE(fd, 0);
            crowd.push_back(fd);
        }
        // The service is busy with the crowd, not lost to it.
        for (int fd : crowd)
            close(fd);

        long long answered = llAnswerTime(service);
        EXPECT_GE(answered, 0) << "no answer after the crowd left";
        EXPECT_LT(answered, 1000);
        EXPECT_TRUE(bDescriptorsBackTo(service.pid(), idle, 10000))
            << iOpenDescriptors(service.pid()) << " descriptors open, " << idle << " when idle";
    }
}

TEST(ServiceLimits, ConnectionsOverTheCapAndIdleOnesAreClosed)
{
    ServiceProcess service;
    std::string why;
    ASSERT_TRUE(bStartService(&service,
                              {{"QV_SERVICE_MAX_CONNECTIONS", "3"}, {"QV_SERVICE_IDLE_SECONDS", "1"}},
                              &why))
        << why;
    XPCServiceClient client(service.socketPath());
    std::string reply;
    ASSERT_TRUE(client.bCall(kXPCSelectorIsFilePathWritable, "relative", &reply));
    std::vector<int> served;
    for (int i = 0; i < 2; ++i) {
        served.push_back(iConnectWithoutWaiting(service.socketPath()));
        ASSERT_TRUE(bXPCWriteFrame(served.back(),
                                   XPCMakeRequest(kXPCSelectorIsFilePathWritable, "relative")));
        ASSERT_TRUE(bXPCReadFrame(served.back(), &reply, 5000));
    }
    int fourth = iConnectWithoutWaiting(service.socketPath());
    auto start = Clock::now();
    EXPECT_TRUE(bClosedWithin(fourth, 5000)) << "the connection over the cap was kept";
    EXPECT_LT(msSince(start), 900) << "the connection over the cap was closed only when idle";
    close(fourth);

    // A second after their last reply the connections are closed, the client's first.
    start = Clock::now();
    for (int fd : served) {
        EXPECT_TRUE(bClosedWithin(fd, 5000)) << "an idle connection was kept";
        close(fd);
    }
    EXPECT_GE(msSince(start), 500);
    int silent = iConnectWithoutWaiting(service.socketPath());
    EXPECT_TRUE(bClosedWithin(silent, 5000)) << "a connection that never sent was kept";
    close(silent);
    // The client opens a new connection for its next call.
    EXPECT_TRUE(client.bCall(kXPCSelectorIsFilePathWritable, "relative", &reply));
    EXPECT_EQ(reply, "FALSE");
}

TEST(ServiceLimits, FramesAnnouncedButNotSentTakeNoMemory)
{
    constexpr int kClients = 100;
    ServiceProcess service;
    std::string why;
    ASSERT_TRUE(bStartService(&service, {{"QV_SERVICE_MAX_CONNECTIONS", "200"}}, &why)) << why;
    ASSERT_GE(llAnswerTime(service), 0);
    const long before = lStatusKiB(service.pid(), "VmRSS");

    // Each announces the largest frame allowed and sends one byte of it.
    const uint32_t length = static_cast<uint32_t>(kXPCMaxFrameBytes);
    const char announce[5] = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                              static_cast<char>(length >> 8), static_cast<char>(length), 'i'};
    std::vector<std::unique_ptr<XPCServiceClient>> holders;
    std::vector<int> clients;
    for (int i = 0; i < kClients; ++i) {
        int fd = iConnectWithoutWaiting(service.socketPath());
        pollfd writable{fd, POLLOUT, 0};
        ASSERT_EQ(poll(&writable, 1, 5000), 1);
        ASSERT_EQ(send(fd, announce, sizeof announce, MSG_NOSIGNAL),
                  static_cast<ssize_t>(sizeof announce));
        clients.push_back(fd);
    }
    // A request served after all of them: the service has had time to take every header.
    ASSERT_GE(llAnswerTime(service), 0);
    const long peak = lStatusKiB(service.pid(), "VmHWM");
    EXPECT_LT(peak - before, 64 * 1024) << "peak " << peak << " KiB, " << before << " KiB before";
    for (int fd : clients)
        close(fd);
}

struct StopCase
{
    const char* name;
    bool ownNetwork;  // a network where nothing answers echo requests
    std::string selector;
    std::string argument;
};

TEST(ServiceLimits, SigtermEndsTheServiceWithinASecondWhateverItIsDoing)
{
    ASSERT_EQ(geteuid(), 0u) << "the silent network needs root";
    int silentPort = 0;
    int silent = iBindLoopbackUdp(0, &silentPort);
    ASSERT_GE(silent, 0);
    XPCSnmpGetRequest get;
    get.valueType = 2;
    get.cancelFlag = 0;
    get.commandLine = {"snmpget", "-v2c", "-c", "public", "-t", "60", "-r", "0",
                       "127.0.0.1:" + std::to_string(silentPort), "1.3.6.1.2.1.1.1.0"};
    const StopCase kCases[] = {
        {"echo to an address that never answers", true, kXPCSelectorSendEchoAndRecvReply,
         XPCMakeEchoArgument("127.0.0.1", 600000)},
        {"echo that could not be sent, sleeping out its time-out", false,
         kXPCSelectorSendEchoAndRecvReply, XPCMakeEchoArgument("printer.invalid", 600000)},
        {"GET to an agent that never answers", false, kXPCSelectorPdeSnmpGet, std::string()},
    };
    for (const StopCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ServiceProcess service;
        std::string why;
        std::function<std::string()> prepare;
        if (c.ownNetwork)
            prepare = [] { return PrivateNetwork(true, false); };
        ASSERT_TRUE(bStartService(&service, {}, &why, prepare)) << why;
        std::string argument = c.argument;
        if (argument.empty()) {
            get.cancelFilePath = service.directory() + "/cancel";
            argument = XPCMakeSnmpGetArgument(get);
        }
        int client = iConnectWithoutWaiting(service.socketPath());
        pollfd writable{client, POLLOUT, 0};
        ASSERT_EQ(poll(&writable, 1, 5000), 1);
        ASSERT_TRUE(bXPCWriteFrame(client, XPCMakeRequest(c.selector, argument)));
        ASSERT_TRUE(bRequestTaken(client, 5000));

        const std::string socketPath = service.socketPath();
        auto start = Clock::now();
        int status = service.iStop(10000);  // SIGTERM, SIGKILL only after 10 s
        long long stopped = msSince(start);
        EXPECT_TRUE(WIFEXITED(status)) << "still running 10 s after SIGTERM";
        EXPECT_LT(stopped, 1500);
        struct stat st;
        EXPECT_NE(lstat(socketPath.c_str(), &st), 0) << "the socket was left behind";
        std::string reply;
        EXPECT_FALSE(bXPCReadFrame(client, &reply, 5000))
            << "the client gets no answer, as from a service that ended";
        close(client);
    }
    close(silent);
}

}  // namespace
