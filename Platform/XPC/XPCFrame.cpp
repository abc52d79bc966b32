// Length-prefixed frames on a stream socket.
#include "XPC/XPCFrame.h"

#include <cerrno>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

namespace {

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

bool bReadAll(int fd, char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool bXPCWriteFrame(int fd, std::string_view payload)
{
    if (payload.size() > kXPCMaxFrameBytes)
        return false;
    uint32_t length = static_cast<uint32_t>(payload.size());
    std::string frame;
    frame.reserve(4 + payload.size());
    frame.push_back(static_cast<char>(length >> 24));
    frame.push_back(static_cast<char>(length >> 16));
    frame.push_back(static_cast<char>(length >> 8));
    frame.push_back(static_cast<char>(length));
    frame.append(payload);
    return bWriteAll(fd, frame.data(), frame.size());
}

bool bXPCReadFrame(int fd, std::string* payload)
{
    unsigned char header[4];
    if (!bReadAll(fd, reinterpret_cast<char*>(header), sizeof header))
        return false;
    uint32_t length = (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) |
                      (uint32_t{header[2]} << 8) | uint32_t{header[3]};
    if (length > kXPCMaxFrameBytes)
        return false;
    payload->assign(length, '\0');
    return length == 0 || bReadAll(fd, payload->data(), length);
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
    size_t nul = payload.find('\0');
    if (nul == std::string_view::npos)
        return false;
    selector->assign(payload.substr(0, nul));
    argument->assign(payload.substr(nul + 1));
    return true;
}
