// Replacing a file whole through a temporary file and rename.

#include "CoreFoundation/QVAtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// write may take fewer bytes than it was given, so the loop moves on by what was taken: with 4 of
// 10 written, the next call gets the last 6.
bool bWriteAll(int fd, const unsigned char* bytes, size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of 0 sets no errno, so EIO gives the caller a reason.
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool bQVWriteFileAtomically(const std::string& path, const void* bytes, size_t length, mode_t mode)
{
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || path.find('\0') != std::string::npos ||
        (!bytes && length > 0)) {
        errno = EINVAL;
        return false;
    }
    // The slash stays with the folder ("/a/b" gives "/a/"), and a bare name gives "", the current
    // folder. Making the temporary file beside the target keeps the rename within one file system.
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // Hidden, so that a reader listing the folder never takes it for a finished file.
    std::string temporary = folder + "." + name + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // fsync comes before the rename, or a crash could leave the new name on data that never
    // reached the disk.
    bool ok = fchmod(fd, mode) == 0 &&
              bWriteAll(fd, static_cast<const unsigned char*>(bytes), length) && fsync(fd) == 0;
    // close and unlink may change errno, so the first failure's value is kept.
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}
