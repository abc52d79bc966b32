// ICMP echo through the service: to 127.0.0.1, and inside private network namespaces where
// ping sockets are allowed or where nothing answers echo requests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>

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
    uint16_t sum = static_cast<uint16_t>(~uint16_t{8});  // the only non-zero word is 8 0
    std::memcpy(expected + 2, &sum, 2);
    EXPECT_EQ(std::memcmp(request, expected, 28), 0);
    EXPECT_EQ(icmpChecksum(request, 28), 0) << "a packet with its checksum sums to zero";
    const uint8_t odd[] = {0x01, 0x02, 0x03};
    uint16_t firstWord;
    std::memcpy(&firstWord, odd, 2);
    EXPECT_EQ(icmpChecksum(odd, 3), static_cast<uint16_t>(~(firstWord + 0x03)));
}

// Runs in the service's child before exec: a network namespace of its own with loopback up.
std::string privateNetwork(bool ignoreEcho, bool allowPingSockets)
{
    if (unshare(CLONE_NEWNET) != 0)
        return std::string("unshare(CLONE_NEWNET): ") + strerror(errno);
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    request.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    if (fd < 0 || ioctl(fd, SIOCSIFFLAGS, &request) != 0)
        return std::string("loopback up: ") + strerror(errno);
    close(fd);
    std::ofstream("/proc/sys/net/ipv4/icmp_echo_ignore_all") << (ignoreEcho ? "1" : "0");
    std::ofstream("/proc/sys/net/ipv4/ping_group_range")
        << (allowPingSockets ? "0 2147483647" : "1 0");
    return std::string();
}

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
        std::function<std::string()> prepare;
        if (c.ownNetwork)
            prepare = [&c] { return privateNetwork(c.ignoreEcho, c.allowPingSockets); };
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

}  // namespace
