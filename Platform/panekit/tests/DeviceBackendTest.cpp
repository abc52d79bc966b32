// The device functions over the real device service: MIB reads from a real snmpd on
// 127.0.0.1, a printer that does not answer, cancel, a service that stops, the default backend
// of a session, and print queues of a real cupsd (a file queue, a Wake-on-LAN queue whose
// magic packet is captured on loopback).

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <thread>

#include <cups/cups.h>

#include "AppKit/NSString.h"
#include "CupsServer.h"
#include "QVTestSession.h"
#include "ServiceFixture.h"
#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVPrinterQueue.h"
#include "panekit/QVServiceDeviceBackend.h"

namespace {

using Clock = std::chrono::steady_clock;
using Options = std::map<std::string, std::string>;

// At 300 characters this exceeds the 256-byte buffer that the read test offers, so that read ends
// with -50.
const std::string kLongText(300, 'L');
// 100 characters and the closing NUL need 101 bytes: the read test fails with a buffer of 64 and
// just fits with 101.
const std::string kMediumText(100, 'M');

// What the agent serves; the comments name what each value shows.
const std::string kAgentConfig =
    "override .1.3.6.1.4.1.99999.1.0 integer 42\n"
    "override .1.3.6.1.4.1.99999.2.0 octet_str \"QUARVOVELSTIN V4620 PS\"\n"
    "override .1.3.6.1.4.1.99999.3.0 octet_str \"" + kLongText + "\"\n"   // beyond the service
    "override .1.3.6.1.4.1.99999.4.0 octet_str \"" + kMediumText + "\"\n" // beyond a small buffer
    "override .1.3.6.1.4.1.99999.5.0 object_id .1.3.6.1.4.1\n"
    "override .1.3.6.1.4.1.99999.6.0 integer -7\n";

// Measured on the steady clock, so a change of the system time during a test cannot bend the
// limits checked with it.
long long llMillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The names in a folder.
std::vector<std::string> vEntries(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives the same empty list as an empty one.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // readdir also reports the folder itself and its parent; left in, they would break the
            // checks that a folder is empty or holds one entry.
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// Temporary files go to a folder of the test's own, so that it can tell that the cancel
// files of its reads are gone.
class PrivateTemporaryFolder
{
public:
    // Changes TMPDIR for the whole process, so the tests create this object before the backend
    // whose files are to land here.
    PrivateTemporaryFolder()
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and holds
        // the real path afterwards.
        char pattern[] = "/tmp/qv-device-test-XXXXXX";
        mPath = mkdtemp(pattern) ? pattern : "";
        const char* before = getenv("TMPDIR");
        // Tells an unset TMPDIR from an empty one, since the destructor has to unset the first and
        // put back the second.
        mHadBefore = before != nullptr;
        // Copied before setenv runs, because the pointer from getenv may no longer hold the old
        // value afterwards.
        mBefore = before ? before : "";
        setenv("TMPDIR", mPath.c_str(), 1);
    }
    ~PrivateTemporaryFolder()
    {
        if (mHadBefore)
            setenv("TMPDIR", mBefore.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // rmdir removes an empty folder only, so files still inside would keep the folder on disk.
        rmdir(mPath.c_str());
    }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
    std::string mBefore;
    bool mHadBefore = false;
};

// A session whose printer is 127.0.0.1 at the given SNMP port, reached through the backend.
QVTestSessionOptions stPrinterAt(int snmpPort, QVDeviceBackend* backend)
{
    // With a null backend the session finds the service by itself, which
    // ASessionWithoutABackendTakesTheService relies on.
    QVTestSessionOptions options;
    options.folderName = "DeviceBackendTest";
    options.queueName = "DeviceQueue";
    options.device = backend;
    // An empty option map holds no device URI, so the address set below is used. stQueue leaves
    // this field alone, and its sessions get their options from CUPS.
    options.queueOptions = Options{};
    options.deviceSettings.printerAddress = "127.0.0.1";
    options.deviceSettings.snmpPort = snmpPort;
    return options;
}

// One snmpd and one service are started for the whole suite and shared by its tests. A failed
// start is kept as text in startFailure_, and SetUp then fails each test with that reason before
// its body runs. A test that has to kill the service therefore starts its own.
class DeviceService : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        snmpd_ = new ServiceProcess;
        service_ = new ServiceProcess;
        // The service is not started when snmpd fails, so the text in why belongs to the first
        // start that went wrong.
        if (!bStartSnmpd(snmpd_, kAgentConfig, &agentPort_, &why) ||
            !bStartService(service_, {}, &why))
            startFailure_ = why;
    }
    static void TearDownTestSuite()
    {
        delete service_;
        delete snmpd_;
    }
    // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise use
    // processes that are not there.
    void SetUp() override { ASSERT_TRUE(startFailure_.empty()) << startFailure_; }

    static inline ServiceProcess* snmpd_ = nullptr;
    static inline ServiceProcess* service_ = nullptr;
    static inline int agentPort_ = 0;
    static inline std::string startFailure_;
};

} // namespace

TEST_F(DeviceService, ReadsTheAgentsValuesIntoTheCallersBuffer)
{
    struct Case
    {
        const char* name;
        int type;
        const char* oid;
        size_t size;
        OSStatus status;
        std::string value; // the text, or the integer's decimal form
    };
    // Status -50 covers a value that does not fit as well as one of another type than asked;
    // -30896 is the agent's own refusal of a name it does not serve. Identifiers are taken with
    // and without the leading dot.
    const Case cases[] = {
        {"an integer", kPDEMibInteger, "1.3.6.1.4.1.99999.1.0", 4, 0, "42"},
        {"a negative integer", kPDEMibInteger, ".1.3.6.1.4.1.99999.6.0", 4, 0, "-7"},
        {"a text", kPDEMibOctetString, "1.3.6.1.4.1.99999.2.0", 256, 0,
         "QUARVOVELSTIN V4620 PS"},
        {"300 bytes: too long for a 256-byte buffer", kPDEMibOctetString,
         "1.3.6.1.4.1.99999.3.0", 256, -50, ""},
        {"100 bytes into 64", kPDEMibOctetString, "1.3.6.1.4.1.99999.4.0", 64, -50, ""},
        {"100 bytes into 101", kPDEMibOctetString, "1.3.6.1.4.1.99999.4.0", 101, 0, kMediumText},
        {"an object identifier asked as text", kPDEMibOctetString, "1.3.6.1.4.1.99999.5.0", 256,
         -50, ""},
        {"a text asked as an integer", kPDEMibInteger, "1.3.6.1.4.1.99999.2.0", 4, -50, ""},
        {"no such name (agent error)", kPDEMibInteger, "1.3.6.1.4.1.99999.9.0", 4, -30896, ""},
    };
    // Set before the backend exists, so that the backend's files go here. The inner block destroys
    // the backend before the last check, which expects the folder to be empty by then.
    PrivateTemporaryFolder temporary;
    {
        QVServiceDeviceBackend backend(service_->socketPath());
        QVTestSession test(stPrinterAt(agentPort_, &backend));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            char buffer[512];
            // A known fill byte lets the failure branch below see whether the read touched the
            // buffer.
            std::memset(buffer, 0x5A, sizeof buffer);
            std::atomic<int> cancel{0};
            ASSERT_EQ(
                PDECoreGetMibValue(test.session(), c.type, c.oid, buffer, c.size, &cancel, 0),
                c.status);
            if (c.status == 0 && c.type == kPDEMibInteger) {
                int32_t value = 0;
                // An integer arrives as the four bytes of an int32_t; memcpy reads them without
                // assuming that the char buffer is aligned for one.
                std::memcpy(&value, buffer, sizeof value);
                EXPECT_EQ(std::to_string(value), c.value);
            } else if (c.status == 0) {
                EXPECT_EQ(std::string(buffer), c.value);
            } else {
                EXPECT_EQ(buffer[0], 0x5A) << "a failed read wrote into the buffer";
            }
        }
        // The reads one after another shared one connection and its cancel folder.
        EXPECT_EQ(vEntries(temporary.path()).size(), 1u);
    }
    EXPECT_TRUE(vEntries(temporary.path()).empty()) << "cancel files were left behind";
}

// The sockets this process holds open, by inode.
std::set<std::string> vOpenSockets()
{
    std::set<std::string> sockets;
    // The descriptor that vEntries uses to list this folder appears in the list too, but it is
    // closed again before the links are read.
    for (const std::string& fd : vEntries("/proc/self/fd")) {
        char target[256] = {};
        // readlink writes no closing NUL. The zeroed array and the byte held back here provide it,
        // so target can be used as a C string below.
        ssize_t length = readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
        // The link of a socket reads like "socket:[12345]". The inode number tells a new socket
        // from an old one even when both had the same descriptor number.
        if (length > 0 && std::string(target, static_cast<size_t>(length)).rfind("socket:", 0) == 0)
            sockets.insert(target);
    }
    return sockets;
}

// Each read is followed by a list of the open sockets, from which those open before the first read
// are taken away. What remains has to be one socket, and the same one for all twelve reads.
TEST_F(DeviceService, ReadsOneAfterAnotherShareOneConnection)
{
    QVServiceDeviceBackend backend(service_->socketPath());
    QVTestSession test(stPrinterAt(agentPort_, &backend));
    // Taken after the backend and the session are made, so that the difference shows what the
    // reads opened.
    std::set<std::string> before = vOpenSockets();
    std::set<std::string> kept;
    for (int i = 0; i < 12; ++i) {
        int32_t value = 0;
        std::atomic<int> cancel{0};
        ASSERT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.4.1.99999.1.0",
                                     &value, sizeof value, &cancel, 0),
                  0);
        std::set<std::string> now = vOpenSockets();
        std::set<std::string> added;
        for (const std::string& socket : now) {
            if (!before.count(socket))
                added.insert(socket);
        }
        if (i == 0)
            kept = added;
        // The count finds a second connection kept beside the first; the comparison after it finds
        // one that was closed and replaced, where the count would still be 1.
        EXPECT_EQ(added.size(), 1u) << "read " << i;
        EXPECT_EQ(added, kept) << "read " << i << " took another connection";
    }
}

TEST_F(DeviceService, ModelCheckReadsTheModelText)
{
    QVServiceDeviceBackend backend(service_->socketPath());
    QVTestSessionOptions options = stPrinterAt(agentPort_, &backend);
    // The agent serves "QUARVOVELSTIN V4620 PS" under this identifier, a text that names a
    // supported model.
    options.deviceSettings.modelOid = "1.3.6.1.4.1.99999.2.0";
    QVTestSession supported(options);
    std::atomic<int> cancel{0};
    EXPECT_TRUE(PDECoreCheckMibPrinterModel(supported.session(), &cancel));
}

TEST_F(DeviceService, ASilentPrinterIsAskedWithTheSessionsTriesOnly)
{
    // The session's time-out and retries travel in the GET's own command line: three sends,
    // where the service's defaults would make four.
    int port = 0;
    // This socket receives the requests but never answers, so they wait in its buffer and can be
    // counted after the read.
    int silent = iBindLoopbackUdp(0, &port);
    ASSERT_GE(silent, 0);
    QVServiceDeviceBackend backend(service_->socketPath());
    QVTestSessionOptions options = stPrinterAt(port, &backend);
    options.deviceSettings.snmpTimeoutMs = 200;
    // Retries come on top of the first try: 1 + 2 = 3 sends of 200 ms each, about 600 ms until the
    // read gives up.
    options.deviceSettings.snmpRetries = 2;
    QVTestSession test(options);
    int32_t value = 0;
    // The read also accepts a null cancel flag; it then ends when the tries are used up.
    EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.4.1.99999.1.0", &value,
                                 sizeof value, nullptr, 0),
              -9780);
    EXPECT_EQ(iDrainDatagrams(silent), 3);
    close(silent);
}

TEST_F(DeviceService, CancelMidReadEndsTheReadAndRemovesItsCancelFile)
{
    int port = 0;
    int silent = iBindLoopbackUdp(0, &port);
    ASSERT_GE(silent, 0);
    PrivateTemporaryFolder temporary;
    QVServiceDeviceBackend backend(service_->socketPath());
    QVTestSessionOptions options = stPrinterAt(port, &backend);
    // Without a cancel the read would take 11 seconds.
    options.deviceSettings.snmpTimeoutMs = 1000;
    // The first try and ten retries wait 1000 ms each, which leaves ample time to cancel in the
    // middle.
    options.deviceSettings.snmpRetries = 10;
    QVTestSession test(options);
    // The flag is 0 while the read runs, 1 once cancel is requested, and 2 when the worker has
    // finished.
    std::atomic<int> cancel{0};
    OSStatus status = 1;
    // Must still be -1 at the end, which shows that a cancelled read stores nothing.
    int32_t value = -1;
    std::thread worker([&] {
        status = PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.4.1.99999.1.0",
                                    &value, sizeof value, &cancel, 0);
        cancel.store(2);
    });
    // The first request reaching the printer shows the read is under way.
    std::string request;
    bool sent = bReceiveDatagram(silent, 10000, &request);
    // Listed before the cancel, while the read still needs its folder; afterwards there would be
    // nothing to see.
    std::vector<std::string> during = vEntries(temporary.path());
    Clock::time_point cancelled = Clock::now();
    int expected = 0;
    // Goes from 0 to 1 only, so a cancel that comes too late does not overwrite the 2 of a
    // finished worker.
    cancel.compare_exchange_strong(expected, 1);
    worker.join();
    // Checked after the join: a fatal assertion before it would leave the function with a joinable
    // thread, and its destructor would end the program.
    EXPECT_TRUE(sent);
    EXPECT_EQ(during.size(), 1u) << "the read's private folder";
    EXPECT_EQ(status, -30870);
    EXPECT_EQ(value, -1);
    // Far below the 11 seconds of the full read, so running out of tries cannot pass for a cancel.
    EXPECT_LT(llMillisecondsSince(cancelled), 6000) << "the cancel took effect within a try";
    EXPECT_TRUE(vEntries(temporary.path()).empty()) << "the cancel file is gone";
    // The service itself gave up: the printer is asked no more, though tries were left.
    iDrainDatagrams(silent);
    // The wait is longer than the 1000 ms between two tries, so a service that kept trying would
    // send at least once within it.
    EXPECT_FALSE(bReceiveDatagram(silent, 1500, &request)) << "the service still sends";
    close(silent);
}

// Starts a service of its own because it kills it, which would take the shared one from the
// DeviceService tests.
TEST(DeviceServiceLife, AStoppedOrKilledServiceIsNoPrinterWithinASecond)
{
    ServiceProcess service;
    std::string why;
    ASSERT_TRUE(bStartService(&service, {}, &why)) << why;
    int port = 0;
    int silent = iBindLoopbackUdp(0, &port);
    ASSERT_GE(silent, 0);
    QVServiceDeviceBackend backend(service.socketPath());
    QVTestSessionOptions options = stPrinterAt(port, &backend);
    options.deviceSettings.snmpTimeoutMs = 1000;
    options.deviceSettings.snmpRetries = 10;
    QVTestSession test(options);

    // Killed while a read waits for the printer.
    OSStatus status = 1;
    std::thread worker([&] {
        int32_t value = 0;
        status = PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.4.1.99999.1.0",
                                    &value, sizeof value, nullptr, 0);
    });
    std::string request;
    bool sent = bReceiveDatagram(silent, 10000, &request);
    Clock::time_point killed = Clock::now();
    // SIGKILL cannot be caught, so the service has no chance to send a last reply; the waiting
    // read has to notice the loss by itself.
    kill(service.pid(), SIGKILL);
    worker.join();
    EXPECT_TRUE(sent);
    // A lost service gives the same status as a printer that does not answer.
    EXPECT_EQ(status, -9780);
    EXPECT_LT(llMillisecondsSince(killed), 1000);
    service.iStop();

    // And no service at all.
    Clock::time_point start = Clock::now();
    int32_t value = 0;
    std::atomic<int> cancel{0};
    // Uses the same backend and session again, now with no process behind the socket.
    EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.4.1.99999.1.0", &value,
                                 sizeof value, &cancel, 0),
              -9780);
    EXPECT_EQ(PDECoreSendMPAndPing(test.session(), nullptr, &cancel), 0);
    EXPECT_LT(llMillisecondsSince(start), 1000);
    close(silent);
}

TEST_F(DeviceService, ASessionWithoutABackendTakesTheService)
{
    // With no backend given, the session takes the service at this socket. The 42 served by the
    // agent shows that the read went through it.
    setenv("QV_SERVICE_SOCKET", service_->socketPath().c_str(), 1);
    QVTestSession test(stPrinterAt(agentPort_, nullptr));
    int32_t value = 0;
    EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.4.1.99999.1.0", &value,
                                 sizeof value, nullptr, 0),
              0);
    EXPECT_EQ(value, 42);
    // Later tests in this process must not inherit the socket path.
    unsetenv("QV_SERVICE_SOCKET");
}

namespace {

// Whether this process may open an ICMP socket, as the service must for an echo.
bool bIcmpAllowed()
{
    // Linux can allow datagram ICMP sockets to ordinary users, while raw ones need a privilege.
    // Either kind is enough.
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        int fd = socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            close(fd);
            return true;
        }
    }
    return false;
}

// The queues of a real cupsd, asked by the sessions of this thread and its workers.
class CupsQueues
{
public:
    CupsQueues()
    {
        mStarted = mCups.bStart({});
        // After a failed start the server settings stay as they were, and bStarted tells the test
        // to stop.
        if (!mStarted)
            return;
        // libcups keeps the name given to cupsSetServer for each thread separately, so worker
        // threads find this server through the environment variable instead.
        setenv("CUPS_SERVER", mCups.sServer().c_str(), 1);
        cupsSetServer(mCups.sServer().c_str());
    }
    ~CupsQueues()
    {
        unsetenv("CUPS_SERVER");
        // A null name takes this thread back to the default server.
        cupsSetServer(nullptr);
    }
    bool bStarted() const { return mStarted; }
    // Adds a queue; false with lpadmin's words in *why.
    bool bAdd(const std::string& name, const std::vector<std::string>& arguments,
              std::string* why)
    {
        // The place of -E matters to lpadmin: after -p it enables the queue and lets it accept
        // jobs, before it the option asks for encryption.
        std::vector<std::string> args{"-p", name, "-E"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        cups_test::ProgramResult result = mCups.stLpadmin(args);
        *why = result.output + mCups.sLog();
        return result.status == 0;
    }

private:
    cups_test::CupsServer mCups;
    bool mStarted = false;
};

// Sets neither a printer address nor queue options, so what the session knows of its printer has
// to come from CUPS.
QVTestSessionOptions stQueue(const std::string& name, QVDeviceBackend* backend)
{
    QVTestSessionOptions options;
    options.folderName = "DeviceQueueTest";
    options.queueName = name;
    options.device = backend;
    options.deviceSettings.echoTries = 3;
    options.deviceSettings.echoTimeoutMs = 500;
    return options;
}

// Takes over the reference it is given and releases it, so the result of a Copy function can be
// passed straight in. The text is converted before the release.
std::string sCopyText(CFStringRef text)
{
    std::string value = text ? NSStringToUTF8(text) : "(none)";
    if (text)
        CFRelease(text);
    return value;
}

} // namespace

TEST(DeviceQueue, TheQueuesDeviceURIAndOptionsComeFromCups)
{
    CupsQueues cups;
    ASSERT_TRUE(cups.bStarted());
    std::string why;
    ASSERT_TRUE(cups.bAdd("FileQueue", {"-v", "file:/dev/null"}, &why)) << why;
    ASSERT_TRUE(cups.bAdd("ServiceQueue",
                          {"-v", "dnssd://QV%20Absent._pdl-datastream._tcp.local./?uuid=1"},
                          &why))
        << why;
    // lpadmin stores a default under the option's name with "-default" added, and libcups hands it
    // out under the plain name, here WoLEnable and DestMacAddr.
    ASSERT_TRUE(cups.bAdd("WakeQueue",
                          {"-v", "socket://127.0.0.1:9100", "-o", "WoLEnable-default=true", "-o",
                           "DestMacAddr-default=00:1a:2b:3c:4d:5e"},
                          &why))
        << why;

    int port = 0;
    // Bound before the service starts, because the port goes into the service's environment.
    int capture = iBindWakeUpCapture(&port);
    ASSERT_GE(capture, 0);
    ServiceProcess service;
    ASSERT_TRUE(bStartService(
        &service, {{"QV_WOL_ADDRESS", "127.0.0.1"}, {"QV_WOL_PORT", std::to_string(port)}}, &why))
        << why;
    QVServiceDeviceBackend backend(service.socketPath());
    std::atomic<int> cancel{0};

    {
        SCOPED_TRACE("a queue that prints to a file has no printer");
        QVTestSession test(stQueue("FileQueue", &backend));
        EXPECT_EQ(GetConnectionType(test.session()), kQVConnectionNone);
        EXPECT_EQ(sCopyText(CopyIPAddressLpdOrBonjour(test.session(), kQVConnectionSocket)),
                  "(none)");
        EXPECT_FALSE(PDECoreCheckIPAddress(test.session()));
        EXPECT_FALSE(IstWakeOnLanEnable(test.session()));
        int32_t value = 0;
        EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.2.1.1.3.0", &value,
                                     sizeof value, &cancel, 0),
                  -9780);
    }
    {
        SCOPED_TRACE("a DNS-SD service that nothing resolves");
        QVTestSession test(stQueue("ServiceQueue", &backend));
        // The kind of connection follows from the URI alone, so it is known although the name
        // leads to no address.
        EXPECT_EQ(GetConnectionType(test.session()), kQVConnectionBonjour);
        EXPECT_EQ(sCopyText(CopyIPAddressLpdOrBonjour(test.session(), kQVConnectionBonjour)),
                  "(none)");
        EXPECT_FALSE(PDECoreCheckIPAddress(test.session()));
    }
    {
        SCOPED_TRACE("a queue missing from CUPS");
        QVTestSession test(stQueue("NoSuchQueue", &backend));
        EXPECT_EQ(GetConnectionType(test.session()), kQVConnectionNone);
        EXPECT_FALSE(PDECoreCheckIPAddress(test.session()));
    }

    QVTestSession test(stQueue("WakeQueue", &backend));
    EXPECT_EQ(GetConnectionType(test.session()), kQVConnectionSocket);
    EXPECT_EQ(sCopyText(CopyIPAddressLpdOrBonjour(test.session(), kQVConnectionSocket)),
              "127.0.0.1");
    ASSERT_TRUE(IstWakeOnLanEnable(test.session()));
    // Kept for the end of the test, since the answer depends on ICMP sockets while the packet
    // checks do not.
    int answered = PDECoreSendMPAndPing(test.session(), nullptr, &cancel);
    std::string packet;
    // The packet was sent during the call above and has waited in the socket's buffer since.
    ASSERT_TRUE(bReceiveDatagram(capture, 5000, &packet));
    // Six 0xFF bytes, the MAC address 16 times and six zero bytes: 6 + 96 + 6 = 108 bytes.
    std::string expected(6, '\xFF');
    // The address begins with a zero byte, so the string needs its explicit length of 6; without
    // it the text would end at once.
    for (int i = 0; i < 16; ++i)
        expected += std::string("\x00\x1a\x2b\x3c\x4d\x5e", 6);
    expected += std::string(6, '\0');
    EXPECT_EQ(packet, expected);
    EXPECT_EQ(iDrainDatagrams(capture), 0) << "one packet per wake-up";
    close(capture);
    // Skipped this late so that the queue and packet checks above count even where ICMP is
    // refused.
    if (!bIcmpAllowed()) {
        std::cout << "ICMP sockets are refused here: the echo part is skipped\n";
        GTEST_SKIP() << "ICMP sockets are refused here: the echo part is skipped";
    }
    EXPECT_EQ(answered, 1) << "127.0.0.1 answers the echo";
}
