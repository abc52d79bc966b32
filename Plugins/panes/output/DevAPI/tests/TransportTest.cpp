// The transport against a fake printer on 127.0.0.1: plain POST headers and time limits, body
// decoding, and TLS with verification, the issuer-name retry and the saved certificate.
#include "SOAPClient023.h"

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "CertificateFile.h"
#include "FakePrinter.h"

namespace {

// The transport tests compare this text byte for byte with what the printer received.
const std::string kRequest = "<e:Envelope><e:Body><ms31:AppReqGetAuthCapability/></e:Body></e:Envelope>";

CFOwned<CFDataRef> requestData()
{
    return CFOwned<CFDataRef>(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(kRequest.data()),
                                           static_cast<CFIndex>(kRequest.size())));
}

// Uses the length, since CFData bytes have no terminating zero. The data must not be null, so
// tests assert the reply before they call this.
std::string text(CFDataRef data)
{
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                       static_cast<size_t>(CFDataGetLength(data)));
}

// A null string gives a marker text, so a comparison fails with a readable message instead of a
// crash. The same marker comes back for text that does not fit in 511 bytes plus the terminator.
std::string textOf(CFStringRef string)
{
    char buffer[512] = {};
    if (!string || !CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8))
        return "<none>";
    return buffer;
}

// Opened as binary because it also reads saved DER certificates. A missing file gives an empty
// string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sends kRequest and hands back the reply (NULL stays NULL).
CFOwned<CFMutableDataRef> send(SOAPClient023* client)
{
    CFOwned<CFDataRef> request = requestData();
    // sendMessage returns a reference the caller must release, which CFOwned takes over.
    return CFOwned<CFMutableDataRef>(client->sendMessage(request.get(), "AppReqGetAuthCapability", true));
}

// Settings that trust one CA file, resolve "prn.local" to loopback and save into dir.
DAPISettings tlsSettings(const std::string& caFile, const TempDirectory& dir)
{
    DAPISettings settings;
    settings.trust.caFile = caFile;
    settings.certificateDirectory = dir.path() + "/";
    // Stands in for name lookup so the tests need no name server: two names lead to loopback and
    // any other fails. The retry with a learned name depends on prn.local resolving here.
    settings.resolveIPv4 = [](const char* name, in_addr* out) {
        std::string host = name;
        if (host == "prn.local" || host == "127.0.0.1")
            return inet_pton(AF_INET, "127.0.0.1", out) == 1;
        return false;
    };
    return settings;
}

} // namespace

TEST(SOAPClient023, ReadsTheAddressOrHostNameItIsGiven)
{
    DAPISettings settings;
    // The caller owns the client that initWithServerName returns, and null means the address was
    // refused.
    std::unique_ptr<SOAPClient023> byAddress(
        SOAPClient023::initWithServerName("192.168.1.20", 80, false, settings));
    ASSERT_TRUE(byAddress);
    EXPECT_STREQ(byAddress->ipAddress(), "192.168.1.20");
    // A numeric address has no host name, so hostname is empty rather than a copy of the address.
    EXPECT_STREQ(byAddress->hostname(), "");
    EXPECT_EQ(textOf(CFURLGetString(byAddress->url())), "http://192.168.1.20:80");

    std::unique_ptr<SOAPClient023> byName(
        SOAPClient023::initWithServerName("prn.local", 443, true, settings));
    ASSERT_TRUE(byName);
    // ipAddress keeps the name exactly as given, while hostname holds only its first label, prn.
    // The certificate tests below rely on that short form.
    EXPECT_STREQ(byName->ipAddress(), "prn.local");
    EXPECT_STREQ(byName->hostname(), "prn");
    // The URL keeps the http scheme even with TLS requested, so it cannot be used to tell whether
    // a connection is encrypted.
    EXPECT_EQ(textOf(CFURLGetString(byName->url())), "http://prn.local:443");

    std::unique_ptr<SOAPClient023> byURL(
        SOAPClient023::initWithServerName("http://office-prn:631/x", 80, false, settings));
    ASSERT_TRUE(byURL);
    EXPECT_STREQ(byURL->ipAddress(), "office-prn");

    // The address is 34 characters long. Cutting it could produce a different valid address and
    // send the request to another machine.
    EXPECT_EQ(SOAPClient023::initWithServerName("1234567890.1234567890.1234567890.1", 80, false,
                                                settings),
              nullptr)
        << "an address that does not fit is refused, never cut";
    EXPECT_EQ(SOAPClient023::initWithServerName(nullptr, 80, false, settings), nullptr);
}

TEST(SOAPClient023, PostsTheRequestWithItsHeaders)
{
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<ok/>"); });
    std::unique_ptr<SOAPClient023> client(
        SOAPClient023::initWithServerName("127.0.0.1", printer.port(), false, DAPISettings()));
    CFOwned<CFMutableDataRef> reply = send(client.get());
    ASSERT_TRUE(reply);
    EXPECT_EQ(text(reply.get()), "<ok/>");
    ASSERT_EQ(printer.requests().size(), 1u);
    FakeRequest seen = printer.requests()[0];
    EXPECT_EQ(seen.requestLine, "POST /DevAPI HTTP/1.1");
    // The length must count the body's bytes exactly, since the receiver uses it to find the end
    // of the request.
    EXPECT_EQ(seen.header("CONTENT-LENGTH"), std::to_string(kRequest.size()));
    EXPECT_EQ(seen.header("CONTENT-TYPE"), "text/xml; charset=\"utf-8\"");
    // The last part of the action is the request name that was passed to sendMessage; it is not
    // taken from the body.
    EXPECT_EQ(seen.header("SOAPACTION"),
              "http://www.quarvovelstin.com/service/ExtDevAPI#AppReqGetAuthCapability");
    // The port is part of Host because it is not the default port of the scheme.
    EXPECT_EQ(seen.header("Host"), "127.0.0.1:" + std::to_string(printer.port()));
    EXPECT_EQ(seen.body, kRequest);
}

TEST(SOAPClient023, DecodesEveryBodyFraming)
{
    const std::string body = "<m:AppResGetAuthCapability><Public>true</Public></m:AppResGetAuthCapability>";
    struct FramingCase
    {
        const char* name;
        FakeReply reply;
        bool null;
        std::string expect;
    };
    FakeReply toClose;
    // With neither a Content-Length nor chunks, only the closing of the connection marks the end
    // of this body.
    toClose.bytes = "HTTP/1.0 200 OK\r\n\r\n" + body;
    // An empty body must give an object of length 0 and not null, and an error status must not
    // discard the body, because a fault's text arrives that way.
    const FramingCase kCases[] = {
        {"content-length", fakeHTTPReply(body), false, body},
        {"chunked", fakeChunkedReply(body), false, body},
        {"to the close", toClose, false, body},
        {"empty body", fakeHTTPReply(""), false, ""},
        {"error status keeps its body", fakeHTTPReply("<fault/>", "500 Internal Server Error"),
         false, "<fault/>"},
    };
    for (const FramingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeReply reply = c.reply;
        FakePrinter printer([reply](const FakeRequest&) { return reply; });
        std::unique_ptr<SOAPClient023> client(
            SOAPClient023::initWithServerName("127.0.0.1", printer.port(), false, DAPISettings()));
        CFOwned<CFMutableDataRef> got = send(client.get());
        // Checks whether there is a reply at all before its text is read, since text cannot take
        // null.
        ASSERT_EQ(!got, c.null);
        if (got) {
            EXPECT_EQ(text(got.get()), c.expect);
        }
    }
}

TEST(SOAPClient023, WaitsThreeSecondsForAPlainReply)
{
    // The delays lie one second on either side of the three-second limit, so a slow machine does
    // not easily change the outcome. The real waits make this test take several seconds.
    for (int delay : {2000, 4000}) {
        SCOPED_TRACE(delay);
        FakePrinter printer([delay](const FakeRequest&) {
            FakeReply reply = fakeHTTPReply("<late/>");
            reply.delayMs = delay;
            return reply;
        });
        std::unique_ptr<SOAPClient023> client(
            SOAPClient023::initWithServerName("127.0.0.1", printer.port(), false, DAPISettings()));
        CFOwned<CFMutableDataRef> reply = send(client.get());
        if (delay < 3000) {
            ASSERT_TRUE(reply);
            EXPECT_EQ(text(reply.get()), "<late/>");
        } else {
            EXPECT_FALSE(reply) << "a reply after 4 s is given up";
        }
    }
}

TEST(SOAPClient023, GivesUpOnAReplyThatStallsMidway)
{
    FakePrinter printer([](const FakeRequest&) {
        FakeReply reply = fakeHTTPReply(std::string(100, 'x'));
        // The printer stops after 60 bytes, fewer than the 100 of the body alone, so the reply can
        // never be complete.
        reply.stallAfterBytes = 60;
        return reply;
    });
    DAPISettings settings;
    // A short overall deadline keeps the test quick.
    settings.requestDeadline = std::chrono::milliseconds(800);
    for (bool ssl : {false}) {
        std::unique_ptr<SOAPClient023> client(
            SOAPClient023::initWithServerName("127.0.0.1", printer.port(), ssl, settings));
        EXPECT_FALSE(send(client.get())) << "the overall deadline ends a stalled reply";
    }
}

// Gives each TLS test two directories of its own: dir for generated certificates and other test
// files, saved for what the client writes. Keeping them apart means a file found in saved was put
// there by the client or deliberately by the test. gtest builds a new fixture for each test, so
// saved starts out empty.
class SOAPClient023TLS : public ::testing::Test
{
protected:
    TempDirectory dir;
    TempDirectory saved;

    // Makes a TLS client that trusts only caFile and saves into the fixture's saved directory. The
    // caller chooses trusted or untrusted by passing the printer's own certificate or an unrelated
    // one.
    std::unique_ptr<SOAPClient023> client(const char* address, unsigned short port,
                                          const std::string& caFile)
    {
        return std::unique_ptr<SOAPClient023>(
            SOAPClient023::initWithServerName(address, port, true, tlsSettings(caFile, saved)));
    }
};

TEST_F(SOAPClient023TLS, TrustedCertificateWithTheRightNameCarriesTheRequest)
{
    TestCertificate cert = makeTestCertificate(dir, "good", "printer", {"prn"}, {"127.0.0.1"});
    FakePrinter printer([](const FakeRequest&) { return fakeChunkedReply("<secure/>"); },
                        cert.certFile, cert.keyFile);
    for (const char* address : {"127.0.0.1", "prn.local"}) {
        SCOPED_TRACE(address);
        auto tls = client(address, printer.port(), cert.certFile);
        CFOwned<CFMutableDataRef> reply = send(tls.get());
        ASSERT_TRUE(reply);
        EXPECT_EQ(text(reply.get()), "<secure/>") << "headers dropped, chunks decoded";
        // certPath is set when a certificate was saved or found out of date; after a trusted
        // handshake it stays null.
        EXPECT_EQ(tls->certPath(), nullptr);
    }
    ASSERT_EQ(printer.requests().size(), 2u);
    FakeRequest seen = printer.requests()[0];
    EXPECT_EQ(seen.requestLine, "POST /DevAPI HTTP/1.1");
    EXPECT_EQ(seen.header("CONNECTION"), "close");
    // Host repeats the address as the client was given it, with the port. For prn.local it is
    // neither the short name nor the resolved number.
    EXPECT_EQ(seen.header("HOST"), "127.0.0.1:" + std::to_string(printer.port()));
    EXPECT_EQ(seen.header("SOAPACTION"),
              "http://www.quarvovelstin.com/service/ExtDevAPI#AppReqGetAuthCapability");
    EXPECT_EQ(seen.body, kRequest);
    EXPECT_EQ(printer.requests()[1].header("HOST"), "prn.local:" + std::to_string(printer.port()));
}

TEST_F(SOAPClient023TLS, AReplyCutShortIsAFailureOverEitherTransport)
{
    TestCertificate cert = makeTestCertificate(dir, "cut", "printer", {}, {"127.0.0.1"});
    const std::string body = "<m:AppResGetAuthCapability><Public>true</Public>"
                             "</m:AppResGetAuthCapability>";
    struct CutCase
    {
        const char* name;
        bool ssl;
        bool toTheClose;  // else framed by Content-Length
        FakeReply::Ending ending;
        bool delivered;
    };
    // A body that runs to the close has no length to check, so the way the connection ends
    // decides. Over TLS only a close_notify proves that the sender had finished. A body framed by
    // Content-Length is complete once its bytes have arrived, so a missing close_notify does no
    // harm. On a plain connection an ordinary close counts as the end and a reset as a failure.
    const CutCase kCases[] = {
        {"TLS, to the close, close_notify", true, true, FakeReply::Ending::closeNotify, true},
        {"TLS, to the close, closed without close_notify", true, true, FakeReply::Ending::close,
         false},
        {"TLS, to the close, reset", true, true, FakeReply::Ending::reset, false},
        {"TLS, length, closed without close_notify", true, false, FakeReply::Ending::close,
         true},
        {"plain, to the close, closed", false, true, FakeReply::Ending::closeNotify, true},
        {"plain, to the close, reset", false, true, FakeReply::Ending::reset, false},
    };
    for (const CutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeReply reply = fakeHTTPReply(body);
        // Only the bytes are replaced; the framing is now decided by the closing of the
        // connection.
        if (c.toTheClose)
            reply.bytes = "HTTP/1.0 200 OK\r\n\r\n" + body;
        reply.ending = c.ending;
        // Empty certificate paths make the fake printer a plain HTTP server.
        FakePrinter printer([reply](const FakeRequest&) { return reply; },
                            c.ssl ? cert.certFile : "", c.ssl ? cert.keyFile : "");
        std::unique_ptr<SOAPClient023> transport(SOAPClient023::initWithServerName(
            "127.0.0.1", printer.port(), c.ssl, tlsSettings(cert.certFile, saved)));
        CFOwned<CFMutableDataRef> got = send(transport.get());
        if (c.delivered) {
            ASSERT_TRUE(got);
            EXPECT_EQ(text(got.get()), body);
        } else {
            // TLS answers an empty object, plain HTTP none; both are failures for the caller.
            EXPECT_TRUE(!got || CFDataGetLength(got.get()) == 0)
                << "a cut reply was taken as complete: " << text(got.get());
        }
    }
}

TEST_F(SOAPClient023TLS, TrustedCertificateWithTheWrongNameSendsNothing)
{
    TestCertificate cert = makeTestCertificate(dir, "other", "other", {"other.example"}, {"10.9.9.9"});
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<never/>"); },
                        cert.certFile, cert.keyFile);
    auto tls = client("127.0.0.1", printer.port(), cert.certFile);
    CFOwned<CFMutableDataRef> reply = send(tls.get());
    ASSERT_TRUE(reply);
    // A failed TLS exchange gives an empty object instead of null, so callers must check the
    // length too.
    EXPECT_EQ(CFDataGetLength(reply.get()), 0);
    // A request can carry a password or an authentication key, so nothing may be sent before the
    // certificate has passed both checks.
    EXPECT_TRUE(printer.requests().empty());
    EXPECT_EQ(tls->certPath(), nullptr) << "a certificate of the trust store is not saved";
}

TEST_F(SOAPClient023TLS, CertificateOutsideItsTimeReportsTheWord)
{
    struct TimeCase
    {
        const char* name;
        int notBefore;
        int notAfter;
        bool trusted;
        const char* word;
    };
    // Both offsets are relative to now: two negative ones lie in the past, two positive ones in
    // the future. The last row is untrusted as well as expired, and it must still report the
    // expiry.
    const TimeCase kCases[] = {
        {"expired", -30, -1, true, "errSSLCertExpired"},
        {"not yet valid", 1, 30, true, "errSSLCertNotYetValid"},
        {"expired and untrusted", -30, -1, false, "errSSLCertExpired"},
    };
    // A certificate that did not sign the printer's serves as the trust store for the untrusted
    // row.
    TestCertificate unrelated = makeTestCertificate(dir, "unrelated", "ca", {}, {});
    for (const TimeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TestCertificate cert =
            makeTestCertificate(dir, c.name, "prn", {"prn"}, {"127.0.0.1"}, c.notBefore, c.notAfter);
        FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<never/>"); },
                            cert.certFile, cert.keyFile);
        auto tls = client("127.0.0.1", printer.port(), c.trusted ? cert.certFile : unrelated.certFile);
        CFOwned<CFMutableDataRef> reply = send(tls.get());
        ASSERT_TRUE(reply);
        EXPECT_EQ(CFDataGetLength(reply.get()), 0);
        // Here certPath holds an error word and not a path, so code that reads it must tell the
        // two apart before it opens a file.
        EXPECT_EQ(textOf(tls->certPath()), c.word);
        EXPECT_TRUE(printer.requests().empty());
    }
}

TEST_F(SOAPClient023TLS, UntrustedCertificateIsSavedUnderTheIssuersName)
{
    // The certificate lists prn but not the numeric address used below, which leaves the client to
    // learn the name. It resolves prn.local, finds the printer's own address, takes prn as the
    // host name and repeats the handshake. The certificate is still untrusted, so it is saved
    // under that name and no request is sent.
    TestCertificate cert = makeTestCertificate(dir, "self", "prn", {"prn"}, {});
    TestCertificate unrelated = makeTestCertificate(dir, "unrelated", "ca", {}, {});
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<never/>"); },
                        cert.certFile, cert.keyFile);
    auto tls = client("127.0.0.1", printer.port(), unrelated.certFile);
    CFOwned<CFMutableDataRef> reply = send(tls.get());
    ASSERT_TRUE(reply);
    EXPECT_EQ(CFDataGetLength(reply.get()), 0);
    EXPECT_STREQ(tls->hostname(), "prn") << "prn.local resolves to the printer: its name is learned";
    EXPECT_EQ(printer.connections(), 2) << "the handshake is repeated once with the learned name";
    std::string path = saved.file("prn");
    EXPECT_EQ(textOf(tls->certPath()), path);
    // The file must hold exactly the certificate's DER bytes, not a PEM text.
    EXPECT_EQ(fileText(path), std::string(cert.der.begin(), cert.der.end()));
    EXPECT_TRUE(printer.requests().empty());
}

TEST_F(SOAPClient023TLS, APlantedLinkIsLeftAlone)
{
    TestCertificate cert = makeTestCertificate(dir, "self", "prn", {}, {});
    TestCertificate unrelated = makeTestCertificate(dir, "unrelated", "ca", {}, {});
    std::string victim = dir.file("victim.txt");
    std::ofstream(victim) << "keep me";
    // The link sits at the very path where the certificate would be saved. Writing through it
    // would overwrite victim.txt.
    ASSERT_EQ(symlink(victim.c_str(), saved.file("prn").c_str()), 0);
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<never/>"); },
                        cert.certFile, cert.keyFile);
    auto tls = client("127.0.0.1", printer.port(), unrelated.certFile);
    CFOwned<CFMutableDataRef> reply = send(tls.get());
    // Nothing was saved, so no path may be reported.
    EXPECT_EQ(tls->certPath(), nullptr);
    EXPECT_EQ(fileText(victim), "keep me");
    struct stat link;
    // lstat looks at the link itself; stat would follow it to victim.txt and could not show
    // whether the link had been replaced.
    ASSERT_EQ(lstat(saved.file("prn").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

TEST_F(SOAPClient023TLS, AHandshakeThatNeverAnswersEndsAtItsLimit)
{
    // A plain server never answers the TLS greeting.
    FakePrinter silent([](const FakeRequest&) { return fakeHTTPReply("<never/>"); });
    DAPISettings settings = tlsSettings("", saved);
    // Both sides wait for each other, so only this limit ends the handshake. 300 ms keeps the test
    // short.
    settings.handshakeWait = std::chrono::milliseconds(300);
    std::unique_ptr<SOAPClient023> tls(
        SOAPClient023::initWithServerName("127.0.0.1", silent.port(), true, settings));
    CFOwned<CFMutableDataRef> reply = send(tls.get());
    // A timeout looks like the other TLS failures, an empty object, and leaves certPath null
    // because no certificate was received.
    ASSERT_TRUE(reply);
    EXPECT_EQ(CFDataGetLength(reply.get()), 0);
    EXPECT_EQ(tls->certPath(), nullptr);
}

// The name comes from a certificate and becomes a file name, so it must stay a single path
// component. A slash or a space becomes an underscore and dots are kept: ../x y turns into .._x_y.
// The name .. on its own would mean the parent directory, so it gives an empty result, as an empty
// name does.
TEST(CertificateFileName, KeepsOnlySafeCharacters)
{
    EXPECT_EQ(sCertificateFileName("prn"), "prn");
    EXPECT_EQ(sCertificateFileName("a/b"), "a_b");
    EXPECT_EQ(sCertificateFileName("../x y"), ".._x_y");
    EXPECT_EQ(sCertificateFileName(".."), "");
    EXPECT_EQ(sCertificateFileName(""), "");
}
