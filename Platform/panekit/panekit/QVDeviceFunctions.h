#pragma once
// The device functions: reading the printer's MIB, waking it and checking that it answers and
// is a supported model. The printer is the queue's: its host comes from the queue's device URI
// (QVPrinterQueue.h), else from the session's printerAddress setting; Wake-on-LAN from the
// queue's options. Requests go to the session's device backend: the device service
// (QVServiceDeviceBackend) unless the session was given another (a test's fake printer).
//
// Unlike panekit's other services these run on any thread: the panes call them from a worker
// while the main thread runs a modal session, and one session's calls may run in parallel.
// The cancel flag is 0 running, 1 cancel requested, 2 finished; these functions only read it.

#include <atomic>
#include <cstddef>
#include <string>

#include "panekit/PanekitDefines.h"

class NSWindow;

// MIB value types.
enum : int {
    kPDEMibInteger = 2,
    kPDEMibOctetString = 4,
};

// One GET as a backend is to send it.
struct QVMibRequest
{
    std::string host;      // the printer: host name, IPv4 or IPv6 address (no brackets)
    int port = 161;
    std::string community;
    int timeoutMs = 0;     // the wait for each try
    int retries = 0;       // tries after the first
    int valueType = 0;     // kPDEMibInteger or kPDEMibOctetString
    std::string oid;       // numeric, dotted
};

class PANEKIT_API QVDeviceBackend
{
public:
    virtual ~QVDeviceBackend();
    // One GET. 0 with the reply in the device service's form ("TRUE:uResult.integer=N",
    // "TRUE:uResult.string=S", "FALSE:rtn_ExitValue=N" or "FALSE") in *reply; -9780 when the
    // service cannot be reached or gives no reply in time; -30870 when the cancel flag went to
    // 1 while the request ran (what the printer answered does not count then).
    virtual OSStatus oSnmpGet(const QVMibRequest& request, std::atomic<int>* cancelFlag,
                              std::string* reply) = 0;
    // The Wake-on-LAN magic packet for a MAC address text, to the service's broadcast
    // address. False when it was not sent.
    virtual bool bSendMagicPacket(const std::string& macAddress) = 0;
    // One ICMP echo to an IPv4 address text: true when it was answered within timeoutMs. A
    // cancel flag at 1 ends the wait early (false).
    virtual bool bSendEcho(const std::string& address, int timeoutMs,
                           std::atomic<int>* cancelFlag) = 0;
};

// One value of the printer's MIB into the caller's buffer of resultSize bytes: an integer
// (kPDEMibInteger) as an int32_t at its start, an octet string (kPDEMibOctetString) as
// NUL-terminated UTF-8 text. Nothing past resultSize bytes is written, and nothing at all on
// failure. 0 when the value was read; -50 for bad arguments (another type, an identifier that
// is not numeric, no buffer, reserved not 0), a value of another type, a text that does not fit
// the buffer or a reply the service never gives; -9780 without a session, a printer address or
// the service, or when the printer does not answer in time; -30870 for a send or receive error
// and when cancel was requested before or during the read; -30887 and -30896 for the agent's
// errors. cancelFlag may be NULL (the read cannot be cancelled).
PANEKIT_API OSStatus PDECoreGetMibValue(QVSession session, int valueType, const char* oid,
                                        void* result, size_t resultSize,
                                        std::atomic<int>* cancelFlag, int reserved);

// Whether the queue names a printer host: its device URI (socket, ipp, lpd, dnssd), or the
// session's printerAddress setting when CUPS knows no device URI for the queue.
PANEKIT_API bool PDECoreCheckIPAddress(QVSession session);

// Whether Wake-on-LAN is on for the queue: its option "WoLEnable" is true (by the filter's
// rule) and "DestMacAddr" is set.
PANEKIT_API bool IstWakeOnLanEnable(QVSession session);

// Sends the magic packet for the queue's "DestMacAddr", then ICMP echoes to the printer until
// one is answered, the cancel flag is 1 or the session's echoTries are used. 1 when the
// printer answered, else 0 (also without a MAC address, a printer host with an IPv4 address,
// which the echo needs, or the service). The waiting window stays as the caller shows it.
PANEKIT_API int PDECoreSendMPAndPing(QVSession session, NSWindow* waitWindow,
                                     std::atomic<int>* cancelFlag);

// One MIB read (the session's modelOid) that wakes a sleeping printer; its result is ignored.
PANEKIT_API void PDECoreSleepReleaseByMIB(QVSession session, NSWindow* waitWindow,
                                          std::atomic<int>* cancelFlag);

// Whether the text at the session's modelOid names a supported model (kQVSupportedModels).
PANEKIT_API bool PDECoreCheckMibPrinterModel(QVSession session, std::atomic<int>* cancelFlag);
