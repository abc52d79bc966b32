// Where the device service listens, and the checks on its private directory.
#include "XPC/XPCSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Decides where the service's socket lives, checks the directory around it and reads the
// connection limits from the environment. The listening side prepares the directory with
// bXPCPrepareSocketDirectory, which may create or narrow it; the client only inspects it with
// bXPCCheckSocketDirectory before connecting. Settings that do not parse fall back to the
// defaults.
constexpr const char* kSocketEnv = "QV_SERVICE_SOCKET";
constexpr const char* kServiceFolder = "MacZelXPCService";
constexpr const char* kSocketName = "MacZelXPCService.sock";
constexpr const char* kMaxConnectionsEnv = "QV_SERVICE_MAX_CONNECTIONS";
constexpr const char* kIdleSecondsEnv = "QV_SERVICE_IDLE_SECONDS";
constexpr long kDefaultMaxConnections = 64;
constexpr long kDefaultIdleSeconds = 120;
// Also keeps the conversion to milliseconds inside an int: 100000 s is 100000000 ms.
constexpr long kLargestSetting = 100000;

long settingOrDefault(const char* name, long fallback)
{
    const char* text = getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would look like a bad
    // number.
    errno = 0;
    long value = strtol(text, &end, 10);
    // The whole text must be a number from 1 to the largest setting: "64x" and "0" both give the
    // fallback.
    if (errno != 0 || *end != '\0' || value < 1 || value > kLargestSetting)
        return fallback;
    return value;
}

// "/a/b.sock" gives "/a", "/b.sock" gives "/", and "b.sock" gives ".".
std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string XPCServiceSocketPath()
{
    const char* explicitPath = getenv(kSocketEnv);
    if (explicitPath && *explicitPath)
        return explicitPath;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    // A relative value is ignored, since the path would then depend on the working directory.
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/" + kServiceFolder + "/" + kSocketName;
    // The user id in the folder name gives each user a folder of their own in the shared /tmp.
    return "/tmp/" + std::string(kServiceFolder) + "-" + std::to_string(geteuid()) + "/" +
           kSocketName;
}

bool bXPCPrepareSocketDirectory(const std::string& socketPath, std::string* why)
{
    std::string dir = directoryOf(socketPath);
    // Creates the last level only; the parent must exist. An existing entry is no error here but
    // has to pass the tests below.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = "mkdir " + dir + ": " + strerror(errno);
        return false;
    }
    struct stat st;
    // lstat does not follow a symbolic link, so a link to a directory fails the S_ISDIR test.
    if (lstat(dir.c_str(), &st) != 0) {
        *why = "lstat " + dir + ": " + strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        *why = dir + " is not a directory of this user";
        return false;
    }
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) {
        *why = "chmod " + dir + ": " + strerror(errno);
        return false;
    }
    return true;
}

// Looser than the preparation: others may read or search the directory but not write to it. Mode
// 0755 passes, 0777 does not.
bool bXPCCheckSocketDirectory(const std::string& socketPath)
{
    struct stat st;
    std::string dir = directoryOf(socketPath);
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 022) == 0;
}

XPCListenerLimits XPCServiceListenerLimits()
{
    XPCListenerLimits limits;
    limits.maxConnections =
        static_cast<size_t>(settingOrDefault(kMaxConnectionsEnv, kDefaultMaxConnections));
    limits.idleTimeoutMs =
        static_cast<int>(settingOrDefault(kIdleSecondsEnv, kDefaultIdleSeconds) * 1000);
    return limits;
}
