// The pane's entry to the printer's web service against the DevAPI client's fake printer on
// 127.0.0.1: the PDE property list's entry types and the printer address, the five questions,
// the simulator's port and the language sent.

#include "OutputDevAPIEntry.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DAPISettings.h"
#include "DevAPIPrinterFixture.h"
#include "QVTestSession.h"

namespace {

// A session whose printer is the fake one: the device description on its port; optionally the
// queue's device URI.
struct EntrySession
{
    // The session member is built from options() before the body runs, so the body can already use
    // its root folder. The printer has to exist first, since its port is read here.
    explicit EntrySession(const DevAPIPrinterFixture& printer, const char* deviceURI = nullptr)
        : test(options(printer, deviceURI))
    {
        // The reachability test is the ping tool's business (the client's own tests run it);
        // here a stand-in answers at once.
        std::string ping = test.root() + "/ping";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before anything can run it.
        std::ofstream(ping) << "#!/bin/sh\necho '3 packets transmitted, 3 received, 0% packet loss'\n";
        // A file created through a stream has no execute permission, and without it the script
        // could not be started as a program.
        chmod(ping.c_str(), 0755);
        DAPISettings settings;
        settings.pingTool = ping;
        settings.responseWait = std::chrono::milliseconds(2000);
        DAPISetSettings(settings);
    }
    // The client's settings outlast this object, so the defaults are put back for the next test.
    // This body runs before the session member, whose folder holds the ping script, is destroyed.
    ~EntrySession() { DAPISetSettings(DAPISettings()); }

    // Static because it runs while the member is still being initialised. A null URI leaves
    // "device-uri" out of the queue's options instead of storing an empty one.
    static QVTestSessionOptions options(const DevAPIPrinterFixture& printer, const char* uri)
    {
        QVTestSessionOptions o;
        o.folderName = "OutputDevAPIEntry";
        o.queueName = "EntryQueue";
        o.modelFolder = true;
        o.deviceSettings.webServicePort = printer.port();
        std::map<std::string, std::string> queue;
        if (uri)
            queue["device-uri"] = uri;
        o.queueOptions = queue;
        return o;
    }
    std::string printers() const { return test.root() + "/printers"; }
    QVSession session() const { return test.session(); }

    QVTestSession test;
};

} // namespace

TEST(DevAPIEntry, EntryTypeAndAddressDecideWhetherThePrinterIsAsked)
{
    struct EntryCase
    {
        const char* name;
        bool file;
        const char* type;
        const char* address;
        const char* port; // non-NULL: the fake printer's port
        const char* deviceURI;
        int32_t result;
    };
    // "Enable" takes the printer from the queue's device URI and fails without one, even when the
    // entry has an address; "Simulate" needs an ASCII address of its own. Port 9100 in the URI is
    // not the web service's port, which comes from the device settings. The non-ASCII literal is
    // split before "cker" because the hexadecimal escape would otherwise swallow the "c".
    const EntryCase kCases[] = {
        {"no PDE property list", false, nullptr, nullptr, nullptr, nullptr, -1},
        {"no entry type", true, nullptr, "127.0.0.1", "PORT", nullptr, -1},
        {"\"enable\" in lower case", true, "enable", nullptr, nullptr, "socket://127.0.0.1", -1},
        {"Disable", true, "Disable", "127.0.0.1", "PORT", "socket://127.0.0.1", -1},
        {"Enable without a device URI", true, "Enable", "127.0.0.1", "PORT", nullptr, -1},
        {"Enable: the queue's printer", true, "Enable", nullptr, nullptr, "socket://127.0.0.1:9100",
         0},
        {"Simulate without an address", true, "Simulate", nullptr, "PORT", nullptr, -1},
        {"Simulate with an empty address", true, "Simulate", "", "PORT", nullptr, -1},
        {"Simulate with an address that is not ASCII", true, "Simulate", "dr\xC3\xBC" "cker",
         "PORT", nullptr, -1},
        {"Simulate: the simulator's address", true, "Simulate", "127.0.0.1", "PORT", nullptr, 0},
    };
    for (const EntryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new printer for each case starts with an empty log. It is declared before the session,
        // which reads its port, and so is destroyed after it.
        DevAPIPrinterFixture printer;
        EntrySession entry(printer, c.deviceURI);
        // The word "PORT" in the table is only a marker; the fake printer's real port is written
        // in its place.
        std::string simPort = std::to_string(printer.port());
        if (c.file)
            DevAPIPrinterFixture::vWriteEntry(entry.printers(), c.type, c.address,
                                              c.port ? simPort.c_str() : nullptr);
        // Neither 0 nor 1, so an answer that was never written can be recognised.
        uint8_t reachable = 7;
        EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeReachable, &reachable), c.result);
        if (c.result == -1) {
            EXPECT_EQ(reachable, 7);
            EXPECT_TRUE(printer.operations().empty());
        } else {
            EXPECT_EQ(reachable, 1);
            // The question costs exactly one request, the device description.
            EXPECT_EQ(printer.operations(), std::vector<std::string>{"Description"});
        }
    }
}

TEST(DevAPIEntry, ServerTypeAndRenewalNumberComeFromTheAuthenticationCapability)
{
    DevAPIPrinterFixture printer;
    EntrySession entry(printer);
    printer.vWriteSimulateEntry(entry.printers());
    // Names are compared with their case, and an unknown one counts as 0 like "None": both
    // "middleserver" and "Cloud" give 0. "Unidentified" is a name of its own with the number 4,
    // not the fallback.
    const std::pair<const char*, uint16_t> kTypes[] = {
        {"None", 0}, {"Server", 1}, {"Device", 2}, {"MiddleServer", 3}, {"Unidentified", 4},
        {"middleserver", 0}, {"Cloud", 0},
    };
    for (const auto& type : kTypes) {
        SCOPED_TRACE(type.first);
        printer.setAuthType(type.first);
        uint16_t answer = 99;
        ASSERT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeServerType, &answer), 0);
        EXPECT_EQ(answer, type.second);
    }
    // The number is cut to its low 32 bits, not clamped: 0x100000007 becomes 7 and -1 becomes
    // 0xFFFFFFFF. 0x80000000 keeps its value because the answer is unsigned.
    const std::pair<int64_t, uint32_t> kRenewals[] = {
        {5, 5u}, {0x100000007LL, 7u}, {-1, 0xFFFFFFFFu}, {0x80000000LL, 0x80000000u},
    };
    for (const auto& renewal : kRenewals) {
        SCOPED_TRACE(renewal.first);
        printer.setRenewal(renewal.first);
        uint32_t answer = 0;
        ASSERT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeRenewal, &answer), 0);
        EXPECT_EQ(answer, renewal.second);
    }
}

TEST(DevAPIEntry, EncryptionSettingIsAskedAsThePublicUser)
{
    DevAPIPrinterFixture printer;
    EntrySession entry(printer);
    printer.vWriteSimulateEntry(entry.printers());
    printer.setEncryption("UserDefined", "s3cr3t-word");
    _PrinterEncryptionSetting setting = {};
    ASSERT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeEncryption, &setting), 0);
    EXPECT_STREQ(setting.Type, "UserDefined");
    EXPECT_STREQ(setting.EncryptionWord, "s3cr3t-word");
    // The order matters: the server type is asked before the login, and the logout follows the
    // setting, so the login is closed again.
    const std::vector<std::string> expected = {
        "Description", "AppReqGetAuthCapability", "AppReqLogin",
        "AppReqGetPrinterEncryptionSetting", "AppReqLogout"};
    EXPECT_EQ(printer.operations(), expected);
    std::string login = printer.body("AppReqLogin");
    EXPECT_NE(login.find("<UserType>Public</UserType>"), std::string::npos) << login;
    // Only the element's presence is checked, since the language depends on the environment the
    // test runs in.
    EXPECT_NE(login.find("<Language>"), std::string::npos) << login;

    // With the login refused the call answers 4. The record still holds the earlier answer and is
    // not looked at again.
    printer.failOperation("AppReqLogin");
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeEncryption, &setting), 4);
}

TEST(DevAPIEntry, ScreenIsHandedOverOnlyForTheMiddleServer)
{
    DevAPIPrinterFixture printer;
    EntrySession entry(printer);
    printer.vWriteSimulateEntry(entry.printers());
    printer.setScreen("<Language>de</Language><ControlList><ArraySize>1</ArraySize><Control>"
                      "<Name>3</Name><CustomName>User</CustomName><Type>1</Type></Control>"
                      "</ControlList><Screen><Id>S1</Id></Screen>");
    // The function allocates the record and stores its address here. The caller owns it and
    // releases it with free, not delete. No server type is set before this call, so it relies on
    // the one the fixture starts with.
    _MiddleServerSetting* screen = nullptr;
    ASSERT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeScreen, &screen), 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->language, "de");
    EXPECT_EQ(screen->controlList.arraySize, 1);
    EXPECT_STREQ(screen->controlList.control[0].customName, "User");
    EXPECT_STREQ(screen->screen.id, "S1");
    std::free(screen);

    // Another server type: nothing is fetched, the pointer stays as the caller set it.
    printer.setAuthType("Device");
    // Without this the body of the first fetch would still be in the log, and the check for an
    // empty one below would fail.
    printer.clearLog();
    // A record on the stack whose address shows whether the pointer was replaced; it must never
    // reach free.
    _MiddleServerSetting sentinel = {};
    _MiddleServerSetting* kept = &sentinel;
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeScreen, &kept), 0);
    EXPECT_EQ(kept, &sentinel);
    EXPECT_EQ(printer.body("AppReqGetMiddleServerSetting"), "");

    // A failed fetch still hands the record over, for the caller to free.
    printer.setAuthType("MiddleServer");
    printer.failOperation("AppReqGetMiddleServerSetting");
    _MiddleServerSetting* failed = nullptr;
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeScreen, &failed), 4);
    EXPECT_NE(failed, nullptr);
    std::free(failed);
}

TEST(DevAPIEntry, FailuresAreReturnedAsTheirCodes)
{
    DevAPIPrinterFixture printer;
    EntrySession entry(printer);
    printer.vWriteSimulateEntry(entry.printers());
    uint16_t type = 99;
    // A null answer pointer gives 1 while the printer still works, so the code belongs to the
    // argument and not to a request.
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeServerType, nullptr), 1);
    printer.failOperation("AppReqGetAuthCapability");
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeServerType, &type), 4);
    // The capability request is still set to fail, yet the code changes from 4 to 8 once the
    // printer is down.
    printer.setDown(true);
    uint8_t reachable = 7;
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeReachable, &reachable), 8);
    // The reachability answer is written even though the call returns an error, whereas the server
    // type below keeps its 99.
    EXPECT_EQ(reachable, 0);
    EXPECT_EQ(MyDAPIGetInformartion(entry.session(), kDevAPIModeServerType, &type), 8);
    EXPECT_EQ(type, 99);
}

TEST(DevAPIEntry, SimulatorWithoutPortIsDiscoveredAndThenAskedOnPortZero)
{
    DevAPIPrinterFixture printer;
    EntrySession entry(printer);
    DevAPIPrinterFixture::vWriteEntry(entry.printers(), "Simulate", "127.0.0.1");
    uint16_t type = 99;
    // Only some failure is required here, not a particular code. The description reaches the fake
    // through the device settings' port, but nothing after it does, because the entry names no
    // port.
    EXPECT_NE(MyDAPIGetInformartion(entry.session(), kDevAPIModeServerType, &type), 0);
    EXPECT_EQ(printer.operations(), std::vector<std::string>{"Description"});

    struct PortCase
    {
        const char* text;
        uint16_t port;
    };
    // Missing, empty and non-numeric texts all give 0. A number too large for 16 bits wraps: 70000
    // - 65536 = 4464.
    const PortCase kPorts[] = {
        {nullptr, 0}, {"", 0}, {"8080", 8080}, {"abc", 0}, {"70000", 70000 & 0xFFFF},
    };
    for (const PortCase& c : kPorts) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // The entry is rewritten under the same open session, so the port has to be read from the
        // file on each call.
        DevAPIPrinterFixture::vWriteEntry(entry.printers(), "Simulate", "127.0.0.1", c.text);
        EXPECT_EQ(MyGetSimuratorPortNo(entry.session()), c.port);
    }
}

TEST(DevAPIEntry, LanguageIsTheLocalesCode)
{
    struct LanguageCase
    {
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty variable counts as unset.
    // The code ends at "_", "." or "@", so "sr@latin" gives "sr". "C", "POSIX", nothing at all and
    // an overlong code such as "toolong" give "en".
    const LanguageCase kCases[] = {
        {"de_DE.UTF-8", "fr_FR", "ja_JP", "de"},
        {nullptr, "fr_FR.UTF-8", "ja_JP", "fr"},
        {"", "", "ja_JP.eucJP", "ja"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "sr@latin", "sr"},
        {nullptr, nullptr, "toolong_XX", "en"},
    };
    // An empty optional stands for an unset variable, which differs from one set to "". The text
    // is copied because a later setenv may invalidate what getenv returned.
    std::optional<std::string> saved[3];
    const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i]))
            saved[i] = value;
    }
    for (const LanguageCase& c : kCases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        // Prefilled so that a missing write or terminator shows up in the comparison.
        char buffer[5] = "xxxx";
        CustomDevAPIGetLanguage(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.code) << (c.lang ? c.lang : "(none)");
    }
    // Four bytes are refused although "en" and its terminator need only three: the buffer's size
    // decides, not the length of the code. The old text stays.
    char small[4] = "xyz";
    CustomDevAPIGetLanguage(small, sizeof small);
    EXPECT_STREQ(small, "xyz");
    // The environment belongs to the whole process, so later tests would see the changes. The
    // checks above are all EXPECT, which carry on after a failure, so this loop is still reached.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}
