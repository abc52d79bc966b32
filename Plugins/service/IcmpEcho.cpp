// ICMP echo: request, wait and reply check, on a ping socket or a filtered raw socket.
#include "IcmpEcho.h"

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr uint8_t kEchoReply = 0;
constexpr uint8_t kEchoRequest = 8;
constexpr size_t kRequestBytes = 28;
constexpr size_t kReceiveBytes = 2000;

// A ping socket delivers the ICMP message alone; a raw socket delivers it behind its IP
// header. rawSocket tells which one was opened.
int openEchoSocket(bool* rawSocket)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    *rawSocket = false;
    if (fd >= 0)
        return fd;
    fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return -1;
    // Everything but echo replies stays in the kernel, so our own request on loopback and
    // other ICMP traffic never look like an answer.
    icmp_filter filter{};
    filter.data = ~(1u << kEchoReply);
    if (setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter) != 0) {
        close(fd);
        return -1;
    }
    *rawSocket = true;
    return fd;
}

bool isEchoReply(const uint8_t* bytes, ssize_t received, bool rawSocket)
{
    if (received <= 0)
        return false;
    size_t offset = rawSocket ? 4u * (bytes[0] & 0x0F) : 0;
    return offset < static_cast<size_t>(received) && bytes[offset] == kEchoReply;
}

void sleepFor(long long timeoutMs)
{
    if (timeoutMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

}  // namespace

uint16_t icmpChecksum(const void* bytes, size_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t sum = 0;
    for (; length > 1; length -= 2, p += 2) {
        uint16_t word;
        std::memcpy(&word, p, 2);
        sum += word;
    }
    if (length == 1)
        sum += *p;
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<uint16_t>(~sum);
}

void IcmpEchoBuildRequest(uint8_t request[28])
{
    std::memset(request, 0, kRequestBytes);
    request[0] = kEchoRequest;
    uint16_t checksum = icmpChecksum(request, kRequestBytes);
    std::memcpy(request + 2, &checksum, 2);
}

bool sendEchoAndRecvReply(const char* address, long long timeoutMs)
{
    if (!address || !*address)
        return false;
    if (timeoutMs < 0)
        timeoutMs = 0;
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    bool rawSocket = false;
    int fd = -1;
    if (inet_pton(AF_INET, address, &destination.sin_addr) == 1)
        fd = openEchoSocket(&rawSocket);
    uint8_t request[kRequestBytes];
    IcmpEchoBuildRequest(request);
    if (fd < 0 || sendto(fd, request, sizeof request, 0,
                         reinterpret_cast<const sockaddr*>(&destination), sizeof destination) <= 0) {
        if (fd >= 0)
            close(fd);
        sleepFor(timeoutMs);
        return false;
    }

    // One wait for the first datagram, as long as the time-out at most.
    bool replied = false;
    pollfd readable{fd, POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        int wait = left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
        int ready = poll(&readable, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0) {
            uint8_t reply[kReceiveBytes];
            ssize_t received = recv(fd, reply, sizeof reply, 0);
            replied = isEchoReply(reply, received, rawSocket);
        }
        break;
    }
    close(fd);
    return replied;
}
