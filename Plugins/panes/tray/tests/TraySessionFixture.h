#pragma once
// A print dialog session for the tray context: a PPD, the custom-information file written from
// property-list text in a private folder, and a printer with fixed MIB values.

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "QVTestSession.h"
#include "TrContext.h"
#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVSession.h"

// A printer that answers fixed values per object identifier; any other identifier answers
// -30896. A read of an identifier in cancelOn sets the cancel flag to 1 first.
class FixedMibPrinter : public QVDeviceBackend
{
public:
    struct Answer
    {
        OSStatus status;
        int32_t number;
        std::string text;
    };
    bool bHasPrinterAddress() override { return true; }
    OSStatus getMibValue(int valueType, const std::string& oid, std::string* text,
                         int32_t* integer, std::atomic<int>* cancelFlag) override;
    bool bWakeOnLanEnabled() override { return false; }
    int sendMagicPacketAndPing(std::atomic<int>*) override { return 1; }
    int sleepReleaseByMIB(std::atomic<int>*) override { return 1; }
    bool bCheckMibPrinterModel(std::atomic<int>*) override { return true; }

    void setNumber(const std::string& oid, int32_t number) { answers[oid] = {0, number, ""}; }
    void setText(const std::string& oid, const std::string& text) { answers[oid] = {0, 0, text}; }
    void setStatus(const std::string& oid, OSStatus status) { answers[oid] = {status, 0, ""}; }

    std::map<std::string, Answer> answers;
    std::vector<std::string> cancelOn;
    std::vector<std::string> reads;
};

class TraySessionFixture
{
public:
    // ppdPath: a PPD file; "" takes the fixture with every tray property.
    explicit TraySessionFixture(const std::string& ppdPath = "");
    ~TraySessionFixture();
    TraySessionFixture(const TraySessionFixture&) = delete;
    TraySessionFixture& operator=(const TraySessionFixture&) = delete;

    QVSession session() const { return mTest.session(); }
    FixedMibPrinter& printer() { return mPrinter; }
    // The custom-information file: the "Tray" section's inside (NULL: a file without it).
    void writeTraySection(const char* body);
    // The custom-information file as raw text (NULL removes it).
    void writeCustomInfoText(const char* text);
    // Builds the context from the section panekit reads now; its result in setupResult.
    TrContext& setup();

    TrContext context{};
    int setupResult = -1;

private:
    FixedMibPrinter mPrinter;
    QVTestSession mTest;
};

// The source tree's file, e.g. "Resources/V4620/V4620.ppd".
std::string sSourcePath(const std::string& relative);
std::string sTrayFixture(const char* name);
// A CF text's UTF-8 form; "(none)" for NULL.
std::string sText(CFStringRef text);
