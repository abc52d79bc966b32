// Discovery against a fake printer: the library-version and argument checks, the reachability
// test (the real ping tool on loopback, and a stand-in that reports loss), the device
// description's versions and connection settings.
#include "DAPIAccess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "DAPISettings.h"
#include "FakePrinter.h"

namespace {

// Each argument is a ready-made XML fragment, or empty to leave that element out of the
// description altogether, which the cases without a version list or connection settings rely on.
std::string description(const std::string& versions, const std::string& configuration)
{
    return "<?xml version=\"1.0\"?>\n<DeviceDescription>\n" + versions + configuration +
           "</DeviceDescription>\n";
}

// A negative count announces the real number of pairs. An explicit one lets ArraySize disagree
// with the entries: versionList({{2, 0}}, 3) announces three and holds one.
std::string versionList(std::initializer_list<std::pair<int, int>> versions, int count = -1)
{
    std::string text = "<SupportVersionList><ArraySize>" +
                       std::to_string(count < 0 ? static_cast<int>(versions.size()) : count) +
                       "</ArraySize>";
    for (const auto& v : versions)
        text += "<SupportVersion><DevApiVersion><Major>" + std::to_string(v.first) +
                "</Major><Minor>" + std::to_string(v.second) + "</Minor></DevApiVersion>"
                "</SupportVersion>";
    return text + "</SupportVersionList>";
}

// Both values are plain text, so a case can pass spellings and numbers a printer would have to get
// wrong, such as "ON" or "99999".
std::string connection(const char* ssl, const char* port)
{
    return std::string("<DevApiConfiguration><Ssl>") + ssl + "</Ssl><PortNo>" + port +
           "</PortNo></DevApiConfiguration>";
}

class Discovery : public ::testing::Test
{
protected:
    TempDirectory dir;

    // A ping stand-in that prints the line and leaves a mark that it ran.
    std::string pingTool(const char* line)
    {
        std::string path = dir.file("ping");
        // The stream is a temporary, closed at the end of this statement. The script is therefore
        // complete and no longer open for writing when it is run; Linux refuses to execute a file
        // that is still open for writing. The line goes into a single-quoted shell string, so it
        // must not hold a single quote itself.
        std::ofstream(path) << "#!/bin/sh\ntouch '" << dir.file("ran") << "'\necho '" << line
                            << "'\n";
        chmod(path.c_str(), 0755);
        return path;
    }
    // The mark is not removed between calls, so this answers for the whole test so far and not for
    // the last call alone.
    bool pingRan() const { return access(dir.file("ran").c_str(), F_OK) == 0; }

    void use(unsigned short port, const std::string& tool)
    {
        // Starts from the defaults, so a second call in the same test drops whatever an earlier
        // one had set.
        DAPISettings settings;
        settings.discoveryPort = port;
        settings.pingTool = tool;
        DAPISetSettings(settings);
    }
    void TearDown() override { DAPISetSettings(DAPISettings()); }
};

} // namespace

TEST_F(Discovery, RefusesBeforeAnyTraffic)
{
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<x/>"); });
    // The tool would report a reachable host, so a call that slipped past the argument checks
    // would show up both as a mark and as a connection.
    use(printer.port(), pingTool("0% packet loss"));
    _DAPIConfiguration configuration = {1, 1};
    // Each of these two calls has one version off and the other at the value the remaining tests
    // pass with, so each check is exercised by itself.
    EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", &configuration, 3.1, 0.22), kDAPIVersionNotSupported);
    EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", &configuration, 2.0, 0.23), kDAPIVersionNotSupported);
    EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", nullptr, 3.1, 0.23), kDAPIUnknownErr);
    // An extra option after a space, a shell separator, a leading dash and a command substitution.
    // They get the same result as an unreachable printer.
    for (const char* address : {"127.0.0.1 -c1", "127.0.0.1;id", "-fprn", "a$(id)"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(DAPIConfigurationCheck(address, &configuration, 3.1, 0.23),
                  kDAPIInternetCannotConnect);
    }
    EXPECT_FALSE(pingRan()) << "an unsafe address runs no program";
    EXPECT_EQ(printer.connections(), 0);
}

TEST_F(Discovery, PacketLossAnswersWithoutTheDescription)
{
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply("<x/>"); });
    // "100% packet loss" contains "0% packet loss", so a bare search for the latter would take
    // this line for success. The script itself exits with 0 after its echo, so the loss shows in
    // the printed text and not in the exit status.
    use(printer.port(), pingTool("3 packets transmitted, 0 received, 100% packet loss, time 2041ms"));
    _DAPIConfiguration configuration = {};
    EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", &configuration, 3.1, 0.23),
              kDAPIInternetCannotConnect);
    // The mark together with the missing connection shows that the ping result alone ended the
    // discovery.
    EXPECT_TRUE(pingRan());
    EXPECT_EQ(printer.connections(), 0);
}

TEST_F(Discovery, ReadsVersionsAndConnectionFromTheDescription)
{
    struct DescriptionCase
    {
        const char* name;
        std::string body;
        double version;
        int32_t result;
        uint16_t port;
        uint8_t ssl;
    };
    // Where the version is refused the expected port and ssl are 80 and 0, although two of those
    // descriptions offer 443: connection settings are not taken from a refused description. "On"
    // and "ON" switch ssl on, "yes" and "1" do not. Port 99999 does not fit 16 bits; plain
    // truncation would give 99999 - 65536 = 34463, not the expected 80.
    const DescriptionCase kCases[] = {
        {"3.1 reached at the second pair", description(versionList({{3, 0}, {3, 1}}),
                                                       connection("On", "443")),
         3.1, kDAPINoErr, 443, 1},
        {"no version reaches 3.1", description(versionList({{2, 0}, {3, 0}}), connection("true", "443")),
         3.1, kDAPIInvalidVersion, 80, 0},
        {"3.0 requested, 3.1 offered", description(versionList({{3, 1}}), connection("yes", "8080")),
         3.0, kDAPINoErr, 8080, 0},
        {"no version list passes", description("", connection("1", "10443")), 3.1, kDAPINoErr,
         10443, 0},
        {"count 0 skips the check", description(versionList({{1, 0}}, 0), ""), 3.1, kDAPINoErr, 80, 0},
        {"count beyond the entries", description(versionList({{2, 0}}, 3), ""), 3.1,
         kDAPIInvalidVersion, 80, 0},
        {"a huge count ends where the entries end",
         description(versionList({{2, 0}, {3, 0}}, 2000000000), connection("On", "443")), 3.1,
         kDAPIInvalidVersion, 80, 0},
        {"port that cannot be meant keeps 80", description("", connection("ON", "99999")), 3.1,
         kDAPINoErr, 80, 1},
        {"not XML", "<html><body>", 3.1, kDAPIHTTPInvalidServerResponse, 80, 0},
        {"empty description", "", 3.1, kDAPIInternetCannotConnect, 80, 0},
    };
    for (const DescriptionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string body = c.body;
        // The handler runs on the printer's thread and holds its own copy of the body. The chunked
        // form cuts the description every 7 bytes, in the middle of tags, so the client has to
        // join the chunks before parsing.
        FakePrinter printer([body](const FakeRequest&) { return fakeChunkedReply(body); });
        use(printer.port(), pingTool("3 packets transmitted, 3 received, 0% packet loss"));
        // Starting from 1 and 1 means an expected port of 80 or ssl of 0 has to be written by the
        // call and cannot be a leftover.
        _DAPIConfiguration configuration = {1, 1};
        EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", &configuration, c.version, 0.23), c.result);
        if (c.result == kDAPINoErr || c.result == kDAPIInvalidVersion) {
            EXPECT_EQ(configuration.port, c.port);
            EXPECT_EQ(configuration.ssl, c.ssl);
        }
        // Stops the test here when the count is wrong, because the next line indexes the first
        // request. Even the unreadable and the empty description take exactly one request, with no
        // second try.
        ASSERT_EQ(printer.requests().size(), 1u);
        EXPECT_EQ(printer.requests()[0].requestLine, "GET /DevAPI/DeviceDescription/ HTTP/1.1");
    }
}

TEST_F(Discovery, RealPingOnLoopbackThenTheDescription)
{
    std::string body = description(versionList({{3, 1}}), connection("False", "8443"));
    FakePrinter printer([body](const FakeRequest&) { return fakeHTTPReply(body); });
    // Uses the output of the installed tool, so this test needs ping at that path and leave to
    // ping loopback.
    use(printer.port(), "/usr/bin/ping");
    _DAPIConfiguration configuration = {};
    EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", &configuration, 3.1, 0.23), kDAPINoErr);
    EXPECT_EQ(configuration.port, 8443);
    EXPECT_EQ(configuration.ssl, 0);
}

TEST_F(Discovery, EndsAtItsDeadlineWhateverThePrinterSends)
{
    FakePrinter printer([](const FakeRequest&) {
        FakeReply reply = fakeHTTPReply(description(versionList({{3, 1}}), ""));
        // The reply is over 200 bytes long, so at one byte every 100 ms it needs more than 20
        // seconds. A time limit on each single read would be renewed by every byte; a limit on the
        // whole discovery is what ends this.
        reply.trickleMs = 100;
        return reply;
    });
    DAPISettings settings;
    settings.discoveryPort = printer.port();
    settings.pingTool = pingTool("3 packets transmitted, 3 received, 0% packet loss");
    settings.discoveryDeadline = std::chrono::milliseconds(1500);
    DAPISetSettings(settings);
    _DAPIConfiguration configuration = {};
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DAPIConfigurationCheck("127.0.0.1", &configuration, 3.1, 0.23),
              kDAPIInternetCannotConnect);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    // The bound leaves 2.5 seconds above the 1.5 second deadline for a slow machine, yet stays far
    // below the time the full reply needs.
    EXPECT_LT(elapsed, 4000) << "a trickling description held the discovery";
}
