// Atomic property-list writes.

#include "panekit/QVAtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Saves a property list so that the target path changes only in the last step, a rename. Parent
// folders are made first, then the XML goes through bWriteAll into a temporary file beside the
// target. One flag carries a failure through the remaining steps, and the temporary file is
// removed if it ends up false.
bool bWriteAll(int fd, const UInt8* bytes, size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool bQVMakeParentFolders(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    std::string folder = path.substr(0, slash);
    // Makes each prefix that ends before a slash, then the whole folder: "/a/b" gives "/a", then
    // "/a/b". Starting at 1 skips a leading slash.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // mkdir reports EEXIST for a plain file of that name too, so the result must be checked to be
    // a folder.
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool bQVWritePropertyListAtomically(const std::string& path, CFPropertyListRef plist, mode_t mode)
{
    if (path.empty() || !plist)
        return false;
    CFOwned<CFDataRef> data(CFPropertyListCreateData(nullptr, plist, kCFPropertyListXMLFormat_v1_0,
                                                     0, nullptr));
    if (!data || !bQVMakeParentFolders(path))
        return false;
    // The temporary file has to be in the target's folder, because rename cannot cross file
    // systems.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool ok = fchmod(fd, mode) == 0 &&
              bWriteAll(fd, CFDataGetBytePtr(data.get()),
                        static_cast<size_t>(CFDataGetLength(data.get()))) &&
              fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is closed even after a failed
    // step.
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
