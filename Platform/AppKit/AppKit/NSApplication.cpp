// The application object: main thread, modal runs, the main-thread queue and alerts.

#include "AppKit/NSApplication.h"

#include <chrono>

#include "AppKit/NSString.h"

NSApplication* NSApplication::sharedApplication()
{
    static NSApplication application;
    return &application;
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

NSModalResponse NSApplication::runModalForWindow(NSWindow* window)
{
    if (!window)
        return NSModalResponseAbort;
    window->retain();
    window->orderFront();
    mRuns.push_back(Run{window, false, NSModalResponseAbort});
    size_t depth = mRuns.size();
    if (mDriver) {
        ModalDriver driver = mDriver;
        driver(window);
    }
    drainMainQueue();
    Run run = mRuns[depth - 1];
    mRuns.resize(depth - 1);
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
    for (auto it = mRuns.rbegin(); it != mRuns.rend(); ++it) {
        if (!it->stopped) {
            it->stopped = true;
            it->code = code;
            return true;
        }
    }
    return false;
}

NSWindow* NSApplication::modalWindow() const
{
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
    mRuns.push_back(Run{window, false, NSModalResponseContinue});
    return ModalSession{window, mRuns.size()};
}

NSModalResponse NSApplication::runModalSession(const ModalSession& session)
{
    drainMainQueue();
    if (session.depth == 0 || session.depth > mRuns.size())
        return NSModalResponseAbort;
    const Run& run = mRuns[session.depth - 1];
    return run.stopped ? run.code : NSModalResponseContinue;
}

void NSApplication::endModalSession(const ModalSession& session)
{
    if (session.depth == 0 || session.depth > mRuns.size())
        return;
    mRuns.resize(session.depth - 1);
    if (session.window) {
        session.window->orderOut();
        session.window->release();
    }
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
