// The fake printer and the test certificates.
#include "FakePrinter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// With a repeated header the first one received wins. The marker keeps an absent header apart from
// one sent with an empty value.
std::string FakeRequest::header(const std::string& name) const
{
    for (const auto& field : headers) {
        if (field.first == name)
            return field.second;
    }
    return "<missing>";
}

FakeReply fakeHTTPReply(const std::string& body, const char* status)
{
    FakeReply reply;
    // The length is counted from the body, so an empty body is announced as 0 and the client need
    // not wait for the connection to end.
    reply.bytes = std::string("HTTP/1.1 ") + status + "\r\nContent-Type: text/xml\r\n" +
                  "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return reply;
}

FakeReply fakeChunkedReply(const std::string& body)
{
    FakeReply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // A 20-byte body goes out as chunks of 7, 7 and 6 bytes. An empty one skips the loop and
    // consists of the closing zero chunk alone.
    for (size_t at = 0; at < body.size(); at += 7) {
        std::string piece = body.substr(at, 7);
        char size[16];
        // Chunk sizes are hexadecimal in HTTP.
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        reply.bytes += size + piece + "\r\n";
    }
    reply.bytes += "0\r\n\r\n";
    return reply;
}

FakePrinter::FakePrinter(Handler handler, const std::string& certFile, const std::string& keyFile)
    : handler_(std::move(handler)), certFile_(certFile), keyFile_(keyFile)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the address is still 0, so bind lets the system pick a free one and getsockname
    // reads it back. Listening starts before the constructor returns, so a client may connect at
    // once and waits in the backlog until the thread accepts it.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        ::listen(listener_, 16) ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size))
        throw std::runtime_error("fake printer: cannot listen");
    port_ = ntohs(address.sin_port);
    // Started last, because vServe uses the listener and the other members from its first step.
    thread_ = std::thread([this] { vServe(); });
}

FakePrinter::~FakePrinter()
{
    // The order matters: the flag ends the loops, join waits until the thread no longer uses the
    // listener, and then the listener is closed. Closing it earlier could let the thread poll a
    // descriptor number that had been given to something else.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::vector<FakeRequest> FakePrinter::requests() const
{
    // Returns a copy made under the lock, since the server thread may be appending at the same
    // time.
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
}

void FakePrinter::vServe()
{
    // A client that gave up makes our late writes fail; that must not end the test process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask applies to this thread alone. It covers the TLS writes, which go through OpenSSL
    // and cannot carry the MSG_NOSIGNAL flag that bWrite uses for plain ones.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // Connections are served one after another, so the handler does not run twice at once, and a
    // held or trickling reply keeps later clients in the backlog.
    while (!stop_) {
        pollfd entry = {listener_, POLLIN, 0};
        // The 50 ms limit bounds how long the destructor waits for an idle server.
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++connections_;
        vHandle(fd);
        ::close(fd);
    }
}

namespace {

// Reads with a short poll so the server notices stop; SSL* NULL means plain.
long iRead(SSL* ssl, int fd, char* buffer, size_t size, const std::atomic<bool>& stop)
{
    // Gives up after 200 rounds of 50 ms, about 10 seconds of silence.
    for (int waited = 0; waited < 200 && !stop; ++waited) {
        // Bytes OpenSSL has already decrypted no longer show on the socket, so polling would wait
        // for data that is at hand.
        if (!ssl || SSL_pending(ssl) == 0) {
            pollfd entry = {fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0)
                continue;
        }
        if (!ssl)
            return ::recv(fd, buffer, size, 0);
        int got = SSL_read(ssl, buffer, static_cast<int>(size));
        return got > 0 ? got : -1;
    }
    return -1;
}

bool bReadRequest(SSL* ssl, int fd, FakeRequest* request, const std::atomic<bool>& stop)
{
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    // Searches all the data gathered so far, so a blank line split across two reads is still
    // found.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        long got = iRead(ssl, fd, buffer, sizeof buffer, stop);
        if (got <= 0)
            return false;
        data.append(buffer, static_cast<size_t>(got));
    }
    size_t lineEnd = data.find("\r\n");
    request->requestLine = data.substr(0, lineEnd);
    size_t length = 0;
    // The last header ends at headerEnd, which moves the position to headerEnd + 2 and ends the
    // loop. A request without headers starts there and skips it.
    for (size_t at = lineEnd + 2; at < headerEnd;) {
        size_t end = data.find("\r\n", at);
        std::string line = data.substr(at, end - at);
        size_t colon = line.find(": ");
        std::string name = line.substr(0, colon);
        // A line without ": " is kept as a name with an empty value.
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
        request->headers.emplace_back(name, value);
        // These two spellings are recognised; with another one the length stays 0 and no further
        // body is read.
        if (name == "CONTENT-LENGTH" || name == "Content-Length")
            length = std::strtoul(value.c_str(), nullptr, 10);
        at = end + 2;
    }
    // The read that completed the headers may have brought part of the body along, so the loop
    // below fetches just the rest.
    request->body = data.substr(headerEnd + 4);
    while (request->body.size() < length) {
        long got = iRead(ssl, fd, buffer, sizeof buffer, stop);
        if (got <= 0)
            return false;
        request->body.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

bool bWrite(SSL* ssl, int fd, const std::string& bytes)
{
    if (ssl)
        return SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
    // MSG_NOSIGNAL turns a write to a departed peer into an error return, which is what stops
    // vTrickle.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
}

void vWrite(SSL* ssl, int fd, const std::string& bytes)
{
    // The result is dropped on purpose: a client that gave up early is an expected outcome in
    // these tests.
    bWrite(ssl, fd, bytes);
}

// One byte at a time until all are out, the peer has gone or the server stops.
void vTrickle(SSL* ssl, int fd, const std::string& bytes, int pauseMs,
              const std::atomic<bool>& stop)
{
    for (size_t i = 0; i < bytes.size() && !stop; ++i) {
        if (!bWrite(ssl, fd, bytes.substr(i, 1)))
            return;
        // The total time is roughly bytes times pause: 200 bytes at 100 ms take 20 seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

} // namespace

// Serves one request per connection: handshake if a certificate is set, read, record, answer, end.
// It frees the TLS objects on each way out but leaves the descriptor to vServe, which closes it.
void FakePrinter::vHandle(int fd)
{
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    if (!certFile_.empty()) {
        ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(ctx, certFile_.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(ctx, keyFile_.c_str(), SSL_FILETYPE_PEM);
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        // Without a limit, a client that connects and stays silent would block SSL_accept, and
        // with it the single server thread and the destructor's join.
        timeval limit = {5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // A client that rejects the certificate ends up here, so its connection is counted but no
        // request is recorded.
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            SSL_CTX_free(ctx);
            // OpenSSL keeps its error queue per thread, so entries left here could be taken for
            // errors of the next connection.
            ERR_clear_error();
            return;
        }
    }
    FakeRequest request;
    if (bReadRequest(ssl, fd, &request, stop_)) {
        {
            // Recorded before the reply is made, so a client that holds an answer finds its
            // request in the list. The lock is released before the handler runs, which may
            // therefore call requests() itself.
            std::lock_guard<std::mutex> hold(lock_);
            requests_.push_back(request);
        }
        FakeReply reply = handler_(request);
        // Sleeps in steps of 10 ms so that stopping the server cuts a long delay short.
        for (int waited = 0; waited < reply.delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Stalling takes precedence over trickling. The default -1 switches it off, while 0 holds
        // the connection without sending a byte.
        if (reply.stallAfterBytes >= 0) {
            vWrite(ssl, fd, reply.bytes.substr(0, static_cast<size_t>(reply.stallAfterBytes)));
            while (!stop_) {
                char sink[256];
                if (iRead(ssl, fd, sink, sizeof sink, stop_) == 0)
                    break;
            }
        } else if (reply.trickleMs > 0) {
            vTrickle(ssl, fd, reply.bytes, reply.trickleMs, stop_);
        } else if (!stop_) {
            vWrite(ssl, fd, reply.bytes);
        }
        if (reply.ending == FakeReply::Ending::reset) {
            // Long enough for the client to have read the bytes and wait for the end.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // A linger time of 0 makes the later close in vServe send a reset instead of an
            // orderly end.
            linger abort = {1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        // Skips SSL_shutdown, so the TLS client sees the connection end without a close_notify.
        if (reply.ending != FakeReply::Ending::closeNotify && ssl) {
            SSL_free(ssl);
            SSL_CTX_free(ctx);
            ERR_clear_error();
            return;
        }
    }
    if (ssl) {
        // Called once: it sends our close_notify and does not wait for the peer's.
        SSL_shutdown(ssl);
        SSL_free(ssl);
        SSL_CTX_free(ctx);
        ERR_clear_error();
    }
}

TempDirectory::TempDirectory()
{
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/tmp/qv-devapi-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("no temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

TestCertificate makeTestCertificate(const TempDirectory& dir, const std::string& stem,
                                    const std::string& commonName,
                                    const std::vector<std::string>& dnsNames,
                                    const std::vector<std::string>& ipAddresses,
                                    int notBeforeDays, int notAfterDays)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The stored value 2 stands for X.509 version 3, the version that allows extensions such as
    // the alternative names below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), std::rand() + 1);
    // Both ends are offsets from now in seconds, and negative days lie in the past: -30 and -2
    // give a certificate that expired two days ago.
    X509_gmtime_adj(X509_getm_notBefore(cert), static_cast<long>(notBeforeDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), static_cast<long>(notAfterDays) * 86400);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // With issuer and subject the same, the PEM file can also serve as the trusted CA file of a
    // client.
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key);
    std::string san;
    for (const std::string& dns : dnsNames)
        san += (san.empty() ? "" : ",") + std::string("DNS:") + dns;
    for (const std::string& ip : ipAddresses)
        san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    if (!san.empty()) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, san.c_str());
        X509_add_ext(cert, ext, -1);
        // X509_add_ext stores a copy, so ours is released here.
        X509_EXTENSION_free(ext);
    }
    // The signature covers everything set above, so any further change to the certificate has to
    // come before this line.
    X509_sign(cert, key, EVP_sha256());

    TestCertificate out;
    out.certFile = dir.file(stem + ".pem");
    out.keyFile = dir.file(stem + ".key");
    FILE* file = std::fopen(out.certFile.c_str(), "w");
    PEM_write_X509(file, cert);
    std::fclose(file);
    file = std::fopen(out.keyFile.c_str(), "w");
    // Written without a cipher or passphrase, so the server can load it unattended.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
    // The first call just measures. The second writes through next and moves it forward, which is
    // why it gets a pointer of its own.
    int size = i2d_X509(cert, nullptr);
    out.der.resize(static_cast<size_t>(size));
    unsigned char* next = out.der.data();
    i2d_X509(cert, &next);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}
