// The Wake-on-LAN magic packet as captured by a UDP socket on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include "MagicPacket.h"
#include "ServiceFixture.h"
#include "XPC/XPCArguments.h"
#include "XPC/XPCServiceClient.h"

namespace {

// The result is 6 + 16 * 6 + 6 = 108 bytes for any password, as resize pads the field with zero
// bytes: "abc" becomes 61 62 63 00 00 00.
std::string expectedPacket(const uint8_t mac[6], const std::string& password)
{
    std::string packet(6, '\xFF');
    for (int i = 0; i < 16; ++i)
        packet.append(reinterpret_cast<const char*>(mac), 6);
    std::string field = password;
    field.resize(6, '\0');
    return packet + field;
}

struct PacketCase
{
    const char* name;
    std::optional<std::string> address;
    std::optional<std::string> mac;
    std::optional<std::string> password;
    uint8_t expectMac[6];
    const char* expectPassword;
};

TEST(MagicPacket, CompiledInDestinationIsTheLimitedBroadcastOnPortNine)
{
    // Calls the function in the test process itself, so both variables are cleared first; values
    // inherited from the shell could otherwise change the destination.
    unsetenv("QV_WOL_ADDRESS");
    unsetenv("QV_WOL_PORT");
    for (const std::optional<std::string>& address :
         {std::optional<std::string>(), std::optional<std::string>("not an address"),
          std::optional<std::string>(std::string("127.0.0.1\0x", 11))}) {
        sockaddr_in destination = MagicPacketDestination(address);
        EXPECT_EQ(destination.sin_addr.s_addr, htonl(INADDR_BROADCAST));
        EXPECT_EQ(ntohs(destination.sin_port), 9);
    }
}

TEST(MagicPacket, ServiceSendsTheExactBytesToTheAddress)
{
    int port = 0;
    // Bound before the service starts, because the port chosen here has to go into the service's
    // environment.
    int capture = iBindWakeUpCapture(&port);
    ASSERT_GE(capture, 0);
    ServiceProcess service;
    std::string why;
    ASSERT_TRUE(bStartService(&service,
                              {{"QV_WOL_ADDRESS", "127.0.0.1"}, {"QV_WOL_PORT", std::to_string(port)}},
                              &why))
        << why;
    XPCServiceClient client(service.socketPath());

    // A part is read as hexadecimal and keeps its low byte: "1ff" is 511 and gives ff, while "zz"
    // gives 0. In the last case the password has two characters but three bytes. The character
    // count decides how many bytes are sent, so C3 A9 goes out and the z does not.
    const PacketCase kCases[] = {
        {"all absent: default address, zero MAC and password", std::nullopt, std::nullopt,
         std::nullopt, {0, 0, 0, 0, 0, 0}, ""},
        {"explicit address and MAC", "127.0.0.1", "00:1a:2B:3c:4d:5e", std::nullopt,
         {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, ""},
        {"short parts and a 0x prefix", std::nullopt, "0:1:a:B:0x1f:ff", std::nullopt,
         {0, 1, 0x0a, 0x0b, 0x1f, 0xff}, ""},
        {"a long part keeps its low byte", std::nullopt, "1ff:2:3:4:5:zz", std::nullopt,
         {0xff, 2, 3, 4, 5, 0}, ""},
        {"dashes: zero MAC", std::nullopt, "00-1a-2b-3c-4d-5e", std::nullopt, {0, 0, 0, 0, 0, 0},
         ""},
        {"five parts: zero MAC", std::nullopt, "00:1a:2b:3c:4d", std::nullopt, {0, 0, 0, 0, 0, 0},
         ""},
        {"seven parts: zero MAC", std::nullopt, "00:1a:2b:3c:4d:5e:6f", std::nullopt,
         {0, 0, 0, 0, 0, 0}, ""},
        {"password of three characters", std::nullopt, "00:1a:2b:3c:4d:5e", "abc",
         {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, "abc"},
        {"password of six characters", std::nullopt, std::nullopt, "secret", {0, 0, 0, 0, 0, 0},
         "secret"},
        {"password of seven characters is dropped", std::nullopt, std::nullopt, "secrets",
         {0, 0, 0, 0, 0, 0}, ""},
        {"multi-byte characters count as one each", std::nullopt, std::nullopt, "\xC3\xA9z",
         {0, 0, 0, 0, 0, 0}, "\xC3\xA9"},
    };
    for (const PacketCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string reply;
        ASSERT_TRUE(client.bCall(kXPCSelectorSendMagicPacket,
                                 XPCMakeMagicPacketArgument(c.address, c.mac, c.password), &reply));
        EXPECT_EQ(reply, "0");
        std::string packet;
        // Taking each packet before the next request keeps packet and case together.
        ASSERT_TRUE(bReceiveDatagram(capture, 5000, &packet));
        EXPECT_EQ(packet, expectedPacket(c.expectMac, c.expectPassword));
    }

    // A password marker without the MAC marker before it is refused; nothing is sent.
    std::string reply;
    // The value "abc" stands where the MAC would be, but only the password marker follows it.
    ASSERT_TRUE(client.bCall(kXPCSelectorSendMagicPacket, "NULL:ARGipAddressStr:abc:ARGpasswordStr:",
                             &reply));
    EXPECT_EQ(reply, "-1");
    // The reply has already arrived, so a packet sent for this request would be waiting here. A
    // second packet from one of the cases above would show as well.
    EXPECT_EQ(iDrainDatagrams(capture), 0);
    close(capture);
}

}  // namespace
