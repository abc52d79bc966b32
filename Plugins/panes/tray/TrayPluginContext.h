#pragma once
// The Tray plug-in's context block: the session, the tray context and what the panes, dialogs
// and the constraint engine share about the tray shown. One per plug-in instance, held by value
// in the plug-in object; every pane, dialog and the detail view receives its address in
// CMInitialize:. Main thread, except the tray context's values, which the device query's
// worker writes while the main thread waits (TrUtil.h).

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "TrContext.h"
#include "panekit/PanekitDefines.h"

class QVWaitingWindow;

struct _TrayPluginContextBlock
{
    ::QVSession QVSession; // panekit's session, set by the plug-in's CMInitialize
    int8_t onOKFlag;       // kept for the record's layout; no code reads it
    // Built in the plug-in's CMInitialize (TrUtilSetupContext), freed in its CMTerminate
    // (TrUtilClearContext).
    TrContext trayContext;
    // The tray shown in the tray list dialog; the constraint engine evaluates this tray.
    int32_t selectedItem;
    QVWaitingWindow* waitWindow; // panekit's waiting window of the plug-in (borrowed)
    // The tray list dialog's OK and Cancel titles (borrowed from its buttons), the print-time
    // alert's button titles; NULL until that dialog was initialised.
    CFStringRef okButtonString;
    CFStringRef canselButtonString;
};
