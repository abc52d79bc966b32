// The device functions over the harness's fake printer: the reply forms into the caller's
// buffer, the request each read sends, the queue's printer and Wake-on-LAN, the wake-up, the
// model check, worker threads and the cancel flag; and the main-thread rule of panekit's other
// services.

#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "HarnessFixture.h"
#include "harness/QVFakePrinter.h"
#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVPrinterQueue.h"

namespace {

// The fake printer keeps its answers by identifier, so a test sets one for this name and reads it
// back through the session.
constexpr const char* kOid = "1.3.6.1.2.1.43.8.2.1.13.1.1";
using Options = std::map<std::string, std::string>;

// The test bundle loaded with the fake printer as the printer of a queue with these options.
class PrinterSession
{
public:
    // Loads the bundle in the constructor and keeps the result for loaded(), because gtest's fatal
    // assertions cannot be used in a constructor. Queue and settings are fixed from then on, so
    // tests that vary them build a new object for each case.
    explicit PrinterSession(Options queue = {{"device-uri", "socket://10.1.2.3:9100"}},
                            QVDeviceSettings settings = QVDeviceSettings())
    {
        QVHarnessFixture fixture = TestPaneFixture(mFolder);
        fixture.device = &printer;
        fixture.deviceSettings = settings;
        fixture.queueOptions = std::move(queue);
        mHarness = std::make_unique<QVHarness>(fixture);
        mLoaded = mHarness->load("TestPane");
    }
    bool loaded() const { return mLoaded; }
    QVSession session() const { return mHarness->session(); }

    // The harness holds a pointer to this printer. Declared before mHarness, it is destroyed after
    // it, as is the folder.
    QVFakePrinter printer;

private:
    TemporaryFolder mFolder;
    std::unique_ptr<QVHarness> mHarness;
    bool mLoaded = false;
};

} // namespace

TEST(PDECoreGetMibValue, RepliesLandInTheCallersBufferAndNeverPastIt)
{
    struct Case
    {
        const char* name;
        QVFakePrinter::Answer answer; // for kOid
        int type;
        size_t size;
        OSStatus status;
        std::string text; // an octet string's text, or an integer's decimal form
    };
    // Leaves the answer's type at its default, which the cases read as an integer.
    auto integer = [](int32_t value) {
        QVFakePrinter::Answer a;
        a.integer = value;
        return a;
    };
    auto text = [](std::string value) {
        QVFakePrinter::Answer a;
        a.type = kPDEMibOctetString;
        a.text = std::move(value);
        return a;
    };
    // Gives the raw reply text instead of a typed value, for forms that a well-behaved printer
    // would not produce.
    auto reply = [](std::string value) {
        QVFakePrinter::Answer a;
        a.reply = std::move(value);
        return a;
    };
    auto status = [](OSStatus value) {
        QVFakePrinter::Answer a;
        a.status = value;
        return a;
    };
    // A text needs its length plus one byte for the NUL: 255 + 1 = 256 fits a 256-byte buffer, 256
    // + 1 does not. A FALSE reply with exit value 0 has to become -50, or the caller would take it
    // for success. 4294967296 is 2^32, which cut to 32 bits would pass as 0. The text with a NUL
    // has an explicit length of 23, 20 for the prefix and 3 for the value, as the literal would
    // otherwise end at the NUL.
    const Case cases[] = {
        {"an integer", integer(42), kPDEMibInteger, 256, 0, "42"},
        {"a negative integer", integer(-7), kPDEMibInteger, 4, 0, "-7"},
        {"an integer needs four bytes", integer(42), kPDEMibInteger, 3, -50, ""},
        {"a text", text("Tray 1"), kPDEMibOctetString, 256, 0, "Tray 1"},
        {"an empty text", text(""), kPDEMibOctetString, 1, 0, ""},
        {"255 bytes fill a 256-byte buffer", text(std::string(255, 'x')), kPDEMibOctetString,
         256, 0, std::string(255, 'x')},
        {"256 bytes leave no room for the NUL", text(std::string(256, 'x')),
         kPDEMibOctetString, 256, -50, ""},
        {"a 300-byte value into a 256-byte buffer", text(std::string(300, 'x')),
         kPDEMibOctetString, 256, -50, ""},
        {"a small buffer is the limit too", text("abcd"), kPDEMibOctetString, 4, -50, ""},
        {"integer asked, text answered", text("42"), kPDEMibInteger, 256, -50, ""},
        {"text asked, integer answered", integer(42), kPDEMibOctetString, 256, -50, ""},
        {"the agent has no such name", status(-30896), kPDEMibInteger, 256, -30896, ""},
        {"an agent error", status(-30887), kPDEMibInteger, 256, -30887, ""},
        {"the printer does not answer", status(-9780), kPDEMibInteger, 256, -9780, ""},
        {"plain FALSE", reply("FALSE"), kPDEMibInteger, 256, -50, ""},
        {"a status that reads as success", reply("FALSE:rtn_ExitValue=0"), kPDEMibInteger, 256,
         -50, ""},
        {"a status without a number", reply("FALSE:rtn_ExitValue=x"), kPDEMibInteger, 256, -50,
         ""},
        {"an integer with trailing text", reply("TRUE:uResult.integer=12abc"), kPDEMibInteger,
         256, -50, ""},
        {"an integer beyond 32 bits", reply("TRUE:uResult.integer=4294967296"), kPDEMibInteger,
         256, -50, ""},
        {"a text holding a NUL", reply(std::string("TRUE:uResult.string=a\0b", 23)),
         kPDEMibOctetString, 256, -50, ""},
        {"a cut reply", reply("TRUE:uResult."), kPDEMibInteger, 256, -50, ""},
        {"an unknown form", reply("TRUE:uResult.float=1.5"), kPDEMibInteger, 256, -50, ""},
    };
    PrinterSession test;
    ASSERT_TRUE(test.loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the answer of the case before, so one session serves the whole table.
        test.printer.set(kOid, c.answer);
        // The buffer sits in a larger one whose other bytes must stay as they are.
        unsigned char guard[512];
        std::memset(guard, 0x5A, sizeof guard);
        std::atomic<int> cancel{0};
        ASSERT_EQ(PDECoreGetMibValue(test.session(), c.type, kOid, guard, c.size, &cancel, 0),
                  c.status);
        // Counts the bytes at the start that the read may change: none after a failure, 4 for an
        // integer whatever the buffer size, and text length plus one for a string, such as 7 for
        // "Tray 1".
        size_t written = 0;
        if (c.status == 0 && c.type == kPDEMibInteger) {
            int32_t value = 0;
            std::memcpy(&value, guard, sizeof value);
            EXPECT_EQ(std::to_string(value), c.text);
            written = sizeof value;
        } else if (c.status == 0) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(guard)), c.text);
            written = c.text.size() + 1;
        }
        // After a failed read this covers all 512 bytes, including those inside the caller's size.
        for (size_t i = written; i < sizeof guard; ++i)
            ASSERT_EQ(guard[i], 0x5A) << "byte " << i << " was written";
    }
}

// Each case prepares a printer that would answer, then checks both the status and that no
// identifier was read. That way a refusal made after sending would be noticed too.
TEST(PDECoreGetMibValue, BadArgumentsAndAMissingPrinterSendNothing)
{
    struct Case
    {
        const char* name;
        Options queue;
        int type;
        const char* oid;
        size_t size;
        int reserved;
        // The value of the cancel flag when the read starts.
        int cancel;
        OSStatus status;
    };
    // A queue that works, so that a case using it fails for its one bad argument and not for want
    // of a printer.
    const Options printer = {{"device-uri", "socket://10.1.2.3"}};
    // Three kinds of refusal: -50 for an argument that cannot be used, -30870 for a cancel already
    // requested, and -9780 where the queue leads to no printer. Identifiers have to be numbers
    // parted by single dots, which keeps out names, options and marker text.
    const Case cases[] = {
        {"no identifier", printer, kPDEMibInteger, nullptr, 4, 0, 0, -50},
        {"an empty identifier", printer, kPDEMibInteger, "", 4, 0, 0, -50},
        {"an identifier read as an option", printer, kPDEMibInteger, "-Dall", 4, 0, 0, -50},
        {"an identifier by name", printer, kPDEMibInteger, "sysDescr.0", 4, 0, 0, -50},
        {"an empty part", printer, kPDEMibInteger, "1..3", 4, 0, 0, -50},
        {"a trailing dot", printer, kPDEMibInteger, "1.3.", 4, 0, 0, -50},
        {"a marker inside", printer, kPDEMibInteger, "1.3:arg:-v", 4, 0, 0, -50},
        {"an object identifier type", printer, 6, kOid, 256, 0, 0, -50},
        {"no buffer room", printer, kPDEMibOctetString, kOid, 0, 0, 0, -50},
        {"reserved not 0", printer, kPDEMibInteger, kOid, 4, 1, 0, -50},
        {"cancel requested before", printer, kPDEMibInteger, kOid, 4, 0, 1, -30870},
        {"a queue printing to a file", {{"device-uri", "file:/dev/null"}}, kPDEMibInteger, kOid,
         4, 0, 0, -9780},
        {"a USB queue", {{"device-uri", "usb://QUARVOVELSTIN/V4620?serial=1"}}, kPDEMibInteger,
         kOid, 4, 0, 0, -9780},
        {"a host that reads as an option", {{"device-uri", "socket://-c/"}}, kPDEMibInteger,
         kOid, 4, 0, 0, -9780},
        {"no device URI and no setting", {}, kPDEMibInteger, kOid, 4, 0, 0, -9780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue options are fixed when the bundle loads, so each case needs its own session.
        PrinterSession test(c.queue);
        ASSERT_TRUE(test.loaded());
        // With this answer ready, a read that was let through would succeed and leave its
        // identifier in the log.
        test.printer.setInteger(kOid, 1);
        int32_t value = 0;
        std::atomic<int> cancel{c.cancel};
        EXPECT_EQ(PDECoreGetMibValue(test.session(), c.type, c.oid, &value, c.size, &cancel,
                                     c.reserved),
                  c.status);
        EXPECT_TRUE(test.printer.oidsRead().empty());
    }
    int32_t value = 0;
    // A null session is treated like a queue without a printer.
    EXPECT_EQ(PDECoreGetMibValue(nullptr, kPDEMibInteger, kOid, &value, 4, nullptr, 0), -9780);
}

TEST(PDECoreGetMibValue, EachReadAsksTheQueuesPrinterWithTheSessionsSettings)
{
    // The values go through the session and come back in the recorded request, where each one is
    // compared.
    QVDeviceSettings settings;
    settings.snmpPort = 1161;
    settings.community = "office";
    settings.snmpTimeoutMs = 300;
    settings.snmpRetries = 4;
    // Used when the queue has no device URI at all; a URI that names no printer does not fall back
    // to it.
    settings.printerAddress = "fallback.example";
    struct Case
    {
        const char* name;
        Options queue;
        const char* host;
    };
    // The host is taken from the URI without its port, and an IPv6 address without its brackets.
    // The port 9100 in a URI is for printing; the request still goes to the SNMP port from the
    // settings, 1161.
    const Case cases[] = {
        {"a socket queue", {{"device-uri", "socket://10.1.2.3:9100"}}, "10.1.2.3"},
        {"an IPP queue by name", {{"device-uri", "ipps://prn-4620.example:631/ipp/print"}},
         "prn-4620.example"},
        {"an IPv6 LPD queue", {{"device-uri", "lpd://[fd00::12]/queue"}}, "fd00::12"},
        {"no device URI: the setting", {}, "fallback.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSession test(c.queue, settings);
        ASSERT_TRUE(test.loaded());
        test.printer.setText(kOid, "ok");
        char text[16] = {};
        EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibOctetString, kOid, text, sizeof text,
                                     nullptr, 0),
                  0);
        // Placed before the log is read, so the count of one below also shows that this check
        // sends no read of its own.
        EXPECT_TRUE(PDECoreCheckIPAddress(test.session()));
        std::vector<QVMibRequest> requests = test.printer.mibRequests();
        // Has to be fatal, since the lines below use the first request without looking again.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].host, c.host);
        EXPECT_EQ(requests[0].port, 1161);
        EXPECT_EQ(requests[0].community, "office");
        EXPECT_EQ(requests[0].timeoutMs, 300);
        EXPECT_EQ(requests[0].retries, 4);
        EXPECT_EQ(requests[0].valueType, kPDEMibOctetString);
        EXPECT_EQ(requests[0].oid, kOid);
    }
    // The community's default.
    {
        PrinterSession defaults;
        ASSERT_TRUE(defaults.loaded());
        int32_t value = 0;
        defaults.printer.setInteger(kOid, 1);
        // Fatal as well, because the next line needs a recorded request.
        ASSERT_EQ(
            PDECoreGetMibValue(defaults.session(), kPDEMibInteger, kOid, &value, 4, nullptr, 0), 0);
        EXPECT_EQ(defaults.printer.mibRequests().at(0).community, "public");
    }
    // A queue whose device URI names no printer: the setting does not stand in for it.
    PrinterSession file(Options{{"device-uri", "file:/dev/null"}}, settings);
    ASSERT_TRUE(file.loaded());
    // The settings still hold "fallback.example" here, so a false result means that the address
    // was not used.
    EXPECT_FALSE(PDECoreCheckIPAddress(file.session()));
}

TEST(PDECoreGetMibValue, CancelDuringTheReadDropsTheValue)
{
    PrinterSession test;
    ASSERT_TRUE(test.loaded());
    test.printer.setInteger(kOid, 42);
    // The fake printer raises the flag while it handles this read. The value 42 is then available,
    // but the caller must get -30870 and an unchanged variable.
    test.printer.cancelDuring(kOid);
    int32_t value = -1;
    std::atomic<int> cancel{0};
    EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, kOid, &value, 4, &cancel, 0),
              -30870);
    EXPECT_EQ(value, -1);
    // The read leaves the raised flag as it is, so the caller has to clear it before reading
    // again.
    EXPECT_EQ(cancel.load(), 1);

    // A printer without the service behind it.
    test.printer.setReachable(false);
    // Without this the flag left from the first read would give -30870 and hide the status checked
    // here.
    cancel.store(0);
    EXPECT_EQ(PDECoreGetMibValue(test.session(), kPDEMibInteger, kOid, &value, 4, &cancel, 0),
              -9780);
}

// Two threads read through one session with one cancel flag. Each has its own buffer and status
// slot, so the session and the fake printer are what they share.
TEST(DeviceFunctions, ReadOnWorkerThreads)
{
    PrinterSession test;
    ASSERT_TRUE(test.loaded());
    test.printer.setText(kOid, "Tray 1");
    test.printer.setInteger("1.3.6.1.2.1.1.3.0", 42);
    std::atomic<int> cancel{0};
    // Starts at 1, which differs from the expected 0, so a read that never ran would not look like
    // a success.
    OSStatus statuses[2] = {1, 1};
    char text[256] = {};
    int32_t number = 0;
    std::thread first([&] {
        statuses[0] = PDECoreGetMibValue(test.session(), kPDEMibOctetString, kOid, text,
                                         sizeof text, &cancel, 0);
    });
    std::thread second([&] {
        statuses[1] = PDECoreGetMibValue(test.session(), kPDEMibInteger, "1.3.6.1.2.1.1.3.0",
                                         &number, sizeof number, &cancel, 0);
    });
    // Both joins come before the results are read; they make the workers' writes visible here.
    first.join();
    second.join();
    EXPECT_EQ(statuses[0], 0);
    EXPECT_STREQ(text, "Tray 1");
    EXPECT_EQ(statuses[1], 0);
    EXPECT_EQ(number, 42);
}

TEST(IstWakeOnLanEnable, NeedsATrueOptionAndAMacAddress)
{
    struct Case
    {
        const char* name;
        Options queue;
        bool enabled;
    };
    const char* mac = "00:1a:2b:3c:4d:5e";
    // The option counts when it begins with true, True or TRUE, so "TRUEST" passes while "tRUE"
    // and "1" do not. None of the cases has a device URI: the answer needs the option and the MAC
    // address, not a printer address.
    const Case cases[] = {
        {"true as CUPS stores it", {{"WoLEnable", "true"}, {"DestMacAddr", mac}}, true},
        {"True", {{"WoLEnable", "True"}, {"DestMacAddr", mac}}, true},
        {"TRUE and more", {{"WoLEnable", "TRUEST"}, {"DestMacAddr", mac}}, true},
        {"tRUE is not true", {{"WoLEnable", "tRUE"}, {"DestMacAddr", mac}}, false},
        {"false", {{"WoLEnable", "false"}, {"DestMacAddr", mac}}, false},
        {"1 is not true", {{"WoLEnable", "1"}, {"DestMacAddr", mac}}, false},
        {"no MAC address", {{"WoLEnable", "True"}}, false},
        {"an empty MAC address", {{"WoLEnable", "True"}, {"DestMacAddr", ""}}, false},
        {"no option", {{"DestMacAddr", mac}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSession test(c.queue);
        ASSERT_TRUE(test.loaded());
        EXPECT_EQ(IstWakeOnLanEnable(test.session()), c.enabled);
    }
}

TEST(PDECoreSendMPAndPing, PacketThenEchoesUntilAnsweredCancelledOrUsedUp)
{
    struct Case
    {
        const char* name;
        Options queue;
        // The number of the echo that gets an answer, counted from 1; 0 means none does.
        int echoAnswer;
        // The number of the echo during which cancel is requested; 0 means never.
        int echoCancel;
        bool reachable;
        int result;
        size_t packets;
        size_t echoes;
    };
    const Options wol = {{"device-uri", "socket://127.0.0.1:9100"},
                         {"WoLEnable", "True"},
                         {"DestMacAddr", "00:1a:2b:3c:4d:5e"}};
    // The result is 1 only where an echo is answered. An answer at the third echo ends the loop
    // after 3; with none, all 4 tries are used. A cancel during the second stops at 2 with result
    // 0. Without a MAC address nothing is sent, not even an echo that would be answered. Without a
    // printer address the packet still goes out, as it needs just the MAC address, but there is no
    // host to echo.
    const Case cases[] = {
        {"answered at once", wol, 1, 0, true, 1, 1, 1},
        {"answered at the third echo", wol, 3, 0, true, 1, 1, 3},
        {"never answered: every try", wol, 0, 0, true, 0, 1, 4},
        {"cancel during the second echo", wol, 0, 2, true, 0, 1, 2},
        {"no service", wol, 1, 0, false, 0, 0, 0},
        {"no MAC address", {{"device-uri", "socket://127.0.0.1"}}, 1, 0, true, 0, 0, 0},
        {"no printer to ask", {{"DestMacAddr", "00:1a:2b:3c:4d:5e"}}, 1, 0, true, 0, 1, 0},
    };
    QVDeviceSettings settings;
    // Sets the echo count that the unanswered case expects.
    settings.echoTries = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSession test(c.queue, settings);
        ASSERT_TRUE(test.loaded());
        test.printer.setEchoAnswer(c.echoAnswer);
        test.printer.setEchoCancel(c.echoCancel);
        test.printer.setReachable(c.reachable);
        std::atomic<int> cancel{0};
        EXPECT_EQ(PDECoreSendMPAndPing(test.session(), nullptr, &cancel), c.result);
        EXPECT_EQ(test.printer.magicPackets().size(), c.packets);
        EXPECT_EQ(test.printer.echoes().size(), c.echoes);
        // The first entry may be looked at only when one is expected; the same holds for the
        // echoes below.
        if (c.packets) {
            EXPECT_EQ(test.printer.magicPackets()[0], "00:1a:2b:3c:4d:5e");
        }
        if (c.echoes) {
            EXPECT_EQ(test.printer.echoes()[0], "127.0.0.1");
        }
    }
}

TEST(PDECoreCheckMibPrinterModel, TheModelTextNamesAFamilyMember)
{
    struct Case
    {
        const char* name;
        QVFakePrinter::Answer answer;
        bool supported;
    };
    auto text = [](std::string value) {
        QVFakePrinter::Answer a;
        a.type = kPDEMibOctetString;
        a.text = std::move(value);
        return a;
    };
    QVFakePrinter::Answer failure;
    failure.status = -30896;
    // The digits are those of a supported model, but an integer answers a request for text, so the
    // read fails and the check says no.
    QVFakePrinter::Answer number;
    number.integer = 4620;
    // The model name may stand anywhere in the text and may be followed by more, as in "V4620SX",
    // but its case has to match. The long text begins with a supported name and is still refused:
    // at 306 characters it cannot be read, so there is nothing to compare.
    const Case cases[] = {
        {"the V4620", text("QUARVOVELSTIN V4620 PS"), true},
        {"the V4120", text("QUARVOVELSTIN V4120"), true},
        {"the V4620SX", text("V4620SX"), true},
        {"another model", text("QUARVOVELSTIN V4420"), false},
        {"lower case", text("v4620"), false},
        {"a text too long to read", text("V4620 " + std::string(300, ' ')), false},
        {"no such name", failure, false},
        {"a number", number, false},
    };
    QVDeviceSettings settings;
    // Names the identifier that both the model check and the wake-up read ask for.
    settings.modelOid = "1.3.6.1.2.1.1.1.0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSession test(Options{{"device-uri", "socket://10.1.2.3"}}, settings);
        ASSERT_TRUE(test.loaded());
        test.printer.set("1.3.6.1.2.1.1.1.0", c.answer);
        std::atomic<int> cancel{0};
        EXPECT_EQ(PDECoreCheckMibPrinterModel(test.session(), &cancel), c.supported);

        // The wake-up read asks the same identifier once and ignores what comes back.
        test.printer.clearLog();
        PDECoreSleepReleaseByMIB(test.session(), nullptr, &cancel);
        // Holds for the failing answers too: the request itself is what counts, and it is not
        // repeated after an error.
        EXPECT_EQ(test.printer.oidsRead(), std::vector<std::string>{"1.3.6.1.2.1.1.1.0"});
    }
}

TEST(GetConnectionType, TheDeviceURINamesTheConnectionAndTheHost)
{
    struct Case
    {
        const char* name;
        const char* uri;
        int type;
        const char* host; // from CopyIPAddressLpdOrBonjour, "" none
    };
    // HTTP and IPPS count as IPP. In the last case %20 decodes to a space, which no host may hold:
    // the scheme still gives the socket type, but there is no address.
    const Case cases[] = {
        {"AppSocket", "socket://10.1.2.3:9100", kQVConnectionSocket, "10.1.2.3"},
        {"AppSocket by name", "socket://prn-4620.example", kQVConnectionSocket,
         "prn-4620.example"},
        {"LPD", "lpd://10.1.2.3/queue?reserve=none", kQVConnectionLpd, "10.1.2.3"},
        {"IPP", "ipp://10.1.2.3/ipp/print", kQVConnectionIpp, "10.1.2.3"},
        {"IPPS on IPv6", "ipps://[fd00::12]:443/ipp/print", kQVConnectionIpp, "fd00::12"},
        {"HTTP", "http://10.1.2.3:631/ipp", kQVConnectionIpp, "10.1.2.3"},
        {"file", "file:/dev/null", kQVConnectionNone, ""},
        {"USB", "usb://QUARVOVELSTIN/V4620?serial=1", kQVConnectionNone, ""},
        {"not a URI", "10.1.2.3", kQVConnectionNone, ""},
        {"a host with a space", "socket://prn%204620/", kQVConnectionSocket, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSession test(Options{{"device-uri", c.uri}});
        ASSERT_TRUE(test.loaded());
        EXPECT_EQ(GetConnectionType(test.session()), c.type);
        // A Copy function hands its reference to the caller; CFOwned releases it at the end of
        // each round.
        CFOwned<CFStringRef> host(CopyIPAddressLpdOrBonjour(test.session(), c.type));
        EXPECT_EQ(sCF(host.get()), c.host);
        EXPECT_EQ(PDECoreCheckIPAddress(test.session()), c.host[0] != '\0');
        // Asked for another kind of connection, there is no address.
        int other = c.type == kQVConnectionLpd ? kQVConnectionSocket : kQVConnectionLpd;
        // Asks with a type that differs from the case's own: LPD, or socket where the case is LPD.
        // The address must come back only for the queue's real kind.
        EXPECT_EQ(CopyIPAddressLpdOrBonjour(test.session(), other), nullptr);
    }
    // With neither options nor a setting there is no URI to judge, which gives the same result as
    // the null session below.
    PrinterSession none(Options{});
    ASSERT_TRUE(none.loaded());
    EXPECT_EQ(GetConnectionType(none.session()), kQVConnectionNone);
    EXPECT_EQ(GetConnectionType(nullptr), kQVConnectionNone);
}

#ifdef QV_MAIN_THREAD_CHECK_TESTED
// Built only where the macro says that the main-thread check is active, since the refusals
// expected here depend on it.
TEST(MainThread, ServicesRefuseCallsFromAnotherThread)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    // Shows that the call works on this thread, so the null that the worker gets comes from the
    // thread and not from the session.
    ASSERT_NE(PDECoreGetPrintSettingQVDictionary(session), nullptr);
    // Starts as real settings, and printed below starts as true, so each changes only if the
    // refused call really returned null or false.
    PMPrintSettings fromWorker = harness.printSettings();
    bool printed = true;
    std::thread worker([&] {
        fromWorker = PDECoreGetPrintSettingQVDictionary(session);
        // This write has to be dropped. The last check asks again from the main thread, where a
        // mark that was stored would show.
        PDECoreSetPrintedArgument(session, true);
        printed = PDECoreIsPrintedArgument(session);
    });
    worker.join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(PDECoreIsPrintedArgument(session));
}
#endif
