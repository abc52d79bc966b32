// The session's print queue as CUPS knows it, read through libcups.

#include "panekit/QVPrinterQueue.h"

#include <arpa/inet.h>
#include <strings.h>

#include <cctype>
#include <mutex>

#include <cups/cups.h>

#include "AppKit/NSString.h"
#include "panekit/QVSession_private.h"

namespace {

constexpr const char* kDeviceURIOption = "device-uri";
// How long a DNS-SD service may take to resolve and answer.
constexpr int kResolveTimeoutMs = 5000;

bool bSchemeIs(const char* scheme, const char* name)
{
    return strcasecmp(scheme, name) == 0;
}

// The arrays are passed by reference so that sizeof yields their full 32 and 256 bytes; as
// pointers they would lose their size. Statuses above OK are libcups's mild ones, such as a
// missing resource path, and are accepted. Errors are negative, among them a part too long for its
// buffer.
bool bSeparate(const std::string& uri, char (&scheme)[32], char (&host)[256])
{
    char user[256];
    char resource[1024];
    int port = 0;
    return httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user,
                           sizeof user, host, sizeof host, &port, resource,
                           sizeof resource) >= HTTP_URI_STATUS_OK;
}

// libcups resolves a DNS-SD service only by connecting to the printer it names; the name it
// connected to is the printer's host.
bool bResolveService(const std::string& uri, std::string* host)
{
    cups_option_t* options = nullptr;
    int count = cupsAddOption(kDeviceURIOption, uri.c_str(), 0, &options);
    // A destination made by hand, with the device URI as its only option. CUPS_DEST_FLAGS_DEVICE
    // makes libcups connect to that device and not to the scheduler.
    cups_dest_t dest{};
    dest.name = const_cast<char*>("printer");
    dest.num_options = count;
    dest.options = options;
    int cancel = 0;
    char resource[1024];
    http_t* http = cupsConnectDest(&dest, CUPS_DEST_FLAGS_DEVICE, kResolveTimeoutMs, &cancel,
                                   resource, sizeof resource, nullptr, nullptr);
    cupsFreeOptions(count, options);
    if (!http)
        return false;
    char name[256] = {};
    // The name is copied into the local buffer, so it stays valid after httpClose. The caller's
    // host is written only once the name has passed the check.
    const char* found = httpGetHostname(http, name, sizeof name);
    httpClose(http);
    if (!found || !bQVIsPlainHost(found))
        return false;
    *host = found;
    return true;
}

// The caller holds queueDevice.lock, here and in the other functions ending in Locked, and keeps
// it for as long as it uses the references and pointers they return.
QVQueueDevice& queueReadLocked(QVSession session)
{
    QVQueueDevice& queue = session->queueDevice;
    if (queue.optionsRead)
        return queue;
    // Set before the attempt, so a failure is remembered too: a queue CUPS does not know keeps
    // empty options for the session and is not asked for again.
    queue.optionsRead = true;
    const QVSessionConfiguration& configuration = session->configuration;
    // Options given in the configuration replace those of CUPS entirely; the two are not merged.
    if (configuration.queueOptions) {
        queue.options = *configuration.queueOptions;
        return queue;
    }
    // An empty name would ask CUPS for its default destination, which is not this queue.
    if (configuration.queueName.empty())
        return queue;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, configuration.queueName.c_str(),
                                         nullptr);
    if (!dest)
        return queue;
    // Names and values are copied into the map, because cupsFreeDests releases the originals.
    for (int i = 0; i < dest->num_options; ++i)
        queue.options[dest->options[i].name] = dest->options[i].value;
    cupsFreeDests(1, dest);
    return queue;
}

const std::string* pOptionLocked(QVQueueDevice& queue, const char* name)
{
    auto found = queue.options.find(name);
    return found == queue.options.end() ? nullptr : &found->second;
}

// The device URI's host, resolved once per session.
const std::string& sURIHostLocked(QVQueueDevice& queue)
{
    if (queue.hostKnown)
        return queue.host;
    // Set first, so an unresolvable host is not tried again; an empty host then means there is
    // none. Resolving may take up to the 5-second timeout with the lock held, and other threads
    // asking about this queue wait meanwhile.
    queue.hostKnown = true;
    const std::string* uri = pOptionLocked(queue, kDeviceURIOption);
    if (!uri)
        return queue.host;
    if (iQVConnectionTypeOfURI(*uri) == kQVConnectionBonjour)
        bResolveService(*uri, &queue.host);
    else
        bQVHostOfDeviceURI(*uri, &queue.host);
    return queue.host;
}

} // namespace

bool bQVIsPlainHost(const std::string& host)
{
    // 253 characters is the longest a DNS name can be in text.
    if (host.empty() || host.size() > 253)
        return false;
    // A colon can only belong to an IPv6 address here, so "printer:9100" fails to parse and is
    // refused.
    if (host.find(':') != std::string::npos) {
        // An IPv6 address, perhaps with a zone ("fe80::1%eth0").
        std::string::size_type percent = host.find('%');
        // Without a zone percent is npos, and substr takes the whole text.
        std::string address = host.substr(0, percent);
        in6_addr parsed;
        if (inet_pton(AF_INET6, address.c_str(), &parsed) != 1)
            return false;
        if (percent == std::string::npos)
            return true;
        std::string zone = host.substr(percent + 1);
        if (zone.empty())
            return false;
        for (char c : zone) {
            if (!isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
                return false;
        }
        return true;
    }
    // The first character must be a letter or digit, so that text such as "-o" cannot be read as
    // an option. IPv4 addresses pass through this branch as well.
    if (!isalnum(static_cast<unsigned char>(host[0])))
        return false;
    for (char c : host) {
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

int iQVConnectionTypeOfURI(const std::string& uri)
{
    char scheme[32] = {};
    char host[256] = {};
    if (!bSeparate(uri, scheme, host))
        return kQVConnectionNone;
    if (bSchemeIs(scheme, "socket"))
        return kQVConnectionSocket;
    if (bSchemeIs(scheme, "lpd"))
        return kQVConnectionLpd;
    if (bSchemeIs(scheme, "ipp") || bSchemeIs(scheme, "ipps") || bSchemeIs(scheme, "http") ||
        bSchemeIs(scheme, "https"))
        return kQVConnectionIpp;
    if (bSchemeIs(scheme, "dnssd"))
        return kQVConnectionBonjour;
    return kQVConnectionNone;
}

bool bQVHostOfDeviceURI(const std::string& uri, std::string* host)
{
    int type = iQVConnectionTypeOfURI(uri);
    // What stands in the host's place of a dnssd URI is a service name, which bResolveService has
    // to turn into a host.
    if (type == kQVConnectionNone || type == kQVConnectionBonjour)
        return false;
    char scheme[32] = {};
    char name[256] = {};
    if (!bSeparate(uri, scheme, name) || !bQVIsPlainHost(name))
        return false;
    *host = name;
    return true;
}

bool bQVQueueOption(QVSession session, const char* name, std::string* value)
{
    if (!session || !name)
        return false;
    std::lock_guard<std::mutex> hold(session->queueDevice.lock);
    // The value is copied out while the lock is held. When the answer is false, the caller's
    // string is left as it was.
    const std::string* found = pOptionLocked(queueReadLocked(session), name);
    if (!found)
        return false;
    *value = *found;
    return true;
}

int GetConnectionType(QVSession session)
{
    std::string uri;
    return bQVQueueOption(session, kDeviceURIOption, &uri) ? iQVConnectionTypeOfURI(uri)
                                                           : kQVConnectionNone;
}

CFStringRef CopyIPAddressLpdOrBonjour(QVSession session, int connectionType)
{
    // GetConnectionType takes and releases the queue's lock itself, so this test has to come
    // before the lock below: the mutex is not recursive, and locking it twice would hang. Asking
    // for kQVConnectionSocket on an lpd queue gives NULL here, before any host is looked up.
    if (!session || connectionType == kQVConnectionNone ||
        connectionType != GetConnectionType(session))
        return nullptr;
    std::lock_guard<std::mutex> hold(session->queueDevice.lock);
    const std::string& host = sURIHostLocked(queueReadLocked(session));
    return host.empty() ? nullptr : NSStringCreateWithUTF8(host);
}

bool bQVPrinterHost(QVSession session, std::string* host)
{
    if (!session)
        return false;
    std::lock_guard<std::mutex> hold(session->queueDevice.lock);
    QVQueueDevice& queue = queueReadLocked(session);
    // Once CUPS knows a device URI, that URI decides alone. If its host is missing or cannot be
    // resolved, the answer is false, and printerAddress is not tried in its place.
    if (pOptionLocked(queue, kDeviceURIOption)) {
        const std::string& found = sURIHostLocked(queue);
        if (found.empty())
            return false;
        *host = found;
        return true;
    }
    const std::string& setting = session->configuration.deviceSettings.printerAddress;
    // The setting passes the same check as a host from a URI, which also refuses an empty one.
    if (!bQVIsPlainHost(setting))
        return false;
    *host = setting;
    return true;
}
