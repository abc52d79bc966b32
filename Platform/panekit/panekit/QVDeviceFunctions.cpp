// Device functions over the session's backend.

#include "panekit/QVDeviceFunctions.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "XPC/XPCArguments.h"
#include "common/DeviceStatus.h"
#include "common/OptionValue.h"
#include "panekit/QVPrinterQueue.h"
#include "panekit/QVSession_private.h"

QVDeviceBackend::~QVDeviceBackend() = default;

namespace {

// The buffer of a model text or the wake-up read: the size the panes read texts into.
constexpr size_t kTextBufferSize = 256;

// Only the value 1 counts as cancelled; a NULL flag means the call cannot be cancelled.
bool bCancelled(const std::atomic<int>* flag)
{
    return flag && flag->load() == 1;
}

// Numeric identifiers only: anything else could be read as an option of the GET's command
// line, and the service knows no MIB names.
bool bIsNumericOid(const char* oid)
{
    // One leading dot is allowed, so ".1.3" and "1.3" both pass.
    const char* c = oid[0] == '.' ? oid + 1 : oid;
    // True while the last character read was a digit. A dot needs it and clears it, which rejects
    // "1..3" at the second dot, and "1.3." and the empty text at the final return.
    bool digit = false;
    for (; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            digit = true;
        } else if (*c == '.' && digit) {
            digit = false;
        } else {
            return false;
        }
    }
    return digit;
}

// Accepts the text only if the whole of it is one decimal number that fits 32 bits: "12x", " 12"
// and "+12" all fail.
bool bReadInt32(std::string_view text, int32_t* value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, *value);
    return error == std::errc() && stop == end && !text.empty();
}

bool bStartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The service's reply into the caller's buffer.
OSStatus oTakeReply(const std::string& reply, int valueType, void* result, size_t resultSize)
{
    // The prefix of the reply says which of three forms it has. A value is copied only when its
    // form matches the type the caller asked for; a reply with none of the prefixes ends as
    // kSnmpStatusBadArguments.
    const std::string_view statusReply(kXPCReplyStatus);
    const std::string_view integerReply(kXPCReplyInteger);
    const std::string_view stringReply(kXPCReplyString);
    std::string_view text(reply);
    if (bStartsWith(text, statusReply)) {
        int32_t status = 0;
        // A failure that reads as success or as no number is no status the caller knows.
        return bReadInt32(text.substr(statusReply.size()), &status) && status < 0
                   ? status
                   : kSnmpStatusBadArguments;
    }
    if (bStartsWith(text, integerReply)) {
        int32_t value = 0;
        if (valueType != kPDEMibInteger || resultSize < sizeof value ||
            !bReadInt32(text.substr(integerReply.size()), &value))
            return kSnmpStatusBadArguments;
        // Copied bytewise, since result is an untyped buffer that need not be aligned for an
        // int32_t.
        std::memcpy(result, &value, sizeof value);
        return 0;
    }
    if (bStartsWith(text, stringReply)) {
        std::string_view value = text.substr(stringReply.size());
        // Equal size is refused too, to leave room for the terminator: a 256-byte buffer takes at
        // most 255 bytes. A text with an embedded zero is refused because the caller would see it
        // cut short.
        if (valueType != kPDEMibOctetString || value.size() >= resultSize ||
            value.find('\0') != std::string_view::npos)
            return kSnmpStatusBadArguments;
        std::memcpy(result, value.data(), value.size());
        static_cast<char*>(result)[value.size()] = '\0';
        return 0;
    }
    return kSnmpStatusBadArguments;
}

// Fills a request from the session's device settings. It dereferences session unchecked, so
// callers must have ruled out NULL.
QVMibRequest stRequest(QVSession session, const std::string& host, int valueType,
                       const char* oid)
{
    const QVDeviceSettings& settings = session->configuration.deviceSettings;
    QVMibRequest request;
    request.host = host;
    // A port outside 1 to 65535 falls back to 161, the standard SNMP port, instead of being
    // clamped like the timeout and the retries below.
    request.port = settings.snmpPort > 0 && settings.snmpPort <= 65535 ? settings.snmpPort : 161;
    request.community = settings.community;
    // Settings out of range are taken at their nearest sensible value.
    request.timeoutMs = std::clamp(settings.snmpTimeoutMs, 10, 60000);
    request.retries = std::clamp(settings.snmpRetries, 0, 10);
    request.valueType = valueType;
    request.oid = oid;
    return request;
}

// The printer's IPv4 address, which the service's echo needs.
bool bResolveIPv4(const std::string& host, std::string* address)
{
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    bool converted = inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr,
                               text, sizeof text) != nullptr;
    // The list is freed only after the address has been turned into text, because found still
    // points into it. Only the first entry is used, and *address stays untouched on failure.
    freeaddrinfo(found);
    if (converted)
        *address = text;
    return converted;
}

// The text at the model identifier.
OSStatus oReadModelText(QVSession session, std::atomic<int>* cancelFlag,
                        char (&text)[kTextBufferSize])
{
    // Reads session's settings while building the arguments, before PDECoreGetMibValue can check
    // anything, so both callers test session first.
    return PDECoreGetMibValue(session, kPDEMibOctetString,
                              session->configuration.deviceSettings.modelOid.c_str(), text,
                              sizeof text, cancelFlag, 0);
}

} // namespace

OSStatus PDECoreGetMibValue(QVSession session, int valueType, const char* oid, void* result,
                            size_t resultSize, std::atomic<int>* cancelFlag, int reserved)
{
    // Arguments are checked before the backend or the host is looked up, so a bad call gives
    // kSnmpStatusBadArguments even when there is no printer to ask.
    if (!oid || !bIsNumericOid(oid) || !result || resultSize == 0 || reserved != 0 ||
        (valueType != kPDEMibInteger && valueType != kPDEMibOctetString))
        return kSnmpStatusBadArguments;
    QVDeviceBackend* device = QVSessionGetDeviceBackend(session);
    std::string host;
    if (!device || !bQVPrinterHost(session, &host))
        return kSnmpStatusNoAnswer;
    // Checked before the request so that nothing is sent once the user has cancelled; the same
    // status is returned if Cancel comes during it.
    if (bCancelled(cancelFlag))
        return kSnmpStatusSendReceive;
    std::string reply;
    OSStatus status =
        device->oSnmpGet(stRequest(session, host, valueType, oid), cancelFlag, &reply);
    // A value that arrives after Cancel is not used.
    if (bCancelled(cancelFlag))
        return kSnmpStatusSendReceive;
    if (status != 0)
        return status;
    return oTakeReply(reply, valueType, result, resultSize);
}

bool PDECoreCheckIPAddress(QVSession session)
{
    std::string host;
    return bQVPrinterHost(session, &host);
}

// Needs both a true WoLEnable and a non-empty DestMacAddr in the queue's options; a missing option
// counts as off.
bool IstWakeOnLanEnable(QVSession session)
{
    std::string enable;
    std::string mac;
    return bQVQueueOption(session, "WoLEnable", &enable) && bIsTrueValue(enable.c_str()) &&
           bQVQueueOption(session, "DestMacAddr", &mac) && !mac.empty();
}

// Sends the wake-up packet once, then repeats the echo until the printer answers, the tries run
// out or the flag is set. Returns 1 only for an answer without a cancel, and 0 otherwise.
// WoLEnable is not looked at here; IstWakeOnLanEnable answers that.
int PDECoreSendMPAndPing(QVSession session, NSWindow* waitWindow, std::atomic<int>* cancelFlag)
{
    (void)waitWindow;
    QVDeviceBackend* device = QVSessionGetDeviceBackend(session);
    std::string mac;
    std::string host;
    std::string address;
    if (!device || bCancelled(cancelFlag) || !bQVQueueOption(session, "DestMacAddr", &mac) ||
        mac.empty() || !device->bSendMagicPacket(mac))
        return 0;
    // The name is resolved once, ahead of the loop, so each echo goes to the same address.
    if (!bQVPrinterHost(session, &host) || !bResolveIPv4(host, &address))
        return 0;
    const QVDeviceSettings& settings = session->configuration.deviceSettings;
    // At least one echo is tried even if the setting is 0 or negative; 1000 becomes 600.
    const int tries = std::clamp(settings.echoTries, 1, 600);
    const int timeoutMs = std::clamp(settings.echoTimeoutMs, 10, 60000);
    for (int attempt = 0; attempt < tries && !bCancelled(cancelFlag); ++attempt) {
        // An echo answered while the user cancelled still counts as cancelled.
        if (device->bSendEcho(address, timeoutMs, cancelFlag))
            return bCancelled(cancelFlag) ? 0 : 1;
    }
    return 0;
}

void PDECoreSleepReleaseByMIB(QVSession session, NSWindow* waitWindow,
                              std::atomic<int>* cancelFlag)
{
    (void)waitWindow;
    if (!session)
        return;
    // Any request wakes the printer; what it answers does not matter.
    char text[kTextBufferSize] = {};
    // The buffer is needed although its text is dropped, because PDECoreGetMibValue refuses a NULL
    // result before sending anything.
    oReadModelText(session, cancelFlag, text);
}

// Reads the model text from the printer and looks for a supported name anywhere in it, with case
// respected. A failed read, a cancel or a text over 255 bytes gives false, just like an
// unsupported model.
bool PDECoreCheckMibPrinterModel(QVSession session, std::atomic<int>* cancelFlag)
{
    if (!session)
        return false;
    char text[kTextBufferSize] = {};
    if (oReadModelText(session, cancelFlag, text) != 0)
        return false;
    for (const char* model : kQVSupportedModels) {
        // A status of 0 guarantees that text is terminated, which strstr relies on.
        if (std::strstr(text, model))
            return true;
    }
    return false;
}
