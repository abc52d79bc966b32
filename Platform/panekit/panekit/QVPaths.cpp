// Settings roots and data-file paths.

#include "panekit/QVPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

std::string sEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

// A relative path in these variables is invalid and ignored, as the base-directory rules say.
std::string sAbsoluteEnvironment(const char* name)
{
    std::string value = sEnvironment(name);
    return !value.empty() && value[0] == '/' ? value : std::string();
}

// The home directory of this process's user in the password database, "" without one.
std::string sHomeOfUser()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    while (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] != '/')
        return "";
    return found->pw_dir;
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
    std::string config = sAbsoluteEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) {
        std::string home = sAbsoluteEnvironment("HOME");
        if (home.empty())
            home = sHomeOfUser();
        // Without a home there is no user settings root: a shared folder such as /tmp would
        // let another user plant or read the files.
        if (home.empty())
            return "";
        config = home + "/.config";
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
