#pragma once
// Test support for every test that talks to the device service: the service program and a
// real snmpd, each in a private temporary directory, and loopback sockets that stand in for
// a printer.

#include <netinet/in.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ServiceProcess.h"

// The service under test with the client library's state kept private (no user
// configuration, no MIB files) plus extra settings.
bool bStartService(ServiceProcess* service,
                   std::vector<std::pair<std::string, std::string>> env, std::string* why,
                   std::function<std::string()> beforeExec = nullptr);

// A real snmpd on 127.0.0.1 at a free port, configured only with the given lines (community
// "public" read-only for 127.0.0.1 is added). *port gets the port. extraArgs go to its command
// line ("-Dsnmp_agent" logs every identifier asked); it logs to snmpdLogPath(snmpd).
bool bStartSnmpd(ServiceProcess* snmpd, const std::string& configLines, int* port,
                 std::string* why, const std::vector<std::string>& extraArgs = {});
std::string snmpdLogPath(ServiceProcess* snmpd);

// For beforeExec, in the service's child: a network namespace of its own with loopback up,
// where the kernel answers echo requests or not, and ping sockets are allowed or not (then
// the service falls back to a raw socket). Empty, or what failed. Needs root.
std::string PrivateNetwork(bool ignoreEcho, bool allowPingSockets);

// What /proc tells of a running process: its open descriptors, a memory figure of its
// status file in KiB ("VmRSS", "VmHWM"), and its file-creation mask; -1 when unreadable.
int iOpenDescriptors(pid_t pid);
long lStatusKiB(pid_t pid, const char* field);
int iProcessUmask(pid_t pid);

// A UDP socket bound on 127.0.0.1 (port 0: a free one); -1 on failure. *port gets the port.
int iBindLoopbackUdp(int wantedPort, int* port);
// The capture of the magic packet on 127.0.0.1: port 9 itself when it can be bound here, else
// a free port, to be handed to the service as QV_WOL_PORT; -1 on failure.
int iBindWakeUpCapture(int* port);
// Waits up to timeoutMs for one datagram; its bytes, or false on timeout.
bool bReceiveDatagram(int fd, int timeoutMs, std::string* bytes);
// Datagrams already queued on the socket, read without waiting.
int iDrainDatagrams(int fd);

// A UDP relay on 127.0.0.1 in front of an SNMP agent: it forwards each request to the agent
// and each answer back to the request's sender, and records every request id it forwards. A
// retransmission repeats its request id, so the distinct ids are the requests a client made,
// however often a slow agent made it resend them.
class SnmpRelay
{
public:
    SnmpRelay() = default;
    SnmpRelay(const SnmpRelay&) = delete;
    SnmpRelay& operator=(const SnmpRelay&) = delete;
    ~SnmpRelay();

    // Starts relaying to the agent on 127.0.0.1:agentPort; false with *why on failure.
    bool bStart(int agentPort, std::string* why);
    // "127.0.0.1:<port>", the address clients send to.
    std::string address() const;
    // The request ids first forwarded since the last call, in order. A client's call has
    // returned only after its answer passed, so its ids are all here by then.
    std::vector<long> takeRequestIds();

private:
    void vRun();
    void vForwardRequest(const std::string& datagram, const sockaddr_in& sender);
    void vForwardAnswer(const std::string& datagram);

    int front_ = -1;  // where clients send
    int back_ = -1;   // connected to the agent
    int stop_ = -1;   // eventfd that ends the thread
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<long> ids_;                  // guarded by mutex_
    std::map<long, sockaddr_in> senders_;    // relay thread only
};
