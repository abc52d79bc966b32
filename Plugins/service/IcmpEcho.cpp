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
constexpr size_t kIcmpHeaderBytes = 8;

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

// The answer to our request: on a raw socket every echo reply of the host arrives, so only
// one from the address pinged that carries our identifier and sequence number counts. A ping
// socket gets only the replies to itself, with the identifier the kernel chose, from the
// address it was sent to.
bool isOurEchoReply(const uint8_t* bytes, ssize_t received, bool rawSocket,
                    const sockaddr_in& from, const sockaddr_in& destination)
{
    if (received <= 0 || from.sin_family != AF_INET ||
        from.sin_addr.s_addr != destination.sin_addr.s_addr)
        return false;
    size_t offset = rawSocket ? 4u * (bytes[0] & 0x0F) : 0;
    if (offset >= static_cast<size_t>(received) || bytes[offset] != kEchoReply)
        return false;
    if (!rawSocket)
        return true;
    // Identifier and sequence number are both 0 in our request.
    return static_cast<size_t>(received) >= offset + kIcmpHeaderBytes &&
           bytes[offset + 4] == 0 && bytes[offset + 5] == 0 && bytes[offset + 6] == 0 &&
           bytes[offset + 7] == 0;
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
    timeoutMs = std::clamp<long long>(timeoutMs, 0, kEchoMaxTimeoutMs);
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

    // Datagrams that are not our answer are dropped and the wait goes on to the deadline.
    bool replied = false;
    pollfd readable{fd, POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!replied) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left < 0)
            break;
        int ready = poll(&readable, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        uint8_t reply[kReceiveBytes];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        ssize_t received = recvfrom(fd, reply, sizeof reply, MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&from), &fromLength);
        replied = isOurEchoReply(reply, received, rawSocket, from, destination);
    }
    close(fd);
    return replied;
}
