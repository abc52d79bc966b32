#pragma once
// Alerts and waiting messages. Alerts run through the application's alert responder (the
// print dialog, or the harness's queue of answers); the pane gets 1 for OK and 0 for Cancel.
// A waiting message shows panekit's waiting window as a modal session while a pane talks to
// the printer on the main thread, and disables the dialog's OK button meanwhile. Main thread.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

class NSObject;
class NSWindow;

// A two-button alert (OK and Cancel titles; a NULL title takes panekit's "OK" or "Cancel",
// Cancel only when cancelCount is 2): 1 for OK, 0 for Cancel. The other arguments are accepted
// for the platform's signature.
PANEKIT_API int MyShowAlertForActEvtArgument(int style, CFStringRef text, int reserved1,
                                             int buttonCount, int defaultButton, CFStringRef okTitle,
                                             CFStringRef cancelTitle, int reserved2, int reserved3,
                                             QVSession session);

typedef struct QVWaitMessageRecord* QVWaitMessageRef;
// Shows the waiting window (NULL: nothing shown) on top of the dialog and disables its OK
// button (may be NULL) until WaitMessageEnd; flag is accepted for the platform's signature.
PANEKIT_API QVWaitMessageRef WaitMessageStart(NSObject* dialog, NSWindow* waitWindow, int flag,
                                              NSObject* okButton);
PANEKIT_API void WaitMessageEnd(QVWaitMessageRef handle);
