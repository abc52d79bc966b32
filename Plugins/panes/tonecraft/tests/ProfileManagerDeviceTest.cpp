// The profile manager through the harness and the real device service, against a real snmpd on
// 127.0.0.1 and a silent loopback port: the printer's profiles listed, a queue without a printer
// address that sends nothing, and Cancel while the printer stays silent.

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>

#include "AppKit/AppKit.h"
#include "ServiceFixture.h"
#include "TonecraftHarnessFixture.h"
#include "panekit/QVServiceDeviceBackend.h"

namespace {

const std::string kModelOid = ".1.3.6.1.2.1.25.3.2.1.3.1";
const std::string kProfileBase = ".1.3.6.1.4.1.32473.1.4.1";

// snmpd's values: a supported model and 20 RGB monitor profiles on the printer's disk.
std::string sAgentTable()
{
    std::string lines = "override " + kModelOid + " octet_str \"V4620 Color MFP\"\n";
    for (int n = 1; n <= 20; ++n) {
        auto oid = [&](int column) {
            return "override " + kProfileBase + "." + std::to_string(column) + ".1." +
                   std::to_string(n);
        };
        const std::string name = std::to_string(n);
        lines += oid(1) + " integer " + name + "\n";
        lines += oid(2) + " integer 2\n";
        lines += oid(3) + " integer 2\n";
        lines += oid(4) + " octet_str \"Monitor " + name + "\"\n";
        lines += oid(5) + " octet_str \"rgb" + name + ".icc\"\n";
        lines += oid(6) + " integer 6\n";
        lines += oid(7) + " integer 1\n";
    }
    return lines;
}

class ProfileManagerDevice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        snmpd_ = new ServiceProcess;
        service_ = new ServiceProcess;
        if (!bStartSnmpd(snmpd_, sAgentTable(), &agentPort_, &why) ||
            !bStartService(service_, {}, &why))
            startFailure_ = why;
    }
    static void TearDownTestSuite()
    {
        delete service_;
        delete snmpd_;
    }
    void SetUp() override { ASSERT_TRUE(startFailure_.empty()) << startFailure_; }

    // The plug-in on the 3M pane; the printer at 127.0.0.1 on the port, or no address at all.
    std::unique_ptr<QVHarness> open(const std::string& address, int port)
    {
        QVHarnessFixture fixture = folder.fixture("3M");
        fixture.device = &backend;
        fixture.queueOptions = std::map<std::string, std::string>{};
        fixture.deviceSettings.printerAddress = address;
        fixture.deviceSettings.snmpPort = port;
        // A silent printer would keep the read for a minute: only Cancel ends it early.
        fixture.deviceSettings.snmpTimeoutMs = 200;
        fixture.deviceSettings.snmpRetries = 300;
        auto harness = std::make_unique<QVHarness>(fixture);
        EXPECT_TRUE(harness->load("Tonecraft"));
        return harness;
    }
    static NSView* view(QVSubWindow* dialog, int id)
    {
        return dialog->window()->contentView()->viewWithTag(id);
    }
    static bool enabled(QVSubWindow* dialog, int id)
    {
        NSControl* control = dynamic_cast<NSControl*>(view(dialog, id));
        return control && control->isEnabled();
    }
    static int rows(QVSubWindow* dialog, int id)
    {
        NSTableView* table = dynamic_cast<NSTableView*>(view(dialog, id));
        return table ? table->numberOfRows() : -1;
    }

    static inline ServiceProcess* snmpd_ = nullptr;
    static inline ServiceProcess* service_ = nullptr;
    static inline int agentPort_ = 0;
    static inline std::string startFailure_;
    QVServiceDeviceBackend backend{service_ ? service_->socketPath() : std::string()};
    TonecraftHarnessFolder folder;
};

} // namespace

TEST_F(ProfileManagerDevice, PrinterProfilesComeFromTheAgent)
{
    std::unique_ptr<QVHarness> harness = open("127.0.0.1", agentPort_);
    QVSubWindow* manager = harness->host()->subWindow("ProfileManage");
    harness->onModal("ProfileManage", [&](QVHarnessModal& dialog) {
        EXPECT_EQ(rows(manager, 5003), 20);
        NSTableView* printer = dynamic_cast<NSTableView*>(view(manager, 5003));
        EXPECT_EQ(printer->displayedText(19, "fnam"), "rgb20.icc");
        EXPECT_EQ(printer->displayedText(19, "pnam"), "Monitor 20");
        EXPECT_TRUE(enabled(manager, 5004));
        EXPECT_TRUE(dialog.selectRow(5003, 12));
        EXPECT_TRUE(dialog.click(5200));
        EXPECT_TRUE(dialog.click(5404));
    });
    EXPECT_EQ(manager->willShow(nullptr, false), kQVWillShowOK);
    EXPECT_EQ(vUserFileProfiles(*harness, "IQ-RGBColor", "IQ-FileName"),
              std::vector<std::string>{"rgb13.icc"});
    vExpectNoHarnessFailures(*harness);
}

TEST_F(ProfileManagerDevice, NoAddressSendsNothingAndCancelEndsASilentRead)
{
    int port = 0;
    int printer = iBindLoopbackUdp(0, &port);
    ASSERT_GE(printer, 0);

    // A queue that names no printer: the dialog opens without asking anyone.
    {
        std::unique_ptr<QVHarness> harness = open("", port);
        QVSubWindow* manager = harness->host()->subWindow("ProfileManage");
        harness->onModal("ProfileManage", [&](QVHarnessModal& dialog) {
            EXPECT_FALSE(enabled(manager, 5004));
            EXPECT_EQ(rows(manager, 5003), 0);
            dialog.close(false);
        });
        manager->willShow(nullptr, false);
        EXPECT_EQ(harness->waitingCount(), 0);
        vExpectNoHarnessFailures(*harness);
    }
    EXPECT_EQ(iDrainDatagrams(printer), 0);

    // A printer that never answers: Cancel, pressed once it was asked, returns when the worker
    // has ended, with no printer profiles and the read button still there for another try.
    std::unique_ptr<QVHarness> harness = open("127.0.0.1", port);
    QVSubWindow* manager = harness->host()->subWindow("ProfileManage");
    int asked = 0;
    harness->cancelWaitingWhen([&] {
        asked += iDrainDatagrams(printer);
        return asked > 0;
    });
    harness->onModal("ProfileManage", [&](QVHarnessModal& dialog) {
        EXPECT_EQ(harness->waitingCancelCount(), 1);
        EXPECT_EQ(rows(manager, 5003), 0);
        EXPECT_TRUE(enabled(manager, 5004));
        EXPECT_TRUE(enabled(manager, 5404));
        dialog.close(false);
    });
    manager->willShow(nullptr, false);
    EXPECT_EQ(harness->waitingCount(), 1);
    EXPECT_GT(asked, 0);
    vExpectNoHarnessFailures(*harness);
    close(printer);
}
