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
    int modalDepth() const { return static_cast<int>(mRuns.size()); }
    // What went wrong in runs that were aborted (one line each), for the harness to report.
    const std::vector<std::string>& abortedRuns() const { return mAborted; }
    void clearAbortedRuns() { mAborted.clear(); }

    // Modal sessions: a window shown modally while the caller keeps control (the waiting
    // window while a worker runs). runModalSession runs what workers posted and answers
    // NSModalResponseContinue until stopModalWithCode ends the session's run.
    struct ModalSession
    {
        NSWindow* window = nullptr;
        size_t depth = 0;
    };
    ModalSession beginModalSessionForWindow(NSWindow* window);
    NSModalResponse runModalSession(const ModalSession& session);
    void endModalSession(const ModalSession& session);

    // Any thread: queue a block for the main thread.
    void performOnMainThread(std::function<void()> block);
    // Main thread: run queued blocks until done() answers true or the time is up; answers
    // done()'s last answer. Waits on a condition variable, never spins.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
    // Main thread: run what is queued now, without waiting.
    void drainMainQueue();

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
    };
    std::thread::id mMainThread;
    ModalDriver mDriver;
    AlertResponder mAlertResponder;
    std::vector<Run> mRuns;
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
