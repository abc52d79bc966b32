#pragma once
// The Wake-on-LAN magic packet: 6 bytes 0xFF, the MAC address 16 times, a 6-byte password
// field; 108 bytes over UDP with broadcast enabled.

#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr size_t kMagicPacketBytes = 108;
using MagicPacket = std::array<uint8_t, kMagicPacketBytes>;

// Compiled-in destination. QV_WOL_ADDRESS replaces the address used when the client gives
// none, QV_WOL_PORT the port (tests capture the packet on loopback with them).
constexpr const char* kMagicPacketDefaultAddress = "255.255.255.255";
constexpr uint16_t kMagicPacketDefaultPort = 9;

// The packet for a MAC address text and password, each possibly absent. The MAC address
// counts only with exactly six ":"-separated hexadecimal parts (others give six zero bytes);
// the password only with 1 to 6 characters.
MagicPacket MagicPacketBuild(const std::optional<std::string>& macAddress,
                             const std::optional<std::string>& password);

// Where the packet goes: the address text (or the default when absent), read as dotted IPv4
// text; text that is not an address gives the all-ones address.
sockaddr_in MagicPacketDestination(const std::optional<std::string>& address);

// Sends the packet once: 0, or -1 when the socket could not be created or broadcast not
// enabled (nothing is sent then). Any thread.
int SendMagicPacket(const std::optional<std::string>& address,
                    const std::optional<std::string>& macAddress,
                    const std::optional<std::string>& password);
