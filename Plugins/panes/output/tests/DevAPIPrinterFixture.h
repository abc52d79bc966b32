#pragma once
// A printer's DevAPI web service for the Output pane's tests: the DevAPI client's fake
// printer on 127.0.0.1 serving a device description (interface 3.1, requests on its own port)
// and the replies of the operations the pane asks, from settings a test changes while it
// runs. It records the operations asked, and writes the PDE property list that points the
// pane at it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FakePrinter.h"

class DevAPIPrinterFixture
{
public:
    DevAPIPrinterFixture();
    ~DevAPIPrinterFixture();

    unsigned short port() const { return mServer->port(); }

    // The GetAuthCapability reply's AuthType and MiddleServerRenewalFlag.
    void setAuthType(const std::string& type);
    void setRenewal(int64_t renewal);
    // The GetPrinterEncryptionSetting reply.
    void setEncryption(const std::string& type, const std::string& word);
    // The children of the GetMiddleServerSetting reply's root element.
    void setScreen(const std::string& children);
    // An operation ("AppReqGetMiddleServerSetting", ...) answered with ErrorDetails.
    void failOperation(const std::string& request);
    // Down: every request, the device description included, gets an empty body.
    void setDown(bool down);

    // "Description" for the device description, else the request element names, in order.
    std::vector<std::string> operations() const;
    // The body of the first request of that operation ("" when there was none).
    std::string body(const std::string& request) const;
    void clearLog();

    // <printers root>/QUARVOVELSTIN/V4620/Plist/PDE.plist with a "DevAPI" dictionary:
    // "EntryType" and, when given, "SimIPAddress" and "SimPortNo".
    static void vWriteEntry(const std::string& printersRoot, const char* entryType,
                            const char* simAddress = nullptr, const char* simPort = nullptr);
    // The same in Simulate mode, pointing at this printer.
    void vWriteSimulateEntry(const std::string& printersRoot) const;

private:
    FakeReply reply(const FakeRequest& request);

    mutable std::mutex mLock;
    std::string mAuthType = "MiddleServer";
    int64_t mRenewal = 0;
    std::string mEncryptionType = "UserDefined";
    std::string mEncryptionWord = "printer-word";
    std::string mScreen = "<Language>en</Language>";
    std::vector<std::string> mFailing;
    bool mDown = false;
    std::vector<std::pair<std::string, std::string>> mLog;
    std::unique_ptr<FakePrinter> mServer;
};
