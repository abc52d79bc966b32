// The Wake-on-LAN magic packet and its send.
#include "MagicPacket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads one MAC part as the client's hexadecimal reader does: up to nine characters, an
// optional 0x prefix, stopping at the first non-digit; the low byte counts.
uint8_t hexPart(const std::string& part)
{
    std::string head = part.substr(0, 9);
    size_t i = 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t'))
        ++i;
    if (head.size() >= i + 2 && head[i] == '0' && (head[i + 1] == 'x' || head[i + 1] == 'X'))
        i += 2;
    unsigned long value = 0;
    for (; i < head.size(); ++i) {
        char c = head[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    return static_cast<uint8_t>(value & 0xFF);
}

// Characters of a UTF-8 text (its code points), as the client counts a password.
size_t characterCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

uint16_t destinationPort()
{
    const char* text = getenv("QV_WOL_PORT");
    if (text && *text) {
        char* end = nullptr;
        long port = strtol(text, &end, 10);
        if (*end == '\0' && port > 0 && port <= 65535)
            return static_cast<uint16_t>(port);
    }
    return kMagicPacketDefaultPort;
}

}  // namespace

MagicPacket MagicPacketBuild(const std::optional<std::string>& macAddress,
                             const std::optional<std::string>& password)
{
    uint8_t mac[6] = {};
    if (macAddress) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t colon = macAddress->find(':', start);
            parts.push_back(macAddress->substr(start, colon - start));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
        if (parts.size() == 6) {
            for (size_t i = 0; i < 6; ++i)
                mac[i] = hexPart(parts[i]);
        }
    }
    MagicPacket packet{};
    std::memset(packet.data(), 0xFF, 6);
    for (size_t i = 0; i < 16; ++i)
        std::memcpy(packet.data() + 6 + 6 * i, mac, 6);
    // As many bytes as the password has characters: a multi-byte character shortens what
    // is copied, never lengthens it past the field.
    if (password) {
        size_t characters = characterCount(*password);
        if (characters >= 1 && characters <= 6)
            std::memcpy(packet.data() + 102, password->data(),
                        std::min(characters, password->size()));
    }
    return packet;
}

sockaddr_in MagicPacketDestination(const std::optional<std::string>& address)
{
    std::string text;
    if (address) {
        text = address->substr(0, 254);
    } else {
        const char* fallback = getenv("QV_WOL_ADDRESS");
        text = fallback && *fallback ? fallback : kMagicPacketDefaultAddress;
    }
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(destinationPort());
    if (text.find('\0') != std::string::npos ||
        inet_pton(AF_INET, text.c_str(), &destination.sin_addr) != 1)
        destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    return destination;
}

int SendMagicPacket(const std::optional<std::string>& address,
                    const std::optional<std::string>& macAddress,
                    const std::optional<std::string>& password)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        close(fd);
        return -1;
    }
    MagicPacket packet = MagicPacketBuild(macAddress, password);
    sockaddr_in destination = MagicPacketDestination(address);
    // The result of the send is not looked at: a sleeping printer never answers anyway.
    (void)!sendto(fd, packet.data(), packet.size(), 0,
                  reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    close(fd);
    return 0;
}
