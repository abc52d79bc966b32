// Length-prefixed frames on a stream socket.
#include "XPC/XPCFrame.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

// Bytes are taken in pieces of this size, so memory follows what really arrived.
constexpr size_t kReadPieceBytes = 64u << 10;

// A frame is a four-byte big-endian length followed by that many payload bytes. Writing builds the
// whole frame in memory, and bWriteAll pushes it out in as many sends as it takes. Reading
// collects the header and then the payload through bReadSome, which waits in bWaitReadable against
// one deadline for the whole frame. A request payload is a selector, a NUL and an argument. After
// a failed read or write the stream may stand in the middle of a frame, so the caller has to give
// up the connection.
bool bWriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Waits until fd is readable or the deadline passes (none when hasDeadline is false).
bool bWaitReadable(int fd, bool hasDeadline, Clock::time_point deadline)
{
    for (;;) {
        int wait = -1;
        if (hasDeadline) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            // Less than a millisecond left is cut to 0 and counts as passed.
            if (left <= 0)
                return false;
            wait = static_cast<int>(std::min<long long>(left, 1 << 30));
        }
        pollfd readable{fd, POLLIN, 0};
        int ready = poll(&readable, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// Receives up to size bytes (at least one); false at end of stream, on an error or when the
// deadline passed first.
bool bReadSome(int fd, char* data, size_t size, bool hasDeadline, Clock::time_point deadline,
               size_t* got)
{
    for (;;) {
        if (!bWaitReadable(fd, hasDeadline, deadline))
            return false;
        // MSG_DONTWAIT keeps recv from blocking past the deadline when poll announced data that is
        // not there; EAGAIN then leads back to the wait.
        ssize_t n = recv(fd, data, size, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        *got = static_cast<size_t>(n);
        return true;
    }
}

}  // namespace

bool bXPCWriteFrame(int fd, std::string_view payload)
{
    if (payload.size() > kXPCMaxFrameBytes)
        return false;
    uint32_t length = static_cast<uint32_t>(payload.size());
    std::string frame;
    frame.reserve(4 + payload.size());
    // High byte first: a length of 258 goes out as 0, 0, 1, 2.
    frame.push_back(static_cast<char>(length >> 24));
    frame.push_back(static_cast<char>(length >> 16));
    frame.push_back(static_cast<char>(length >> 8));
    frame.push_back(static_cast<char>(length));
    frame.append(payload);
    return bWriteAll(fd, frame.data(), frame.size());
}

bool bXPCReadFrame(int fd, std::string* payload, int timeoutMs)
{
    const bool hasDeadline = timeoutMs >= 0;
    // Fixed once, so a peer that trickles bytes cannot stretch the time. For a negative timeoutMs
    // the value means nothing, and hasDeadline keeps it from being used.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    unsigned char header[4];
    for (size_t have = 0; have < sizeof header;) {
        size_t got = 0;
        if (!bReadSome(fd, reinterpret_cast<char*>(header) + have, sizeof header - have,
                       hasDeadline, deadline, &got))
            return false;
        have += got;
    }
    uint32_t length = (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) |
                      (uint32_t{header[2]} << 8) | uint32_t{header[3]};
    // A length refused here leaves *payload as it was; a failure further down leaves the part
    // received so far in it.
    if (length > kXPCMaxFrameBytes)
        return false;
    payload->clear();
    char piece[kReadPieceBytes];
    while (payload->size() < length) {
        size_t got = 0;
        // Asking for no more than this frame still lacks leaves the bytes of the next frame in the
        // socket.
        if (!bReadSome(fd, piece, std::min(sizeof piece, length - payload->size()), hasDeadline,
                       deadline, &got))
            return false;
        payload->append(piece, got);
    }
    return true;
}

std::string XPCMakeRequest(std::string_view selector, std::string_view argument)
{
    std::string payload(selector);
    payload.push_back('\0');
    payload.append(argument);
    return payload;
}

bool bXPCSplitRequest(std::string_view payload, std::string* selector, std::string* argument)
{
    // The first NUL ends the selector, so the argument may hold NUL bytes itself but the selector
    // may not.
    size_t nul = payload.find('\0');
    if (nul == std::string_view::npos)
        return false;
    selector->assign(payload.substr(0, nul));
    argument->assign(payload.substr(nul + 1));
    return true;
}
