#pragma once
// The administrator settings file as the Output pane changes it. Main thread.

#include "PrintCore/PrintCore.h"
#include "panekit/PanekitDefines.h"

// The administrator file as a mutable dictionary to change and write back (+1): its content,
// an empty dictionary when no file exists at its path yet, NULL when a file is there but
// cannot be read as a dictionary (it is then left alone) or there is no path.
CFMutableDictionaryRef cfOutputCopyAdminForUpdate(QVSession S);
