// A print dialog session for the tray context in a private folder.

#include "TraySessionFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AppKit/NSString.h"
#include "TrUtil.h"
#include "panekit/QVPaths.h"

namespace fs = std::filesystem;

OSStatus FixedMibPrinter::getMibValue(int valueType, const std::string& oid, std::string* text,
                                      int32_t* integer, std::atomic<int>* cancelFlag)
{
    reads.push_back(oid);
    for (const std::string& cancel : cancelOn) {
        if (cancel == oid && cancelFlag)
            cancelFlag->store(1);
    }
    auto found = answers.find(oid);
    if (found == answers.end())
        return -30896;
    const Answer& answer = found->second;
    if (answer.status != 0)
        return answer.status;
    if (valueType == kPDEMibOctetString)
        *text = answer.text;
    else
        *integer = answer.number;
    return 0;
}

std::string sSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

std::string sTrayFixture(const char* name)
{
    return std::string(QV_TRAY_FIXTURES) + "/" + name;
}

std::string sText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : "(none)";
}

TraySessionFixture::TraySessionFixture(const std::string& ppdPath)
{
    char pattern[] = "/tmp/TrayCoreTest.XXXXXX";
    mRoot = mkdtemp(pattern);
    QVPanekitConfiguration& settings = QVPanekitSettings();
    settings = QVPanekitConfiguration();
    settings.printersRoot = mRoot + "/printers";
    settings.userSettingsRoot = mRoot + "/user";
    settings.adminSettingsRoot = mRoot + "/admin";
    fs::create_directories(fs::path(sQVModelPlistPath(kQVCustomInfoFileName)).parent_path());
    mState = QVPrintDialogStateCreate();
    QVSessionConfiguration configuration;
    configuration.ppdPath = ppdPath.empty() ? sTrayFixture("every-tray-property.ppd") : ppdPath;
    configuration.queueName = "TrayQueue";
    configuration.loginName = "tester";
    configuration.device = &mPrinter;
    mSession = QVSessionCreate(mState, configuration);
}

TraySessionFixture::~TraySessionFixture()
{
    TrUtilClearContext(&context);
    QVSessionDispose(mSession);
    QVPrintDialogStateRelease(mState);
    QVPanekitSettings() = QVPanekitConfiguration();
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

void TraySessionFixture::writeCustomInfoText(const char* text)
{
    std::string path = sQVModelPlistPath(kQVCustomInfoFileName);
    if (!text) {
        fs::remove(path);
        return;
    }
    std::ofstream(path, std::ios::trunc) << text;
}

void TraySessionFixture::writeTraySection(const char* body)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>Output</key><dict/>";
    if (body)
        text += std::string("<key>Tray</key><dict>") + body + "</dict>";
    text += "</dict></plist>\n";
    writeCustomInfoText(text.c_str());
}

TrContext& TraySessionFixture::setup()
{
    TrUtilClearContext(&context);
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(mSession));
    setupResult = TrUtilSetupContext(&context, mSession, section.get());
    return context;
}
