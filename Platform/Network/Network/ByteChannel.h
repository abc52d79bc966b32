#pragma once
// A connected byte stream (a plain socket or a TLS session) that HTTP runs over.

#include <cstddef>

#include "Network/Deadline.h"
#include "Network/Socket.h"

class ByteChannel
{
public:
    virtual ~ByteChannel() = default;
    // Every byte before the deadline, or false.
    virtual bool writeAll(const void* data, size_t length, const Deadline& deadline) = 0;
    // Bytes read (at most length), 0 at the orderly end, -1 on an error or time-out.
    virtual long read(void* buffer, size_t length, const Deadline& deadline) = 0;
};

// A plain TCP socket as a channel; the socket is borrowed.
class SocketChannel : public ByteChannel
{
public:
    explicit SocketChannel(int fd) : fd_(fd) {}
    bool writeAll(const void* data, size_t length, const Deadline& deadline) override
    {
        return bSocketWriteAll(fd_, data, length, deadline);
    }
    long read(void* buffer, size_t length, const Deadline& deadline) override
    {
        return iSocketRead(fd_, buffer, length, deadline);
    }

private:
    int fd_;
};
