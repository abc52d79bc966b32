#pragma once
// Showing an item of the file system to the user in the desktop's file manager.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// Shows the item at the POSIX path: the print dialog's showInFileManager when it set one
// (QVPanekitSettings), else the folder that holds the item is opened with the desktop's opener
// (xdg-open, started without a shell and not waited for). False for a NULL or empty path or
// when nothing could be started. Main thread.
PANEKIT_API bool MyShowFileInFilder(CFStringRef path);
