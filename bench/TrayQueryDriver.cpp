// Runs the tray list dialog's printer query through the device service for
// bench/tray_query.sh: the shipped Tray bundle in panekit's harness, on the shipped
// PPD and "Tray" section, reads every tray and custom paper from the agent, queries times
// over, and prints how many GETs that took and how long.
//   TrayQueryDriver <service socket> <agent port> <queries>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/QVHarness.h"
#include "panekit/QVServiceDeviceBackend.h"

namespace {

namespace fs = std::filesystem;

// The service, counting the GETs a query makes.
class CountingBackend : public QVDeviceBackend
{
public:
    explicit CountingBackend(const std::string& socket) : mService(socket) {}
    OSStatus oSnmpGet(const QVMibRequest& request, std::atomic<int>* cancelFlag,
                      std::string* reply) override
    {
        ++gets;
        return mService.oSnmpGet(request, cancelFlag, reply);
    }
    bool bSendMagicPacket(const std::string& macAddress) override
    {
        return mService.bSendMagicPacket(macAddress);
    }
    bool bSendEcho(const std::string& address, int timeoutMs, std::atomic<int>* cancelFlag) override
    {
        return mService.bSendEcho(address, timeoutMs, cancelFlag);
    }
    std::atomic<long> gets{0};

private:
    QVServiceDeviceBackend mService;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s socket agent-port queries\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[2]);
    const int queries = std::atoi(argv[3]);
    char pattern[] = "/tmp/qv-tray-query-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string folder = pattern;
    const std::string plist = folder + "/Printers/QUARVOVELSTIN/V4620/Plist";
    fs::create_directories(plist);
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/Resources/V4620/CustomInfo.plist",
                  plist + "/CustomInfo.plist");

    CountingBackend backend(argv[1]);
    QVHarnessFixture fixture;
    fixture.ppdPath = std::string(QV_SOURCE_DIR) + "/Resources/V4620/V4620.ppd";
    fixture.dataRoot = folder + "/Printers";
    fixture.userRoot = folder + "/User";
    fixture.adminRoot = folder + "/Admin";
    fixture.queueName = "TrayQueue";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    fixture.device = &backend;
    fixture.queueOptions = std::map<std::string, std::string>{};
    fixture.deviceSettings.printerAddress = "127.0.0.1";
    fixture.deviceSettings.snmpPort = port;
    double seconds = 0;
    long gets = 0;
    bool clean = false;
    {
        QVHarness harness(fixture);
        if (!harness.load("Tray") || !harness.show())
            return 1;
        harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < queries; ++i)
                dialog.click(3003);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                          .count();
            gets = backend.gets.load();
            dialog.close(true);
        });
        harness.host()->subWindow("TrayList")->willShow(nullptr, false);
        clean = harness.failures().empty() && harness.alerts().empty();
    }
    fs::remove_all(folder);
    std::printf("queries=%d gets=%ld seconds=%.3f per_get_ms=%.4f\n", queries, gets, seconds,
                gets ? seconds * 1000 / gets : 0.0);
    return clean && gets > 0 ? 0 : 1;
}
