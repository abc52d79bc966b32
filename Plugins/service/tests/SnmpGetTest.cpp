// SNMP GET through the running service against a real snmpd on 127.0.0.1, and against a
// silent loopback port that plays a printer that does not answer.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "ServiceFixture.h"
#include "XPC/XPCArguments.h"
#include "XPC/XPCServiceClient.h"

namespace {

// What the agent serves; the comments name what each value shows.
const char kAgentConfig[] =
    "override .1.3.6.1.4.1.99999.1.0 integer 42\n"
    "override .1.3.6.1.4.1.99999.2.0 octet_str \"Tray 1 Plain\"\n"
    "override .1.3.6.1.4.1.99999.3.0 octet_str 0x001A2B3C4D5E\n"   // binary, for the MAC form
    "override .1.3.6.1.4.1.99999.4.0 object_id .1.3.6.1.4.1\n"
    "override .1.3.6.1.4.1.99999.5.0 integer -7\n"
    "override .1.3.6.1.4.1.99999.6.0 octet_str \"abc\"\n"           // too short for the MAC form
    "override .1.3.6.1.4.1.99999.7.0 octet_str \""
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
    "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901"
    "23456789012345678901234567890123456789012345678901234567890123456789012345678901234\"\n";

// The snmpd agent and the service are started once and shared by the whole suite, while each test
// gets its own client connection. A test builds a request with request(), sends it with get() and
// compares the exact reply text. Settings that stick in the service therefore pass from one test
// to the next, which is why some tests give their own time-out or start a service of their own.
class SnmpGetTest : public ::testing::Test
{
protected:
    // The || chain stops at the first failure, so the service is not started when snmpd did not
    // come up. The reason is only stored here; SetUp turns it into a failure of each test.
    static void SetUpTestSuite()
    {
        std::string why;
        snmpd_ = new ServiceProcess;
        service_ = new ServiceProcess;
        if (!bStartSnmpd(snmpd_, kAgentConfig, &agentPort_, &why) ||
            !bStartService(service_, {}, &why))
            startFailure_ = why;
    }
    static void TearDownTestSuite()
    {
        delete service_;
        delete snmpd_;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a process
    // that did not start.
    void SetUp() override
    {
        ASSERT_TRUE(startFailure_.empty()) << startFailure_;
        client_ = std::make_unique<XPCServiceClient>(service_->socketPath());
    }

    // The port is filled in by bStartSnmpd, so the address is usable only after the suite's
    // set-up.
    static std::string agent() { return "127.0.0.1:" + std::to_string(agentPort_); }
    static std::string cancelPath(const std::string& name)
    {
        return service_->directory() + "/" + name;
    }

    // Setting cancelFlag to 0 makes the request cancellable: what counts is that the flag holds a
    // value, and a test resets it to get a request that ignores its file. The running number gives
    // each request of a test its own cancel file, so that cancelling one cannot end another.
    XPCSnmpGetRequest request(int type, std::vector<std::string> commandLine, int textFlag = 0)
    {
        XPCSnmpGetRequest r;
        r.valueType = type;
        r.cancelFlag = 0;
        r.cancelFilePath = cancelPath("cancel-" + std::to_string(++sequence_));
        r.textFlag = textFlag;
        r.commandLine = std::move(commandLine);
        return r;
    }
    // Without a client the fixture's own connection is used. A call that fails is reported by
    // EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that returns a value, and the
    // caller still gets whatever is in reply to compare.
    std::string get(const XPCSnmpGetRequest& r, XPCServiceClient* client = nullptr)
    {
        std::string reply;
        EXPECT_TRUE((client ? client : client_.get())
                        ->bCall(kXPCSelectorPdeSnmpGet, XPCMakeSnmpGetArgument(r), &reply));
        return reply;
    }
    // Linux lists each thread of a process as an entry of /proc/<pid>/task. The result is 0 if
    // that directory cannot be opened.
    int serviceThreads()
    {
        std::string dir = "/proc/" + std::to_string(service_->pid()) + "/task";
        int count = 0;
        if (DIR* d = opendir(dir.c_str())) {
            // The entries are named by thread number, so the leading dot leaves out just "." and
            // "..".
            while (dirent* e = readdir(d))
                count += e->d_name[0] != '.';
            closedir(d);
        }
        return count;
    }

    static ServiceProcess* snmpd_;
    static ServiceProcess* service_;
    static int agentPort_;
    // Empty means that both processes came up.
    static std::string startFailure_;
    std::unique_ptr<XPCServiceClient> client_;
    int sequence_ = 0;
};

ServiceProcess* SnmpGetTest::snmpd_ = nullptr;
ServiceProcess* SnmpGetTest::service_ = nullptr;
int SnmpGetTest::agentPort_ = 0;
std::string SnmpGetTest::startFailure_;

// One row of the table below: the command line is put together from options and oids, and reply is
// the complete text expected back.
struct ReplyCase
{
    const char* name;
    int type;
    std::vector<std::string> options;  // between the program name and the agent
    std::vector<std::string> oids;
    // 1 asks for a string in the MAC form, 0 for the string as served.
    int textFlag;
    const char* reply;
};

// A success names the result field and its value, a failure carries a number after rtn_ExitValue.
// Both are compared as whole strings, so a change in the reply format fails here as well as a
// wrong value.
TEST_F(SnmpGetTest, AnswersEachValueKindExactly)
{
    const std::vector<std::string> v2c = {"-v2c", "-c", "public", "-t", "1"};
    const std::vector<std::string> v1 = {"-v1", "-c", "public", "-t", "1"};
    // The protocol version matters for unknown identifiers: SNMPv1 fails the whole request with an
    // error status, while v2c answers normally and puts an exception in place of the value. The
    // same identifier 99999.9.0 therefore gives -30896 under v1 and -50 under v2c.
    const ReplyCase kCases[] = {
        {"integer", 2, v2c, {"1.3.6.1.4.1.99999.1.0"}, 0, "TRUE:uResult.integer=42"},
        {"negative integer", 2, v2c, {".1.3.6.1.4.1.99999.5.0"}, 0, "TRUE:uResult.integer=-7"},
        {"string", 4, v2c, {"1.3.6.1.4.1.99999.2.0"}, 0, "TRUE:uResult.string=Tray 1 Plain"},
        {"six binary bytes in the MAC form", 4, v1, {"1.3.6.1.4.1.99999.3.0"}, 1,
         "TRUE:uResult.string=00:1a:2b:3c:4d:5e"},
        {"object identifier without a leading dot", 6, v2c, {"1.3.6.1.4.1.99999.4.0"}, 0,
         "TRUE:uResult.string=1.3.6.1.4.1"},
        {"only the first identifier counts", 2, v2c,
         {"1.3.6.1.4.1.99999.1.0", "1.3.6.1.4.1.99999.5.0"}, 0, "TRUE:uResult.integer=42"},
        {"integer asked, string served", 2, v2c, {"1.3.6.1.4.1.99999.2.0"}, 0,
         "FALSE:rtn_ExitValue=-50"},
        {"unknown value type asked", 5, v2c, {"1.3.6.1.4.1.99999.1.0"}, 0,
         "FALSE:rtn_ExitValue=-50"},
        {"v2c unknown identifier: an exception, not the asked type", 2, v2c,
         {"1.3.6.1.4.1.99999.9.0"}, 0, "FALSE:rtn_ExitValue=-50"},
        {"v1 unknown identifier: noSuchName", 2, v1, {"1.3.6.1.4.1.99999.9.0"}, 0,
         "FALSE:rtn_ExitValue=-30896"},
        {"v1 unknown first identifier: resent without it, status kept", 2, v1,
         {"1.3.6.1.4.1.99999.9.0", "1.3.6.1.4.1.99999.1.0"}, 0, "FALSE:rtn_ExitValue=-30896"},
        {"identifier that does not parse", 2, v2c, {"1.3.6.1.4.1.99999.x"}, 0,
         "FALSE:rtn_ExitValue=-30887"},
        {"MAC form of a three-byte string", 4, v2c, {"1.3.6.1.4.1.99999.6.0"}, 1,
         "FALSE:rtn_ExitValue=-50"},
        {"string longer than the result field", 4, v2c, {"1.3.6.1.4.1.99999.7.0"}, 0,
         "FALSE:rtn_ExitValue=-50"},
        {"no identifier after the agent", 2, v2c, {}, 0, "FALSE:rtn_ExitValue=-50"},
        {"unknown option", 2, {"-v2c", "-Q", "-c", "public"}, {"1.3.6.1.4.1.99999.1.0"}, 0,
         "FALSE:rtn_ExitValue=-50"},
    };
    for (const ReplyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> line = {"snmpget"};
        line.insert(line.end(), c.options.begin(), c.options.end());
        line.push_back(agent());
        line.insert(line.end(), c.oids.begin(), c.oids.end());
        EXPECT_EQ(get(request(c.type, line, c.textFlag)), c.reply);
    }
}

// These requests get a bare "FALSE" with no rtn_ExitValue part, unlike the failures in the table
// above.
TEST_F(SnmpGetTest, MalformedRequestsAnswerFalse)
{
    std::string reply;
    // Each value stands in front of its marker, as in "2:iType:". The third string begins with
    // iType, so it has no argCount marker before it.
    const std::string kCases[] = {
        "",                                                     // no markers at all
        "1:argCount:2:iType:0:cancelFlag:/tmp/x:CancelFileName:",  // later markers missing
        "2:iType:0:cancelFlag:/tmp/x:CancelFileName:0:gSnmpTimeout:0:gSnmpRetries:0:rtnCharFlag:",
    };
    for (const std::string& argument : kCases) {
        SCOPED_TRACE(argument);
        // The call itself must succeed even for a malformed argument. The same connection serves
        // all the cases, so this also shows that a bad one does not close it.
        ASSERT_TRUE(client_->bCall(kXPCSelectorPdeSnmpGet, argument, &reply));
        EXPECT_EQ(reply, "FALSE");
    }
    // A command line that only asks for the configuration help reads nothing.
    EXPECT_EQ(get(request(2, {"snmpget", "-H"})), "FALSE");
    // The service still answers properly afterwards (with a time-out a loaded machine meets).
    EXPECT_EQ(get(request(2, {"snmpget", "-v2c", "-c", "public", "-t", "5", "-r", "1", agent(),
                              "1.3.6.1.4.1.99999.1.0"})),
              "TRUE:uResult.integer=42");
}

// The relay stands between the service and the agent and notes the request ids that pass, so an
// empty list shows that the service gave up before sending.
TEST_F(SnmpGetTest, SendsNothingForABadIdentifierOrACancelFileThatCannotBeCreated)
{
    SnmpRelay relay;
    std::string why;
    ASSERT_TRUE(relay.bStart(agentPort_, &why)) << why;
    EXPECT_EQ(get(request(2, {"snmpget", "-v2c", "-c", "public", relay.address(),
                              "1.3.6.1.4.1.99999.x"})),
              "FALSE:rtn_ExitValue=-30887");
    XPCSnmpGetRequest r =
        request(2, {"snmpget", "-v2c", "-c", "public", relay.address(), "1.3.6.1.4.1.99999.1.0"});
    // The parent directory does not exist, so the cancel file cannot be created there. The
    // identifier is a good one this time, which leaves the path as the only reason to fail.
    r.cancelFilePath = service_->directory() + "/no-such-dir/cancel";
    EXPECT_EQ(get(r), "FALSE");
    EXPECT_EQ(relay.takeRequestIds().size(), 0u);
    // The relay does pass requests (with a time-out a loaded machine meets).
    EXPECT_EQ(get(request(2, {"snmpget", "-v2c", "-c", "public", "-t", "5", "-r", "1",
                              relay.address(), "1.3.6.1.4.1.99999.1.0"})),
              "TRUE:uResult.integer=42");
    // Without this request the zero above would prove little, as a relay that forwards nothing
    // would give it too. A resend keeps the count at 1.
    EXPECT_EQ(relay.takeRequestIds().size(), 1u);
}

// Under v1 the unknown identifier fails the whole GET. With the resend on, a second GET asks for
// the known one alone, which makes two request ids; with it off there is one. The reply is the
// same either way, so only the relay's count tells the two apart.
TEST_F(SnmpGetTest, DoNotFixOptionTogglesTheResendWithoutTheFailingVariable)
{
    SnmpRelay relay;
    std::string why;
    ASSERT_TRUE(relay.bStart(agentPort_, &why)) << why;
    const std::string unknown = "1.3.6.1.4.1.99999.9.0";
    const std::string known = "1.3.6.1.4.1.99999.1.0";
    // The GETs the service made, each counted once however often a slow agent made it resend.
    auto requests = [&](std::vector<std::string> options) {
        std::vector<std::string> line = {"snmpget", "-v1", "-c", "public", "-t", "2"};
        line.insert(line.end(), options.begin(), options.end());
        line.insert(line.end(), {relay.address(), unknown, known});
        EXPECT_EQ(get(request(2, line)), "FALSE:rtn_ExitValue=-30896");
        return relay.takeRequestIds().size();
    };
    // The order of these four calls matters, as each count depends on the setting left by the
    // calls before it. The two -Cf calls cancel out, so the shared service ends as it began.
    EXPECT_EQ(requests({}), 2u);
    EXPECT_EQ(requests({"-Cf"}), 1u);  // the setting is now on
    EXPECT_EQ(requests({}), 1u);       // and stays on for later requests
    EXPECT_EQ(requests({"-Cf"}), 2u);  // until an f flips it back
}

// Retry and time-out values stick in a service, so the defaults can be seen only in one that has
// served no request yet. Every get() here must pass the local client, because the fixture's own
// leads to the shared service.
TEST_F(SnmpGetTest, PrinterThatNeverAnswersGivesNoAnswerAfterEveryRetry)
{
    int port = 0;
    // The socket stays open but is never answered from, so the sends queue up in it and can be
    // counted afterwards.
    int silent = iBindLoopbackUdp(0, &port);
    ASSERT_GE(silent, 0);
    std::string target = "127.0.0.1:" + std::to_string(port);
    // The defaults of a fresh service: 250 microseconds and 3 retries, so four sends.
    ServiceProcess fresh;
    std::string why;
    ASSERT_TRUE(bStartService(&fresh, {}, &why)) << why;
    XPCServiceClient client(fresh.socketPath());
    EXPECT_EQ(get(request(2, {"snmpget", "-v2c", "-c", "public", target, "1.3.6.1.2.1.1.1.0"}),
                  &client),
              "FALSE:rtn_ExitValue=-9780");
    // One first send and 3 retries make 4. Draining also empties the queue, so the next count
    // starts from zero.
    EXPECT_EQ(iDrainDatagrams(silent), 4);
    // -t and -r on the command line win over the defaults.
    EXPECT_EQ(get(request(2, {"snmpget", "-v2c", "-c", "public", "-t", "0.05", "-r", "1",
                              target, "1.3.6.1.2.1.1.1.0"}),
                  &client),
              "FALSE:rtn_ExitValue=-9780");
    EXPECT_EQ(iDrainDatagrams(silent), 2);
    // A request's retry value becomes the default of the later ones.
    XPCSnmpGetRequest r = request(2, {"snmpget", "-v2c", "-c", "public", target, "1.3.6.1"});
    r.retries = 1;
    r.timeoutMicroseconds = 20000;
    EXPECT_EQ(get(r, &client), "FALSE:rtn_ExitValue=-9780");
    EXPECT_EQ(iDrainDatagrams(silent), 2);
    // Zero means that the request brings no value of its own. Taken literally, no retries would
    // give a single send; the two counted below show that the earlier value of 1 is used.
    r.retries = 0;
    r.timeoutMicroseconds = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(get(r, &client), "FALSE:rtn_ExitValue=-9780");
    EXPECT_EQ(iDrainDatagrams(silent), 2);
    // Two sends that each wait 20 ms take about 40 ms, and 35 leaves a little room. At the fresh
    // default of 250 microseconds they would be over in well under a millisecond.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(35));
    close(silent);
}

// Two requests wait on the same silent port while a third connection cancels them one after the
// other. This checks that a cancel file ends its own request alone and that no thread is left
// behind.
TEST_F(SnmpGetTest, CancelFromASecondConnectionEndsOnlyItsOwnRequest)
{
    int port = 0;
    int silent = iBindLoopbackUdp(0, &port);
    ASSERT_GE(silent, 0);
    // Long enough that only a cancel can end them within the test's deadline.
    std::vector<std::string> line = {"snmpget", "-v2c", "-c", "public", "-t", "0.2", "-r", "300",
                                     "127.0.0.1:" + std::to_string(port), "1.3.6.1.2.1.1.1.0"};
    // A served call proves this client's connection thread runs before threads are counted.
    std::string reply;
    ASSERT_TRUE(client_->bCall(kXPCSelectorIsFilePathWritable, "relative", &reply));
    // Taken before the two extra clients are created, so the count includes the fixture's
    // connection but not theirs.
    int threadsBefore = serviceThreads();
    // With 300 retries of 0.2 s each request would last about 60 s, far beyond the 5 s waits
    // below.
    XPCSnmpGetRequest first = request(2, line);
    XPCSnmpGetRequest second = request(2, line);
    XPCServiceClient firstClient(service_->socketPath());
    XPCServiceClient secondClient(service_->socketPath());
    // The lambdas use the requests and clients by reference. The futures are declared after them
    // and so are destroyed first, and the destructor of a future from std::async waits for its
    // task, which keeps the references valid even when an ASSERT leaves the test early.
    auto firstReply = std::async(std::launch::async, [&] { return get(first, &firstClient); });
    auto secondReply = std::async(std::launch::async, [&] { return get(second, &secondClient); });
    std::string datagram;
    ASSERT_TRUE(bReceiveDatagram(silent, 5000, &datagram));
    ASSERT_TRUE(bReceiveDatagram(silent, 5000, &datagram));

    // The first connection is blocked in its own call, so the cancel has to travel over another
    // one.
    ASSERT_TRUE(client_->bCall(kXPCSelectorCancelFileWrite,
                               XPCMakeCancelFileArgument(first.cancelFilePath), &reply));
    EXPECT_EQ(reply, "TRUE");
    ASSERT_EQ(firstReply.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(firstReply.get(), "FALSE:rtn_ExitValue=-30870");
    EXPECT_NE(access(first.cancelFilePath.c_str(), F_OK), 0) << "the watcher removes the file";
    // The second request is still waiting for its printer.
    EXPECT_EQ(secondReply.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // A second cancel of the finished request finds no file.
    ASSERT_TRUE(client_->bCall(kXPCSelectorCancelFileWrite,
                               XPCMakeCancelFileArgument(first.cancelFilePath), &reply));
    EXPECT_EQ(reply, "FALSE");

    ASSERT_TRUE(client_->bCall(kXPCSelectorCancelFileWrite,
                               XPCMakeCancelFileArgument(second.cancelFilePath), &reply));
    EXPECT_EQ(reply, "TRUE");
    ASSERT_EQ(secondReply.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(secondReply.get(), "FALSE:rtn_ExitValue=-30870");
    close(silent);

    // Content already in the cancel file ends the request at once; a request that is not
    // cancellable ignores its file.
    XPCSnmpGetRequest early = request(2, line);
    { std::ofstream(early.cancelFilePath) << '\x01'; }
    // The content is there before the request starts, so the call can be made directly without a
    // second thread.
    EXPECT_EQ(get(early), "FALSE:rtn_ExitValue=-30870");
    // Its own generous time-out: the short one above carries over, and a loaded machine may
    // keep the agent from answering within it.
    XPCSnmpGetRequest plain = request(2, {"snmpget", "-v2c", "-c", "public", "-t", "5", "-r",
                                          "1", agent(), "1.3.6.1.4.1.99999.1.0"});
    // Taking the value out of the flag, not setting it to 0, is what makes the request not
    // cancellable.
    plain.cancelFlag.reset();
    { std::ofstream(plain.cancelFilePath) << '\x01'; }
    EXPECT_EQ(get(plain), "TRUE:uResult.integer=42");

    // Every watcher ended with its request: once the extra connections are gone, the
    // service is back to its threads from before.
    firstClient.vDisconnect();
    secondClient.vDisconnect();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The service ends its connection threads some time after the clients disconnect, so the count
    // is polled for up to 5 s. The check after the loop reports threads that are still there by
    // then.
    while (serviceThreads() > threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(serviceThreads(), threadsBefore);
}

// 16 clients make 25 requests each, 400 in all. The parity of i + j makes neighbouring clients ask
// for different kinds: client 0 begins with the integer and client 1 with the string, so a reply
// handed to the wrong client is likely to show.
TEST_F(SnmpGetTest, ConcurrentClientsEachGetTheirOwnAnswers)
{
    constexpr int kClients = 16;
    constexpr int kRequests = 25;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        // i is captured by value because the loop changes it while the threads run. The rest can
        // be captured by reference, since all threads are joined before the test returns.
        threads.emplace_back([&, i] {
            XPCServiceClient client(service_->socketPath());
            for (int j = 0; j < kRequests; ++j) {
                bool integer = (i + j) % 2 == 0;
                XPCSnmpGetRequest r;
                r.valueType = integer ? 2 : 4;
                r.cancelFlag = 0;
                // The path is built from i and j, such as "c3-7", because request() would raise
                // sequence_ from several threads at once.
                r.cancelFilePath = cancelPath("c" + std::to_string(i) + "-" + std::to_string(j));
                r.commandLine = {"snmpget", "-v2c", "-c", "public", "-t", "2", agent(),
                                 integer ? "1.3.6.1.4.1.99999.1.0" : "1.3.6.1.4.1.99999.2.0"};
                std::string reply;
                bool ok = client.bCall(kXPCSelectorPdeSnmpGet, XPCMakeSnmpGetArgument(r), &reply);
                if (!ok || reply != (integer ? "TRUE:uResult.integer=42"
                                             : "TRUE:uResult.string=Tray 1 Plain"))
                    ++wrong;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
