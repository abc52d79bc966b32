// Reading a tray's or a custom paper's values from the printer through panekit's device
// functions. Runs on the device query's worker while the main thread waits.

#include "TrUtil.h"

#include <cstring>

#include "AppKit/NSString.h"
#include "TrayMibLog.h"
#include "panekit/QVDeviceFunctions.h"

namespace {

// The five paper properties in the order of TrUtilFindOptionKey's values.
const FourCharCode kValueProperties[] = {
    kTrPropertyMediaType,   kTrPropertyMediaColor, kTrPropertyMediaHole,
    kTrPropertyMediaWeight, kTrPropertySecondSide,
};
enum : int { kValueCount = 5 };
// The device read's buffer, cleared before each read: a paper name longer than this does not
// fit (-50).
enum : size_t { kMibBufferSize = 256 };

bool bHasOid(const TrOption* option)
{
    return option && option->oid && option->oid[0];
}

bool bCancelRequested(const std::atomic<int>* cancelFlag)
{
    return cancelFlag && cancelFlag->load() != 0;
}

// The Tray pane takes a send or receive error for a printer that is not connected.
bool bNotConnected(OSStatus status)
{
    return status == kSnmpStatusNoAnswer || status == kSnmpStatusSendReceive;
}

// One integer of the printer's MIB.
OSStatus oReadInteger(QVSession session, const char* oid, std::atomic<int>* cancelFlag,
                      int32_t* number)
{
    unsigned char buffer[kMibBufferSize] = {};
    OSStatus status =
        PDECoreGetMibValue(session, kPDEMibInteger, oid, buffer, sizeof buffer, cancelFlag, 0);
    if (status == 0)
        memcpy(number, buffer, sizeof *number);
    return status;
}

// A custom paper's name from the printer. A name that is not UTF-8 cannot be shown: it fails
// as a value of the wrong form (-50), and the name the paper had stays.
OSStatus oReadPaperName(QVSession session, TrOption* option, std::atomic<int>* cancelFlag)
{
    char name[kMibBufferSize] = {};
    OSStatus status = PDECoreGetMibValue(session, kPDEMibOctetString, option->oid, name,
                                         sizeof name, cancelFlag, 0);
    if (status != 0)
        return status;
    CFOwned<CFStringRef> text(NSStringCreateWithUTF8(name));
    if (!text)
        return kSnmpStatusBadArguments;
    vTrOptionSetValue(option, text.get());
    return 0;
}

// The five values of an item: from the printer, or the "DEBUG" values in loop-back mode.
// A printer that is not connected (-9780, or -30870 outside a cancel) ends the reads at once;
// values of a read that ends after cancel stay -1.
OSStatus oReadValues(TrContext* context, TrListItem* item, QVSession session,
                     std::atomic<int>* cancelFlag, int32_t values[kValueCount])
{
    for (int i = 0; i < kValueCount; ++i)
        values[i] = -1;
    if (context->debug.bLoopBackEnable == 1) {
        const TrDebug& d = context->debug;
        const int32_t fixed[kValueCount] = {d.mibMediaType, d.mibMediaColor, d.mibMediaHole,
                                            d.mibMediaWeight, d.mibSecondSide};
        memcpy(values, fixed, sizeof fixed);
        return 0;
    }
    for (int i = 0; i < kValueCount; ++i) {
        TrSpec* spec = pTrSpecForCode(context, kValueProperties[i]);
        TrOption* option = pTrOptionForCode(item, kValueProperties[i]);
        if (!spec->isEnable || !bHasOid(option))
            continue;
        int32_t number = 0;
        OSStatus status = oReadInteger(session, option->oid, cancelFlag, &number);
        if (bCancelRequested(cancelFlag))
            continue;
        if (bNotConnected(status))
            return status;
        if (status == 0)
            values[i] = number;
    }
    return 0;
}

bool bAllNegative(const int32_t values[kValueCount])
{
    for (int i = 0; i < kValueCount; ++i) {
        if (values[i] >= 0)
            return false;
    }
    return true;
}

} // namespace

OSStatus TrUtilGetTrayMIBStatusArgument(TrContext* context, int64_t tray, int32_t* status,
                                        QVSession session, std::atomic<int>* cancelFlag)
{
    if (!context || !context->trayList || tray < 0 || tray >= context->trayCount)
        return kTrStatusIndexOutOfRange;
    TrListItem* item = &context->trayList[tray];
    if (!item->enable)
        return 0;
    if (!bHasOid(&item->optInputSlot))
        return kSnmpStatusBadArguments;
    int32_t number = 0;
    OSStatus result = oReadInteger(session, item->optInputSlot.oid, cancelFlag, &number);
    if (result == 0 && status)
        *status = number;
    return result;
}

OSStatus TrUtilGetTrayMIBOptionArgument(TrContext* context, int64_t tray, QVSession session,
                                        std::atomic<int>* cancelFlag)
{
    if (!context || !context->trayList || tray < 0 || tray >= context->trayCount)
        return kTrStatusIndexOutOfRange;
    TrListItem* item = &context->trayList[tray];
    const TrDebug& debug = context->debug;
    if (debug.bLoopBackEnable != 1) {
        int32_t trayStatus = 0;
        OSStatus status = TrUtilGetTrayMIBStatusArgument(context, tray, &trayStatus, session,
                                                         cancelFlag);
        if (bNotConnected(status) && !bCancelRequested(cancelFlag))
            return status;
        if (status == 0 && (static_cast<uint32_t>(trayStatus) & (1u << 20)))
            return kTrStatusTrayFlagged;
    } else if (debug.bDispEnable == 1) {
        vTrayMibLog("Debug mode(read from plist data)");
    }
    int32_t v[kValueCount];
    OSStatus status = oReadValues(context, item, session, cancelFlag, v);
    if (status != 0)
        return status;
    if (debug.bDispEnable == 1)
        vTrayMibLog("MediaType = %d,MediaColor = %d,MediaHole = %d,MediaWeight = %d,"
                    "SecondSide = %d",
                    v[0], v[1], v[2], v[3], v[4]);
    if (bAllNegative(v))
        return kTrStatusNoDeviceValue;
    for (FourCharCode code : kValueProperties) {
        TrSpec* spec = pTrSpecForCode(context, code);
        CFStringRef key = nullptr;
        if (spec->hasPPDKey &&
            TrUtilFindOptionKey(spec, v[0], v[1], v[2], v[3], v[4], &key, debug.bDispEnable) && key)
            vTrOptionSetValue(pTrOptionForCode(item, code), key);
    }
    return 0;
}

OSStatus TrUtilGetCustomPaperMIBOptionArgument(TrContext* context, int64_t index,
                                               QVSession session, std::atomic<int>* cancelFlag)
{
    if (!context || !context->customMediaList || index < 0 || index >= context->customMediaCount)
        return kTrStatusIndexOutOfRange;
    CmListItem* item = &context->customMediaList[index];
    OSStatus nameStatus = 0;
    if (bHasOid(&item->optMediaTypeName))
        nameStatus = oReadPaperName(session, &item->optMediaTypeName, cancelFlag);
    int32_t v[kValueCount];
    OSStatus status = oReadValues(context, item, session, cancelFlag, v);
    if (status != 0)
        return status;
    if (v[0] < 0)
        return kTrStatusNoDeviceValue;
    for (FourCharCode code : kValueProperties) {
        TrSpec* spec = pTrSpecForCode(context, code);
        CFStringRef key = nullptr;
        if (!spec->hasPPDKey ||
            !TrUtilFindOptionKey(spec, v[0], 0, 0, 0, 0, &key, context->debug.bDispEnable) || !key)
            continue;
        CFOwned<CFStringRef> value(CreateSecondSideAddValueStr(item->key, key, spec));
        vTrOptionSetValue(pTrOptionForCode(item, code), value.get());
    }
    return nameStatus;
}
