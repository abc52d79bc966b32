#pragma once
// TCP sockets over IPv4 with deadlines. Sockets are non-blocking and close-on-exec; writes use
// MSG_NOSIGNAL, so a printer that hangs up never raises SIGPIPE in the host process.

#include <netinet/in.h>

#include <cstddef>
#include <utility>

#include "Network/Deadline.h"

// The one holder of a socket descriptor: closes it on destruction.
class SocketHandle
{
public:
    SocketHandle() = default;
    explicit SocketHandle(int fd) : fd_(fd) {}
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    SocketHandle(SocketHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    SocketHandle& operator=(SocketHandle&& other) noexcept
    {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~SocketHandle() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// A text beginning with a digit is read as a dotted IPv4 address; any other text is resolved
// as a host name and its first IPv4 address is taken. False when neither works.
bool bResolveIPv4(const char* hostOrAddress, in_addr* out);

// Connects to address:port before the deadline. False on refusal, an unreachable peer or
// time-out; *out is then left empty.
bool bSocketConnect(const in_addr& address, unsigned short port, const Deadline& deadline,
                    SocketHandle* out);

// Writes every byte before the deadline; false on an error, a closed peer or time-out.
bool bSocketWriteAll(int fd, const void* data, size_t length, const Deadline& deadline);

// Reads what is there (at most length bytes), waiting until the deadline for something to
// arrive. Returns the byte count, 0 at the end of the stream, -1 on an error or time-out.
long iSocketRead(int fd, void* buffer, size_t length, const Deadline& deadline);

// Waits until the socket has bytes to read (or the peer closed it). False on time-out.
bool bSocketWaitReadable(int fd, const Deadline& deadline);
