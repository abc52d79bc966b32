#pragma once
// NSXPCListener and its delegate: the service's end of the UNIX-domain socket. The listener
// accepts connections on a thread of its own, refuses every peer whose user id (SO_PEERCRED)
// is not the service's own, and asks its delegate about the others.

#include <sys/types.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "XPC/NSXPCConnection.h"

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
    // The process's service listener on XPCServiceSocketPath(), or NULL when the socket
    // cannot be set up (the reason goes to the system log). Blocks SIGTERM, SIGINT and SIGHUP
    // in the calling thread, so call it before any other thread starts. The listener lives
    // for the process.
    static NSXPCListener* serviceListener();

    // A listener on the given socket path (the directory is prepared as for the service).
    // bListening() tells whether it could bind.
    explicit NSXPCListener(std::string socketPath);
    NSXPCListener(const NSXPCListener&) = delete;
    NSXPCListener& operator=(const NSXPCListener&) = delete;
    ~NSXPCListener();

    bool bListening() const { return fd_ >= 0; }
    const std::string& socketPath() const { return path_; }

    // The delegate is borrowed, as on the platform; it must outlive the listener.
    void setDelegate(NSXPCListenerDelegate* delegate) { delegate_ = delegate; }

    // Starts accepting. For the service listener it then serves until the process receives
    // SIGTERM, SIGINT or SIGHUP, invalidates and returns; other listeners return at once.
    void resume();
    // Stops accepting, ends every connection, waits for their threads and removes the socket.
    void invalidate();

private:
    void vAcceptLoop();
    void vAccept(int clientFd);
    void vReapFinishedLocked();

    std::string path_;
    int fd_ = -1;
    int wakePipe_[2] = {-1, -1};
    bool isServiceListener_ = false;
    NSXPCListenerDelegate* delegate_ = nullptr;
    std::mutex lock_;
    std::list<std::unique_ptr<NSXPCConnection>> connections_;
    std::thread acceptThread_;
    std::atomic<bool> invalidated_{false};
};
