// ICMP echo through the service: to 127.0.0.1, and inside private network namespaces where
// ping sockets are allowed or where nothing answers echo requests.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "IcmpEcho.h"
#include "ServiceFixture.h"
#include "XPC/XPCArguments.h"
#include "XPC/XPCServiceClient.h"

namespace {

TEST(IcmpEcho, RequestCarriesItsChecksumInMachineOrder)
{
    uint8_t request[28];
    IcmpEchoBuildRequest(request);
    uint8_t expected[28] = {8, 0};
    // On a little-endian machine the bytes 8, 0 read as 0x0008, and the complement is 0xFFF7.
    uint16_t sum = static_cast<uint16_t>(~uint16_t{8});  // the only non-zero word is 8 0
    std::memcpy(expected + 2, &sum, 2);
    EXPECT_EQ(std::memcmp(request, expected, 28), 0);
    // The sum now includes the checksum itself: 0x0008 + 0xFFF7 = 0xFFFF, whose complement is 0.
    EXPECT_EQ(icmpChecksum(request, 28), 0) << "a packet with its checksum sums to zero";
    const uint8_t odd[] = {0x01, 0x02, 0x03};
    uint16_t firstWord;
    std::memcpy(&firstWord, odd, 2);
    // A last single byte is added as a plain value. On a little-endian machine that is 0x0201 +
    // 0x03 = 0x0204, and the complement is 0xFDFB.
    EXPECT_EQ(icmpChecksum(odd, 3), static_cast<uint16_t>(~(firstWord + 0x03)));
}

// ignoreEcho and allowPingSockets are handed to PrivateNetwork alone, so they have an effect only
// where ownNetwork is true. Both time limits are inclusive.
struct EchoCase
{
    const char* name;
    bool ownNetwork;
    bool ignoreEcho;
    bool allowPingSockets;
    std::string argument;
    const char* reply;
    int atLeastMs;
    int atMostMs;
};

TEST(IcmpEcho, ServiceAnswersWhetherAnEchoReplyCame)
{
    ASSERT_EQ(geteuid(), 0u) << "raw ICMP sockets and network namespaces need root";
    // The limits tell an early end from a time-out. Cases that must not wait are given 3000 ms but
    // have to end within 2500, while the silent network, given 1500 ms, may not answer before
    // 1400. The lower limits lie a little under the time-out to allow for timer rounding.
    const EchoCase kCases[] = {
        {"loopback answers (raw socket)", false, false, false,
         XPCMakeEchoArgument("127.0.0.1", 3000), "TRUE", 0, 2500},
        {"loopback answers (ping socket)", true, false, true,
         XPCMakeEchoArgument("127.0.0.1", 3000), "TRUE", 0, 2500},
        {"nothing answers: false after the time-out", true, true, false,
         XPCMakeEchoArgument("127.0.0.1", 1500), "FALSE", 1400, 4000},
        {"empty address: false at once", false, false, false, XPCMakeEchoArgument("", 3000),
         "FALSE", 0, 2500},
        {"no marker: false at once", false, false, false, "127.0.0.1", "FALSE", 0, 2500},
        {"not an address: false after the time-out", false, false, false,
         XPCMakeEchoArgument("printer.invalid", 300), "FALSE", 250, 2500},
    };
    for (const EchoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ServiceProcess service;
        std::string why;
        // Stays empty for cases in the test's own network; the service then starts with no
        // preparation.
        std::function<std::string()> prepare;
        if (c.ownNetwork)
            prepare = [&c] { return PrivateNetwork(c.ignoreEcho, c.allowPingSockets); };
        ASSERT_TRUE(bStartService(&service, {}, &why, prepare)) << why;
        XPCServiceClient client(service.socketPath());
        std::string reply;
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(client.bCall(kXPCSelectorSendEchoAndRecvReply, c.argument, &reply));
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
        EXPECT_EQ(reply, c.reply);
        EXPECT_GE(elapsed, c.atLeastMs);
        EXPECT_LE(elapsed, c.atMostMs);
    }
}

// Another program's pings answered on the same host, as every raw ICMP socket sees them:
// echo replies from another address with our identifier and sequence number, and from the
// address pinged with another identifier. Runs in the service's network until killed; the
// pid, or -1 once it could not start sending.
pid_t startForeignReplies(pid_t servicePid)
{
    // The child reports through this pipe that its first packets are out, so the caller does not
    // ping before the foreign replies are flowing.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        // Only the child enters the service's network, so the test process keeps its own. The
        // sockets are opened after setns because a socket belongs to the network namespace in
        // which it was created.
        std::string path = "/proc/" + std::to_string(servicePid) + "/ns/net";
        int ns = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        int fromOther = -1;
        int fromTarget = -1;
        if (ns < 0 || setns(ns, CLONE_NEWNET) != 0 ||
            (fromOther = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP)) < 0 ||
            (fromTarget = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP)) < 0)
            _exit(1);
        sockaddr_in other{};
        other.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.2", &other.sin_addr);
        if (bind(fromOther, reinterpret_cast<sockaddr*>(&other), sizeof other) != 0)
            _exit(1);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        uint8_t ours[28] = {0};           // type 0, identifier 0, sequence 0
        // Identifier 0x4242 and sequence number 1, where the request carries 0 for both.
        uint8_t theirs[28] = {0, 0, 0, 0, 0x42, 0x42, 0, 1};
        for (uint8_t* reply : {ours, theirs}) {
            // The checksum field must still be zero while the sum is taken. The kernel does not
            // fill it in for raw ICMP sockets.
            uint16_t sum = icmpChecksum(reply, 28);
            std::memcpy(reply + 2, &sum, 2);
        }
        for (bool first = true;; first = false) {
            if (sendto(fromOther, ours, 28, 0, reinterpret_cast<sockaddr*>(&target),
                       sizeof target) != 28 ||
                sendto(fromTarget, theirs, 28, 0, reinterpret_cast<sockaddr*>(&target),
                       sizeof target) != 28)
                _exit(1);
            if (first)
                (void)!write(ready[1], "r", 1);
            // With no descriptors to watch, this is a 5 ms pause between rounds.
            poll(nullptr, 0, 5);
        }
    }
    // Without this close the parent would itself hold the write end open. A child that exits early
    // then causes end of file: poll wakes, read gives 0, and the failure is seen at once instead
    // of after 10 s.
    close(ready[1]);
    char byte = 0;
    pollfd started{ready[0], POLLIN, 0};
    bool sending = poll(&started, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // fork may have failed with -1, and kill(-1) would signal every process it may reach, hence
    // the test for a positive pid.
    if (!sending && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return sending ? child : -1;
}

TEST(IcmpEcho, RepliesToOtherPingsOnTheHostDoNotCount)
{
    ASSERT_EQ(geteuid(), 0u) << "raw ICMP sockets and network namespaces need root";
    struct Case
    {
        const char* name;
        bool ignoreEcho;
        const char* reply;
        int atLeastMs;
    };
    // In the first case only foreign replies arrive, so accepting one would give "TRUE" well
    // before 900 ms of the 1000 ms time-out. The second shows that they do not hide the genuine
    // reply either.
    const Case kCases[] = {
        {"the address pinged never answers", true, "FALSE", 900},
        {"the address pinged answers among the others", false, "TRUE", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ServiceProcess service;
        std::string why;
        bool ignoreEcho = c.ignoreEcho;
        ASSERT_TRUE(bStartService(&service, {}, &why,
                                  [ignoreEcho] { return PrivateNetwork(ignoreEcho, false); }))
            << why;
        // Comes after the start of the service, whose pid leads to its network, and before the
        // request, so that foreign replies are already arriving while it waits.
        pid_t foreign = startForeignReplies(service.pid());
        ASSERT_GT(foreign, 0);
        XPCServiceClient client(service.socketPath());
        std::string reply;
        auto start = std::chrono::steady_clock::now();
        // EXPECT, not ASSERT: an early return would skip the kill below and leave the endless
        // sender running.
        EXPECT_TRUE(client.bCall(kXPCSelectorSendEchoAndRecvReply,
                                 XPCMakeEchoArgument("127.0.0.1", 1000), &reply));
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
        kill(foreign, SIGKILL);
        waitpid(foreign, nullptr, 0);
        EXPECT_EQ(reply, c.reply);
        EXPECT_GE(elapsed, c.atLeastMs);
    }
}

}  // namespace
