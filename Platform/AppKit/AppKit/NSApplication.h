#pragma once
// The application object: which thread is the main thread, modal runs of windows, modal
// sessions, the main-thread queue that worker threads post to, and alerts.
//
// Headless modal runs: nobody clicks, so whoever drives the application (the test harness)
// installs a modal driver. runModalForWindow calls it with the window; the driver acts as the
// user and must end the run (stopModalWithCode). A run the driver leaves open is aborted and
// answers NSModalResponseAbort, so a script that forgets to close a window fails instead of
// hanging. Without a driver every modal run is aborted at once.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AppKit/NSWindow.h"

typedef long NSModalResponse;
enum : long {
    NSModalResponseStop = -1000,
    NSModalResponseAbort = -1001,
    NSModalResponseContinue = -1002,
    NSAlertFirstButtonReturn = 1000,
    NSAlertSecondButtonReturn = 1001,
    NSAlertThirdButtonReturn = 1002,
};

class NSAlert;

class APPKIT_API NSApplication
{
public:
    // The one application object. It is never destroyed, so a detached worker that ends a
    // modal session after the main thread has moved on (even into exit) finds it intact.
    static NSApplication* sharedApplication();

    // The main thread is the thread that called setMainThread last, or the first thread that
    // asked for the application.
    void setMainThread();
    bool isMainThread() const;

    using ModalDriver = std::function<void(NSWindow* window)>;
    // Replaces the driver; returns the previous one so a caller can restore it.
    ModalDriver setModalDriver(ModalDriver driver);
    // Main thread. Shows the window, lets the driver act, hides it again.
    NSModalResponse runModalForWindow(NSWindow* window);
    // Ends the innermost run with the code; false when no run is in progress.
    bool stopModalWithCode(NSModalResponse code);
    bool stopModal() { return stopModalWithCode(NSModalResponseStop); }
    // The window of the innermost run, or NULL.
    NSWindow* modalWindow() const;
    int modalDepth() const;
    // What went wrong in runs that were aborted (one line each), for the harness to report.
    const std::vector<std::string>& abortedRuns() const { return mAborted; }
    void clearAbortedRuns() { mAborted.clear(); }

    // Modal sessions: a window shown modally while the caller keeps control (the waiting
    // window while a worker runs). Each runModalSession is one pass: it runs what workers
    // posted, lets the session driver act, and answers NSModalResponseContinue until the
    // session's run is stopped or aborted. A pass with nothing to do waits on the main queue
    // for a short slice, so a caller that loops over passes does not spin.
    struct ModalSession
    {
        NSWindow* window = nullptr;
        unsigned long serial = 0; // 0: no session
    };
    ModalSession beginModalSessionForWindow(NSWindow* window);
    NSModalResponse runModalSession(const ModalSession& session);
    void endModalSession(const ModalSession& session);
    // Any thread. On the main thread it ends the innermost run or session with
    // NSModalResponseAbort. From another thread it ends the innermost modal session only: a
    // worker's abort is meant for the session the main thread runs while it works, never for
    // a dialog beneath it, and an abort that arrives after its session ended is dropped.
    void abortModal();
    // Any thread: ends exactly that session with NSModalResponseAbort (nothing when it has
    // ended already), for a worker that knows the session it belongs to.
    void abortModalSession(const ModalSession& session);
    // The user during modal sessions: called on the main thread on every pass with the
    // session's window and the pass number (0 for the first pass of a session, which is
    // made also when the session was ended before it).
    using SessionDriver = std::function<void(NSWindow* window, int pass)>;
    SessionDriver setSessionDriver(SessionDriver driver);

    // Any thread: queue a block for the main thread.
    void performOnMainThread(std::function<void()> block);
    // Main thread: run queued blocks until done() answers true or the time is up; answers
    // done()'s last answer. Waits on a condition variable, never spins.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
    // Main thread: run what is queued now, without waiting.
    void drainMainQueue();
    // Main thread: blocks until a worker wakes the application (a posted block, an abort) or
    // the time is up; runs nothing. For a wait in steps that a worker may cut short.
    void waitForWake(double timeoutSeconds);

    // Alerts: the responder answers an alert's runModal (a button code); without one the
    // first button answers.
    using AlertResponder = std::function<NSModalResponse(NSAlert& alert)>;
    AlertResponder setAlertResponder(AlertResponder responder);
    NSModalResponse answerAlert(NSAlert& alert);

    bool isActive = true;

private:
    NSApplication();
    struct Run
    {
        NSWindow* window;
        bool stopped;
        NSModalResponse code;
        bool session;
        unsigned long serial;
        int passes;
    };
    // The innermost run that is still going (session only: sessions alone), NULL when none.
    Run* pInnermostLocked(bool sessionOnly);
    Run* pRunLocked(unsigned long serial);
    bool bStopLocked(Run* run, NSModalResponse code);
    void vWake();

    std::thread::id mMainThread;
    ModalDriver mDriver;
    SessionDriver mSessionDriver;
    AlertResponder mAlertResponder;
    // The run stack belongs to the main thread; workers only mark a run aborted, under the
    // lock.
    mutable std::mutex mRunsLock;
    std::vector<Run> mRuns;
    unsigned long mNextSerial = 1;
    std::vector<std::string> mAborted;
    mutable std::mutex mQueueLock;
    std::condition_variable mQueueSignal;
    std::deque<std::function<void()>> mQueue;
};

#define NSApp (NSApplication::sharedApplication())

// An alert: a message, an informative text and up to three buttons.
class APPKIT_API NSAlert : public NSObject
{
public:
    NSAlert() { setClassName("NSAlert"); }
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    void addButtonWithTitle(const std::string& title) { buttons.push_back(title); }
    // Main thread: the application's alert responder answers.
    NSModalResponse runModal() { return NSApp->answerAlert(*this); }
};
