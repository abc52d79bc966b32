// The application object: main thread, modal runs, the main-thread queue and alerts.

#include "AppKit/NSApplication.h"

#include <chrono>

#include "AppKit/NSString.h"

// Runs modal windows as a stack of runs, each known by a serial. A plain run hands control to the
// modal driver once, while a session is advanced one pass at a time by its caller. Stopping only
// marks a run; the code that started it reads the result and takes it off the stack. Workers reach
// the main thread through a block queue and its condition variable. The stack and the queue have
// separate locks, and drivers and blocks are called with neither held, so they may call back into
// the application.
NSApplication* NSApplication::sharedApplication()
{
    static NSApplication* const application = new NSApplication();
    return application;
}

NSApplication::NSApplication() : mMainThread(std::this_thread::get_id()) {}

void NSApplication::setMainThread()
{
    mMainThread = std::this_thread::get_id();
}

bool NSApplication::isMainThread() const
{
    return std::this_thread::get_id() == mMainThread;
}

NSApplication::ModalDriver NSApplication::setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(mDriver);
    mDriver = std::move(driver);
    return previous;
}

NSApplication::SessionDriver NSApplication::setSessionDriver(SessionDriver driver)
{
    SessionDriver previous = std::move(mSessionDriver);
    mSessionDriver = std::move(driver);
    return previous;
}

int NSApplication::modalDepth() const
{
    std::lock_guard<std::mutex> lock(mRunsLock);
    return static_cast<int>(mRuns.size());
}

// Searches from the top of the stack and skips runs already stopped, so a second stop before the
// first run has unwound reaches the next run out. The caller holds mRunsLock, and the pointer is
// good only until mRuns changes.
NSApplication::Run* NSApplication::pInnermostLocked(bool sessionOnly)
{
    for (auto it = mRuns.rbegin(); it != mRuns.rend(); ++it) {
        if (!it->stopped && (!sessionOnly || it->session))
            return &*it;
    }
    return nullptr;
}

NSApplication::Run* NSApplication::pRunLocked(unsigned long serial)
{
    for (Run& run : mRuns) {
        if (run.serial == serial)
            return &run;
    }
    return nullptr;
}

// The first stop wins: a later one returns false and leaves the code as it was.
bool NSApplication::bStopLocked(Run* run, NSModalResponse code)
{
    if (!run || run->stopped)
        return false;
    run->stopped = true;
    run->code = code;
    return true;
}

// Wakes a main thread that waits on its queue (a modal session's pass, runUntil).
void NSApplication::vWake()
{
    { std::lock_guard<std::mutex> lock(mQueueLock); }
    mQueueSignal.notify_all();
}

NSModalResponse NSApplication::runModalForWindow(NSWindow* window)
{
    if (!window)
        return NSModalResponseAbort;
    // Keeps the window alive until the end of the run, even if the driver drops its own reference.
    window->retain();
    window->orderFront();
    unsigned long serial = 0;
    {
        std::lock_guard<std::mutex> lock(mRunsLock);
        serial = mNextSerial++;
        // The code starts as Abort and counts only once the run is marked stopped.
        mRuns.push_back(Run{window, false, NSModalResponseAbort, false, serial, 0});
    }
    if (mDriver) {
        // Calls a copy, so the driver may install another driver while it runs.
        ModalDriver driver = mDriver;
        driver(window);
    }
    // A block posted during the driver's turn can still stop the run here, before it is judged as
    // left open.
    drainMainQueue();
    Run run{};
    {
        std::lock_guard<std::mutex> lock(mRunsLock);
        // An outer session ended from inside this run takes the run with it.
        Run* found = pRunLocked(serial);
        if (found) {
            run = *found;
            // Erases this run and everything above it, so nested runs do not outlive the one they
            // were started from.
            mRuns.erase(mRuns.begin() + (found - mRuns.data()), mRuns.end());
        } else {
            // Marked as stopped so that it answers Abort without being reported as left open.
            run = Run{window, true, NSModalResponseAbort, false, serial, 0};
        }
    }
    window->orderOut();
    if (!run.stopped) {
        mAborted.push_back("modal window \"" + NSStringToUTF8(window->title()) +
                           "\" was left open");
        run.code = NSModalResponseAbort;
    }
    window->release();
    return run.code;
}

bool NSApplication::stopModalWithCode(NSModalResponse code)
{
    std::lock_guard<std::mutex> lock(mRunsLock);
    return bStopLocked(pInnermostLocked(false), code);
}

NSWindow* NSApplication::modalWindow() const
{
    std::lock_guard<std::mutex> lock(mRunsLock);
    for (auto it = mRuns.rbegin(); it != mRuns.rend(); ++it) {
        if (!it->stopped)
            return it->window;
    }
    return nullptr;
}

NSApplication::ModalSession NSApplication::beginModalSessionForWindow(NSWindow* window)
{
    if (window) {
        window->retain();
        window->orderFront();
    }
    std::lock_guard<std::mutex> lock(mRunsLock);
    unsigned long serial = mNextSerial++;
    // Unlike a plain run, a session may have no window; it is tracked by its serial either way.
    mRuns.push_back(Run{window, false, NSModalResponseContinue, true, serial, 0});
    return ModalSession{window, serial};
}

namespace {

// How long a pass with nothing to do waits for a posted block or an abort.
constexpr std::chrono::milliseconds kSessionSlice(20);

} // namespace

// One pass drains the queue, lets the driver act, waits briefly and drains again. The run is
// looked up anew by serial each time, because a block or the driver may end the session or grow
// the vector and leave a pointer dangling.
NSModalResponse NSApplication::runModalSession(const ModalSession& session)
{
    drainMainQueue();
    int pass = 0;
    bool stoppedBefore = false;
    {
        std::lock_guard<std::mutex> lock(mRunsLock);
        Run* run = pRunLocked(session.serial);
        if (!run)
            return NSModalResponseAbort;
        stoppedBefore = run->stopped;
        // Post-increment, so the first pass gets 0 and the next 1.
        pass = run->passes++;
    }
    // The user sees every session at least once, even one a fast worker ended already.
    if (mSessionDriver && (!stoppedBefore || pass == 0)) {
        SessionDriver driver = mSessionDriver;
        driver(session.window, pass);
    }
    auto stopped = [&] {
        std::lock_guard<std::mutex> lock(mRunsLock);
        Run* run = pRunLocked(session.serial);
        return !run || run->stopped;
    };
    {
        std::unique_lock<std::mutex> lock(mQueueLock);
        // The predicate is checked before sleeping, so a block already queued or a run already
        // stopped makes the pass go on at once instead of waiting the full 20 ms.
        mQueueSignal.wait_for(lock, kSessionSlice, [&] { return !mQueue.empty() || stopped(); });
    }
    drainMainQueue();
    std::lock_guard<std::mutex> lock(mRunsLock);
    Run* run = pRunLocked(session.serial);
    if (!run)
        return NSModalResponseAbort;
    return run->stopped ? run->code : NSModalResponseContinue;
}

void NSApplication::endModalSession(const ModalSession& session)
{
    {
        std::lock_guard<std::mutex> lock(mRunsLock);
        Run* run = pRunLocked(session.serial);
        if (!run)
            return;
        // Also drops any runs begun above this session. A second call with the same session finds
        // no serial and returns early, so the window is released once.
        mRuns.erase(mRuns.begin() + (run - mRuns.data()), mRuns.end());
    }
    if (session.window) {
        session.window->orderOut();
        session.window->release();
    }
}

void NSApplication::abortModal()
{
    bool main = isMainThread();
    {
        std::lock_guard<std::mutex> lock(mRunsLock);
        // With a session beneath a dialog on the stack, a worker's abort stops the session and
        // leaves the dialog running, while the main thread's abort stops the dialog.
        bStopLocked(pInnermostLocked(!main), NSModalResponseAbort);
    }
    vWake();
}

void NSApplication::abortModalSession(const ModalSession& session)
{
    {
        std::lock_guard<std::mutex> lock(mRunsLock);
        bStopLocked(pRunLocked(session.serial), NSModalResponseAbort);
    }
    vWake();
}

void NSApplication::performOnMainThread(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(mQueueLock);
        mQueue.push_back(std::move(block));
    }
    mQueueSignal.notify_all();
}

void NSApplication::drainMainQueue()
{
    // Goes on until the queue is empty, so blocks queued by a running block are run too. Each
    // block is taken out under the lock but called without it, or posting from inside a block
    // would deadlock.
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard<std::mutex> lock(mQueueLock);
            if (mQueue.empty())
                return;
            block = std::move(mQueue.front());
            mQueue.pop_front();
        }
        block();
    }
}

void NSApplication::waitForWake(double timeoutSeconds)
{
    std::unique_lock<std::mutex> lock(mQueueLock);
    mQueueSignal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds));
}

bool NSApplication::runUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(timeoutSeconds));
    for (;;) {
        drainMainQueue();
        if (done())
            return true;
        std::unique_lock<std::mutex> lock(mQueueLock);
        // The queue is checked under the lock, so a block posted since the drain skips the wait.
        // Any wake before the deadline loops round to test done() again; a timeout with an empty
        // queue gives one last drain and answer.
        if (mQueue.empty() &&
            mQueueSignal.wait_until(lock, deadline) == std::cv_status::timeout && mQueue.empty()) {
            lock.unlock();
            drainMainQueue();
            return done();
        }
    }
}

NSApplication::AlertResponder NSApplication::setAlertResponder(AlertResponder responder)
{
    AlertResponder previous = std::move(mAlertResponder);
    mAlertResponder = std::move(responder);
    return previous;
}

NSModalResponse NSApplication::answerAlert(NSAlert& alert)
{
    if (mAlertResponder) {
        AlertResponder responder = mAlertResponder;
        return responder(alert);
    }
    return NSAlertFirstButtonReturn;
}
