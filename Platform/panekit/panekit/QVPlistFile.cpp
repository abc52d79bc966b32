// Property-list files: reading them, the settings files safely, and writing them atomically.

#include "panekit/QVPlistFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppKit/NSString.h"
#include "CoreFoundation/QVAtomicFile.h"
#include "CoreFoundation/QVFileContents.h"
#include "common/CFUtility.h"

namespace {

// Far above any settings file a print dialog writes; more is no settings file of ours.
constexpr size_t kMaxSettingsBytes = 16 * 1024 * 1024;

} // namespace

// The type is checked before the cast, and release() then hands the one reference to the caller;
// on the failing paths CFOwned drops it.
CFDictionaryRef cfQVCopyDictionaryAtPath(const std::string& path)
{
    if (path.empty())
        return nullptr;
    CFOwned<CFStringRef> cfPath(NSStringCreateWithUTF8(path));
    CFOwned<CFPropertyListRef> plist(MyPListCreateDictionaryFromPath(cfPath.get()));
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return nullptr;
    return static_cast<CFDictionaryRef>(plist.release());
}

CFDictionaryRef cfQVCopySettingsDictionaryAtPath(const std::string& path, bool usersOwn)
{
    struct stat file;
    // O_NOFOLLOW refuses a link only in the last part of the path; folders on the way may be
    // links. The owner test below uses the stat filled in by this read, so it needs no second look
    // at a path that could by then name another file.
    CFOwned<CFDataRef> data(QVCreateDataWithContentsOfFile(path, O_NOFOLLOW, kMaxSettingsBytes,
                                                           &file));
    if (!data)
        return nullptr;
    // Someone else's file, or a file in someone else's folder (who may swap it at will), is
    // none of the user's settings.
    if (usersOwn && (file.st_uid != geteuid() || !bQVFolderIsUsersOwn(path)))
        return nullptr;
    CFOwned<CFPropertyListRef> plist(
        CFPropertyListCreateWithData(nullptr, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
    // A well-formed property list may also be an array or a string, which callers could not use as
    // a dictionary.
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return nullptr;
    return static_cast<CFDictionaryRef>(plist.release());
}

bool bQVFolderIsUsersOwn(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // "a.plist" gives ".", "/a.plist" gives "/" and "/x/a.plist" gives "/x". Without the special
    // case for slash 0 the folder would be an empty string.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// stat follows links, so a link to a regular file counts as one.
bool bQVIsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool bQVMakeParentFolders(const std::string& path, mode_t folderMode)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    std::string folder = path.substr(0, slash);
    // For "/a/b/c.plist" the folder is "/a/b", and the loop makes "/a" at 2 and "/a/b" at 4.
    // Starting at 1 skips the leading slash.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        std::string part = folder.substr(0, at);
        // A folder that exists is fine and keeps its mode.
        if (mkdir(part.c_str(), folderMode) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also the answer when a plain file has the name, so the result is checked once
    // more.
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool bQVWritePropertyListAtomically(const std::string& path, CFPropertyListRef plist, mode_t mode)
{
    if (path.empty() || !plist)
        return false;
    CFOwned<CFDataRef> data(CFPropertyListCreateData(nullptr, plist, kCFPropertyListXMLFormat_v1_0,
                                                     0, nullptr));
    // Serialising comes first, so a list that cannot be written creates no folders. Mode 0644
    // gives folders of 0755, while 0600 and 0640 give 0700.
    if (!data || !bQVMakeParentFolders(path, (mode & 0004) ? 0755 : 0700))
        return false;
    return bQVWriteFileAtomically(path, CFDataGetBytePtr(data.get()),
                                  static_cast<size_t>(CFDataGetLength(data.get())), mode);
}
