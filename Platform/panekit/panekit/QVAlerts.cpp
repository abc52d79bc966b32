// Alerts and waiting messages.

#include "panekit/QVAlerts.h"

#include "AppKit/NSApplication.h"
#include "AppKit/NSString.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPaneObject.h"

namespace {

// Asks the user a question through a modal alert, or holds a waiting window open while a pane
// works. Both alert functions go through iRunAlert, which reduces the response to 1 or 0.
// WaitMessageStart and WaitMessageEnd form a pair joined by a record that remembers what to undo.
// Every started message must be ended, or the modal session stays open and the OK button stays
// disabled.
std::string sCore(const char* key)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> text(cfQVCopyLocalizedString(nullptr, cfKey.get()));
    return NSStringToUTF8(text.get());
}

int iRunAlert(CFStringRef message, CFStringRef text, CFStringRef okTitle, CFStringRef cancelTitle,
              bool withCancel)
{
    NSAlert* alert = new NSAlert();
    alert->messageText = NSStringToUTF8(message);
    alert->informativeText = NSStringToUTF8(text);
    // OK must be added before Cancel: the answer is recognised by button position, and Cancel has
    // to be the second.
    alert->addButtonWithTitle(okTitle ? NSStringToUTF8(okTitle) : sCore("OK"));
    if (withCancel)
        alert->addButtonWithTitle(cancelTitle ? NSStringToUTF8(cancelTitle) : sCore("Cancel"));
    NSModalResponse response = alert->runModal();
    alert->release();
    // Only the second button of an alert with Cancel gives 0; other responses count as OK.
    return (withCancel && response == NSAlertSecondButtonReturn) ? 0 : 1;
}

} // namespace

// Holds one reference each to the window and the button, so both outlive the wait even if the
// dialog lets go of them.
struct QVWaitMessageRecord
{
    NSWindow* window = nullptr;
    NSControl* okButton = nullptr;
    bool okWasEnabled = false;
    // Meaningful only when window is set; WaitMessageEnd tests window before using it.
    NSApplication::ModalSession session;
};

int QVPaneObject::SpShowAlertAndSetAppDelegate(CFStringRef message, CFStringRef informativeText,
                                               CFStringRef CancelString)
{
    QV_REQUIRE_MAIN_THREAD(0);
    int answer = iRunAlert(message, informativeText, nullptr, CancelString, CancelString != nullptr);
    // The object hears the answer before the caller does. A call refused off the main thread
    // returns 0, like Cancel, without this notification.
    CMAlertEnd(answer, CancelString);
    return answer;
}

int MyShowAlertForActEvtArgument(int style, CFStringRef text, int reserved1, int buttonCount,
                                 int defaultButton, CFStringRef okTitle, CFStringRef cancelTitle,
                                 int reserved2, int reserved3, QVSession session)
{
    (void)style, (void)reserved1, (void)defaultButton, (void)reserved2, (void)reserved3, (void)session;
    QV_REQUIRE_MAIN_THREAD(0);
    return iRunAlert(nullptr, text, okTitle, cancelTitle, buttonCount >= 2);
}

QVWaitMessageRef WaitMessageStart(NSObject* dialog, NSWindow* waitWindow, int flag,
                                  NSObject* okButton)
{
    (void)dialog, (void)flag;
    QV_REQUIRE_MAIN_THREAD(nullptr);
    QVWaitMessageRecord* record = new QVWaitMessageRecord();
    record->okButton = dynamic_cast<NSControl*>(okButton);
    if (record->okButton) {
        record->okButton->retain();
        // The state is saved before disabling, so a button that was already disabled stays so
        // after the wait.
        record->okWasEnabled = record->okButton->isEnabled();
        record->okButton->setEnabled(false);
    }
    if (waitWindow) {
        record->window = waitWindow;
        waitWindow->retain();
        record->session = NSApp->beginModalSessionForWindow(waitWindow);
    }
    // A record is returned even when there is neither window nor button, and it still has to go to
    // WaitMessageEnd to be freed.
    return record;
}

// Accepts null, which is what a refused WaitMessageStart returns. The record is deleted here, so a
// handle may be passed once.
void WaitMessageEnd(QVWaitMessageRef record)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!record)
        return;
    if (record->window) {
        // The session ends while the record still holds its reference to the window; releasing
        // first could destroy a window that is still in the session.
        NSApp->endModalSession(record->session);
        record->window->release();
    }
    if (record->okButton) {
        record->okButton->setEnabled(record->okWasEnabled);
        record->okButton->release();
    }
    delete record;
}
