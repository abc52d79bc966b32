// Modal runs, modal sessions and the main-thread queue of the headless application.

#include "AppKit/NSApplication.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppKit/NSButton.h"

namespace {

// Installs a modal driver for one test and puts the previous one back at the end of the scope.
// NSApp is shared by the tests, and these drivers capture locals by reference, so one left
// installed would refer to variables that no longer exist.
struct DriverScope
{
    explicit DriverScope(NSApplication::ModalDriver driver)
        : previous(NSApp->setModalDriver(std::move(driver)))
    {
        // Reports from earlier runs would otherwise be counted in, and the checks for an empty
        // list or for exactly one entry would depend on which tests ran before.
        NSApp->clearAbortedRuns();
    }
    ~DriverScope() { NSApp->setModalDriver(previous); }
    NSApplication::ModalDriver previous;
};

} // namespace

TEST(NSApplication, ModalRunAnswersTheCodeItWasStoppedWith)
{
    NSWindow* window = new NSWindow();
    // The driver takes the user's place: runModalForWindow calls it while the run is open, and the
    // code passed to stopModalWithCode in here becomes that call's result.
    DriverScope scope([](NSWindow* shown) {
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(NSApp->modalWindow(), shown);
        NSApp->stopModalWithCode(7);
    });
    EXPECT_EQ(NSApp->runModalForWindow(window), 7);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(NSApp->abortedRuns().empty());
    EXPECT_EQ(NSApp->modalDepth(), 0);
    window->release();
}

TEST(NSApplication, RunLeftOpenByItsDriverIsAbortedAndReported)
{
    NSWindow* window = new NSWindow();
    window->setTitle(CFSTR("Secure Print"));
    // This driver returns without stopping the run, so nothing is left that could end it; the run
    // answers with the abort code instead of waiting.
    DriverScope scope([](NSWindow*) {});
    EXPECT_EQ(NSApp->runModalForWindow(window), NSModalResponseAbort);
    // An ASSERT, because the next line reads element 0, which must exist.
    ASSERT_EQ(NSApp->abortedRuns().size(), 1u);
    EXPECT_NE(NSApp->abortedRuns()[0].find("Secure Print"), std::string::npos);
    window->release();
}

TEST(NSApplication, NestedRunsEndInnermostFirst)
{
    NSWindow* outer = new NSWindow();
    NSWindow* inner = new NSWindow();
    NSModalResponse innerCode = 0;
    // The one driver serves both runs. For outer it starts the inner run, which calls the driver
    // again with inner and stops with 2; only then does control come back here to stop outer with
    // 1.
    DriverScope scope([&](NSWindow* shown) {
        if (shown == outer) {
            innerCode = NSApp->runModalForWindow(inner);
            NSApp->stopModalWithCode(1);
        } else {
            NSApp->stopModalWithCode(2);
        }
    });
    EXPECT_EQ(NSApp->runModalForWindow(outer), 1);
    EXPECT_EQ(innerCode, 2);
    outer->release();
    inner->release();
}

TEST(NSApplication, WorkerResultsArriveThroughTheMainQueue)
{
    // This thread is the main thread even when the worker asks for the application first.
    NSApp->setMainThread();
    // Polled by runUntil's condition below. seenOnMain can be a plain int because the queued block
    // writes it on this same thread.
    std::atomic<int> flag{0};
    int seenOnMain = 0;
    std::thread worker([&] {
        NSApp->performOnMainThread([&] {
            EXPECT_TRUE(NSApp->isMainThread());
            seenOnMain = 42;
            flag.store(2);
        });
    });
    // The block runs only while this thread serves its queue, so the wait comes before the join.
    // The limit turns a lost block into a failed check instead of a hang.
    EXPECT_TRUE(NSApp->runUntil([&] { return flag.load() == 2; }, 10.0));
    worker.join();
    EXPECT_EQ(seenOnMain, 42);
}

TEST(NSApplication, RunUntilGivesUpAtItsDeadline)
{
    // The condition never holds, so only the deadline can end the wait, and false tells the two
    // endings apart.
    EXPECT_FALSE(NSApp->runUntil([] { return false; }, 0.05));
}

TEST(NSApplication, ReturnKeyPressesTheEnabledButtonBoundToIt)
{
    NSWindow* window = new NSWindow();
    NSView* content = new NSView();
    NSButton* ok = new NSButton();
    ok->setKeyEquivalent("\r");
    int presses = 0;
    ok->setAction([&](NSControl*) { ++presses; });
    content->addSubview(ok);
    window->setContentView(content);
    EXPECT_TRUE(window->performKeyEquivalent("\r"));
    // No button is bound to Escape, so the key is not handled.
    EXPECT_FALSE(window->performKeyEquivalent("\x1b"));
    ok->setEnabled(false);
    // The binding is still there, but a disabled button is passed over; the count of 1 below
    // confirms that its action did not run again.
    EXPECT_FALSE(window->performKeyEquivalent("\r"));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(ok->window(), window);
    // The superview and the window hold their own references, so these releases give up only the
    // test's; the views go with the window.
    ok->release();
    content->release();
    window->release();
}

namespace {

// Does for the session driver what DriverScope does for the modal driver; the two are separate
// settings of NSApp.
struct SessionDriverScope
{
    explicit SessionDriverScope(NSApplication::SessionDriver driver)
        : previous(NSApp->setSessionDriver(std::move(driver)))
    {
    }
    ~SessionDriverScope() { NSApp->setSessionDriver(previous); }
    NSApplication::SessionDriver previous;
};

} // namespace

// A session is run inside a modal run, so two windows are modal at once. An abort from a worker
// may end the session on top, while the dialog's run beneath must go on until its own stop with 5.
TEST(NSApplication, WorkerEndsTheModalSessionButNeverTheDialogBeneath)
{
    NSWindow* dialog = new NSWindow();
    NSWindow* waiting = new NSWindow();
    std::vector<int> passes;
    // Called on the passes of the session with a number that counts up from 0, which the loop at
    // the end checks.
    SessionDriverScope sessions([&](NSWindow* window, int pass) {
        EXPECT_EQ(window, waiting);
        passes.push_back(pass);
    });
    NSModalResponse sessionEnd = 0;
    DriverScope scope([&](NSWindow*) {
        NSApplication::ModalSession session = NSApp->beginModalSessionForWindow(waiting);
        EXPECT_TRUE(waiting->isVisible());
        std::thread worker([] { NSApp->abortModal(); });
        // The worker may call abortModal before the first pass or after many, so the number of
        // passes is open; the loop ends on the first answer other than Continue.
        while ((sessionEnd = NSApp->runModalSession(session)) == NSModalResponseContinue) {
        }
        worker.join();
        NSApp->endModalSession(session);
        EXPECT_FALSE(waiting->isVisible());
        // An abort from a worker that comes after its session has ended is dropped.
        std::thread late([] { NSApp->abortModal(); });
        // Joined before the check, so that the late abort has certainly been made when modalWindow
        // is read.
        late.join();
        EXPECT_EQ(NSApp->modalWindow(), dialog);
        NSApp->stopModalWithCode(5);
    });
    EXPECT_EQ(NSApp->runModalForWindow(dialog), 5);
    EXPECT_EQ(sessionEnd, NSModalResponseAbort);
    // With no passes recorded, the loop below would succeed without checking anything.
    ASSERT_FALSE(passes.empty());
    for (size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(passes[i], static_cast<int>(i));
    dialog->release();
    waiting->release();
}

// Both sessions use the same window, so only the session handle can tell them apart; an abort that
// names the first must not reach the second.
TEST(NSApplication, AbortOfAnEndedSessionLeavesTheNextOneRunning)
{
    NSWindow* waiting = new NSWindow();
    NSApplication::ModalSession first = NSApp->beginModalSessionForWindow(waiting);
    NSApp->endModalSession(first);
    NSApplication::ModalSession second = NSApp->beginModalSessionForWindow(waiting);
    std::thread late([first] { NSApp->abortModalSession(first); });
    late.join();
    EXPECT_EQ(NSApp->runModalSession(second), NSModalResponseContinue);
    std::thread worker([second] { NSApp->abortModalSession(second); });
    worker.join();
    EXPECT_EQ(NSApp->runModalSession(second), NSModalResponseAbort);
    NSApp->endModalSession(second);
    // An ended session answers Abort, not Continue, so a loop that polls it still comes to an end.
    EXPECT_EQ(NSApp->runModalSession(second), NSModalResponseAbort);
    EXPECT_EQ(NSApp->modalDepth(), 0);
    waiting->release();
}
