// A fake printer for the DevAPI tests: an HTTP server on an ephemeral 127.0.0.1 port, plain or
// OpenSSL TLS, that records every request and answers with the bytes a handler gives; and test
// certificates made at run time in a private directory.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct FakeRequest
{
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers; // in the order received
    std::string body;
    // The value of a header (exact name), or "<missing>".
    std::string header(const std::string& name) const;
};

struct FakeReply
{
    // How the connection ends after the bytes: TLS close_notify then close (plain: close),
    // a close without close_notify, or a reset (RST) a moment after the bytes went out.
    enum class Ending { closeNotify, close, reset };

    std::string bytes;      // written as they stand (status line, headers, body)
    int delayMs = 0;        // before anything is written
    int stallAfterBytes = -1; // write only this many bytes, then hold the connection open
    int trickleMs = 0;      // write one byte at a time with this pause, while the peer stays
    Ending ending = Ending::closeNotify;
};

FakeReply fakeHTTPReply(const std::string& body, const char* status = "200 OK");
FakeReply fakeChunkedReply(const std::string& body);

class FakePrinter
{
public:
    using Handler = std::function<FakeReply(const FakeRequest&)>;
    // Plain HTTP when certFile is empty, else TLS with that certificate and key (PEM files).
    explicit FakePrinter(Handler handler, const std::string& certFile = "",
                         const std::string& keyFile = "");
    ~FakePrinter();

    unsigned short port() const { return port_; }
    // TCP connections accepted (TLS: whether or not the handshake succeeded).
    int connections() const { return connections_; }
    std::vector<FakeRequest> requests() const;

private:
    void vServe();
    void vHandle(int fd);

    Handler handler_;
    std::string certFile_;
    std::string keyFile_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex lock_;
    std::vector<FakeRequest> requests_;
    std::thread thread_;
};

// A private directory under /tmp, removed with everything in it.
class TempDirectory
{
public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct TestCertificate
{
    std::string certFile;
    std::string keyFile;
    std::vector<unsigned char> der;
};

// A self-signed certificate (issuer = subject, CN commonName) with the given DNS names and IP
// addresses, valid from now+notBeforeDays to now+notAfterDays, written as PEM into dir.
TestCertificate makeTestCertificate(const TempDirectory& dir, const std::string& stem,
                                    const std::string& commonName,
                                    const std::vector<std::string>& dnsNames,
                                    const std::vector<std::string>& ipAddresses,
                                    int notBeforeDays = -1, int notAfterDays = 30);
