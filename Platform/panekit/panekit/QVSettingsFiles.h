#pragma once
// The per-queue settings files: the user settings file <user root>/<product>/<queue>.plist
// (mode 0600) and the administrator settings file <admin root>/<product>/<queue>.plist (mode
// 0644, writable by its owner only). Both are XML property lists holding one dictionary,
// read afresh on every call and written atomically. Product and queue names are sanitised
// before they become path parts: every byte but letters, digits, '.', '_' and '-' becomes '_',
// a name made only of dots or an empty one becomes "_", and names are cut at 128 bytes.
//
// Main thread. A file that is missing, unreadable or not a dictionary reads as NULL, and so
// does one that is no regular file or a link (cfQVCopySettingsDictionaryAtPath); a user file
// is read only when it and its folder belong to the user, and written only into a folder of
// the user's own.

#include <string>

#include "PrintCore/PrintCore.h"
#include "panekit/PanekitDefines.h"

PANEKIT_API std::string sQVSanitizedPathPart(const std::string& name);

// Paths (+1); NULL when product or queue is NULL or there is no settings root (a user
// without a home).
PANEKIT_API CFStringRef CreateUserPListPathString(CFStringRef product, CFStringRef queue);
PANEKIT_API CFStringRef CreateAdminPListPathString(CFStringRef product, CFStringRef queue);

// Whether the file may be written: the configured answer (QVPanekitSettings), else the file
// (or, when it does not exist yet, its nearest existing folder) is writable by this process;
// an administrator file must also belong to this process's user.
PANEKIT_API bool IsUserPListWritable(CFStringRef product, CFStringRef queue);
PANEKIT_API bool IsAdminPListWritable(CFStringRef product, CFStringRef queue);

// The user settings file as a mutable dictionary (+1), NULL when there is none.
PANEKIT_API CFMutableDictionaryRef CreateUserPListDictionary(CFStringRef product, CFStringRef queue);
// The same found through the session's product and queue (+1) or NULL.
PANEKIT_API CFDictionaryRef CreateUserPListDictionaryArgument(QVSession session);
// The user settings file as a print-settings object (+1, PMRelease), NULL when there is none.
PANEKIT_API PMPrintSettings CreateUserPlistQVDictionaryArgument(QVSession session);
// Writes the object as the session's user settings file; false when it is not writable or
// the write fails.
PANEKIT_API bool WriteUserPlistQVDictionaryArgument(QVSession session, PMPrintSettings settings);

PANEKIT_API CFDictionaryRef CreateAdminPListDictionary(CFStringRef product, CFStringRef queue);
PANEKIT_API PMPrintSettings CreateAdminPlistQVDictionary(CFStringRef product, CFStringRef queue);
PANEKIT_API CFDictionaryRef CreateAdminPListDictionaryArgument(QVSession session);
// Write the object or dictionary as the session's administrator settings file; false when it
// is not writable or the write fails.
PANEKIT_API bool WriteAdminPlistQVDictionaryArgument(QVSession session, PMPrintSettings settings);
PANEKIT_API bool WriteAdminPlistDictionaryArgument(QVSession session, CFDictionaryRef dictionary);

// Writes a dictionary or print-settings object to the path: with mode 0644 when the path is
// the administrator file of product and queue, else 0600. False when that file is not
// writable or the write fails.
PANEKIT_API bool WriteDictionaryToPlistFile(CFDictionaryRef dictionary, CFStringRef path,
                                            CFStringRef product, CFStringRef queue);
PANEKIT_API bool WriteQVDictionaryToPlistFile(PMPrintSettings settings, CFStringRef path,
                                              CFStringRef product, CFStringRef queue);
