// The user and administrator settings files.

#include "panekit/QVSettingsFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVPlistFile.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSession.h"

namespace {

// Finds, reads and writes the settings property lists kept per product and queue, one for the user
// and one for the administrator. FileKind picks the root folder, the writability rule and the file
// mode, and the public functions are mostly thin wrappers that fix the kind and take the names
// from a session. Reads turn a file into a dictionary and, where asked, into print settings.
// Writes to these two files go the other way and meet in bWriteSettings, which asks bWritable
// first.
enum class FileKind
{
    User,
    Admin,
};

// Product "Lab 2" and queue "front/desk" give root + "/Lab_2/front_desk.plist". An empty result
// means there is no root; callers treat it as no file.
std::string sFilePath(FileKind kind, CFStringRef product, CFStringRef queue)
{
    std::string root = kind == FileKind::User ? sQVUserSettingsRoot() : sQVAdminSettingsRoot();
    if (root.empty())
        return "";
    return root + "/" + sQVSanitizedPathPart(NSStringToUTF8(product)) + "/" +
           sQVSanitizedPathPart(NSStringToUTF8(queue)) + ".plist";
}

// mustOwn counts only for a file that exists: it must then belong to the effective user as well as
// be writable. For a missing file the answer comes from the nearest folder that exists.
bool bWritableOnDisk(const std::string& path, bool mustOwn)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return access(path.c_str(), W_OK) == 0 && (!mustOwn || info.st_uid == geteuid());
    // Not there yet: it can be made when its nearest existing folder is writable.
    std::string folder = path;
    // Climbs one folder per turn. For "/a/b/c.plist" with only "/a" present, "/a/b" fails the stat
    // and "/a" decides. The path gets shorter until something exists, no slash is left or "/"
    // itself fails, so the loop ends.
    for (;;) {
        size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos)
            return access(".", W_OK) == 0;
        // A slash at position 0 must leave "/", since cutting there would give an empty path.
        folder = slash == 0 ? "/" : folder.substr(0, slash);
        // Making an entry in a folder needs search permission as well as write. A plain file
        // standing where a folder is needed answers false.
        if (stat(folder.c_str(), &info) == 0)
            return S_ISDIR(info.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
        if (folder == "/")
            return false;
    }
}

// Missing names or a missing root refuse before the configured answer is looked at, so no setting
// can make a file without a path writable.
bool bWritable(FileKind kind, CFStringRef product, CFStringRef queue)
{
    if (!product || !queue || sFilePath(kind, product, queue).empty())
        return false;
    int configured = kind == FileKind::User ? QVPanekitSettings().userFileWritable
                                            : QVPanekitSettings().adminFileWritable;
    // Zero or more is a fixed answer that replaces the check on disk; a negative value leaves the
    // decision to bWritableOnDisk.
    if (configured >= 0)
        return configured != 0;
    return bWritableOnDisk(sFilePath(kind, product, queue), kind == FileKind::Admin);
}

// The settings are a new reference that the caller releases. NULL covers both a missing dictionary
// and one that cannot be converted.
PMPrintSettings pSettingsFromDictionary(CFDictionaryRef dictionary)
{
    PMPrintSettings settings = nullptr;
    if (!dictionary || PMPrintSettingsCreateWithDictionary(dictionary, &settings) != kPMNoError)
        return nullptr;
    return settings;
}

bool bWriteSettings(FileKind kind, CFStringRef product, CFStringRef queue, CFDictionaryRef content)
{
    // Content is tested here for all callers, so a failed conversion in cfCopySettingsDictionary
    // ends as false. A path taken after this check is not empty.
    if (!content || !bWritable(kind, product, queue))
        return false;
    std::string path = sFilePath(kind, product, queue);
    // The user's file goes only into a folder of the user's own (made 0700 when missing): in
    // someone else's folder the file could be swapped or read.
    if (kind == FileKind::User && (!bQVMakeParentFolders(path, 0700) || !bQVFolderIsUsersOwn(path)))
        return false;
    // The user's file is readable by its owner alone; the administrator's can be read by other
    // users, who need its values too.
    return bQVWritePropertyListAtomically(path, content, kind == FileKind::User ? 0600 : 0644);
}

CFDictionaryRef cfCopySettingsDictionary(PMPrintSettings settings)
{
    CFDictionaryRef dictionary = nullptr;
    if (!settings || PMPrintSettingsCreateDictionaryCopy(settings, &dictionary) != kPMNoError)
        return nullptr;
    return dictionary;
}

} // namespace

// Makes one path component from a name, working on bytes: a two-byte UTF-8 letter becomes "__".
// Slashes turn into "_", so a name cannot add folders, and only the first 128 bytes are used.
std::string sQVSanitizedPathPart(const std::string& name)
{
    std::string part;
    for (char c : name.substr(0, 128)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '_' || c == '-';
        part += plain ? c : '_';
    }
    // Catches the empty name as well as "." and "..", which would otherwise mean the folder itself
    // or its parent.
    if (part.find_first_not_of('.') == std::string::npos)
        return "_";
    return part;
}

CFStringRef CreateUserPListPathString(CFStringRef product, CFStringRef queue)
{
    std::string path = product && queue ? sFilePath(FileKind::User, product, queue) : "";
    return path.empty() ? nullptr : NSStringCreateWithUTF8(path);
}

CFStringRef CreateAdminPListPathString(CFStringRef product, CFStringRef queue)
{
    std::string path = product && queue ? sFilePath(FileKind::Admin, product, queue) : "";
    return path.empty() ? nullptr : NSStringCreateWithUTF8(path);
}

bool IsUserPListWritable(CFStringRef product, CFStringRef queue)
{
    QV_REQUIRE_MAIN_THREAD(false);
    return bWritable(FileKind::User, product, queue);
}

bool IsAdminPListWritable(CFStringRef product, CFStringRef queue)
{
    QV_REQUIRE_MAIN_THREAD(false);
    return bWritable(FileKind::Admin, product, queue);
}

// Gives the caller a mutable copy of its own to change; the file is touched only when one of the
// write functions is called.
CFMutableDictionaryRef CreateUserPListDictionary(CFStringRef product, CFStringRef queue)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!product || !queue)
        return nullptr;
    CFOwned<CFDictionaryRef> file(
        cfQVCopySettingsDictionaryAtPath(sFilePath(FileKind::User, product, queue), true));
    return file ? CFDictionaryCreateMutableCopy(nullptr, 0, file.get()) : nullptr;
}

// A NULL session yields NULL names, which the called function answers with NULL.
CFDictionaryRef CreateUserPListDictionaryArgument(QVSession session)
{
    return CreateUserPListDictionary(PDECoreGetPPDProductNameArgument(session),
                                     PDECoreGetPrintQueueNameArgument(session));
}

PMPrintSettings CreateUserPlistQVDictionaryArgument(QVSession session)
{
    CFOwned<CFDictionaryRef> file(CreateUserPListDictionaryArgument(session));
    return pSettingsFromDictionary(file.get());
}

bool WriteUserPlistQVDictionaryArgument(QVSession session, PMPrintSettings settings)
{
    QV_REQUIRE_MAIN_THREAD(false);
    CFOwned<CFDictionaryRef> content(cfCopySettingsDictionary(settings));
    return bWriteSettings(FileKind::User, PDECoreGetPPDProductNameArgument(session),
                          PDECoreGetPrintQueueNameArgument(session), content.get());
}

CFDictionaryRef CreateAdminPListDictionary(CFStringRef product, CFStringRef queue)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!product || !queue)
        return nullptr;
    return cfQVCopySettingsDictionaryAtPath(sFilePath(FileKind::Admin, product, queue), false);
}

PMPrintSettings CreateAdminPlistQVDictionary(CFStringRef product, CFStringRef queue)
{
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionary(product, queue));
    return pSettingsFromDictionary(file.get());
}

CFDictionaryRef CreateAdminPListDictionaryArgument(QVSession session)
{
    return CreateAdminPListDictionary(PDECoreGetPPDProductNameArgument(session),
                                      PDECoreGetPrintQueueNameArgument(session));
}

bool WriteAdminPlistQVDictionaryArgument(QVSession session, PMPrintSettings settings)
{
    QV_REQUIRE_MAIN_THREAD(false);
    CFOwned<CFDictionaryRef> content(cfCopySettingsDictionary(settings));
    return bWriteSettings(FileKind::Admin, PDECoreGetPPDProductNameArgument(session),
                          PDECoreGetPrintQueueNameArgument(session), content.get());
}

// Takes a ready dictionary, so it skips the print settings conversion but obeys the same write
// rules.
bool WriteAdminPlistDictionaryArgument(QVSession session, CFDictionaryRef dictionary)
{
    QV_REQUIRE_MAIN_THREAD(false);
    return bWriteSettings(FileKind::Admin, PDECoreGetPPDProductNameArgument(session),
                          PDECoreGetPrintQueueNameArgument(session), dictionary);
}

bool WriteDictionaryToPlistFile(CFDictionaryRef dictionary, CFStringRef path, CFStringRef product,
                                CFStringRef queue)
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!dictionary || !path || !product || !queue)
        return false;
    std::string target = NSStringToUTF8(path);
    // Paths are compared as text, so only the exact strings that sFilePath builds take the checks
    // in bWriteSettings. The administrator's path is tried first and would win if both were equal.
    if (target == sFilePath(FileKind::Admin, product, queue))
        return bWriteSettings(FileKind::Admin, product, queue, dictionary);
    if (target == sFilePath(FileKind::User, product, queue))
        return bWriteSettings(FileKind::User, product, queue, dictionary);
    // Any other path is a file of the user's own.
    return bQVWritePropertyListAtomically(target, dictionary, 0600);
}

// Settings that are NULL or cannot be converted give NULL content, which the called function
// refuses with false.
bool WriteQVDictionaryToPlistFile(PMPrintSettings settings, CFStringRef path, CFStringRef product,
                                  CFStringRef queue)
{
    CFOwned<CFDictionaryRef> content(cfCopySettingsDictionary(settings));
    return WriteDictionaryToPlistFile(content.get(), path, product, queue);
}
