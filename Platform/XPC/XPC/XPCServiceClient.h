#pragma once
// XPCServiceClient: the client's proxy of the device service. Each of XPC_Protocol's six
// calls sends one request over the service's socket and calls its reply block with the
// service's answer before returning; when the service cannot be reached the reply block is
// not called (as with an interrupted connection on the platform) and lastCallFailed() says
// so. One call at a time per client object; use one object per thread for parallel calls.
// A connection the service closed while it was idle is opened again before the next call.

#include <functional>
#include <mutex>
#include <string>

#include "XPC/XPCProtocol.h"

class XPCServiceClient : public XPC_Protocol
{
public:
    // socketPath: XPCServiceSocketPath() when empty.
    explicit XPCServiceClient(std::string socketPath = std::string());
    XPCServiceClient(const XPCServiceClient&) = delete;
    XPCServiceClient& operator=(const XPCServiceClient&) = delete;
    ~XPCServiceClient() override;

    // Limits for later calls, in milliseconds (-1, the default: none): connectTimeoutMs for
    // reaching the service (a stalled one leaves connections waiting in its queue),
    // replyTimeoutMs for sending a request and getting its whole reply. A call over either
    // fails as an unreachable service does.
    void vSetTimeouts(int connectTimeoutMs, int replyTimeoutMs);

    // Connects when not connected. The socket's directory and the service's user id (from
    // SO_PEERCRED) must be the caller's own, so no other user can pose as the service.
    bool bConnect();
    void vDisconnect();

    // Sends one request and waits for its reply. False when the service cannot be reached or
    // the connection ends first (the connection is then dropped; the next call reconnects).
    bool bCall(const char* selector, const std::string& argument, std::string* reply);
    // As bCall, but waits for the reply in steps of stepMs and asks keepWaiting() after each
    // step without a reply; when it answers false the call is given up (false) and the
    // connection dropped, so a late reply cannot be taken for a later call's. The reply
    // time-out bounds only a reply that has begun to arrive. keepWaiting runs on the calling
    // thread with the client's lock held: it must not use this client.
    bool bCallWhile(const char* selector, const std::string& argument, std::string* reply,
                    int stepMs, const std::function<bool()>& keepWaiting);
    bool lastCallFailed() const { return lastCallFailed_; }

    void isFilePathWritable_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void writeDictionaryToPlistFile_XPC(const std::string& argString,
                                        XPCReplyBlock reply) override;
    void sendMagicPacket_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void sendEchoAndRecvReply_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void pdeSnmpGet_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void cancelFileWrite_XPC(const std::string& argString, XPCReplyBlock reply) override;

private:
    bool bConnectLocked();
    void vDropIfClosedByServiceLocked();
    void vForward(const char* selector, const std::string& argument, const XPCReplyBlock& reply);

    std::string path_;
    std::mutex lock_;
    int fd_ = -1;
    int connectTimeoutMs_ = -1;
    int replyTimeoutMs_ = -1;
    bool lastCallFailed_ = false;
};
