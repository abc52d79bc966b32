#pragma once
// The device backend of a real session: the device service (MacZelXPCService) over its
// socket. A GET takes an idle connection that an earlier answered GET left (or opens one) and
// leaves it for the next, so a query's GETs one after another share one connection and one
// private cancel folder, and GETs from several threads at once each have their own; none
// needs the main thread. The folders go with the backend.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "panekit/QVDeviceFunctions.h"

struct QVServiceConnection;

class PANEKIT_API QVServiceDeviceBackend : public QVDeviceBackend
{
public:
    // socketPath: the service's socket, XPCServiceSocketPath() when empty.
    explicit QVServiceDeviceBackend(std::string socketPath = std::string());
    ~QVServiceDeviceBackend() override;
    QVServiceDeviceBackend(const QVServiceDeviceBackend&) = delete;
    QVServiceDeviceBackend& operator=(const QVServiceDeviceBackend&) = delete;

    // The GET carries its own time-out and retries ("-t", "-r"), never the service-wide
    // defaults other clients share, and a cancel file in the private folder of its
    // connection. While it waits it looks at the cancel flag every 20 ms; at 1 it writes the
    // cancel file through a second connection and waits for the service to give up (at most
    // one try's wait), then answers -30870.
    OSStatus oSnmpGet(const QVMibRequest& request, std::atomic<int>* cancelFlag,
                      std::string* reply) override;
    bool bSendMagicPacket(const std::string& macAddress) override;
    bool bSendEcho(const std::string& address, int timeoutMs,
                   std::atomic<int>* cancelFlag) override;

private:
    std::unique_ptr<QVServiceConnection> pTakeConnection();
    void vKeepConnection(std::unique_ptr<QVServiceConnection> connection);

    std::string mSocketPath;
    std::mutex mIdleLock;
    std::vector<std::unique_ptr<QVServiceConnection>> mIdle; // guarded by mIdleLock
};
