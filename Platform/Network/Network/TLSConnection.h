#pragma once
// TLS client sessions over a connected socket, on OpenSSL. The chain is always verified
// against the trust store and the certificate must name the peer (host name, or address for
// an address text): OpenSSL checks neither name nor address unless asked, so this class always
// asks. A failed verification is a failed handshake; nothing turns it into success.
// The socket is driven through our own read/write callbacks (send with MSG_NOSIGNAL, poll with
// the deadline), so a peer that hangs up never raises SIGPIPE and a stalled one never blocks
// past the deadline.

#include <openssl/ssl.h>

#include <memory>
#include <string>
#include <vector>

#include <cstdint>
#include "Network/ByteChannel.h"

// Outcomes of a handshake, in the platform's TLS status values.
enum : int32_t {
    kTLSNoErr = 0,
    errSSLProtocol = -9800,
    errSSLClosedGraceful = -9805,
    errSSLClosedAbort = -9806,
    errSSLXCertChainInvalid = -9807,
    errSSLCertExpired = -9814,
    errSSLCertNotYetValid = -9815,
    errSSLPeerNameMismatch = -9843,
};

// Where trusted certificates come from. Both empty: the system's default store.
struct TLSTrustSettings
{
    std::string caFile; // PEM file of trusted certificates
    std::string caPath; // hashed directory of trusted certificates
};

class TLSConnection : public ByteChannel
{
public:
    TLSConnection();
    ~TLSConnection() override;
    TLSConnection(const TLSConnection&) = delete;
    TLSConnection& operator=(const TLSConnection&) = delete;

    // Runs the handshake over the connected socket fd (borrowed; it must outlive the session),
    // verifying the peer for peerName: an IPv4 or IPv6 address text is matched against the
    // certificate's addresses, anything else against its DNS names. Returns kTLSNoErr,
    // errSSLCertExpired or errSSLCertNotYetValid (the leaf's validity, taken first),
    // errSSLPeerNameMismatch, errSSLXCertChainInvalid (any other verification failure) or
    // errSSLClosedAbort (no TLS peer, protocol failure or deadline).
    int32_t handshake(int fd, const std::string& peerName, const TLSTrustSettings& trust,
                       const Deadline& deadline);

    // DER bytes of the first certificate the peer presented, empty when it presented none.
    // Kept after a failed handshake.
    const std::vector<unsigned char>& peerCertificate() const { return leaf_; }

    bool writeAll(const void* data, size_t length, const Deadline& deadline) override;
    // 0 only after the peer's close_notify; a close or reset without it is -1, as any cut.
    long read(void* buffer, size_t length, const Deadline& deadline) override;

    // Sends close_notify (best effort) and frees the session.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<unsigned char> leaf_;
};

// The first common name of the certificate's issuer, at most outSize-1 bytes of UTF-8 (cut at
// a character boundary). False when the DER is not a certificate or has no such name.
bool bTLSCopyIssuerCommonName(const std::vector<unsigned char>& der, char* out, size_t outSize);

// True when a certificate with exactly these DER bytes is itself in the trust store.
bool bTLSIsTrustedAnchor(const std::vector<unsigned char>& der, const TLSTrustSettings& trust);
