// XPCServiceClient: the six calls of XPC_Protocol sent to the device service.
#include "XPC/XPCServiceClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "XPC/XPCFrame.h"
#include "XPC/XPCSettings.h"

// Sends requests to the device service over one UNIX-domain stream that is opened on demand and
// kept between calls. The six protocol methods go through vForward to bCall, which writes a
// request frame and reads the reply frame; bCallWhile does the same but lets the caller decide how
// long to wait. lock_ guards the descriptor and the time-outs and is held for a whole call, so
// calls on one client run one after another. A failed exchange closes the descriptor, and the next
// call connects anew.
XPCServiceClient::XPCServiceClient(std::string socketPath)
    : path_(socketPath.empty() ? XPCServiceSocketPath() : std::move(socketPath))
{
}

XPCServiceClient::~XPCServiceClient()
{
    vDisconnect();
}

namespace {

// A send time-out on a UNIX socket also bounds its connect. -1: none.
void vSetSendTimeout(int fd, int timeoutMs)
{
    // The zeroed value stands for no limit, which is what a negative timeoutMs leaves in place.
    // 1500 ms becomes 1 s and 500000 microseconds.
    timeval limit{};
    if (timeoutMs >= 0) {
        limit.tv_sec = timeoutMs / 1000;
        limit.tv_usec = (timeoutMs % 1000) * 1000;
        if (timeoutMs == 0)
            limit.tv_usec = 1;  // 0 would mean no limit
    }
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

}  // namespace

// Waits for a running call to end, so new limits take effect from the next call; an open
// connection gets its send limit at once.
void XPCServiceClient::vSetTimeouts(int connectTimeoutMs, int replyTimeoutMs)
{
    std::lock_guard<std::mutex> hold(lock_);
    connectTimeoutMs_ = connectTimeoutMs;
    replyTimeoutMs_ = replyTimeoutMs;
    if (fd_ >= 0)
        vSetSendTimeout(fd_, replyTimeoutMs_);
}

bool XPCServiceClient::bConnect()
{
    std::lock_guard<std::mutex> hold(lock_);
    return bConnectLocked();
}

void XPCServiceClient::vDisconnect()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool XPCServiceClient::bConnectLocked()
{
    if (fd_ >= 0)
        return true;
    sockaddr_un address{};
    // sun_path must also hold the closing NUL, so a path exactly as long as the array is refused
    // too.
    if (path_.size() >= sizeof address.sun_path || !bXPCCheckSocketDirectory(path_))
        return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    // The connect limit applies first; once connected, the same socket option is set again to the
    // reply limit for sending requests.
    vSetSendTimeout(fd, connectTimeoutMs_);
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The peer must run under this process's effective user id. fd_ is set only after this test,
    // so a refused socket is not used for a request.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        credentials.uid != geteuid()) {
        close(fd);
        return false;
    }
    vSetSendTimeout(fd, replyTimeoutMs_);
    fd_ = fd;
    return true;
}

void XPCServiceClient::vDropIfClosedByServiceLocked()
{
    // Between calls the service never sends, so anything to read is its end of stream.
    pollfd closed{fd_, POLLIN | POLLRDHUP, 0};
    // Without this look, the first call after the service hung up would fail on the dead stream.
    // Here the descriptor is dropped and bConnectLocked opens a new one. The zero time-out makes
    // poll return at once.
    if (fd_ >= 0 && poll(&closed, 1, 0) > 0) {
        close(fd_);
        fd_ = -1;
    }
}

bool XPCServiceClient::bCall(const char* selector, const std::string& argument,
                             std::string* reply)
{
    std::lock_guard<std::mutex> hold(lock_);
    // Set before the work starts, so each early return counts as a failure.
    lastCallFailed_ = true;
    vDropIfClosedByServiceLocked();
    if (!bConnectLocked())
        return false;
    if (!bXPCWriteFrame(fd_, XPCMakeRequest(selector, argument)) ||
        !bXPCReadFrame(fd_, reply, replyTimeoutMs_)) {
        // A reply that comes after the time-out would still be in the stream and be taken for the
        // answer to the next request, so the connection is dropped.
        close(fd_);
        fd_ = -1;
        return false;
    }
    lastCallFailed_ = false;
    return true;
}

// keepWaiting runs about every stepMs while no reply has begun, and returning false gives up the
// call. It runs with lock_ held, so it must not call a method of this client that takes the lock,
// such as vDisconnect. A negative stepMs would make poll wait without end and keepWaiting would
// not be asked.
bool XPCServiceClient::bCallWhile(const char* selector, const std::string& argument,
                                  std::string* reply, int stepMs,
                                  const std::function<bool()>& keepWaiting)
{
    std::lock_guard<std::mutex> hold(lock_);
    lastCallFailed_ = true;
    vDropIfClosedByServiceLocked();
    if (!bConnectLocked())
        return false;
    bool answered = bXPCWriteFrame(fd_, XPCMakeRequest(selector, argument));
    while (answered) {
        pollfd readable{fd_, POLLIN, 0};
        int ready = poll(&readable, 1, stepMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 0) {
            // Once a reply begins, the reply time-out bounds the rest of it.
            answered = ready > 0 && bXPCReadFrame(fd_, reply, replyTimeoutMs_);
            break;
        }
        answered = keepWaiting();
    }
    if (!answered) {
        close(fd_);
        fd_ = -1;
        return false;
    }
    lastCallFailed_ = false;
    return true;
}

void XPCServiceClient::vForward(const char* selector, const std::string& argument,
                                const XPCReplyBlock& reply)
{
    std::string answer;
    // bCall has released lock_ by now, so the reply block may use this client again. It runs on
    // the caller's thread before vForward returns; after a failure it is not called, and
    // lastCallFailed_ tells why nothing came.
    if (bCall(selector, argument, &answer) && reply)
        reply(answer);
}

void XPCServiceClient::isFilePathWritable_XPC(const std::string& argString, XPCReplyBlock reply)
{
    vForward(kXPCSelectorIsFilePathWritable, argString, reply);
}

void XPCServiceClient::writeDictionaryToPlistFile_XPC(const std::string& argString,
                                                      XPCReplyBlock reply)
{
    vForward(kXPCSelectorWriteDictionaryToPlist, argString, reply);
}

void XPCServiceClient::sendMagicPacket_XPC(const std::string& argString, XPCReplyBlock reply)
{
    vForward(kXPCSelectorSendMagicPacket, argString, reply);
}

void XPCServiceClient::sendEchoAndRecvReply_XPC(const std::string& argString,
                                                XPCReplyBlock reply)
{
    vForward(kXPCSelectorSendEchoAndRecvReply, argString, reply);
}

void XPCServiceClient::pdeSnmpGet_XPC(const std::string& argString, XPCReplyBlock reply)
{
    vForward(kXPCSelectorPdeSnmpGet, argString, reply);
}

// Shares lock_ with the other calls, so on one client it waits until a running call ends. Reaching
// the service during that call takes a second client.
void XPCServiceClient::cancelFileWrite_XPC(const std::string& argString, XPCReplyBlock reply)
{
    vForward(kXPCSelectorCancelFileWrite, argString, reply);
}
