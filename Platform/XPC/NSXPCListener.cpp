// NSXPCListener: accepting clients of the service's own user on a UNIX-domain socket.
#include "XPC/NSXPCListener.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "XPC/XPCSettings.h"

namespace {

// Returns a listening descriptor, or -1 with the reason in *why and no descriptor left open.
int openListeningSocket(const std::string& path, std::string* why)
{
    sockaddr_un address{};
    // The terminating NUL has to fit too, so a path exactly as long as the array is refused.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        *why = "socket path too long";
        return -1;
    }
    if (!bXPCPrepareSocketDirectory(path, why))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = std::string("socket: ") + strerror(errno);
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A socket left by an earlier run is replaced; the directory is ours alone.
    struct stat st;
    // lstat does not follow a symbolic link and only a socket is removed; any other file at the
    // path stays and makes bind fail.
    if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        unlink(path.c_str());
    // The mode is narrowed between bind and listen, and no client can connect before listen.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || listen(fd, 128) != 0) {
        *why = "bind/listen " + path + ": " + strerror(errno);
        // The message was built first because close may change errno.
        close(fd);
        return -1;
    }
    return fd;
}

// Tells a supervisor that waits for us (systemd's Type=notify, the tests) that the socket
// accepts connections: "READY=1" to the datagram socket named in NOTIFY_SOCKET.
void vNotifyReady()
{
    const char* target = getenv("NOTIFY_SOCKET");
    sockaddr_un address{};
    if (!target || !*target || strlen(target) >= sizeof address.sun_path)
        return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, target, strlen(target));
    if (address.sun_path[0] == '@')
        address.sun_path[0] = '\0';  // abstract name
    // Every byte counts in an abstract name, so the length stops at the last real one: "@ab" gives
    // three bytes, a NUL, a and b. It is measured on target, since sun_path may now begin with a
    // NUL.
    socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + strlen(target));
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // Sent without its terminating NUL, as 7 bytes.
    static const char kReady[] = "READY=1";
    (void)!sendto(fd, kReady, sizeof kReady - 1, MSG_NOSIGNAL,
                  reinterpret_cast<sockaddr*>(&address), length);
    close(fd);
}

// How long a stop waits for requests in progress, and how long accepting pauses when the
// process is out of descriptors (a connection that ends resumes it sooner).
constexpr std::chrono::milliseconds kStopGrace(900);
constexpr std::chrono::milliseconds kAcceptPause(100);

bool bPeerCredentials(int fd, ucred* credentials)
{
    socklen_t length = sizeof *credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, credentials, &length) == 0 &&
           length == sizeof *credentials;
}

}  // namespace

// The setup runs once per process, and its outcome is kept: after a failure to listen each later
// call returns null as well.
NSXPCListener* NSXPCListener::serviceListener()
{
    static NSXPCListener* listener = [] {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGHUP);
        // Blocked before the accept and serving threads start, because new threads inherit the
        // mask. The signals then stay pending for the sigwait in resume() instead of ending the
        // process.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        auto* l = new NSXPCListener(XPCServiceSocketPath());
        if (!l->bListening()) {
            delete l;
            return static_cast<NSXPCListener*>(nullptr);
        }
        l->isServiceListener_ = true;
        return l;
    }();
    return listener;
}

// Failure is not thrown but shown by fd_ being -1, which turns resume() and invalidate() into
// no-ops.
NSXPCListener::NSXPCListener(std::string socketPath, XPCListenerLimits limits)
    : path_(std::move(socketPath)), limits_(limits)
{
    std::string why;
    fd_ = openListeningSocket(path_, &why);
    if (fd_ < 0) {
        syslog(LOG_ERR, "XPC: cannot listen: %s", why.c_str());
        return;
    }
    // The finished pipe is non-blocking at both ends: draining reads until it is empty, and a
    // serving thread must not get stuck writing its notice.
    if (pipe2(wakePipe_, O_CLOEXEC) != 0 || pipe2(finishedPipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        syslog(LOG_ERR, "XPC: pipe: %s", strerror(errno));
        close(fd_);
        fd_ = -1;
    }
}

NSXPCListener::~NSXPCListener()
{
    // Comes before the pipes are closed, because serving threads write to the finished pipe until
    // they are joined.
    invalidate();
    for (int* pipeEnds : {wakePipe_, finishedPipe_}) {
        for (int i = 0; i < 2; ++i) {
            if (pipeEnds[i] >= 0)
                close(pipeEnds[i]);
        }
    }
}

// An ordinary listener returns at once with its accept thread running. The service listener stays
// here until a stop signal arrives, then shuts down.
void NSXPCListener::resume()
{
    if (fd_ < 0 || invalidated_.load())
        return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // A second call finds the thread joinable and starts no other.
        if (!acceptThread_.joinable())
            acceptThread_ = std::thread([this] { vAcceptLoop(); });
    }
    if (!isServiceListener_)
        return;
    vNotifyReady();
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    int received = 0;
    while (sigwait(&signals, &received) != 0) {
    }
    if (!bInvalidateWithin(kStopGrace)) {
        syslog(LOG_NOTICE, "XPC: requests still running at the stop; ending without them");
        // Skips destructors and exit handlers, which would run while request threads are still
        // using the objects.
        _exit(0);
    }
}

void NSXPCListener::invalidate()
{
    // A negative grace waits without limit for requests in progress.
    bInvalidateWithin(std::chrono::milliseconds(-1));
}

// Returns false only when the grace runs out with requests still running. A repeated call returns
// true at once, even if the first is not done yet.
bool NSXPCListener::bInvalidateWithin(std::chrono::milliseconds grace)
{
    if (invalidated_.exchange(true) || fd_ < 0)
        return true;
    auto deadline = std::chrono::steady_clock::now() + grace;
    // The byte wakes the accept thread from its poll; the flag was set before, so the thread sees
    // a stop either way.
    char wake = 1;
    (void)!write(wakePipe_[1], &wake, 1);
    // Joined before fd_ is closed, so the loop cannot poll or accept on a descriptor number that
    // has been reused. After this nothing adds to connections_.
    if (acceptThread_.joinable())
        acceptThread_.join();
    // New clients are refused from here on.
    close(fd_);
    unlink(path_.c_str());

    // Taken out under the lock, so the waiting and joining below happen without it.
    std::list<std::unique_ptr<NSXPCConnection>> ending;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ending.swap(connections_);
    }
    // All are told to stop before any is waited for, so they wind down side by side within one
    // grace period.
    for (auto& connection : ending)
        connection->invalidate();
    for (;;) {
        bool allFinished = true;
        for (auto& connection : ending)
            allFinished = allFinished && connection->bFinished();
        // With no limit the loop ends on its first pass and the joins in clear() do the waiting.
        if (allFinished || grace.count() < 0)
            break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            // Joining would wait for the request; the caller ends the process instead.
            for (auto& connection : ending)
                connection.release();
            return false;
        }
        // A connection sets its finished flag before it writes a notice, and a notice written
        // after the check above stays in the pipe, so no ending is missed.
        pollfd finished{finishedPipe_[0], POLLIN, 0};
        if (poll(&finished, 1, static_cast<int>(left)) > 0)
            vDrainFinishedNotices();
    }
    ending.clear();  // joins each serving thread
    return true;
}

void NSXPCListener::vAcceptLoop()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            vReapFinishedLocked();
        }
        // While paused the listening socket is left out, so a full descriptor table never
        // makes this loop spin; a connection that ends frees a descriptor and resumes it.
        int wait = -1;
        bool paused = false;
        auto now = std::chrono::steady_clock::now();
        if (now < acceptPausedUntil_) {
            paused = true;
            // The cast rounds down, so 99.6 ms left gives 99 and the added one makes 100;
            // otherwise the loop would wake just early and poll with a zero wait.
            wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        acceptPausedUntil_ - now)
                                        .count()) +
                   1;
        }
        // poll skips a negative descriptor and reports no events for it, so the accept check below
        // stays false during a pause.
        pollfd fds[3] = {{paused ? -1 : fd_, POLLIN, 0},
                         {wakePipe_[0], POLLIN, 0},
                         {finishedPipe_[0], POLLIN, 0}};
        int ready = poll(fds, 3, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        // Looked at before the clients, so a stop wins over connections still waiting in the
        // queue.
        if (ready < 0 || fds[1].revents != 0 || invalidated_.load())
            return;
        if (fds[2].revents != 0) {
            vDrainFinishedNotices();
            // The reap at the top of the next round closes the ended connection's descriptor
            // before the listening socket is polled again.
            acceptPausedUntil_ = {};
        }
        if (fds[0].revents != 0)
            vAcceptOne();
    }
}

void NSXPCListener::vAcceptOne()
{
    int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
        // The client stays queued and the socket stays readable in these cases, so retrying at
        // once would spin. Other errors concern a single client and need no pause.
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // The time stays set after a pause runs out, until some connection ends, so failing
            // retries do not log the same warning every 100 ms.
            if (acceptPausedUntil_ == std::chrono::steady_clock::time_point{})
                syslog(LOG_WARNING, "XPC: accept: %s; pausing", strerror(errno));
            acceptPausedUntil_ = std::chrono::steady_clock::now() + kAcceptPause;
        }
        return;
    }
    // Ended connections are reaped before the count, and only this thread adds new ones, so the
    // number cannot grow between the check and the insertion.
    if (iRunningConnections() >= limits_.maxConnections) {
        syslog(LOG_WARNING, "XPC: %zu connections already; closing a new one",
               limits_.maxConnections);
        close(client);
        return;
    }
    vAccept(client);
}

size_t NSXPCListener::iRunningConnections()
{
    std::lock_guard<std::mutex> hold(lock_);
    vReapFinishedLocked();
    return connections_.size();
}

// The notices carry no data, only the fact that something ended. The loop relies on the
// non-blocking pipe: read returns -1 once it is empty.
void NSXPCListener::vDrainFinishedNotices()
{
    char notices[256];
    while (read(finishedPipe_[0], notices, sizeof notices) > 0) {
    }
}

void NSXPCListener::vAccept(int clientFd)
{
    // A UNIX socket can be reached by any local user who gets through the directory, so
    // the peer's user id is checked on every connection.
    ucred credentials{};
    // The user must match exactly: even root is refused unless the service itself runs as root.
    if (!bPeerCredentials(clientFd, &credentials) || credentials.uid != geteuid()) {
        syslog(LOG_ERR, "XPC: refused a connection from uid %d pid %d",
               static_cast<int>(credentials.uid), static_cast<int>(credentials.pid));
        close(clientFd);
        return;
    }
    auto connection =
        std::make_unique<NSXPCConnection>(clientFd, credentials.uid, credentials.pid);
    connection->setIdleTimeout(limits_.idleTimeoutMs);
    // The handler runs on the connection's own thread, so it captures just the descriptor number
    // and touches neither the listener nor its lock.
    int notify = finishedPipe_[1];
    connection->setFinishedHandler([notify] {
        char notice = 1;
        (void)!write(notify, &notice, 1);  // a full pipe already holds a notice
    });
    // The delegate sees the connection before it is listed and without lock_ held. With no
    // delegate every client is turned away.
    if (!delegate_ || !delegate_->listener(this, connection.get()))
        return;  // the connection's destructor closes the socket
    std::lock_guard<std::mutex> hold(lock_);
    connections_.push_back(std::move(connection));
}

// The caller holds lock_. Erasing joins the serving thread, which has set its finished flag and
// has only its handler left to run; that takes no lock, so the join cannot deadlock.
void NSXPCListener::vReapFinishedLocked()
{
    for (auto it = connections_.begin(); it != connections_.end();) {
        if ((*it)->bFinished())
            it = connections_.erase(it);
        else
            ++it;
    }
}
