// Device functions over the session's backend.

#include "panekit/QVDeviceFunctions.h"

#include <cstring>

#include "panekit/QVSession.h"

QVDeviceBackend::~QVDeviceBackend() = default;

namespace {

QVDeviceBackend* backend(QVSession session)
{
    const QVSessionConfiguration* configuration = QVSessionGetConfiguration(session);
    return configuration ? configuration->device : nullptr;
}

bool bCancelled(std::atomic<int>* flag)
{
    return flag && flag->load() == 1;
}

} // namespace

OSStatus PDECoreGetMibValue(QVSession session, int valueType, const char* oid, void* result,
                            std::atomic<int>* cancelFlag, int reserved)
{
    if (!oid || !*oid || !result || reserved != 0 ||
        (valueType != kPDEMibInteger && valueType != kPDEMibOctetString))
        return -50;
    QVDeviceBackend* device = backend(session);
    if (!device)
        return -9780;
    if (bCancelled(cancelFlag))
        return -30870;
    std::string text;
    int32_t integer = 0;
    OSStatus status = device->getMibValue(valueType, oid, &text, &integer, cancelFlag);
    // A value that arrives after Cancel is not used.
    if (bCancelled(cancelFlag))
        return -30870;
    if (status != 0)
        return status;
    if (valueType == kPDEMibInteger) {
        std::memcpy(result, &integer, sizeof integer);
        return 0;
    }
    if (text.size() >= kPDEMibResultBufferSize || text.find('\0') != std::string::npos)
        return -50;
    std::memcpy(result, text.c_str(), text.size() + 1);
    return 0;
}

bool PDECoreCheckIPAddress(QVSession session)
{
    QVDeviceBackend* device = backend(session);
    return device && device->bHasPrinterAddress();
}

bool IstWakeOnLanEnable(QVSession session)
{
    QVDeviceBackend* device = backend(session);
    return device && device->bWakeOnLanEnabled();
}

int PDECoreSendMPAndPing(QVSession session, NSWindow* waitWindow, std::atomic<int>* cancelFlag)
{
    (void)waitWindow;
    QVDeviceBackend* device = backend(session);
    if (!device || bCancelled(cancelFlag))
        return 0;
    return device->sendMagicPacketAndPing(cancelFlag);
}

int PDECoreSleepReleaseByMIB(QVSession session, NSWindow* waitWindow, std::atomic<int>* cancelFlag)
{
    (void)waitWindow;
    QVDeviceBackend* device = backend(session);
    if (!device || bCancelled(cancelFlag))
        return 0;
    return device->sleepReleaseByMIB(cancelFlag);
}

bool PDECoreCheckMibPrinterModel(QVSession session, std::atomic<int>* cancelFlag)
{
    QVDeviceBackend* device = backend(session);
    return device && !bCancelled(cancelFlag) && device->bCheckMibPrinterModel(cancelFlag);
}
