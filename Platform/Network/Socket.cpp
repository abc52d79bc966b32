// TCP sockets over IPv4 with deadlines.
#include "Network/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

// Opens, fills and drains IPv4 TCP sockets, trying each connect, send or recv first and sleeping
// in poll only when the kernel would block. bWaitFor is the shared wait: it takes the remaining
// time afresh on each pass, so interrupted or repeated waits draw on one deadline instead of
// restarting it. The read and write loops need a non-blocking socket, as bSocketConnect creates,
// or the deadline would not bound them.
void SocketHandle::reset(int fd)
{
    int old = std::exchange(fd_, fd);
    if (old >= 0)
        ::close(old);
}

bool bResolveIPv4(const char* hostOrAddress, in_addr* out)
{
    if (!hostOrAddress || !*hostOrAddress || !out)
        return false;
    if (std::isdigit(static_cast<unsigned char>(hostOrAddress[0])))
        return inet_pton(AF_INET, hostOrAddress, out) == 1;

    addrinfo hints = {};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo may list the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostOrAddress, nullptr, &hints, &found) != 0 || !found)
        return false;
    bool ok = false;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr) {
            *out = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
            ok = true;
            break;
        }
    }
    freeaddrinfo(found);
    return ok;
}

namespace {

bool bWaitFor(int fd, short events, const Deadline& deadline)
{
    for (;;) {
        pollfd entry = {fd, events, 0};
        // Past the deadline the time-out is 0, so a socket that is already ready still succeeds.
        int ready = ::poll(&entry, 1, deadline.remainingMs());
        // Errors and hang-ups also make poll return a positive count, so true means that the next
        // call will not block, not that it will succeed.
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

bool bSocketConnect(const in_addr& address, unsigned short port, const Deadline& deadline,
                    SocketHandle* out)
{
    if (!out)
        return false;
    SocketHandle sock(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!sock)
        return false;

    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr = address;
    if (::connect(sock.get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS)
            return false;
        if (!bWaitFor(sock.get(), POLLOUT, deadline))
            return false;
        // Becoming writable only says the attempt has ended. SO_ERROR tells how: 0 when connected,
        // ECONNREFUSED when the peer refused.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(sock.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    *out = std::move(sock);
    return true;
}

bool bSocketWriteAll(int fd, const void* data, size_t length, const Deadline& deadline)
{
    const char* next = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t written = ::send(fd, next, length, MSG_NOSIGNAL);
        if (written > 0) {
            next += written;
            length -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!bWaitFor(fd, POLLOUT, deadline))
                return false;
            continue;
        }
        return false;
    }
    return true;
}

bool bSocketWaitReadable(int fd, const Deadline& deadline)
{
    return bWaitFor(fd, POLLIN, deadline);
}

long iSocketRead(int fd, void* buffer, size_t length, const Deadline& deadline)
{
    for (;;) {
        ssize_t got = ::recv(fd, buffer, length, 0);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        if (!bWaitFor(fd, POLLIN, deadline))
            return -1;
    }
}
