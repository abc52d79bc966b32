// A print dialog session on the bundled PPD in a private folder.

#include "OutputSessionFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/CFUtility.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

std::string sSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

OutputSessionFixture::OutputSessionFixture()
{
    char pattern[] = "/tmp/OutputPaneTest.XXXXXX";
    mRoot = mkdtemp(pattern);
    fs::create_directories(mRoot + "/printers/QUARVOVELSTIN/V4620/Plist");
    fs::copy_file(sSourcePath("Resources/V4620/CustomInfo.plist"),
                  mRoot + "/printers/QUARVOVELSTIN/V4620/Plist/CustomInfo.plist");
    QVPanekitConfiguration& settings = QVPanekitSettings();
    settings = QVPanekitConfiguration();
    settings.printersRoot = mRoot + "/printers";
    settings.userSettingsRoot = mRoot + "/user";
    settings.adminSettingsRoot = mRoot + "/admin";
    settings.userFileWritable = 1;
    settings.adminFileWritable = 1;
    mState = QVPrintDialogStateCreate();
    QVSessionConfiguration configuration;
    configuration.ppdPath = sSourcePath("Resources/V4620/V4620.ppd");
    configuration.queueName = "OutputQueue";
    configuration.loginName = "tester";
    mSession = QVSessionCreate(mState, configuration);
}

OutputSessionFixture::~OutputSessionFixture()
{
    QVSessionDispose(mSession);
    QVPrintDialogStateRelease(mState);
    QVPanekitSettings() = QVPanekitConfiguration();
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

void OutputSessionFixture::vWritePlist(const std::string& path, const char* body)
{
    if (!body) {
        fs::remove(path);
        return;
    }
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

namespace {

std::string sPathOf(CFStringRef path)
{
    char buffer[4096] = {};
    if (path)
        CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8);
    if (path)
        CFRelease(path);
    return buffer;
}

} // namespace

void OutputSessionFixture::writeAdminFile(const char* body)
{
    vWritePlist(sPathOf(CreateAdminPListPathString(PDECoreGetPPDProductNameArgument(mSession),
                                                   PDECoreGetPrintQueueNameArgument(mSession))),
                body);
}

void OutputSessionFixture::writeUserFile(const char* body)
{
    vWritePlist(sPathOf(CreateUserPListPathString(PDECoreGetPPDProductNameArgument(mSession),
                                                  PDECoreGetPrintQueueNameArgument(mSession))),
                body);
}

void OutputSessionFixture::writeCustomInfoOutput(const char* body)
{
    std::string section = std::string("<key>Output</key><dict>") + (body ? body : "") + "</dict>";
    vWritePlist(sQVModelPlistPath("CustomInfo.plist"), section.c_str());
}

void OutputSessionFixture::writeEntryDictionary(const char* body)
{
    vWritePlist(sQVModelPlistPath("FilterCustomize.plist"), body);
}

void OutputSessionFixture::setPrintSetting(const char* key, const char* value)
{
    CFOwned<CFStringRef> k(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
    CFOwned<CFStringRef> v(value ? CFStringCreateWithCString(nullptr, value, kCFStringEncodingUTF8)
                                 : nullptr);
    QVDictionarySetValue(PDECoreGetPrintSettingQVDictionary(mSession), k.get(), v.get());
}
