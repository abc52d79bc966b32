// The device functions over an injected backend, from worker threads, with the cancel flag;
// and the main-thread rule of panekit's other services.

#include <thread>

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "panekit/QVDeviceFunctions.h"

namespace {

class FixedPrinter : public QVDeviceBackend
{
public:
    bool bHasPrinterAddress() override { return true; }
    OSStatus getMibValue(int valueType, const std::string& oid, std::string* text, int32_t* integer,
                         std::atomic<int>* cancelFlag) override
    {
        ++calls;
        if (cancelDuringRead && cancelFlag)
            cancelFlag->store(1);
        if (oid == "1.3.6.1.2.1.43.8.2.1.13.1.1") {
            *text = valueType == kPDEMibOctetString ? name : "";
            *integer = 42;
            return 0;
        }
        return -30896;
    }
    bool bWakeOnLanEnabled() override { return true; }
    int sendMagicPacketAndPing(std::atomic<int>*) override { return 1; }
    int sleepReleaseByMIB(std::atomic<int>*) override { return 1; }
    bool bCheckMibPrinterModel(std::atomic<int>*) override { return true; }

    std::string name = "Tray 1";
    bool cancelDuringRead = false;
    std::atomic<int> calls{0};
};

constexpr const char* kOid = "1.3.6.1.2.1.43.8.2.1.13.1.1";

} // namespace

TEST(DeviceFunctions, ReadsThroughTheBackendOnAWorkerThread)
{
    TemporaryFolder folder;
    FixedPrinter printer;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    fixture.device = &printer;
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    std::atomic<int> cancel{0};
    OSStatus textStatus = 1;
    OSStatus intStatus = 1;
    char text[kPDEMibResultBufferSize] = {};
    int32_t number = 0;
    std::thread worker([&] {
        textStatus = PDECoreGetMibValue(session, kPDEMibOctetString, kOid, text, &cancel, 0);
        intStatus = PDECoreGetMibValue(session, kPDEMibInteger, kOid, &number, &cancel, 0);
        cancel.store(2);
    });
    worker.join();
    EXPECT_EQ(textStatus, 0);
    EXPECT_STREQ(text, "Tray 1");
    EXPECT_EQ(intStatus, 0);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(PDECoreGetMibValue(session, kPDEMibInteger, "1.2.3", &number, &cancel, 0), -30896);
    EXPECT_TRUE(PDECoreCheckIPAddress(session));
    EXPECT_EQ(PDECoreSendMPAndPing(session, nullptr, &cancel), 1);
}

TEST(DeviceFunctions, CancelNoBackendAndOversizedValues)
{
    TemporaryFolder folder;
    FixedPrinter printer;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    fixture.device = &printer;
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    char text[kPDEMibResultBufferSize] = {};

    std::atomic<int> cancelled{1};
    EXPECT_EQ(PDECoreGetMibValue(session, kPDEMibOctetString, kOid, text, &cancelled, 0), -30870);
    EXPECT_EQ(printer.calls.load(), 0);

    std::atomic<int> running{0};
    printer.cancelDuringRead = true;
    EXPECT_EQ(PDECoreGetMibValue(session, kPDEMibOctetString, kOid, text, &running, 0), -30870);
    printer.cancelDuringRead = false;

    printer.name = std::string(kPDEMibResultBufferSize, 'x');
    running.store(0);
    EXPECT_EQ(PDECoreGetMibValue(session, kPDEMibOctetString, kOid, text, &running, 0), -50);
    EXPECT_EQ(PDECoreGetMibValue(session, 9, kOid, text, &running, 0), -50);
    EXPECT_EQ(PDECoreGetMibValue(nullptr, kPDEMibOctetString, kOid, text, &running, 0), -9780);
}

#ifdef QV_MAIN_THREAD_CHECK_TESTED
TEST(MainThread, ServicesRefuseCallsFromAnotherThread)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    ASSERT_NE(PDECoreGetPrintSettingQVDictionary(session), nullptr);
    PMPrintSettings fromWorker = harness.printSettings();
    bool printed = true;
    std::thread worker([&] {
        fromWorker = PDECoreGetPrintSettingQVDictionary(session);
        PDECoreSetPrintedArgument(session, true);
        printed = PDECoreIsPrintedArgument(session);
    });
    worker.join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(PDECoreIsPrintedArgument(session));
}
#endif
