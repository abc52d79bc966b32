#pragma once
// NSXPCConnection, the service side of one client connection. The listener creates it for an
// accepted client whose user id is the service's own and hands it to its delegate, which
// sets the exported interface and object and resumes it. From then on one thread of its own
// serves the connection's requests one after another: read a request frame, call the
// exported object's method, wait for its reply, write the reply frame. Connections are
// served concurrently.

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "XPC/NSXPCInterface.h"

class NSXPCConnection
{
public:
    // Takes ownership of the connected socket.
    NSXPCConnection(int fd, uid_t peerUid, pid_t peerPid);
    NSXPCConnection(const NSXPCConnection&) = delete;
    NSXPCConnection& operator=(const NSXPCConnection&) = delete;
    // Invalidates and waits for the serving thread.
    ~NSXPCConnection();

    // Set before resume(); the object is given as the pointer the interface's trampolines
    // expect (for XPC_Protocol, a std::shared_ptr<XPC_Protocol>).
    void setExportedInterface(std::shared_ptr<NSXPCInterface> interface);
    void setExportedObject(std::shared_ptr<void> object);

    // Set before resume(). The connection ends when no complete request arrives within
    // idleTimeoutMs of the previous reply (or of the start); a reply its client does not take
    // within that time ends it too. -1 (the default): no limit.
    void setIdleTimeout(int idleTimeoutMs) { idleTimeoutMs_ = idleTimeoutMs; }
    // Set before resume(): called once on the serving thread as its last act, after
    // bFinished() has become true, so its owner can reap it without waiting for anything.
    void setFinishedHandler(std::function<void()> handler) { finishedHandler_ = std::move(handler); }

    // Starts serving; a second call does nothing. Without an interface and object every
    // request ends the connection.
    void resume();
    // Ends the connection: the socket is shut down, a request in progress still finishes
    // (its reply is dropped). Any thread except the serving thread itself may then join it
    // through the destructor.
    void invalidate();

    uid_t effectiveUserIdentifier() const { return peerUid_; }
    pid_t processIdentifier() const { return peerPid_; }
    // True once the serving thread has ended (the client went away or invalidate()).
    bool bFinished() const { return finished_.load(); }

private:
    void vServe();
    bool bServeOne(const std::string& payload);

    int fd_;
    uid_t peerUid_;
    pid_t peerPid_;
    std::shared_ptr<NSXPCInterface> interface_;
    std::shared_ptr<void> object_;
    int idleTimeoutMs_ = -1;
    std::function<void()> finishedHandler_;
    std::mutex lock_;
    std::thread thread_;
    std::atomic<bool> invalidated_{false};
    std::atomic<bool> finished_{false};
};
