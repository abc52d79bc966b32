// Reading a regular file whole.

#include "CoreFoundation/QVFileContents.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "CoreFoundation/CFOwned.h"

CFDataRef QVCreateDataWithContentsOfFile(const std::string& path, int openFlags, size_t maxBytes,
                                         struct stat* info)
{
    if (path.empty() || path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return nullptr;
    }
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | openFlags);
    if (fd < 0)
        return nullptr;
    struct stat status;
    int error = 0;
    // An early refusal only: the file may grow after fstat, so the loop checks the size again.
    if (fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = EINVAL;
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        error = EFBIG;
    // After an error data stays null, which skips the loop and leads straight to close.
    CFOwned<CFMutableDataRef> data(error ? nullptr : CFDataCreateMutable(nullptr, 0));
    UInt8 chunk[65536];
    while (data) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        size_t held = static_cast<size_t>(CFDataGetLength(data.get()));
        // n < 0 is tested first, so the cast sees no negative count. With maxBytes 10 and 8 bytes
        // held, reading 3 more gives EFBIG, while 2 more are kept.
        if (n < 0 || held + static_cast<size_t>(n) > maxBytes) {
            error = n < 0 ? errno : EFBIG;
            data.reset();
            break;
        }
        if (n == 0)
            break;
        CFDataAppendBytes(data.get(), chunk, n);
    }
    close(fd);
    if (!data) {
        // Set after close, which may change errno. Null data without an error means the buffer
        // could not be made.
        errno = error ? error : ENOMEM;
        return nullptr;
    }
    if (info)
        *info = status;
    return data.release();
}
