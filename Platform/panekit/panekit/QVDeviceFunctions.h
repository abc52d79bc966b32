#pragma once
// The device functions: reading the printer's MIB, waking it and checking that it answers.
// panekit forwards them to the session's device backend (QVSessionConfiguration::device);
// the service client is one backend, a test's fixed answers another. Unlike panekit's other
// services these may be called from worker threads; the backend must allow that. The cancel
// flag is 0 running, 1 cancel requested, 2 finished, and is only read here.

#include <atomic>
#include <string>

#include "panekit/PanekitDefines.h"

class NSWindow;

// MIB value types.
enum : int {
    kPDEMibInteger = 2,
    kPDEMibOctetString = 4,
};
// An octet-string result buffer holds this many bytes, its NUL included.
enum : size_t { kPDEMibResultBufferSize = 1024 };

class PANEKIT_API QVDeviceBackend
{
public:
    virtual ~QVDeviceBackend();
    // Whether the queue names a printer address.
    virtual bool bHasPrinterAddress() = 0;
    // One GET: 0 with the value (text for octet strings, integer otherwise), or a status
    // (-9780 not reachable, -30870 send/receive error or cancelled, -30887 bad identifier,
    // -30896 no such name, -50 unexpected type).
    virtual OSStatus getMibValue(int valueType, const std::string& oid, std::string* text,
                                 int32_t* integer, std::atomic<int>* cancelFlag) = 0;
    virtual bool bWakeOnLanEnabled() = 0;
    // 1 when the printer answered after the wake-up packet.
    virtual int sendMagicPacketAndPing(std::atomic<int>* cancelFlag) = 0;
    virtual int sleepReleaseByMIB(std::atomic<int>* cancelFlag) = 0;
    virtual bool bCheckMibPrinterModel(std::atomic<int>* cancelFlag) = 0;
};

// 0 when the value was read: an integer into *(int32_t*)result, an octet string as NUL-ended
// text into a buffer of kPDEMibResultBufferSize bytes. -9780 without a backend, -50 for bad
// arguments or a text longer than the buffer, -30870 when cancel was requested before or
// during the read. reserved must be 0.
PANEKIT_API OSStatus PDECoreGetMibValue(QVSession session, int valueType, const char* oid,
                                        void* result, std::atomic<int>* cancelFlag, int reserved);
PANEKIT_API bool PDECoreCheckIPAddress(QVSession session);
PANEKIT_API bool IstWakeOnLanEnable(QVSession session);
PANEKIT_API int PDECoreSendMPAndPing(QVSession session, NSWindow* waitWindow,
                                     std::atomic<int>* cancelFlag);
PANEKIT_API int PDECoreSleepReleaseByMIB(QVSession session, NSWindow* waitWindow,
                                         std::atomic<int>* cancelFlag);
PANEKIT_API bool PDECoreCheckMibPrinterModel(QVSession session, std::atomic<int>* cancelFlag);
