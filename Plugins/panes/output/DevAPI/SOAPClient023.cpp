// The DevAPI transport: plain HTTP POST, or HTTP over TLS on a socket.
#include "SOAPClient023.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "CertificateFile.h"
#include "DAPIConstants.h"
#include "DAPILog.h"
#include "Network/HTTPStream.h"
#include "Network/SecureZero.h"
#include "Network/Socket.h"
#include "Network/TLSConnection.h"

namespace {

// Sends a DevAPI request as an HTTP POST and returns the reply body as a CFData object the caller
// owns. initWithServerName splits the given name into an address to connect to and a host name for
// the certificate check, and starts the context's clock. sendMessage then goes over plain HTTP or
// hands over to sendMessageSSL, which opens a socket, runs the handshake and exchanges one
// request. A failed handshake may teach the client a host name and lead to one more attempt;
// otherwise the certificate may be saved and its path kept in mCertPath. The learned name and the
// context deadline carry over between requests.
bool bCopyBounded(const std::string& text, char* out, size_t size)
{
    // The terminating NUL needs a byte too: a 32-byte buffer takes 31 characters and refuses 32.
    if (text.size() >= size)
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// An empty body gives an empty object, not NULL, so a caller of the plain path can tell an empty
// reply from none. The caller releases the result.
CFMutableDataRef cfCreateBody(const std::vector<unsigned char>& body)
{
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    if (data && !body.empty())
        CFDataAppendBytes(data, body.data(), static_cast<CFIndex>(body.size()));
    return data;
}

// A host name from text that is not an address: a URL's host, else the text itself.
std::string sHostFromText(const char* name)
{
    CFOwned<CFStringRef> text(CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8));
    if (!text)
        return name;
    CFOwned<CFURLRef> url(CFURLCreateWithString(nullptr, text.get(), nullptr));
    CFOwned<CFStringRef> host(url ? CFURLCopyHostName(url.get()) : nullptr);
    if (!host)
        return name;
    char buffer[256];
    if (!CFStringGetCString(host.get(), buffer, sizeof buffer, CFStringGetSystemEncoding()))
        return name;
    return buffer;
}

} // namespace

// The caller owns the client. Besides the name checks, a port outside 1 to 65535 gives NULL, and
// the unique_ptr frees the half-built client on each early return.
SOAPClient023* SOAPClient023::initWithServerName(const char* name, long PortNo, bool SSL,
                                                 const DAPISettings& settings)
{
    if (!name || !*name)
        return nullptr;
    std::unique_ptr<SOAPClient023> client(new SOAPClient023());
    client->mSettings = settings;
    // The context's time runs from here, not from the first request, so idle time before sending
    // counts against it.
    client->mContextDeadline = Deadline::after(settings.contextDeadline);
    // Texts that do not fit are refused: a cut address would reach another host.
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        if (!bCopyBounded(name, client->mIPAddress, sizeof client->mIPAddress))
            return nullptr;
    } else {
        // The name has to fit both buffers, so the smaller mIPAddress sets the limit of 31 bytes.
        std::string host = sHostFromText(name);
        if (!bCopyBounded(host, client->mHostname, sizeof client->mHostname) ||
            !bCopyBounded(host, client->mIPAddress, sizeof client->mIPAddress))
            return nullptr;
        // "prn1.local" stays whole in mIPAddress for resolving, while mHostname becomes "prn1",
        // the name the certificate is checked against.
        if (char* local = std::strstr(client->mHostname, ".local"))
            *local = '\0';
        // A URL may name a numeric address. That is no host name, so it is cleared and the
        // handshake falls back to mIPAddress.
        if (std::isdigit(static_cast<unsigned char>(client->mHostname[0])))
            client->mHostname[0] = '\0';
    }
    client->mPortNo = PortNo;
    client->mSSL = SSL;
    // The scheme is http even with SSL; both send paths work from mIPAddress and mPortNo, not from
    // this URL.
    std::string url = std::string("http://") + client->mIPAddress + ":" + std::to_string(PortNo);
    CFOwned<CFStringRef> text(CFStringCreateWithCString(nullptr, url.c_str(), kCFStringEncodingUTF8));
    client->mURL = text ? CFURLCreateWithString(nullptr, text.get(), nullptr) : nullptr;
    if (!client->mURL || PortNo <= 0 || PortNo > 65535)
        return nullptr;
    return client.release();
}

SOAPClient023::~SOAPClient023()
{
    if (mURL)
        CFRelease(mURL);
    if (mCertPath)
        CFRelease(mCertPath);
}

// Worked out anew for each request: with 30 s allowed per request but 10 s left in the context,
// the result is 10 s.
Deadline SOAPClient023::requestDeadline() const
{
    return Deadline::earlier(Deadline::after(mSettings.requestDeadline), mContextDeadline);
}

// Releases the old string first, so a pointer obtained from certPath() is invalid after this call
// and text must not point into that string.
void SOAPClient023::vSetCertPath(const char* text)
{
    if (mCertPath)
        CFRelease(mCertPath);
    mCertPath = text ? CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8) : nullptr;
}

// The message must not be NULL; both senders check that first. False means a header was refused,
// and the request is then not sent.
bool SOAPClient023::bFillMessage(HTTPMessage* request, CFDataRef message, const char* requestName,
                                 bool overTLS) const
{
    CFIndex length = CFDataGetLength(message);
    bool ok = request->setHeaderFieldValue("CONTENT-LENGTH", std::to_string(length)) &&
              request->setHeaderFieldValue("CONTENT-TYPE", "text/xml; charset=\"utf-8\"") &&
              request->setHeaderFieldValue("SOAPACTION",
                                           std::string(kDAPISoapActionPrefix) + requestName);
    // Each TLS attempt has a socket of its own that serves one exchange, hence "close". The plain
    // path sets its Host header itself.
    if (overTLS) {
        ok = ok && request->setHeaderFieldValue("CONNECTION", "close") &&
             request->setHeaderFieldValue("HOST", std::string(mIPAddress) + ":" +
                                                      std::to_string(mPortNo));
    }
    request->setBody(CFDataGetBytePtr(message), static_cast<size_t>(length));
    return ok;
}

// The SSL branch comes before the argument check, so missing arguments give NULL here but an empty
// object over TLS.
CFMutableDataRef SOAPClient023::sendMessage(CFDataRef message, const char* requestName,
                                            bool waitForReply)
{
    if (mSSL)
        return sendMessageSSL(message, requestName, waitForReply);
    if (!message || !requestName)
        return nullptr;
    HTTPMessage request("POST", kDAPIServicePath);
    if (!bFillMessage(&request, message, requestName, false))
        return nullptr;

    Deadline overall = requestDeadline();
    if (overall.expired()) {
        vDAPILog("DAPI: %s not sent: the context's time is up", requestName);
        return nullptr;
    }
    HTTPStreamTimings timings;
    timings.connect = mSettings.connectWait;
    timings.response = mSettings.responseWait;
    timings.overall = std::chrono::milliseconds(overall.remainingMs());
    in_addr address = {};
    if (!bDAPIResolveIPv4(mSettings, mIPAddress, &address)) {
        vDAPILog("DAPI: cannot resolve %s", sDAPILogText(mIPAddress).c_str());
        return nullptr;
    }
    // The stream gets the resolved address in dotted form, while the Host header keeps the name
    // the client was created with.
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    request.setHeaderFieldValue("Host", std::string(mIPAddress) + ":" + std::to_string(mPortNo));

    HTTPReplyParser reply;
    HTTPStreamResult result = HTTPStreamPerform(dotted, static_cast<unsigned short>(mPortNo),
                                                request, timings, &reply);
    if (result == HTTPStreamResult::noResponse || result == HTTPStreamResult::connectFailed) {
        vDAPILog("no response");
        return nullptr;
    }
    if (result != HTTPStreamResult::ok) {
        vDAPILog("DAPI: reply to %s failed (%d)", requestName, static_cast<int>(result));
        return nullptr;
    }
    // The status is only logged. A reply with an error status that gets this far still returns its
    // body.
    vDAPILog("response:%d", reply.status());
    return cfCreateBody(reply.body());
}

// Connects and runs the handshake, checking the learned host name when there is one, else the
// address as given.
int32_t SOAPClient023::iHandshake(TLSConnection* tls, SocketHandle* sock, const Deadline& overall)
{
    // Connecting uses up part of the handshake wait: with 10 s allowed and 4 s spent connecting, 6
    // s remain for the handshake, or less if the request ends sooner.
    Deadline handshakeBy = Deadline::earlier(Deadline::after(mSettings.handshakeWait), overall);
    in_addr address = {};
    bool connected =
        bDAPIResolveIPv4(mSettings, mIPAddress, &address) &&
        bSocketConnect(address, static_cast<unsigned short>(mPortNo),
                       Deadline::earlier(Deadline::after(mSettings.connectWait), handshakeBy), sock);
    // Resolve and connect failures share one SSL status, so the caller can treat them like a
    // failed handshake.
    if (!connected) {
        vDAPILog("DAPI: MakeServerConnection to %s failed", sDAPILogText(mIPAddress).c_str());
        return errSSLClosedAbort;
    }
    std::string peerName = mHostname[0] ? mHostname : mIPAddress;
    return tls->handshake(sock->get(), peerName, mSettings.trust, handshakeBy);
}

// The issuer's common name, when name + ".local" resolves to the printer's address, becomes
// the name the certificate is checked against.
bool SOAPClient023::bLearnNameFromIssuer(const std::vector<unsigned char>& leaf)
{
    char issuer[64];
    in_addr printer = {};
    in_addr named = {};
    if (mHostname[0] || !bTLSCopyIssuerCommonName(leaf, issuer, sizeof issuer) ||
        inet_pton(AF_INET, mIPAddress, &printer) != 1)
        return false;
    std::string local = std::string(issuer) + ".local";
    if (!bDAPIResolveIPv4(mSettings, local.c_str(), &named) || named.s_addr != printer.s_addr)
        return false;
    // Fits because issuer and mHostname are both 64 bytes. From now on the client has a host name,
    // so it does not learn another.
    std::memcpy(mHostname, issuer, std::strlen(issuer) + 1);
    return true;
}

void SOAPClient023::vSaveUntrustedCertificate(const std::vector<unsigned char>& leaf)
{
    // 1 is remembered for the client's lifetime and means nothing is saved; 0 means not checked
    // yet or not an anchor, so the check is repeated at the next failure.
    if (mX509entryF == 0)
        mX509entryF = bTLSIsTrustedAnchor(leaf, mSettings.trust) ? 1 : 0;
    if (mX509entryF != 0)
        return;
    std::string path;
    if (bSaveCertificateFile(mSettings.certificateDirectory, mHostname, leaf, &path))
        vSetCertPath(path.c_str());
}

CFMutableDataRef SOAPClient023::sendMessageSSL(CFDataRef message, const char* requestName,
                                               bool /*waitForReply*/)
{
    CFMutableDataRef result = CFDataCreateMutable(nullptr, 0);
    // Clears what an earlier request left, so certPath() speaks only of this one.
    vSetCertPath(nullptr);
    if (!result || !message || !requestName)
        return result;
    Deadline overall = requestDeadline();
    if (overall.expired()) {
        vDAPILog("DAPI: %s not sent: the context's time is up", requestName);
        return result;
    }

    // The second pass happens only after a name was learned. Socket and TLS state are created
    // afresh, and tls is declared last so that it is destroyed while the socket still exists. Both
    // passes share one overall deadline.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SocketHandle sock;
        TLSConnection tls;
        int32_t status = iHandshake(&tls, &sock, overall);
        // Another host name cannot cure a wrong date, so there is no retry and no file; certPath
        // carries the status name instead.
        if (status == errSSLCertNotYetValid || status == errSSLCertExpired) {
            vSetCertPath(status == errSSLCertExpired ? "errSSLCertExpired"
                                                     : "errSSLCertNotYetValid");
            vDAPILog("DAPI: SSLHandshake %d", status);
            return result;
        }
        if (status != kTLSNoErr) {
            vDAPILog("DAPI: SSLHandshake %d", status);
            std::vector<unsigned char> leaf = tls.peerCertificate();
            if (leaf.empty())
                return result;
            if (attempt == 0 && bLearnNameFromIssuer(leaf))
                continue;
            vSaveUntrustedCertificate(leaf);
            return result;
        }

        HTTPMessage request("POST", kDAPIServicePath);
        if (!bFillMessage(&request, message, requestName, true))
            return result;
        HTTPReplyParser reply;
        HTTPStreamResult exchanged =
            HTTPExchangeOnChannel(tls, request, mSettings.requestDeadline, overall, &reply);
        // The body is copied only from a complete exchange, so a partial reply is never returned.
        if (exchanged == HTTPStreamResult::ok && !reply.body().empty())
            CFDataAppendBytes(result, reply.body().data(),
                              static_cast<CFIndex>(reply.body().size()));
        else if (exchanged != HTTPStreamResult::ok)
            vDAPILog("DAPI: TLS reply to %s failed (%d)", requestName, static_cast<int>(exchanged));
        return result;
    }
    return result;
}
