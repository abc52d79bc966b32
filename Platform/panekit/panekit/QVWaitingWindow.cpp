// The waiting window, its query worker and the cancel of a query.

#include "panekit/QVWaitingWindow.h"

#include <thread>

#include "AppKit/NSApplication.h"
#include "AppKit/NSTextField.h"
#include "panekit/QVLocalization.h"

QVWaitingWindow::QVWaitingWindow()
{
    setClassName("QVWaitingWindow");
    CFOwned<CFStringRef> text(cfQVCopyLocalizedString(nullptr, CFSTR("Core_Waiting")));
    CFOwned<CFStringRef> cancel(cfQVCopyLocalizedString(nullptr, CFSTR("Cancel")));
    setTitle(text.get());
    setFrame(NSMakeRect(0, 0, 360, 90));
    NSView* content = new NSView();
    NSTextField* message = new NSTextField();
    message->setStringValue(text.get());
    message->setFrame(NSMakeRect(20, 50, 320, 20));
    content->addSubview(message);
    message->release();
    mCancelButton = new NSButton();
    mCancelButton->setTitle(cancel.get());
    mCancelButton->setFrame(NSMakeRect(260, 12, 80, 28));
    mCancelButton->setKeyEquivalent("\x1b");
    mCancelButton->setAction([this](NSControl* sender) {
        // Only a shown window can be cancelled: the dialog's cancel waits for its worker,
        // and no worker runs while the window is hidden. A copy: the action may close the
        // window, which forgets it.
        std::function<void(NSObject*)> action = mCancelAction;
        if (action && isVisible())
            action(sender);
    });
    content->addSubview(mCancelButton);
    setContentView(content);
    content->release();
}

QVWaitingWindow::~QVWaitingWindow()
{
    NSReleaseAndClear(mCancelButton);
}

void QVWaitingWindow::vSetCancelAction(std::function<void(NSObject*)> action)
{
    QV_REQUIRE_MAIN_THREAD();
    mCancelAction = std::move(action);
}

void QVWaitingWindow::close()
{
    mCancelAction = nullptr;
    NSWindow::close();
}

bool QVWaitingWindow::runModalWithWorker(NSWindow* parent, std::atomic<int>* cancelFlag,
                                         std::function<void()> work)
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!cancelFlag || !work || mRunning || cancelFlag->load() != kQVCancelFlagRunning)
        return false;
    mRunning = true;
    retain();
    bool sheet = parent && parent->beginSheet(this);
    NSApplication::ModalSession session = NSApp->beginModalSessionForWindow(this);
    // Everything the thread runs after work() is panekit's own code, so the plug-in that
    // asked may be unloaded once the main thread has seen the 2; the application object it
    // touches last is never destroyed.
    std::thread([cancelFlag, session, work = std::move(work)]() mutable {
        {
            NSAutoreleaseScope pool;
            try {
                work();
            } catch (...) {
            }
            work = nullptr;
        }
        cancelFlag->store(kQVCancelFlagFinished);
        NSApp->abortModalSession(session);
    }).detach();
    for (;;) {
        NSModalResponse response = NSApp->runModalSession(session);
        if (cancelFlag->load() == kQVCancelFlagFinished) {
            NSApp->abortModalSession(session);
            break;
        }
        if (response != NSModalResponseContinue)
            break;
    }
    NSApp->endModalSession(session);
    // A session that stopped by itself leaves the worker running: the caller reads what the
    // worker wrote only once it has finished.
    while (cancelFlag->load() != kQVCancelFlagFinished)
        NSApp->waitForWake(0.5);
    close();
    if (sheet)
        parent->endSheet(this);
    mRunning = false;
    release();
    return true;
}

bool bQVCancelWorker(std::atomic<int>* cancelFlag)
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!cancelFlag)
        return false;
    int expected = kQVCancelFlagRunning;
    bool requested = cancelFlag->compare_exchange_strong(expected, kQVCancelFlagRequested);
    // The worker wakes the application as it finishes, which cuts a step short.
    while (cancelFlag->load() != kQVCancelFlagFinished)
        NSApp->waitForWake(0.5);
    return requested;
}
