// A print dialog session on the bundled PPD in a private folder.

#include "OutputSessionFixture.h"

#include <filesystem>
#include <fstream>

#include "common/CFUtility.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

// Gives tests a dialog session whose settings they can shape through files and print settings.
// Both constructors build the session from the same options and differ only in the PPD path. The
// write methods find the path for the session, wrap the given body in a complete property list and
// pass through vWritePlist.
std::string sSourcePath(const std::string& relative)
{
    return sQVShippedPath(relative);
}

namespace {

QVTestSessionOptions outputSession(const std::string& ppdPath = "")
{
    QVTestSessionOptions options;
    options.ppdPath = ppdPath;
    options.folderName = "OutputPaneTest";
    options.queueName = "OutputQueue";
    options.userFileWritable = 1;
    options.adminFileWritable = 1;
    options.shippedCustomInfo = true;
    return options;
}

} // namespace

OutputSessionFixture::OutputSessionFixture() : mTest(outputSession()) {}

OutputSessionFixture::OutputSessionFixture(const std::string& ppdPath)
    : mTest(outputSession(ppdPath))
{
}

OutputSessionFixture::~OutputSessionFixture() = default;

void OutputSessionFixture::vWritePlist(const std::string& path, const char* body)
{
    // Removing a file that does not exist is no error, so a null body also works before anything
    // was written.
    if (!body) {
        fs::remove(path);
        return;
    }
    // An output stream does not create folders, so without this the first write into a new folder
    // would produce no file.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

namespace {

// Takes over the caller's reference and releases it, so pass only a string the caller owns. A null
// path gives an empty string.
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
    vWritePlist(sPathOf(CreateAdminPListPathString(PDECoreGetPPDProductNameArgument(session()),
                                                   PDECoreGetPrintQueueNameArgument(session()))),
                body);
}

void OutputSessionFixture::writeUserFile(const char* body)
{
    vWritePlist(sPathOf(CreateUserPListPathString(PDECoreGetPPDProductNameArgument(session()),
                                                  PDECoreGetPrintQueueNameArgument(session()))),
                body);
}

void OutputSessionFixture::writeCustomInfoOutput(const char* body)
{
    // A null body still writes the file, with an empty "Output" section, unlike the other two
    // writers.
    std::string section = std::string("<key>Output</key><dict>") + (body ? body : "") + "</dict>";
    vWritePlist(sQVModelPlistPath("CustomInfo.plist"), section.c_str());
}

void OutputSessionFixture::setPrintSetting(const char* key, const char* value)
{
    CFOwned<CFStringRef> k(CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8));
    // CFStringCreateWithCString needs a C string, so a null value is handed on as a null
    // reference.
    CFOwned<CFStringRef> v(value ? CFStringCreateWithCString(nullptr, value, kCFStringEncodingUTF8)
                                 : nullptr);
    QVDictionarySetValue(PDECoreGetPrintSettingQVDictionary(session()), k.get(), v.get());
}
