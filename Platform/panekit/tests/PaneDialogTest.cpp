// Dialog machinery through the test bundle: typing as a text field reports it, table views
// whose delegate refuses choices, and a printer query under the waiting window that its
// worker ends or the user cancels.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "harness/QVFakePrinter.h"
#include "panekit/QVWaitingWindow.h"

namespace {

// The query dialog's two identifiers.
constexpr const char* kFirstOid = "1.3.6.1.2.1.43.8.2.1.10.1.1";
constexpr const char* kSecondOid = "1.3.6.1.2.1.43.8.2.1.10.1.2";

// Each test gets its own folder, fake printer and loaded test pane, and starts with an empty
// trace. The tests drive the "Query" dialog or the main pane, then compare the trace lines these
// left behind.
class PaneDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QVHarnessFixture fixture = TestPaneFixture(folder);
        // The harness keeps working with this object after SetUp returns, so it has to be a member
        // rather than a local.
        fixture.device = &printer;
        fixture.queueOptions =
            std::map<std::string, std::string>{{"device-uri", "socket://127.0.0.1"}};
        printer.setInteger(kFirstOid, 10);
        printer.setInteger(kSecondOid, 11);
        harness.reset(new QVHarness(fixture));
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null query.
        ASSERT_TRUE(harness->load("TestPane"));
        query = harness->host()->subWindow("Query");
        ASSERT_NE(query, nullptr);
        // Loading may already have traced calls; dropping them lets the tests compare whole lists.
        TestPaneTraceClear(*harness);
    }
    // The trace lines that start with one of the prefixes.
    std::vector<std::string> trace(std::initializer_list<const char*> prefixes)
    {
        std::vector<std::string> kept;
        for (const std::string& line : TestPaneTrace(*harness)) {
            for (const char* prefix : prefixes) {
                // rfind with position 0 can match only at the start of the line, which makes this
                // a starts-with test.
                if (line.rfind(prefix, 0) == 0) {
                    kept.push_back(line);
                    // A line that matches two prefixes is still kept once.
                    break;
                }
            }
        }
        return kept;
    }
    // Runs the query dialog with the script and answers its trace lines with the prefix.
    std::vector<std::string> run(QVModalScript script, const char* prefix)
    {
        // The script must be registered before willShow, which runs it while the dialog is up. The
        // trace is therefore complete on the next line, and scripts may capture the caller's
        // locals by reference. Nothing is cleared here: a second run in one test would also return
        // the first one's lines.
        harness->onModal("Query", std::move(script));
        query->willShow(nullptr, false);
        return trace({prefix});
    }
    QVWaitingWindow* waiting() { return harness->host()->plugin()->SpWaitingWindow(); }

    TemporaryFolder folder;
    QVFakePrinter printer;
    // Declared after folder and printer, so it is destroyed before them and never outlives the
    // device it was given.
    std::unique_ptr<QVHarness> harness;
    // Borrowed from the harness's host; the fixture does not release it.
    QVSubWindow* query = nullptr;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(PaneDialog, TypingReachesTheSubWindowAsATextFieldReportsIt)
{
    Lines lines = run(
        [](QVHarnessModal& dialog) {
            // Three bytes but two characters, since C3 A9 is one letter in UTF-8. Two text changes
            // are expected, then a single action for the whole call.
            dialog.type(4001, "1\xC3\xA9");
            dialog.type(4001, "x");
            dialog.type(4001, "");
            // The field is already empty, so this call adds an action but no text change.
            dialog.type(4001, "");
            dialog.click(4201);
        },
        "Query.");
    EXPECT_EQ(lines, (Lines{
                         // The field takes the focus once; each character is one edit.
                         "Query.callBecomeFirstResponder:4001",
                         "Query.callTextDidChange:4001 1",
                         "Query.callTextDidChange:4001 1\xC3\xA9",
                         "Query.CMActEvent:4001",
                         // Typing replaces what the field held.
                         "Query.callTextDidChange:4001 x",
                         "Query.CMActEvent:4001",
                         // Clearing is one edit; clearing an empty field is none.
                         "Query.callTextDidChange:4001 ",
                         "Query.CMActEvent:4001",
                         "Query.CMActEvent:4001",
                         "Query.CMActEvent:4201",
                     }));
    EXPECT_TRUE(harness->failures().empty());
}

TEST_F(PaneDialog, TypingReachesTheMainPaneToo)
{
    ASSERT_TRUE(harness->show());
    // Showing the pane may trace calls of its own, so the trace is cleared again after it.
    TestPaneTraceClear(*harness);
    harness->type(1005, "Jo");
    // The focus is already in the field, so no second callBecomeFirstResponder is expected, and
    // the text becomes "b", not "Job".
    harness->type(1005, "b");
    EXPECT_EQ(trace({"Main1M.call", "Main1M.CMActEvent"}),
              (Lines{"Main1M.callBecomeFirstResponder:1005", "Main1M.callTextDidChange:1005 J",
                     "Main1M.callTextDidChange:1005 Jo", "Main1M.CMActEvent:1005",
                     "Main1M.callTextDidChange:1005 b", "Main1M.CMActEvent:1005"}));
}

TEST_F(PaneDialog, TableDelegateRefusalsAreHonoured)
{
    struct Step
    {
        const char* name;
        char action; // 's' select a row, 'c' click a column header, 'e' double-click a cell
        int row;
        const char* column;
        bool answer;
    };
    // The steps share one dialog and run in order. Four of the seven are accepted, which gives the
    // four selection changes expected below.
    const Step steps[] = {
        {"a row", 's', 0, "", true},
        {"the locked row is refused", 's', 1, "", false},
        {"another row", 's', 2, "", true},
        {"the name column is refused", 'c', -1, "name", false},
        {"the value column", 'c', -1, "value", true},
        {"editing a name is refused", 'e', 0, "name", false},
        {"editing a value", 'e', 0, "value", true},
    };
    Lines lines = run(
        [&](QVHarnessModal& dialog) {
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                bool answer = false;
                if (step.action == 's')
                    answer = dialog.selectRow(4002, step.row);
                else if (step.action == 'c')
                    answer = dialog.clickColumn(4002, step.column);
                else
                    answer = dialog.doubleClick(4002, step.row, step.column);
                EXPECT_EQ(answer, step.answer);
            }
            dialog.click(4201);
        },
        "Query.tableViewSelectionDidChange");
    // Only the changes the delegate let through: rows 0 and 2, the column (no row), row 0.
    EXPECT_EQ(lines, (Lines{"Query.tableViewSelectionDidChange:0",
                            "Query.tableViewSelectionDidChange:2",
                            "Query.tableViewSelectionDidChange:-1",
                            "Query.tableViewSelectionDidChange:0"}));
    // A refusal by the delegate is a normal answer and is not recorded as a failure. An unknown
    // column, or a row asked of the text field 4001, is: the second showing below expects two.
    EXPECT_TRUE(harness->failures().empty());
    harness->onModal("Query", [](QVHarnessModal& dialog) {
        EXPECT_FALSE(dialog.clickColumn(4002, "missing"));
        EXPECT_FALSE(dialog.selectRow(4001, 0));
        dialog.click(4201);
    });
    query->willShow(nullptr, false);
    EXPECT_EQ(harness->failures().size(), 2u);
}

TEST_F(PaneDialog, WorkerEndsTheWaitingWindowsModalSession)
{
    bool sheetOfTheDialog = false;
    // Looks while the worker works and never presses.
    harness->cancelWaitingWhen([&] {
        // Assigned anew at every look, so the value checked at the end is that of the last look.
        sheetOfTheDialog = waiting()->isVisible() && waiting()->sheetParent() == query->window();
        return false;
    });
    Lines lines = run(
        [](QVHarnessModal& dialog) {
            // The click returns only once the waiting window's session is over, so the result can
            // be read on the next line.
            dialog.click(4003);
            EXPECT_EQ(dialog.value(4004), "10;11;");
            dialog.click(4201);
        },
        "Query.read");
    EXPECT_EQ(lines, (Lines{"Query.read:10;11; flag 2"}));
    EXPECT_TRUE(sheetOfTheDialog);
    EXPECT_EQ(harness->waitingCount(), 1);
    EXPECT_EQ(harness->waitingCancelCount(), 0);
    EXPECT_FALSE(waiting()->isVisible());
    EXPECT_EQ(waiting()->sheetParent(), nullptr);
    // Both nested sessions, the dialog's and the waiting window's, must have been unwound.
    EXPECT_EQ(NSApp->modalDepth(), 0);
}

TEST_F(PaneDialog, CancelDuringAReadDropsItsResult)
{
    // The second read would take half a minute; only the cancel ends it early.
    printer.setInteger(kSecondOid, 11, 30000);
    // Cancel is pressed once the second identifier is listed, which has to happen when its read
    // begins: listed only at the end, it would come after 30 seconds and miss the limit of 20
    // below.
    harness->cancelWaitingWhen([&] { return printer.oidsRead().size() >= 2; });
    auto start = std::chrono::steady_clock::now();
    Lines lines = run(
        [&](QVHarnessModal& dialog) {
            dialog.click(4003);
            // The first value, 10, had already been read, yet no partial "10;" is shown.
            EXPECT_EQ(dialog.value(4004), "cancelled");
            // A hidden waiting window's Cancel reaches nobody.
            waiting()->cancelButton()->sendAction();
            dialog.click(4201);
        },
        "Query.");
    // The single cancelAction line also shows that the later press on the hidden window had no
    // effect.
    EXPECT_EQ(lines, (Lines{"Query.CMActEvent:4003", "Query.cancelAction:requested",
                            "Query.read:cancelled flag 2", "Query.CMActEvent:4201"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(printer.oidsRead(), (std::vector<std::string>{kFirstOid, kSecondOid}));
    EXPECT_EQ(harness->waitingCancelCount(), 1);
}

TEST(WaitingWindow, ASessionEndedEarlyStillWaitsForTheWorker)
{
    NSApp->setMainThread();
    // The session is aborted at its first pass, long before the worker is done.
    NSApplication::SessionDriver saved =
        NSApp->setSessionDriver([](NSWindow*, int pass) {
            if (pass == 0)
                NSApp->abortModal();
        });
    QVWaitingWindow* waiting = new QVWaitingWindow();
    std::atomic<int> flag{kQVCancelFlagRunning};
    // A plain bool is enough because it is read only after runModalWithWorker has returned, and
    // that call waits for the worker.
    bool written = false;
    EXPECT_TRUE(waiting->runModalWithWorker(nullptr, &flag, [&] {
        // Long enough to outlast the aborted first pass; if the call did not wait, written would
        // still be false below.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        written = true;
    }));
    EXPECT_EQ(flag.load(), kQVCancelFlagFinished);
    EXPECT_TRUE(written);
    EXPECT_FALSE(waiting->isVisible());
    // NSApp is shared by the whole process, so a driver left in place would abort the sessions of
    // later tests.
    NSApp->setSessionDriver(saved);
    waiting->release();
}

TEST(CancelWorker, NeverOverwritesAFinishedWorker)
{
    struct CancelCase
    {
        const char* name;
        int start;
        bool requested;
    };
    const CancelCase cases[] = {
        {"the worker has finished", kQVCancelFlagFinished, false},
        {"cancel was asked for already", kQVCancelFlagRequested, false},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> flag{c.start};
        // The worker races with the cancel on purpose. In either order the cancel finds the flag
        // finished or already requested, so it must answer false and write nothing.
        std::thread worker([&] { flag.store(kQVCancelFlagFinished); });
        EXPECT_EQ(bQVCancelWorker(&flag), c.requested);
        // Joined before the flag is read, so the worker's store has certainly happened.
        worker.join();
        EXPECT_EQ(flag.load(), kQVCancelFlagFinished);
    }
    EXPECT_FALSE(bQVCancelWorker(nullptr));
}
