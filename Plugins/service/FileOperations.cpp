// The service's file operations.
#include "FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "CoreFoundation/CoreFoundation.h"
#include "CoreFoundation/QVAtomicFile.h"

namespace {

constexpr size_t kPathBufferBytes = 256;
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
// Files the service creates get this mode whatever the process's mask.
constexpr mode_t kCreatedFileMode = 0664;

// Opens an existing cancel file for appending: never through a symlink, and only a regular
// file, so a link or a device planted at the path is not written to. -1 otherwise.
int iOpenRegularForAppend(const std::string& path)
{
    int fd = open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | kOpenFlags);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool bUsablePath(const std::string& path)
{
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos &&
           path.size() < kPathBufferBytes;
}

// The path of an absolute file: URL, or empty.
std::string filePathOfURL(const std::string& urlText)
{
    CFOwned<CFStringRef> text(CFStringCreateWithBytes(
        nullptr, reinterpret_cast<const UInt8*>(urlText.data()),
        static_cast<CFIndex>(urlText.size()), kCFStringEncodingUTF8, false));
    if (!text)
        return std::string();
    CFOwned<CFURLRef> url(CFURLCreateWithString(nullptr, text.get(), nullptr));
    if (!url)
        return std::string();
    CFOwned<CFStringRef> scheme(CFURLCopyScheme(url.get()));
    if (!scheme || CFStringCompare(scheme.get(), CFSTR("file"), kCFCompareCaseInsensitive) !=
                       kCFCompareEqualTo)
        return std::string();
    char path[4096];
    if (!CFURLGetFileSystemRepresentation(url.get(), true, reinterpret_cast<UInt8*>(path),
                                          sizeof path) ||
        path[0] != '/')
        return std::string();
    return path;
}

}  // namespace

bool isFilePathWritable_XPC(const std::string& path)
{
    if (!bUsablePath(path))
        return false;
    // Exclusive creation follows no symlink and proves the file is ours to remove.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, kCreatedFileMode);
    if (fd >= 0) {
        struct stat created;
        struct stat named;
        bool same = fstat(fd, &created) == 0 && lstat(path.c_str(), &named) == 0 &&
                    created.st_dev == named.st_dev && created.st_ino == named.st_ino;
        if (same)
            unlink(path.c_str());
        close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    // An existing file is opened for appending, which leaves it as it is.
    fd = open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | kOpenFlags);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool bWritePlistFileAtURL(const std::string& urlText, const std::string& content)
{
    std::string path = filePathOfURL(urlText);
    if (path.empty() || path.back() == '/')
        return false;
    // The content travels as text; bytes that are not UTF-8 cannot have come from it.
    CFOwned<CFStringRef> contentText(CFStringCreateWithBytes(
        nullptr, reinterpret_cast<const UInt8*>(content.data()),
        static_cast<CFIndex>(content.size()), kCFStringEncodingUTF8, false));
    if (!contentText && !content.empty())
        return false;
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(content.data()),
                                         static_cast<CFIndex>(content.size())));
    if (!data)
        return false;

    struct stat existing;
    mode_t mode = kCreatedFileMode;
    if (stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 07777;
    return bQVWriteFileAtomically(path, CFDataGetBytePtr(data.get()),
                                  static_cast<size_t>(CFDataGetLength(data.get())), mode);
}

bool bCancelFileWrite(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    int fd = iOpenRegularForAppend(path);
    if (fd < 0)
        return false;
    const unsigned char kByte = 0x01;
    ssize_t written = write(fd, &kByte, 1);
    if (written != 1)
        written = write(fd, &kByte, 1);
    close(fd);
    return written == 1;
}

bool bCancelFileTouch(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | kOpenFlags,
                  kCreatedFileMode);
    if (fd >= 0) {
        bool moded = fchmod(fd, kCreatedFileMode) == 0;
        close(fd);
        return moded;
    }
    if (errno != EEXIST)
        return false;
    fd = iOpenRegularForAppend(path);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}
