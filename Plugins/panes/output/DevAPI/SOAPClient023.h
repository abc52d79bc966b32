#pragma once
// SOAPClient023: carries one DevAPI request to the printer and brings back the reply body,
// as a plain HTTP POST or as HTTP over TLS on a socket of its own. With TLS the printer's
// certificate is verified against the trust store and must name the printer; when it cannot
// be verified, the issuer's common name is tried once as the printer's name, and a
// certificate outside the trust store is saved for the user (see certPath). Every request
// has an overall deadline, and all requests of one transport (one client context) end by
// the context deadline counted from its creation. Calls are synchronous, on one thread at a
// time.

#include <cstdint>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"
#include "DAPISettings.h"
#include "Network/Deadline.h"

class HTTPMessage;
class SocketHandle;
class TLSConnection;

class SOAPClient023
{
public:
    // initWithServerName:PortNo:SSL:. name: a dotted IPv4 address or a host name (or a URL
    // naming one). NULL for a missing name, an address over 31 bytes or a host name over 63.
    // settings are copied.
    static SOAPClient023* initWithServerName(const char* name, long PortNo, bool SSL,
                                             const DAPISettings& settings);
    ~SOAPClient023();
    SOAPClient023(const SOAPClient023&) = delete;
    SOAPClient023& operator=(const SOAPClient023&) = delete;

    // The reply body (+1): decoded, possibly empty. Plain HTTP: NULL when no reply came
    // within the response wait, or the exchange failed. TLS: an empty object when the
    // connection, the handshake or the certificate failed, or the exchange failed. Both as
    // failed once the context deadline has passed.
    // waitForReply has no effect.
    CFMutableDataRef sendMessage(CFDataRef message, const char* requestName, bool waitForReply);
    CFMutableDataRef sendMessageSSL(CFDataRef message, const char* requestName,
                                    bool waitForReply);

    // After a failed TLS request: the saved certificate's path, or "errSSLCertNotYetValid" /
    // "errSSLCertExpired"; NULL otherwise. Borrowed.
    CFStringRef certPath() const { return mCertPath; }

    const char* ipAddress() const { return mIPAddress; }
    const char* hostname() const { return mHostname; }
    CFURLRef url() const { return mURL; }

private:
    SOAPClient023() = default;
    bool bFillMessage(HTTPMessage* request, CFDataRef message, const char* requestName,
                      bool overTLS) const;
    int32_t iHandshake(TLSConnection* tls, SocketHandle* sock, const Deadline& overall);
    bool bLearnNameFromIssuer(const std::vector<unsigned char>& leaf);
    void vSaveUntrustedCertificate(const std::vector<unsigned char>& leaf);
    void vSetCertPath(const char* text);
    // The request deadline, or the context's when that comes first.
    Deadline requestDeadline() const;

    CFURLRef mURL = nullptr;
    char mIPAddress[32] = {};
    char mHostname[64] = {};
    long mPortNo = 0;
    bool mSSL = false;
    int32_t mX509entryF = 0;
    CFStringRef mCertPath = nullptr;
    DAPISettings mSettings;
    Deadline mContextDeadline = Deadline::after(std::chrono::milliseconds(0));
};
