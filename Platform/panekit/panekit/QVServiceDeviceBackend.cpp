// The device backend over the device service.

#include "panekit/QVServiceDeviceBackend.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "XPC/XPCArguments.h"
#include "XPC/XPCProtocol.h"
#include "XPC/XPCServiceClient.h"
#include "common/DeviceStatus.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting call looks at the cancel flag.
constexpr int kWaitStepMs = 20;
// What the service may take beyond the printer's own time: a busy service, a slow start.
constexpr int kServiceGraceMs = 2000;
// Idle connections kept for later GETs: one per thread that queries at once is plenty.
constexpr size_t kMaxIdleConnections = 4;

// Seconds with three decimals, written without the locale: the service reads "1.500".
std::string sSeconds(int milliseconds)
{
    std::string fraction = std::to_string(1000 + milliseconds % 1000).substr(1);
    return std::to_string(milliseconds / 1000) + "." + fraction;
}

// The agent as Net-SNMP reads it; the transport is named so that no host is taken for one.
std::string sAgent(const QVMibRequest& request)
{
    std::string port = std::to_string(request.port);
    if (request.host.find(':') != std::string::npos)
        return "udp6:[" + request.host + "]:" + port;
    return "udp:" + request.host + ":" + port;
}

// A folder of mode 0700 for one request's cancel file; removed with the file.
class CancelFolder
{
public:
    CancelFolder()
    {
        const char* temporary = getenv("TMPDIR");
        std::string pattern = std::string(temporary && temporary[0] == '/' ? temporary : "/tmp") +
                              "/qv-mib-XXXXXX";
        if (mkdtemp(pattern.data()))
            mFolder = pattern;
    }
    ~CancelFolder()
    {
        if (mFolder.empty())
            return;
        unlink(file().c_str());
        rmdir(mFolder.c_str());
    }
    CancelFolder(const CancelFolder&) = delete;
    CancelFolder& operator=(const CancelFolder&) = delete;

    bool bMade() const { return !mFolder.empty(); }
    std::string file() const { return mFolder + "/cancel"; }

private:
    std::string mFolder;
};

bool bCancelRequested(const std::atomic<int>* cancelFlag)
{
    return cancelFlag && cancelFlag->load() == 1;
}

// A client that gives up on a service that does not take its connection or its request in
// time, or stalls in the middle of a reply.
class ServiceClient : public XPCServiceClient
{
public:
    explicit ServiceClient(const std::string& socketPath) : XPCServiceClient(socketPath)
    {
        vSetTimeouts(kServiceGraceMs, kServiceGraceMs);
    }
};

// One call that gives up at the deadline.
bool bCallUntil(const std::string& socketPath, const char* selector, const std::string& argument,
                Clock::time_point deadline, std::string* reply)
{
    ServiceClient client(socketPath);
    return client.bCallWhile(selector, argument, reply, kWaitStepMs,
                             [&] { return Clock::now() < deadline; });
}

} // namespace

QVServiceDeviceBackend::QVServiceDeviceBackend(std::string socketPath)
    : mSocketPath(std::move(socketPath))
{
}

// A connection to the service and the private folder of its GETs' cancel file. A GET that
// was answered leaves the file empty, so the next GET on the connection takes it over.
struct QVServiceConnection
{
    explicit QVServiceConnection(const std::string& socketPath) : client(socketPath) {}
    ServiceClient client;
    CancelFolder folder;
};

QVServiceDeviceBackend::~QVServiceDeviceBackend() = default;

std::unique_ptr<QVServiceConnection> QVServiceDeviceBackend::pTakeConnection()
{
    {
        std::lock_guard<std::mutex> hold(mIdleLock);
        if (!mIdle.empty()) {
            std::unique_ptr<QVServiceConnection> connection = std::move(mIdle.back());
            mIdle.pop_back();
            return connection;
        }
    }
    return std::make_unique<QVServiceConnection>(mSocketPath);
}

void QVServiceDeviceBackend::vKeepConnection(std::unique_ptr<QVServiceConnection> connection)
{
    std::lock_guard<std::mutex> hold(mIdleLock);
    if (mIdle.size() < kMaxIdleConnections)
        mIdle.push_back(std::move(connection));
}

OSStatus QVServiceDeviceBackend::oSnmpGet(const QVMibRequest& request,
                                          std::atomic<int>* cancelFlag, std::string* reply)
{
    // A marker inside a value would split the argument there.
    if (bXPCHoldsMarker(request.host) || bXPCHoldsMarker(request.community) ||
        bXPCHoldsMarker(request.oid))
        return kSnmpStatusBadArguments;
    std::unique_ptr<QVServiceConnection> connection = pTakeConnection();
    const CancelFolder& folder = connection->folder;
    if (!folder.bMade())
        return kSnmpStatusSendReceive;
    const int timeoutMs = request.timeoutMs;
    XPCSnmpGetRequest get;
    get.valueType = request.valueType;
    if (cancelFlag)
        get.cancelFlag = 0;
    get.cancelFilePath = folder.file();
    // Version 1, so that an object the printer lacks is answered noSuchName (-30896).
    get.commandLine = {"snmpget", "-v", "1",   "-c", request.community, "-t", sSeconds(timeoutMs),
                       "-r",      std::to_string(request.retries), sAgent(request), request.oid};

    Clock::time_point deadline =
        Clock::now() +
        std::chrono::milliseconds(timeoutMs * (request.retries + 1) + kServiceGraceMs);
    bool cancelled = false;
    bool answered = connection->client.bCallWhile(
        kXPCSelectorPdeSnmpGet, XPCMakeSnmpGetArgument(get), reply, kWaitStepMs, [&] {
            Clock::time_point now = Clock::now();
            if (!cancelled && bCancelRequested(cancelFlag)) {
                // The service gives up when the current try's wait ends; its reply then tells
                // that the cancel file was seen and may go.
                cancelled = true;
                deadline = now + std::chrono::milliseconds(timeoutMs + kServiceGraceMs);
                std::string ignored;
                bCallUntil(mSocketPath, kXPCSelectorCancelFileWrite,
                           XPCMakeCancelFileArgument(folder.file()),
                           now + std::chrono::milliseconds(kServiceGraceMs), &ignored);
            }
            return now < deadline;
        });
    // Only an answered GET's connection is kept: a GET given up may still run in the service
    // with its cancel file, and a cancelled one's file is no longer empty; both go with theirs.
    if (answered && !cancelled)
        vKeepConnection(std::move(connection));
    if (cancelled || bCancelRequested(cancelFlag))
        return kSnmpStatusSendReceive;
    return answered ? 0 : kSnmpStatusNoAnswer;
}

bool QVServiceDeviceBackend::bSendMagicPacket(const std::string& macAddress)
{
    if (bXPCHoldsMarker(macAddress))
        return false;
    std::string reply;
    // No address: the service sends to its broadcast address, as the filter's helper does; a
    // sleeping printer may not answer its own address.
    return bCallUntil(mSocketPath, kXPCSelectorSendMagicPacket,
                      XPCMakeMagicPacketArgument(std::nullopt, macAddress, std::nullopt),
                      Clock::now() + std::chrono::milliseconds(kServiceGraceMs), &reply) &&
           reply == "0";
}

bool QVServiceDeviceBackend::bSendEcho(const std::string& address, int timeoutMs,
                                       std::atomic<int>* cancelFlag)
{
    if (bXPCHoldsMarker(address))
        return false;
    Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs + kServiceGraceMs);
    ServiceClient client(mSocketPath);
    std::string reply;
    return client.bCallWhile(kXPCSelectorSendEchoAndRecvReply,
                             XPCMakeEchoArgument(address, timeoutMs), &reply, kWaitStepMs,
                             [&] {
                                 return !bCancelRequested(cancelFlag) && Clock::now() < deadline;
                             }) &&
           reply == "TRUE";
}
