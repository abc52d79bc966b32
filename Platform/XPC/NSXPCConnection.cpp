// NSXPCConnection: one client's requests served in order on a thread of its own.
#include "XPC/NSXPCConnection.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <syslog.h>
#include <unistd.h>

#include <condition_variable>

#include "XPC/XPCFrame.h"

namespace {

// The reply of one request. A block copies a shared guard; when the last copy goes without
// a reply the request counts as abandoned, so the connection never waits for ever.
struct ReplyState
{
    std::mutex lock;
    std::condition_variable changed;
    bool replied = false;
    bool abandoned = false;
    std::string text;
};

struct ReplyGuard
{
    explicit ReplyGuard(std::shared_ptr<ReplyState> s) : state(std::move(s)) {}
    ~ReplyGuard()
    {
        std::lock_guard<std::mutex> hold(state->lock);
        state->abandoned = true;
        state->changed.notify_all();
    }
    std::shared_ptr<ReplyState> state;
};

XPCReplyBlock makeReplyBlock(const std::shared_ptr<ReplyState>& state)
{
    auto guard = std::make_shared<ReplyGuard>(state);
    return [guard](const std::string& reply) {
        std::lock_guard<std::mutex> hold(guard->state->lock);
        if (guard->state->replied)
            return;  // exactly once: later calls are ignored
        guard->state->replied = true;
        guard->state->text = reply;
        guard->state->changed.notify_all();
    };
}

}  // namespace

NSXPCConnection::NSXPCConnection(int fd, uid_t peerUid, pid_t peerPid)
    : fd_(fd), peerUid_(peerUid), peerPid_(peerPid)
{
}

NSXPCConnection::~NSXPCConnection()
{
    invalidate();
    if (thread_.joinable())
        thread_.join();
    close(fd_);
}

void NSXPCConnection::setExportedInterface(std::shared_ptr<NSXPCInterface> interface)
{
    std::lock_guard<std::mutex> hold(lock_);
    interface_ = std::move(interface);
}

void NSXPCConnection::setExportedObject(std::shared_ptr<void> object)
{
    std::lock_guard<std::mutex> hold(lock_);
    object_ = std::move(object);
}

void NSXPCConnection::resume()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (thread_.joinable() || finished_.load())
        return;
    if (idleTimeoutMs_ >= 0) {
        // A client that stops reading must not hold this thread in a send for ever.
        timeval limit{idleTimeoutMs_ / 1000, (idleTimeoutMs_ % 1000) * 1000};
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    thread_ = std::thread([this] { vServe(); });
}

void NSXPCConnection::invalidate()
{
    if (!invalidated_.exchange(true))
        shutdown(fd_, SHUT_RDWR);
}

void NSXPCConnection::vServe()
{
    std::string payload;
    while (!invalidated_.load() && bXPCReadFrame(fd_, &payload, idleTimeoutMs_)) {
        if (!bServeOne(payload))
            break;
    }
    shutdown(fd_, SHUT_RDWR);
    finished_.store(true);
    if (finishedHandler_)
        finishedHandler_();
}

bool NSXPCConnection::bServeOne(const std::string& payload)
{
    std::string selector;
    std::string argument;
    std::shared_ptr<NSXPCInterface> interface;
    std::shared_ptr<void> object;
    {
        std::lock_guard<std::mutex> hold(lock_);
        interface = interface_;
        object = object_;
    }
    const XPCMethodEntry* method = nullptr;
    if (bXPCSplitRequest(payload, &selector, &argument) && interface && object)
        method = interface->methodForSelector(selector);
    if (!method) {
        syslog(LOG_ERR, "XPC: connection from pid %d sent an unknown request; closing it",
               static_cast<int>(peerPid_));
        return false;
    }

    auto state = std::make_shared<ReplyState>();
    try {
        method->invoke(object.get(), argument, makeReplyBlock(state));
    } catch (...) {
        // A method that throws never replies; the guard marks the request abandoned.
    }
    std::unique_lock<std::mutex> hold(state->lock);
    state->changed.wait(hold, [&] { return state->replied || state->abandoned; });
    if (!state->replied)
        return false;
    return bXPCWriteFrame(fd_, state->text);
}
