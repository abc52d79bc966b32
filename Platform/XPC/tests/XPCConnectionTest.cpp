// The listener, connection and client over a real UNIX-domain socket: frames, order,
// exactly-once replies, concurrency between connections and the peer's user id.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "XPC/NSXPCListener.h"
#include "XPC/XPCFrame.h"
#include "XPC/XPCProtocol.h"
#include "XPC/XPCServiceClient.h"
#include "XPC/XPCSettings.h"

namespace {

// A protocol object whose methods show how the connection treats replies.
class ScriptedService : public XPC_Protocol
{
public:
    // Runs a real listener in a temporary directory and talks to it as a client would.
    // ScriptedDelegate exports one shared ScriptedService on each connection it accepts, so calls
    // on different connections meet in the same object and can wait for each other. Some tests
    // write raw frames through rawConnect to control the exact bytes and their timing; others use
    // XPCServiceClient to check its own behaviour. The fixture builds a new service and listener
    // for each test, so a gate opened in one does not stay open in the next.
    ~ScriptedService() override
    {
        for (std::thread& t : late_)
            t.join();
    }
    // Answers at once with what it was given.
    void isFilePathWritable_XPC(const std::string& arg, XPCReplyBlock reply) override
    {
        reply("W:" + arg);
    }
    // Never answers.
    void writeDictionaryToPlistFile_XPC(const std::string&, XPCReplyBlock) override {}
    // Answers twice; only the first may reach the client.
    void sendMagicPacket_XPC(const std::string& arg, XPCReplyBlock reply) override
    {
        reply("first:" + arg);
        // Were this one sent as well, the client would read it as the answer to its next request.
        reply("second:" + arg);
    }
    // Answers later from another thread.
    void sendEchoAndRecvReply_XPC(const std::string& arg, XPCReplyBlock reply) override
    {
        // Methods may run for several connections at the same time, so the vector is changed under
        // the lock.
        std::lock_guard<std::mutex> hold(lock_);
        // The thread holds its own copies of arg and reply, because it may run after this method
        // has returned.
        late_.emplace_back([arg, reply] { reply("late:" + arg); });
    }
    // Blocks until another connection opens the gate (5 s at most).
    void pdeSnmpGet_XPC(const std::string&, XPCReplyBlock reply) override
    {
        std::unique_lock<std::mutex> hold(lock_);
        // wait_for releases the lock while it waits, which lets cancelFileWrite_XPC set gate_. The
        // predicate also covers a gate that was opened before the wait began.
        bool opened = gateChanged_.wait_for(hold, std::chrono::seconds(5), [&] { return gate_; });
        reply(opened ? "gate opened" : "gate stayed shut");
    }
    void cancelFileWrite_XPC(const std::string&, XPCReplyBlock reply) override
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            gate_ = true;
        }
        // Notified after the inner block has released the lock, so the woken thread does not run
        // straight into it.
        gateChanged_.notify_all();
        reply("opened");
    }

private:
    std::mutex lock_;
    std::condition_variable gateChanged_;
    bool gate_ = false;
    // Joined in the destructor, since destroying a std::thread that is still joinable ends the
    // program.
    std::vector<std::thread> late_;
};

class ScriptedDelegate : public NSXPCListenerDelegate
{
public:
    explicit ScriptedDelegate(std::shared_ptr<ScriptedService> s) : service_(std::move(s)) {}
    bool listener(NSXPCListener*, NSXPCConnection* connection) override
    {
        // Interface and object are in place before resume(), so the first request already finds
        // them.
        connection->setExportedInterface(
            NSXPCInterface::interfaceWithProtocol(XPC_ProtocolDescription()));
        // Converted to XPC_Protocol first, because invoke in the selector table casts its void
        // pointer back to exactly that type.
        connection->setExportedObject(std::static_pointer_cast<XPC_Protocol>(service_));
        connection->resume();
        return true;
    }

private:
    std::shared_ptr<ScriptedService> service_;
};

class XPCConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into this buffer, so it has to be an array and not a
        // pointer to a literal.
        char templ[] = "/tmp/qv-xpc-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        // The run folder does not exist yet; the listener has to create it before it can bind.
        path_ = dir_ + "/run/test.sock";
        listener_ = std::make_unique<NSXPCListener>(path_);
        ASSERT_TRUE(listener_->bListening());
        // The delegate is set before resume(), so that no connection arrives without one to accept
        // it.
        listener_->setDelegate(&delegate_);
        listener_->resume();
    }
    void TearDown() override
    {
        // The listener goes first, while its delegate, the service and the socket's directory
        // still exist.
        listener_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Gives a plain stream without the client's checks. The caller closes the descriptor.
    int rawConnect()
    {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and one byte is held back, so the path stays NUL-terminated even
        // if it is cut.
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns an int.
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    // True when the peer closed the stream within the deadline.
    static bool closedWithin(int fd, int timeoutMs)
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1)
            return false;
        char byte;
        // Zero bytes mean end of stream. If a reply arrives instead, recv returns 1 and the answer
        // is false.
        return recv(fd, &byte, 1, 0) == 0;
    }

    std::string dir_;
    std::string path_;
    std::shared_ptr<ScriptedService> service_ = std::make_shared<ScriptedService>();
    // Built from service_, which therefore has to be declared above it.
    ScriptedDelegate delegate_{service_};
    std::unique_ptr<NSXPCListener> listener_;
};

TEST_F(XPCConnectionTest, SocketLivesInAPrivateDirectory)
{
    struct stat st;
    ASSERT_EQ(lstat((dir_ + "/run").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The socket file itself, too, gives group and others no permission.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(XPCConnectionTest, PipelinedRequestsAreAnsweredOnceEachAndInOrder)
{
    int fd = rawConnect();
    // All four requests go out before any reply is read.
    ASSERT_TRUE(bXPCWriteFrame(fd, XPCMakeRequest(kXPCSelectorSendMagicPacket, "1")));
    ASSERT_TRUE(bXPCWriteFrame(fd, XPCMakeRequest(kXPCSelectorSendEchoAndRecvReply, "2")));
    ASSERT_TRUE(bXPCWriteFrame(fd, XPCMakeRequest(kXPCSelectorIsFilePathWritable, "3")));
    ASSERT_TRUE(bXPCWriteFrame(fd, XPCMakeRequest(kXPCSelectorSendMagicPacket, "4")));
    // The second answer comes from another thread, yet must come before W:3: replies follow the
    // order of the requests and not the moment they are ready. A duplicate from
    // sendMagicPacket_XPC would show up as second:1 in the second read.
    const char* expected[] = {"first:1", "late:2", "W:3", "first:4"};
    for (const char* e : expected) {
        std::string reply;
        ASSERT_TRUE(bXPCReadFrame(fd, &reply));
        EXPECT_EQ(reply, e);
    }
    close(fd);
}

TEST_F(XPCConnectionTest, MalformedRequestsEndTheConnection)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The lengths are counted by hand. The first frame has 4 header bytes and 6 of payload, so 10.
    // In the second the literal is split after \x03, since a, b and c are hex digits and would
    // join the escape. In the last, 0x27 is 39: 37 characters of selector, the NUL and the x.
    const Case kCases[] = {
        {"unknown selector", std::string("\0\0\0\x06nope:\0", 10)},
        {"no NUL after the selector", std::string("\0\0\0\x03" "abc", 7)},
        {"length beyond the limit", std::string("\x7f\xff\xff\xff", 4)},
        {"a method that never replies",
         std::string("\0\0\0\x27", 4) + XPCMakeRequest(kXPCSelectorWriteDictionaryToPlist, "x")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new connection for each case, since the service is expected to close it.
        int fd = rawConnect();
        ASSERT_EQ(send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(c.bytes.size()));
        // For the method that never replies, the close is the client's only sign that no answer
        // will come.
        EXPECT_TRUE(closedWithin(fd, 5000));
        close(fd);
    }
    // The listener still serves new connections afterwards.
    XPCServiceClient client(path_);
    std::string reply;
    ASSERT_TRUE(client.bCall(kXPCSelectorIsFilePathWritable, "ok", &reply));
    EXPECT_EQ(reply, "W:ok");
}

TEST_F(XPCConnectionTest, ConnectionsAreServedConcurrently)
{
    // The first client's request waits for the second client's; served one connection
    // after another it would time out.
    XPCServiceClient first(path_);
    // Two clients are needed because one client holds its lock for the whole call, so the second
    // request would not leave before the first was answered.
    XPCServiceClient second(path_);
    auto waiting = std::async(std::launch::async, [&] {
        std::string reply;
        // The result is not checked here; a failed call leaves a text other than the expected one,
        // which the last comparison catches.
        first.bCall(kXPCSelectorPdeSnmpGet, "", &reply);
        return reply;
    });
    std::string opened;
    ASSERT_TRUE(second.bCall(kXPCSelectorCancelFileWrite, "", &opened));
    EXPECT_EQ(opened, "opened");
    // Longer than the 5 s the gate waits, so a gate that stays shut is reported by its own text
    // and not as a hang.
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(waiting.get(), "gate opened");
}

TEST_F(XPCConnectionTest, ClientProxyCallsTheReplyBlockOnlyWhenTheServiceAnswered)
{
    XPCServiceClient client(path_);
    std::vector<std::string> replies;
    client.isFilePathWritable_XPC("/a", [&](const std::string& r) { replies.push_back(r); });
    // The service closes this connection without an answer, so the block is not run. The call
    // after it succeeds because the client connects again by itself.
    client.writeDictionaryToPlistFile_XPC("x", [&](const std::string& r) { replies.push_back(r); });
    EXPECT_TRUE(client.lastCallFailed());
    client.isFilePathWritable_XPC("/b", [&](const std::string& r) { replies.push_back(r); });
    EXPECT_FALSE(client.lastCallFailed());
    EXPECT_EQ(replies, (std::vector<std::string>{"W:/a", "W:/b"}));

    // The directory exists and passes the client's check, so it is the connect to the missing
    // socket that fails.
    XPCServiceClient nowhere(dir_ + "/run/absent.sock");
    bool called = false;
    nowhere.isFilePathWritable_XPC("/a", [&](const std::string&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(nowhere.lastCallFailed());
}

// Runs in a forked child as nobody: 0 connect refused by the directory, 1 connected but
// the service closed without an answer, 2 an answer came, 3 setup failed.
int tryAsNobody(const std::string& path)
{
    pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once the user id is no longer root, setgid would be
        // refused.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        // Connects by hand, since XPCServiceClient would refuse a directory owned by another user
        // before it reached the listener.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(0);
        std::string reply;
        // The listener may close the stream before the request is written, so a failed write
        // counts as a refusal too.
        if (!bXPCWriteFrame(fd, XPCMakeRequest(kXPCSelectorIsFilePathWritable, "/x")))
            _exit(1);
        // _exit skips the exit handlers and buffered output the child has inherited from the test
        // program.
        _exit(bXPCReadFrame(fd, &reply) ? 2 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal is reported as a failed setup.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST_F(XPCConnectionTest, ClientOfAnotherUserIsRefused)
{
    ASSERT_EQ(geteuid(), 0u) << "this test drops to nobody and needs to start as root";
    // The private directory keeps other users away altogether.
    EXPECT_EQ(tryAsNobody(path_), 0);
    // Opened up, the connection reaches the listener, which refuses the other uid.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    // Connecting needs search permission on each directory of the path and write permission on the
    // socket, so three modes are opened.
    ASSERT_EQ(chmod((dir_ + "/run").c_str(), 0755), 0);
    ASSERT_EQ(chmod(path_.c_str(), 0777), 0);
    EXPECT_EQ(tryAsNobody(path_), 1);
    // The client too refuses a socket whose directory others could have written.
    ASSERT_EQ(chmod((dir_ + "/run").c_str(), 0777), 0);
    // This client runs under the service's own user id, so the refusal comes from the directory's
    // 0777 mode and not from the peer check.
    XPCServiceClient client(path_);
    EXPECT_FALSE(client.bConnect());
}

TEST(XPCSettings, SocketPathFollowsTheOverrideThenTheRuntimeDirectory)
{
    // getenv returns null for an unset name, and a std::string must not be built from null.
    std::string saved = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
    setenv("QV_SERVICE_SOCKET", "/tmp/explicit.sock", 1);
    EXPECT_EQ(XPCServiceSocketPath(), "/tmp/explicit.sock");
    unsetenv("QV_SERVICE_SOCKET");
    // The override is gone by now, so the runtime directory decides; with that unset as well, the
    // path falls back to /tmp with the user id in it.
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(XPCServiceSocketPath(), "/run/user/1000/MacZelXPCService/MacZelXPCService.sock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(XPCServiceSocketPath(),
              "/tmp/MacZelXPCService-" + std::to_string(geteuid()) + "/MacZelXPCService.sock");
    if (!saved.empty())
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
