#pragma once
// NSXPCListener and its delegate: the service's end of the UNIX-domain socket. The listener
// accepts connections on a thread of its own, refuses every peer whose user id (SO_PEERCRED)
// is not the service's own, and asks its delegate about the others. It keeps to its limits
// (XPCSettings.h): connections over the cap are closed at once, idle ones are ended, ended
// ones are released as soon as they end, and when the process runs out of descriptors it
// pauses accepting instead of spinning.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "XPC/NSXPCConnection.h"
#include "XPC/XPCSettings.h"

class NSXPCListener;

class NSXPCListenerDelegate
{
public:
    virtual ~NSXPCListenerDelegate() = default;
    // listener:shouldAcceptNewConnection:. Configure and resume the connection and answer
    // true to keep it; false closes it. Runs on the listener's accept thread.
    virtual bool listener(NSXPCListener* listener, NSXPCConnection* shouldAcceptNewConnection) = 0;
};

class NSXPCListener
{
public:
    // The process's service listener on XPCServiceSocketPath() with
    // XPCServiceListenerLimits(), or NULL when the socket cannot be set up (the reason goes
    // to the system log). Blocks SIGTERM, SIGINT and SIGHUP in the calling thread, so call it
    // before any other thread starts. The listener lives for the process.
    static NSXPCListener* serviceListener();

    // A listener on the given socket path (the directory is prepared as for the service).
    // bListening() tells whether it could bind.
    explicit NSXPCListener(std::string socketPath,
                           XPCListenerLimits limits = XPCServiceListenerLimits());
    NSXPCListener(const NSXPCListener&) = delete;
    NSXPCListener& operator=(const NSXPCListener&) = delete;
    ~NSXPCListener();

    bool bListening() const { return fd_ >= 0; }
    const std::string& socketPath() const { return path_; }

    // The delegate is borrowed, as on the platform; it must outlive the listener.
    void setDelegate(NSXPCListenerDelegate* delegate) { delegate_ = delegate; }

    // Starts accepting. For the service listener it then serves until the process receives
    // SIGTERM, SIGINT or SIGHUP, invalidates and returns; a request still running a second
    // after the signal (an SNMP GET or an echo waiting out its time-out) is not waited for:
    // the process then ends at once, so a stop by the service manager always works. Other
    // listeners return at once.
    void resume();
    // Stops accepting and removes the socket, ends every connection and waits for their
    // threads.
    void invalidate();

private:
    // invalidate() waiting at most grace for requests in progress (negative: for all of
    // them); false when some were still running, which are then left running.
    bool bInvalidateWithin(std::chrono::milliseconds grace);
    void vAcceptLoop();
    void vAcceptOne();
    void vAccept(int clientFd);
    void vReapFinishedLocked();
    void vDrainFinishedNotices();
    size_t iRunningConnections();

    std::string path_;
    XPCListenerLimits limits_;
    int fd_ = -1;
    int wakePipe_[2] = {-1, -1};
    // Written by each connection as it ends, so the accept thread reaps it at once.
    int finishedPipe_[2] = {-1, -1};
    // While the process is out of descriptors accepting pauses until then.
    std::chrono::steady_clock::time_point acceptPausedUntil_{};
    bool isServiceListener_ = false;
    NSXPCListenerDelegate* delegate_ = nullptr;
    std::mutex lock_;
    std::list<std::unique_ptr<NSXPCConnection>> connections_;
    std::thread acceptThread_;
    std::atomic<bool> invalidated_{false};
};
