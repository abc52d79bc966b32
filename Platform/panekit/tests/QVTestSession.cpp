// The pane tests' print dialog session in a private folder.

#include "QVTestSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/CFUtility.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

// QV_SOURCE_DIR has to be defined by the build as a string. The path is only put together here,
// not checked for existence.
std::string sQVShippedPath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

QVTestSession::QVTestSession(const QVTestSessionOptions& options)
{
    std::string pattern = std::string("/tmp/") + options.folderName + ".XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    mRoot = mkdtemp(pattern.data());
    QVPanekitConfiguration& settings = QVPanekitSettings();
    // The configuration is shared by the whole process. It is reset first so that nothing set
    // earlier stays, and a second object alive at the same time would redirect the first one's
    // roots.
    settings = QVPanekitConfiguration();
    settings.printersRoot = mRoot + "/printers";
    settings.userSettingsRoot = mRoot + "/user";
    settings.adminSettingsRoot = mRoot + "/admin";
    settings.userFileWritable = options.userFileWritable;
    settings.adminFileWritable = options.adminFileWritable;
    // Copying a file doesn't create its folder, so either option creates the folder first.
    const std::string customInfo = sQVModelPlistPath(kQVCustomInfoFileName);
    if (options.modelFolder || options.shippedCustomInfo)
        fs::create_directories(fs::path(customInfo).parent_path());
    if (options.shippedCustomInfo)
        fs::copy_file(sQVShippedPath("Resources/V4620/CustomInfo.plist"), customInfo);
    mState = QVPrintDialogStateCreate();
    // Kept as a member because openSession starts from a copy of it.
    mConfiguration.ppdPath =
        options.ppdPath.empty() ? sQVShippedPath("Resources/V4620/V4620.ppd") : options.ppdPath;
    mConfiguration.queueName = options.queueName;
    mConfiguration.loginName = options.loginName;
    mConfiguration.device = options.device;
    mConfiguration.deviceSettings = options.deviceSettings;
    mConfiguration.queueOptions = options.queueOptions;
    mSession = QVSessionCreate(mState, mConfiguration);
}

QVTestSession::~QVTestSession()
{
    // All sessions go before the dialog state they were created on.
    for (QVSession other : mOthers)
        QVSessionDispose(other);
    QVSessionDispose(mSession);
    QVPrintDialogStateRelease(mState);
    // Goes back to the defaults, not to the values from before the constructor.
    QVPanekitSettings() = QVPanekitConfiguration();
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

QVSession QVTestSession::openSession(const std::string& ppdPath)
{
    // Only the PPD can differ; queue, login, device and dialog state stay the same. The destructor
    // disposes of the result, so callers must not.
    QVSessionConfiguration configuration = mConfiguration;
    if (!ppdPath.empty())
        configuration.ppdPath = ppdPath;
    mOthers.push_back(QVSessionCreate(mState, configuration));
    return mOthers.back();
}

void QVTestSession::writeUserFile(const std::string& body)
{
    CFOwned<CFStringRef> path(CreateUserPListPathString(PDECoreGetPPDProductNameArgument(mSession),
                                                        PDECoreGetPrintQueueNameArgument(mSession)));
    // A path that is missing or too long for the buffer ends the call without a file and without a
    // failure.
    char file[4096] = {};
    if (!path || !CFStringGetCString(path.get(), file, sizeof file, kCFStringEncodingUTF8))
        return;
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream out(file, std::ios::trunc);
    // The body goes in as it stands, so the caller has to escape characters such as & and <.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

void QVTestSession::setPrintSetting(const std::string& key, const std::string& value)
{
    CFOwned<CFStringRef> cfKey(CFStringCreateWithCString(nullptr, key.c_str(), kCFStringEncodingUTF8));
    CFOwned<CFStringRef> cfValue(
        CFStringCreateWithCString(nullptr, value.c_str(), kCFStringEncodingUTF8));
    // Values are stored as text, so "True" arrives as a string and not as a boolean.
    QVDictionarySetValue(PDECoreGetPrintSettingQVDictionary(mSession), cfKey.get(), cfValue.get());
}
