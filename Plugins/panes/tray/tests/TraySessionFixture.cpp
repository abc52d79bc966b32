// A print dialog session for the tray context in a private folder.

#include "TraySessionFixture.h"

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

namespace {

QVTestSessionOptions traySession(const std::string& ppdPath, FixedMibPrinter* printer)
{
    QVTestSessionOptions options;
    options.folderName = "TrayCoreTest";
    options.ppdPath = ppdPath.empty() ? sTrayFixture("every-tray-property.ppd") : ppdPath;
    options.queueName = "TrayQueue";
    options.modelFolder = true;
    options.device = printer;
    return options;
}

} // namespace

TraySessionFixture::TraySessionFixture(const std::string& ppdPath)
    : mTest(traySession(ppdPath, &mPrinter))
{
}

TraySessionFixture::~TraySessionFixture()
{
    TrUtilClearContext(&context);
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
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(session()));
    setupResult = TrUtilSetupContext(&context, session(), section.get());
    return context;
}
