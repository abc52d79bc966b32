// TLS client sessions over a connected socket, on OpenSSL.
#include "Network/TLSConnection.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Runs TLS client sessions in which OpenSSL does its I/O through a custom BIO over send, recv and
// poll. handshake builds the context, session and BIO, sets the expected peer identity, connects
// and maps the outcome to a status; writeAll and read then use the session it leaves. ChannelState
// carries the socket and a pointer to the current deadline into the callbacks, so writeAll and
// read set that pointer before entering OpenSSL and clear it afterwards. iKeepLeaf copies the leaf
// certificate out during verification, which lets a failure be classified after the session is
// freed.
struct SslCtxFree
{
    void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};
struct SslFree
{
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
struct X509Free
{
    void operator()(X509* cert) const { X509_free(cert); }
};
struct StoreCtxFree
{
    void operator()(X509_STORE_CTX* ctx) const { X509_STORE_CTX_free(ctx); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// The socket and the deadline of the call in progress, reached by the BIO callbacks.
struct ChannelState
{
    int fd = -1;
    // Borrowed from the operation in progress; null makes bWait poll without sleeping.
    const Deadline* deadline = nullptr;
};

bool bWait(int fd, short events, const Deadline* deadline)
{
    for (;;) {
        pollfd entry = {fd, events, 0};
        int ready = ::poll(&entry, 1, deadline ? deadline->remainingMs() : 0);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// SocketWrite: every byte or an error; never SIGPIPE.
int iSocketWrite(BIO* bio, const char* data, int length)
{
    ChannelState* state = static_cast<ChannelState*>(BIO_get_data(bio));
    // The callbacks do their own waiting and leave the retry flags clear, so OpenSSL takes -1 as a
    // final failure and not as a request to call again.
    BIO_clear_retry_flags(bio);
    int done = 0;
    while (done < length) {
        ssize_t written = ::send(state->fd, data + done, static_cast<size_t>(length - done),
                                 MSG_NOSIGNAL);
        if (written > 0) {
            done += static_cast<int>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            bWait(state->fd, POLLOUT, state->deadline))
            continue;
        // Bytes already sent must be reported or they would go out twice: if 300 of 1000 left
        // before the time-out, the result is 300.
        return done > 0 ? done : -1;
    }
    return done;
}

// SocketRead: what is there, waiting until the deadline; 0 at the end of the stream.
int iSocketRead(BIO* bio, char* buffer, int length)
{
    ChannelState* state = static_cast<ChannelState*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    for (;;) {
        ssize_t got = ::recv(state->fd, buffer, static_cast<size_t>(length), 0);
        // Zero passes through as the end of the stream. Without an earlier close_notify OpenSSL
        // treats it as an error, which lets TLSConnection::read tell a cut from a proper end.
        if (got >= 0)
            return static_cast<int>(got);
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && bWait(state->fd, POLLIN, state->deadline))
            continue;
        return -1;
    }
}

// Keeps the leaf certificate the peer presented: after a failed verification OpenSSL drops
// it, and the caller still needs it. The verdict is returned unchanged.
int iKeepLeaf(int preverifyOk, X509_STORE_CTX* store)
{
    // The session is reached through the store context, and its app data is the leaf_ vector that
    // handshake attached.
    SSL* ssl = static_cast<SSL*>(
        X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* leaf = ssl ? static_cast<std::vector<unsigned char>*>(SSL_get_app_data(ssl)) : nullptr;
    X509* cert = X509_STORE_CTX_get0_cert(store);
    // The callback can run several times in one verification. get0_cert gives the leaf whichever
    // chain certificate is being checked, and the empty test keeps the first copy.
    if (leaf && leaf->empty() && cert) {
        int size = i2d_X509(cert, nullptr);
        if (size > 0) {
            leaf->resize(static_cast<size_t>(size));
            // i2d_X509 advances the pointer it is given, so it gets a copy; the earlier call with
            // null only measured the size.
            unsigned char* next = leaf->data();
            i2d_X509(cert, &next);
        }
    }
    return preverifyOk;
}

long iSocketCtrl(BIO*, int cmd, long, void*)
{
    // OpenSSL flushes during the handshake and needs success here; nothing is buffered, so there
    // is nothing to do. Other commands report 0, unsupported.
    return cmd == BIO_CTRL_FLUSH ? 1 : 0;
}

BIO_METHOD* pSocketMethod()
{
    // Built once, on first use, and kept for the life of the process because BIOs refer to it.
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "qv-socket");
        BIO_meth_set_write(m, iSocketWrite);
        BIO_meth_set_read(m, iSocketRead);
        BIO_meth_set_ctrl(m, iSocketCtrl);
        return m;
    }();
    return method;
}

bool bLoadTrust(SSL_CTX* ctx, const TLSTrustSettings& trust)
{
    if (trust.caFile.empty() && trust.caPath.empty())
        return SSL_CTX_set_default_verify_paths(ctx) == 1;
    // Null tells OpenSSL that a source is not given, whereas an empty string would be tried as a
    // path.
    return SSL_CTX_load_verify_locations(ctx, trust.caFile.empty() ? nullptr : trust.caFile.c_str(),
                                         trust.caPath.empty() ? nullptr : trust.caPath.c_str()) ==
           1;
}

bool bIsAddressText(const std::string& text)
{
    // Sized for the larger IPv6 form, as both parsers write here; the parsed value is discarded.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 ||
           inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

X509Ptr certFromDER(const std::vector<unsigned char>& der)
{
    const unsigned char* next = der.data();
    return X509Ptr(der.empty() ? nullptr : d2i_X509(nullptr, &next, static_cast<long>(der.size())));
}

} // namespace

// The BIO keeps a raw pointer to state, so an Impl must stay at one address while its session
// exists.
struct TLSConnection::Impl
{
    std::unique_ptr<SSL_CTX, SslCtxFree> ctx;
    std::unique_ptr<SSL, SslFree> ssl;
    ChannelState state;
};

TLSConnection::TLSConnection() : impl_(new Impl) {}

TLSConnection::~TLSConnection()
{
    // close_notify goes out through the borrowed socket, so the descriptor must stay open until
    // this destructor has run.
    close();
}

int32_t TLSConnection::handshake(int fd, const std::string& peerName,
                                  const TLSTrustSettings& trust, const Deadline& deadline)
{
    close();
    // iKeepLeaf fills only an empty vector, so a certificate from an earlier handshake would
    // otherwise stay in place.
    leaf_.clear();
    ERR_clear_error();
    impl_->ctx.reset(SSL_CTX_new(TLS_client_method()));
    if (!impl_->ctx || !bLoadTrust(impl_->ctx.get(), trust))
        return errSSLProtocol;
    SSL_CTX_set_min_proto_version(impl_->ctx.get(), TLS1_2_VERSION);
    // With SSL_VERIFY_NONE, the client default, a handshake completes even when the chain fails;
    // SSL_VERIFY_PEER makes that failure abort it.
    SSL_CTX_set_verify(impl_->ctx.get(), SSL_VERIFY_PEER, iKeepLeaf);

    impl_->ssl.reset(SSL_new(impl_->ctx.get()));
    BIO* bio = BIO_new(pSocketMethod());
    if (!impl_->ssl || !bio) {
        // Not attached to a session yet, so it is freed by hand; BIO_free accepts null.
        BIO_free(bio);
        return errSSLProtocol;
    }
    SSL_set_app_data(impl_->ssl.get(), &leaf_);
    impl_->state.fd = fd;
    impl_->state.deadline = &deadline;
    BIO_set_data(bio, &impl_->state);
    BIO_set_init(bio, 1);
    // The session now owns the BIO, and SSL_free releases it. Passing it as both reader and writer
    // hands over a single reference.
    SSL_set_bio(impl_->ssl.get(), bio, bio);

    // OpenSSL takes an empty host name as "no name to check", so it is refused before anything is
    // sent.
    if (peerName.empty())
        return errSSLPeerNameMismatch;
    X509_VERIFY_PARAM* param = SSL_get0_param(impl_->ssl.get());
    // Refuses patterns such as "f*.example.com"; a whole label, as in "*.example.com", still
    // matches.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    bool isAddress = bIsAddressText(peerName);
    bool named = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, peerName.c_str()) == 1
                           : X509_VERIFY_PARAM_set1_host(param, peerName.c_str(), 0) == 1;
    if (!named)
        return errSSLPeerNameMismatch;
    // Server name indication carries DNS names only, so an address text is left out.
    if (!isAddress)
        SSL_set_tlsext_host_name(impl_->ssl.get(), peerName.c_str());

    int done = SSL_connect(impl_->ssl.get());
    impl_->state.deadline = nullptr;
    X509* peer = SSL_get0_peer_certificate(impl_->ssl.get());
    // The verify result is also X509_V_OK when no certificate was presented, so the peer
    // certificate is tested separately.
    if (done == 1 && SSL_get_verify_result(impl_->ssl.get()) == X509_V_OK && peer)
        return kTLSNoErr;

    // Read before close() frees the session; leaf_ belongs to this object and survives.
    long verify = SSL_get_verify_result(impl_->ssl.get());
    close();
    X509Ptr leaf = certFromDER(leaf_);
    // No certificate arrived, for instance because the peer does not speak TLS or the deadline
    // passed first.
    if (!leaf)
        return errSSLClosedAbort;
    // The leaf's own validity decides first, as the platform's engine reports it before trust.
    if (X509_cmp_current_time(X509_get0_notBefore(leaf.get())) >= 0)
        return errSSLCertNotYetValid;
    // X509_cmp_current_time gives -1 for a past time, 1 for a future one and 0 for one it cannot
    // read. An end date of yesterday gives -1, hence expired; both date tests count 0 against the
    // certificate.
    if (X509_cmp_current_time(X509_get0_notAfter(leaf.get())) <= 0)
        return errSSLCertExpired;
    if (verify == X509_V_ERR_HOSTNAME_MISMATCH || verify == X509_V_ERR_IP_ADDRESS_MISMATCH)
        return errSSLPeerNameMismatch;
    // A clean verify result here means that the handshake broke for another reason, such as a
    // time-out after the certificate was accepted.
    return verify == X509_V_OK ? errSSLClosedAbort : errSSLXCertChainInvalid;
}

bool TLSConnection::writeAll(const void* data, size_t length, const Deadline& deadline)
{
    if (!impl_->ssl)
        return false;
    impl_->state.deadline = &deadline;
    const char* next = static_cast<const char*>(data);
    bool ok = true;
    while (length > 0) {
        size_t written = 0;
        // On failure part of the data may already have gone out, so false does not mean that
        // nothing was sent.
        if (SSL_write_ex(impl_->ssl.get(), next, length, &written) != 1) {
            ok = false;
            break;
        }
        next += written;
        length -= written;
    }
    impl_->state.deadline = nullptr;
    return ok;
}

long TLSConnection::read(void* buffer, size_t length, const Deadline& deadline)
{
    if (!impl_->ssl)
        return -1;
    impl_->state.deadline = &deadline;
    size_t got = 0;
    int ok = SSL_read_ex(impl_->ssl.get(), buffer, length, &got);
    impl_->state.deadline = nullptr;
    if (ok == 1)
        return static_cast<long>(got);
    // The _ex calls report failure as 0, the value SSL_get_error expects. It also looks at the
    // thread's error queue, so no other OpenSSL call may come between.
    int error = SSL_get_error(impl_->ssl.get(), 0);
    // Only close_notify ends the stream. A close or reset without it may be anybody's cut
    // (a reply framed by the end of the connection would look complete), so it is an error;
    // a reply framed by its length or chunks is complete before that point.
    if (error == SSL_ERROR_ZERO_RETURN)
        return 0;
    return -1;
}

void TLSConnection::close()
{
    if (impl_->ssl) {
        // Closing has no caller deadline, so it gets 100 ms of its own. SSL_shutdown is called
        // once and the peer's answering close_notify is not awaited.
        Deadline brief = Deadline::after(std::chrono::milliseconds(100));
        impl_->state.deadline = &brief;
        SSL_shutdown(impl_->ssl.get());
        impl_->state.deadline = nullptr;
    }
    impl_->ssl.reset();
    impl_->ctx.reset();
    // Errors left by the shutdown would otherwise be there for a later SSL_get_error on this
    // thread to misread.
    ERR_clear_error();
}

bool bTLSCopyIssuerCommonName(const std::vector<unsigned char>& der, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return false;
    out[0] = '\0';
    X509Ptr cert = certFromDER(der);
    if (!cert)
        return false;
    X509_NAME* issuer = X509_get_issuer_name(cert.get());
    int index = X509_NAME_get_index_by_NID(issuer, NID_commonName, -1);
    if (index < 0)
        return false;
    ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(issuer, index));
    unsigned char* utf8 = nullptr;
    int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0)
        return false;
    // One byte is kept for the terminator. With outSize 4 and the UTF-8 bytes 61 62 C3 A9, take
    // starts at 3; byte 3 is a continuation byte, so take drops to 2 and the result is "ab".
    size_t take = std::min(static_cast<size_t>(length), outSize - 1);
    // Never cut inside a character.
    while (take > 0 && take < static_cast<size_t>(length) && (utf8[take] & 0xC0) == 0x80)
        --take;
    std::memcpy(out, utf8, take);
    out[take] = '\0';
    OPENSSL_free(utf8);
    // A name with an embedded zero byte would look shorter to C string code, so it is refused, as
    // is an empty result.
    return take > 0 && std::memchr(out, '\0', take) == nullptr;
}

bool bTLSIsTrustedAnchor(const std::vector<unsigned char>& der, const TLSTrustSettings& trust)
{
    X509Ptr cert = certFromDER(der);
    // This context never connects; it exists so that bLoadTrust fills a store exactly as it does
    // for a handshake.
    std::unique_ptr<SSL_CTX, SslCtxFree> ctx(SSL_CTX_new(TLS_client_method()));
    if (!cert || !ctx || !bLoadTrust(ctx.get(), trust))
        return false;
    std::unique_ptr<X509_STORE_CTX, StoreCtxFree> search(X509_STORE_CTX_new());
    if (!search ||
        X509_STORE_CTX_init(search.get(), SSL_CTX_get_cert_store(ctx.get()), nullptr, nullptr) != 1)
        return false;
    // Lookups by subject also reach certificates of a hashed directory, which are loaded lazily.
    STACK_OF(X509)* found = X509_STORE_CTX_get1_certs(search.get(),
                                                      X509_get_subject_name(cert.get()));
    bool equal = false;
    // Several certificates can share a subject, such as a renewed root, so the candidates are
    // compared by content and not by name.
    for (int i = 0; found && i < sk_X509_num(found); ++i)
        equal = equal || X509_cmp(sk_X509_value(found, i), cert.get()) == 0;
    // The get1 call returned its own references, which are released together with the stack.
    sk_X509_pop_free(found, X509_free);
    ERR_clear_error();
    return equal;
}
