#pragma once
// Property-list files: read as a dictionary, and written atomically: into a temporary file in the same folder, flushed,
// given its mode, then renamed over the old file, so a reader sees the old file or the new one
// and never a torn one. Missing folders are made: 0700 for a private file (mode without
// read access for others), 0755 for a file others may read.

#include <string>

#include <sys/types.h>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// Writes the property list as XML; false (the old file untouched, no temporary file left)
// when it cannot be serialised or written.
PANEKIT_API bool bQVWritePropertyListAtomically(const std::string& path, CFPropertyListRef plist,
                                                mode_t mode);
// The dictionary in a property-list file (+1), NULL when the file is missing, unreadable or
// holds something else.
PANEKIT_API CFDictionaryRef cfQVCopyDictionaryAtPath(const std::string& path);
// The dictionary in a settings file (+1), read as safely as the files are written: a link at
// the path is not followed and a FIFO or device there is refused at once, never waited on; the
// file is read only when it is a regular file of at most 16 MB, and with usersOwn only when
// the file and its folder belong to this process's user. NULL otherwise, and when the file
// holds no dictionary.
PANEKIT_API CFDictionaryRef cfQVCopySettingsDictionaryAtPath(const std::string& path,
                                                             bool usersOwn);
// Whether the folder the path names a file in exists and belongs to this process's user.
PANEKIT_API bool bQVFolderIsUsersOwn(const std::string& path);
// Whether the path names a regular file.
PANEKIT_API bool bQVIsRegularFile(const std::string& path);
// Makes every missing folder of the path's parent with the folder mode.
PANEKIT_API bool bQVMakeParentFolders(const std::string& path, mode_t folderMode = 0700);
