// A print dialog session for the tray context in a private folder.

#include "TraySessionFixture.h"

#include <gtest/gtest.h>
#include <syslog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppKit/NSString.h"
#include "TrUtil.h"
#include "common/CFUtility.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

// Sets up a print dialog session around a fake printer and fills tray contexts from it for the
// tests. A test first writes the custom-information file, then calls setup or setupBlock, which
// read the section afresh and build a context from it. Both leave their result in the shared
// setupResult, so it tells only about the latest call. The free functions find fixture files, turn
// CF text into strings and collect tray log lines.
std::string sSourcePath(const std::string& relative)
{
    return sQVShippedPath(relative);
}

std::string sTrayFixture(const char* name)
{
    return std::string(QV_TRAY_FIXTURES) + "/" + name;
}

std::string sText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : "(none)";
}

std::vector<std::string> vCaptureTrayLog(const std::function<void()>& run)
{
    // The system log also copies each message to stderr while LOG_PERROR is set.
    openlog("TrayCoreTest", LOG_PERROR, LOG_USER);
    testing::internal::CaptureStderr();
    run();
    std::string written = testing::internal::GetCapturedStderr();
    // Opening again without LOG_PERROR replaces the option, so later messages are no longer copied
    // to stderr.
    openlog(nullptr, 0, LOG_USER);
    closelog();
    std::vector<std::string> lines;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);) {
        // Cuts what syslog puts before the tag: "TrayCoreTest: [Tray-Mib-Debug] x" becomes
        // "[Tray-Mib-Debug] x". Lines without the tag are dropped.
        size_t at = line.find("[Tray-Mib-Debug]");
        if (at != std::string::npos)
            lines.push_back(line.substr(at));
    }
    return lines;
}

namespace {

QVTestSessionOptions traySession(const std::string& ppdPath, QVFakePrinter* printer)
{
    QVTestSessionOptions options;
    options.folderName = "TrayCoreTest";
    options.ppdPath = ppdPath.empty() ? sTrayFixture("every-tray-property.ppd") : ppdPath;
    options.queueName = "TrayQueue";
    options.modelFolder = true;
    options.device = printer;
    options.queueOptions = std::map<std::string, std::string>{{"device-uri", "socket://127.0.0.1"}};
    return options;
}

} // namespace

// mPrinter is declared before mTest, so it exists when the session gets its address and outlives
// the session.
TraySessionFixture::TraySessionFixture(const std::string& ppdPath)
    : mTest(traySession(ppdPath, &mPrinter))
{
}

TraySessionFixture::~TraySessionFixture()
{
    // Runs before the members are destroyed, while the session still exists.
    TrUtilClearContext(&context);
    TrUtilClearContext(&block.trayContext);
}

void TraySessionFixture::writeCustomInfoText(const char* text)
{
    std::string path = sQVModelPlistPath(kQVCustomInfoFileName);
    if (!text) {
        fs::remove(path);
        return;
    }
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // setup reads it.
    std::ofstream(path, std::ios::trunc) << text;
}

void TraySessionFixture::writeTraySection(const char* body)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>Output</key><dict/>";
    // NULL leaves the "Tray" key out, while "" writes an empty "Tray" dictionary.
    if (body)
        text += std::string("<key>Tray</key><dict>") + body + "</dict>";
    text += "</dict></plist>\n";
    writeCustomInfoText(text.c_str());
}

TrContext& TraySessionFixture::setup()
{
    // Clears the last build, so a test can rewrite the file and call setup again.
    TrUtilClearContext(&context);
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(session()));
    setupResult = TrUtilSetupContext(&context, session(), section.get());
    return context;
}

_TrayPluginContextBlock& TraySessionFixture::setupBlock(int32_t selectedItem)
{
    TrUtilClearContext(&block.trayContext);
    // Must follow the clear: this assignment overwrites trayContext, and what it still held would
    // be out of reach.
    block = _TrayPluginContextBlock{};
    block.QVSession = session();
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(session()));
    setupResult = TrUtilSetupContext(&block.trayContext, session(), section.get());
    block.selectedItem = selectedItem;
    return block;
}

void TraySessionFixture::setPrintSetting(const std::string& key, const std::string& value)
{
    mTest.setPrintSetting(key, value);
}

void TraySessionFixture::setPrintSettingNumber(const std::string& key, int value)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberIntType, &value));
    QVDictionarySetValue(PDECoreGetPrintSettingQVDictionary(session()), cfKey.get(), number.get());
}

CFDictionaryRef TraySessionFixture::copyUserFile() const
{
    return CreateUserPListDictionaryArgument(session());
}
