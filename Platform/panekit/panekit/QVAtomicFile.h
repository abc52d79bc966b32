#pragma once
// Property-list files written atomically: into a temporary file in the same folder, flushed,
// given its mode, then renamed over the old file, so a reader sees the old file or the new one
// and never a torn one. Missing folders are made (mode 0700).

#include <string>

#include <sys/types.h>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// Writes the property list as XML; false (the old file untouched, no temporary file left)
// when it cannot be serialised or written.
PANEKIT_API bool bQVWritePropertyListAtomically(const std::string& path, CFPropertyListRef plist,
                                                mode_t mode);
// Makes every missing folder of the path's parent.
PANEKIT_API bool bQVMakeParentFolders(const std::string& path);
