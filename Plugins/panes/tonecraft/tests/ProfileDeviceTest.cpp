// The printer's profile table read through the device service from a real snmpd on 127.0.0.1:
// a whole table, a table with a row the agent cannot answer as asked, a printer that stays
// silent while the user cancels, and configurations that never ask the printer.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "AppKit/NSString.h"
#include "ProfileContext.h"
#include "QVTestSession.h"
#include "ServiceFixture.h"
#include "panekit/QVPaths.h"
#include "panekit/QVServiceDeviceBackend.h"
#include "panekit/QVSession.h"

namespace fs = std::filesystem;

namespace {

// The shipped bases, and two more tables under a private arc of the test's own.
const std::string kShippedBase = ".1.3.6.1.4.1.32473.1.4.1";
const std::string kMissingObjectBase = ".1.3.6.1.4.1.99998.1.1";
const std::string kGaugeBase = ".1.3.6.1.4.1.99998.2.1";

// 20 monitor RGB profiles on the printer's disk, as override lines of exact types; in row 13
// the file name is missing, or the availability is a Gauge32.
enum class Row13 { Whole, NoFileName, GaugeAvailability };

std::string sTable(const std::string& base, Row13 row13)
{
    std::string lines;
    for (int n = 1; n <= 20; ++n) {
        auto oid = [&](int column) {
            return "override " + base + "." + std::to_string(column) + ".1." + std::to_string(n);
        };
        const std::string name = std::to_string(n);
        lines += oid(1) + " integer " + name + "\n";
        lines += oid(2) + " integer 2\n";
        lines += oid(3) + " integer 2\n";
        lines += oid(4) + " octet_str \"Monitor " + name + "\"\n";
        if (n != 13 || row13 != Row13::NoFileName)
            lines += oid(5) + " octet_str \"rgb" + name + ".icc\"\n";
        lines += oid(6) + " integer 6\n";
        lines += oid(7) + (n == 13 && row13 == Row13::GaugeAvailability ? " unsigned 1\n"
                                                                         : " integer 1\n");
    }
    return lines;
}

// The plug-in's section with the bases of one table ("" leaves the "MIB" entry out).
std::string sSection(const std::string& base, bool enable)
{
    if (base.empty())
        return "<key>QualityAdjustment</key><dict/>";
    const char* const keys[] = {"ProfileIndex",    "ProfileClass",      "SourceType",
                                "ProfileName",     "ProfileFileName",   "ProfileColorSpace",
                                "ProfileAvailability"};
    std::string bases;
    for (int column = 1; column <= 7; ++column)
        bases += std::string("<key>") + keys[column - 1] + "</key><string>" + base.substr(1) +
                 "." + std::to_string(column) + "</string>";
    return std::string("<key>MIB</key><dict><key>Enable</key><") + (enable ? "true" : "false") +
           "/><key>BaseOid</key><dict>" + bases +
           "</dict><key>ProfileSourceTable</key><dict><key>internalHD</key><dict>"
           "<key>Name</key><string>Disk</string></dict></dict></dict>";
}

class ProfileDevice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        snmpd_ = new ServiceProcess;
        service_ = new ServiceProcess;
        const std::string tables = sTable(kShippedBase, Row13::Whole) +
                                   sTable(kMissingObjectBase, Row13::NoFileName) +
                                   sTable(kGaugeBase, Row13::GaugeAvailability);
        if (!bStartSnmpd(snmpd_, tables, &agentPort_, &why) ||
            !bStartService(service_, {}, &why))
            startFailure_ = why;
    }
    static void TearDownTestSuite()
    {
        delete service_;
        delete snmpd_;
    }
    void SetUp() override { ASSERT_TRUE(startFailure_.empty()) << startFailure_; }
    void TearDown() override
    {
        ImagePluginDeleteProfileContext(&block.ProfileTableData);
        test.reset();
    }

    // A session whose printer is 127.0.0.1 at the port, with the shipped custom information,
    // or with the section written over it when one is given.
    void open(int port, const std::string& section = std::string())
    {
        ImagePluginDeleteProfileContext(&block.ProfileTableData);
        test.reset();
        QVTestSessionOptions options;
        options.folderName = "ProfileDeviceTest";
        options.queueName = "ProfileQueue";
        options.shippedCustomInfo = true;
        options.device = &backend;
        options.queueOptions = std::map<std::string, std::string>{};
        options.deviceSettings.printerAddress = "127.0.0.1";
        options.deviceSettings.snmpPort = port;
        options.deviceSettings.snmpTimeoutMs = 1000;
        options.deviceSettings.snmpRetries = 10;
        test = std::make_unique<QVTestSession>(options);
        QVSessionSetPluginName(test->session(), CFSTR("Tonecraft"));
        if (!section.empty()) {
            std::ofstream(sQVModelPlistPath(kQVCustomInfoFileName), std::ios::trunc)
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>Tonecraft</key><dict>"
                << section << "</dict></dict></plist>\n";
        }
        block.session = test->session();
        ImagePluginCreateProfileContextArgument(&block);
    }
    bool read(std::atomic<int>* cancel, bool* cancelled)
    {
        return ProfileContextGetMibProfilesArgument(block.ProfileTableData, block.session, 1,
                                                    cancel, cancelled);
    }

    static inline ServiceProcess* snmpd_ = nullptr;
    static inline ServiceProcess* service_ = nullptr;
    static inline int agentPort_ = 0;
    static inline std::string startFailure_;
    QVServiceDeviceBackend backend{service_ ? service_->socketPath() : std::string()};
    std::unique_ptr<QVTestSession> test;
    _ImagePluginContextBlock block{};
};

} // namespace

TEST_F(ProfileDevice, ReadsThePrintersTwentyRows)
{
    open(agentPort_);
    ASSERT_NE(block.ProfileTableData, nullptr);
    std::atomic<int> cancel{0};
    bool cancelled = true;
    ASSERT_TRUE(read(&cancel, &cancelled));
    const _ProfileContext* context = block.ProfileTableData;
    ASSERT_EQ(context->rowCount, 20);
    EXPECT_EQ(context->rows[12].index, 13);
    EXPECT_STREQ(context->rows[12].profileName, "Monitor 13");
    EXPECT_STREQ(context->rows[12].fileName, "rgb13.icc");
    EXPECT_EQ(NSStringToUTF8(context->rows[12].locationString), "Disk");
    _UserProfileTable* usable = ProfileContextGetUsableProfileTable(block.ProfileTableData, 1);
    ASSERT_EQ(UserProfileTableGetCount(usable), 20);
    EXPECT_STREQ(UserProfileTableGetItem(usable, 19)->fileName, "rgb20.icc");
}

TEST_F(ProfileDevice, ARowTheAgentCannotAnswerAsAskedLeavesNoRows)
{
    const struct
    {
        const char* name;
        std::string base;
        std::string oid; // what row 13 cannot answer, and how the agent refuses it
        int type;
        OSStatus status;
    } cases[] = {
        {"a missing object in row 13", kMissingObjectBase, kMissingObjectBase + ".5.1.13",
         kPDEMibOctetString, -30896},
        {"a Gauge32 where an integer is asked", kGaugeBase, kGaugeBase + ".7.1.13",
         kPDEMibInteger, -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(agentPort_, sSection(c.base, true));
        std::atomic<int> cancel{0};
        bool cancelled = true;
        EXPECT_FALSE(read(&cancel, &cancelled));
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(block.ProfileTableData->rowCount, 0);
        EXPECT_EQ(UserProfileTableGetCount(
                      ProfileContextGetUsableProfileTable(block.ProfileTableData, 1)),
                  0);
        char value[256];
        EXPECT_EQ(PDECoreGetMibValue(block.session, c.type, c.oid.c_str() + 1, value,
                                     sizeof value, &cancel, 0),
                  c.status);
    }
}

TEST_F(ProfileDevice, OnlyAnEnabledTableAsksThePrinterAndCancelEndsTheRead)
{
    int port = 0;
    int printer = iBindLoopbackUdp(0, &port);
    ASSERT_GE(printer, 0);
    // Each read is done when it returns: a request it made would be queued on the socket.
    for (bool withMIB : {false, true}) {
        SCOPED_TRACE(withMIB ? "\"Enable\" false" : "no \"MIB\" entry");
        open(port, sSection(withMIB ? kShippedBase : "", false));
        std::atomic<int> cancel{0};
        EXPECT_FALSE(read(&cancel, nullptr));
        EXPECT_EQ(iDrainDatagrams(printer), 0);
    }

    // A printer that never answers, and the user's Cancel from the main thread.
    open(port);
    std::atomic<int> cancel{0};
    bool cancelled = false;
    bool answered = true;
    std::thread worker([&] {
        answered = read(&cancel, &cancelled);
        cancel.store(2);
    });
    std::string request;
    bool asked = bReceiveDatagram(printer, 10000, &request);
    int expected = 0;
    cancel.compare_exchange_strong(expected, 1);
    worker.join();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(block.ProfileTableData->rowCount, 0);
    close(printer);
}
