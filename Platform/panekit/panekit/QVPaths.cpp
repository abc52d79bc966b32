// Settings roots and data-file paths.

#include "panekit/QVPaths.h"

#include <cstdlib>

namespace {

std::string sEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

std::string sModelFolder()
{
    return sQVPrintersRoot() + "/" + kQVMakerFolder + "/" + kQVModelFolder;
}

} // namespace

QVPanekitConfiguration& QVPanekitSettings()
{
    static QVPanekitConfiguration configuration;
    return configuration;
}

std::string sQVPrintersRoot()
{
    if (!QVPanekitSettings().printersRoot.empty())
        return QVPanekitSettings().printersRoot;
    return QVPrintersRoot();
}

std::string sQVUserSettingsRoot()
{
    if (!QVPanekitSettings().userSettingsRoot.empty())
        return QVPanekitSettings().userSettingsRoot;
    std::string root = sEnvironment("QV_USER_SETTINGS_ROOT");
    if (!root.empty())
        return root;
    std::string config = sEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) {
        std::string home = sEnvironment("HOME");
        config = (home.empty() ? std::string("/tmp") : home) + "/.config";
    }
    return config + "/" + kQVMakerFolder + "/" + kQVModelFolder;
}

std::string sQVAdminSettingsRoot()
{
    if (!QVPanekitSettings().adminSettingsRoot.empty())
        return QVPanekitSettings().adminSettingsRoot;
    std::string root = sEnvironment("QV_ADMIN_SETTINGS_ROOT");
    if (!root.empty())
        return root;
    return sModelFolder() + "/Settings";
}

std::string sQVModelPlistPath(const char* fileName)
{
    return sModelFolder() + "/Plist/" + (fileName ? fileName : "");
}

std::string sQVModelResourcesPath()
{
    return sModelFolder() + "/Resources/";
}
