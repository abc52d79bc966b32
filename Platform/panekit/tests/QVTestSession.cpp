// The pane tests' print dialog session in a private folder.

#include "QVTestSession.h"

#include <cstdlib>
#include <filesystem>

#include "panekit/QVPaths.h"

namespace fs = std::filesystem;

std::string sQVShippedPath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

QVTestSession::QVTestSession(const QVTestSessionOptions& options)
{
    std::string pattern = std::string("/tmp/") + options.folderName + ".XXXXXX";
    mRoot = mkdtemp(pattern.data());
    QVPanekitConfiguration& settings = QVPanekitSettings();
    settings = QVPanekitConfiguration();
    settings.printersRoot = mRoot + "/printers";
    settings.userSettingsRoot = mRoot + "/user";
    settings.adminSettingsRoot = mRoot + "/admin";
    settings.userFileWritable = options.userFileWritable;
    settings.adminFileWritable = options.adminFileWritable;
    const std::string customInfo = sQVModelPlistPath(kQVCustomInfoFileName);
    if (options.modelFolder || options.shippedCustomInfo)
        fs::create_directories(fs::path(customInfo).parent_path());
    if (options.shippedCustomInfo)
        fs::copy_file(sQVShippedPath("Resources/V4620/CustomInfo.plist"), customInfo);
    mState = QVPrintDialogStateCreate();
    QVSessionConfiguration configuration;
    configuration.ppdPath =
        options.ppdPath.empty() ? sQVShippedPath("Resources/V4620/V4620.ppd") : options.ppdPath;
    configuration.queueName = options.queueName;
    configuration.loginName = options.loginName;
    configuration.device = options.device;
    configuration.deviceSettings = options.deviceSettings;
    configuration.queueOptions = options.queueOptions;
    mSession = QVSessionCreate(mState, configuration);
}

QVTestSession::~QVTestSession()
{
    QVSessionDispose(mSession);
    QVPrintDialogStateRelease(mState);
    QVPanekitSettings() = QVPanekitConfiguration();
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}
