// Loading the test bundle by name and the fixed order of its life cycle.

#include <algorithm>

#include <gtest/gtest.h>

#include "HarnessFixture.h"

namespace {

// The trace lines that start with one of the prefixes, in order.
std::vector<std::string> only(const std::vector<std::string>& trace, std::vector<std::string> prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& line : trace) {
        for (const std::string& prefix : prefixes) {
            // rfind with start 0 can match at the very beginning and nowhere else, so this is a
            // prefix test: "Options.CMInitialize" keeps "Options.CMInitialize:" but not a line
            // that has the text further in.
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
                // A line that matches two prefixes is still kept once, so the result stays
                // comparable with a trace written out by hand.
                break;
            }
        }
    }
    return kept;
}

size_t position(const std::vector<std::string>& trace, const std::string& line)
{
    // The first occurrence counts. A line that is not in the trace gives trace.size(), one past
    // the last index, so EXPECT_LT fails when its left line is missing.
    return static_cast<size_t>(std::find(trace.begin(), trace.end(), line) - trace.begin());
}

} // namespace

TEST(PaneLifeCycle, LoadsByNameAndRunsTheFixedOrder)
{
    // The folder is declared before the harness, so it is destroyed after it and outlives
    // everything the harness does there.
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    // The message is evaluated only when the assertion fails. A failed load records a failure, as
    // the last but one test of this file shows, so front() has an entry to return then.
    ASSERT_TRUE(harness.load("TestPane")) << harness.failures().front();
    QVPaneHost* host = harness.host();
    ASSERT_TRUE(host->bActive());
    EXPECT_EQ(sCF(host->panelKind()), "com.quarvovelstin.print.pde.V4620.TestPane");
    EXPECT_EQ(CFArrayGetCount(host->supportedKeys()), 6);

    // Taken before anything is shown, so the trace holds the load alone.
    std::vector<std::string> trace = TestPaneTrace(harness);
    // Load: pane kinds, keys, then the plug-in's CMInitialize.
    EXPECT_LT(position(trace, "Plugin.CMDefinePaneKind"), position(trace, "Plugin.CMSupportedPPDOptionKeys"));
    EXPECT_LT(position(trace, "Plugin.CMSupportedPPDOptionKeys"), position(trace, "Plugin.CMInitialize"));
    // Per object: the control table before CMInitialize:, which already sees the table; a
    // detail view has the context block handed on to its initialize:.
    std::vector<std::string> expected = {
        "Main1M.CMMakeCTLtable", "Main1M.CMInitialize: table", "Options.CMMakeCTLtable",
        "Options.CMInitialize:", "Secret.CMMakeCTLtable", "Secret.CMInitialize:",
        "Detail.CMMakeCTLtable", "Detail.initialize: context",
        "Main1M.CMSetSubWindow:Options", "Main1M.CMSetSubWindow:Secret",
        "Main1M.CMSetSubWindow:Query", "Main1M.CMSetSubWindow:Plain", "Main1M.CMSetSubWindow:Own",
        // Without a user settings file only the print settings load; then the detail view
        // lists them.
        "Main1M.CMPPDKeyTable", "Main1M.CMLoadValues:1", "Detail.CMReloadView",
    };
    // The filter drops the plug-in's own lines and other calls on the objects, but keeps the order
    // of what remains. A new "Main1M." call during the load therefore fails this comparison, while
    // a new call on Options fails it only under the prefixes listed.
    EXPECT_EQ(only(trace, {"Main1M.", "Options.CMMakeCTLtable", "Options.CMInitialize",
                            "Secret.CMMakeCTLtable", "Secret.CMInitialize", "Detail.CMMake",
                            "Detail.initialize", "Detail.CMReload"}),
              expected);
    // Ties the two checked sequences together: the plug-in is initialized before the first of its
    // objects makes a control table.
    EXPECT_LT(position(trace, "Plugin.CMInitialize"), position(trace, "Main1M.CMMakeCTLtable"));

    TestPaneTraceClear(harness);
    ASSERT_TRUE(harness.show());
    // Compared without a filter, so any additional call fails the test. Showing passes YES to
    // CMUIUpdate; an update on request and a pane reset pass NO, as the next two tests show.
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Main1M.CMPreWillShow", "Main1M.CMWillShow",
                                        "Main1M.CMPreUIUpdate", "Main1M.CMUIUpdate:YES",
                                        "Main1M.CMPostUIUpdate", "Detail.CMReloadView"}));

    TestPaneTraceClear(harness);
    ASSERT_TRUE(harness.print());
    std::vector<std::string> printing = TestPaneTrace(harness);
    // The plug-in is asked before the main pane, and values are saved after both. Only mode 1, the
    // print settings, appears; a "Main1M.CMSaveValues:2" line would pass the filter and fail the
    // comparison.
    EXPECT_EQ(only(printing, {"Plugin.CMShouldPrint", "Main1M.CMShouldPrint", "Main1M.CMSaveValues"}),
              (std::vector<std::string>{"Plugin.CMShouldPrint", "Main1M.CMShouldPrint",
                                        "Main1M.CMSaveValues:1"}));
    EXPECT_TRUE(harness.failures().empty());
}

TEST(PaneLifeCycle, AnObjectRunsItsOwnUpdateCycleOnRequest)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    TestPaneTraceClear(harness);
    // Calling UIUpdate on the object itself runs the same pre, update and post calls as showing
    // the pane, without the two WillShow calls, and still ends with the reload of the detail view.
    harness.host()->mainPane()->UIUpdate(false);
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Main1M.CMPreUIUpdate", "Main1M.CMUIUpdate:NO",
                                        "Main1M.CMPostUIUpdate", "Detail.CMReloadView"}));
    // An object no plug-in holds has no cycle to run.
    QVSubWindow* loose = new QVSubWindow();
    // Must return without a crash and without recording a failure; the object was never handed to
    // a host, so there is nothing to run the cycle for it.
    loose->UIUpdate(true);
    loose->release();
    EXPECT_TRUE(harness.failures().empty());
}

TEST(PaneLifeCycle, PaneResetAsksThePaneThenRunsItsUpdateCycle)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    ASSERT_TRUE(harness.show());
    // The calls made by show() are cleared away, because they include an update cycle of their own
    // that would hide whether the reset ran one.
    TestPaneTraceClear(harness);
    ASSERT_TRUE(harness.resetPane());
    // CMResetPane has to come first: the update cycle after it then works on the reset values, and
    // the detail view is reloaded last.
    EXPECT_EQ(TestPaneTrace(harness),
              (std::vector<std::string>{"Main1M.CMResetPane", "Main1M.CMPreUIUpdate",
                                        "Main1M.CMUIUpdate:NO", "Main1M.CMPostUIUpdate",
                                        "Detail.CMReloadView"}));
}

// A dialog without a key table of its own evaluates its constraint records with the main
// pane's rows, and learns from the hint text that it is the window of its role.
TEST(PaneLifeCycle, HookOfAWindowWithoutKeyTableGetsTheMainPanesRowsAndItsRole)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    // The script is registered before the click that opens the dialog, because the dialog runs
    // inside that click. 2202 is the Cancel button of Options.
    harness.onModal("Options", [](QVHarnessModal& dialog) { dialog.click(2202); });
    ASSERT_TRUE(harness.show());
    TestPaneTraceClear(harness);
    ASSERT_TRUE(harness.click(1020));
    // Once as the dialog shows, once after the click on Cancel.
    const QVPaneHost::Tables* main = harness.host()->tablesOf(harness.host()->mainPane());
    ASSERT_NE(main, nullptr);
    // The expected line is built from the host's own row count for the main pane, so adding rows
    // to that key table does not break the test. With 30 rows it would end in ":30 QVDuplex
    // Options".
    const std::string hook = "Options.CMPostUpdateUIConstraintsPLISTArgument:" +
                             std::to_string(main->keyCount) + " QVDuplex Options";
    EXPECT_EQ(only(TestPaneTrace(harness), {"Options.CMPostUpdate"}),
              (std::vector<std::string>{hook, hook}));
}

TEST(PaneLifeCycle, EndsObjectsThenThePlugInThenItsOutlets)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    TestPaneTraceClear(harness);
    // Ends the host by hand while the harness still lives, so the trace can be read afterwards.
    // The objects go in the order in which the load made their control tables.
    harness.host()->terminate();
    std::vector<std::string> ending = TestPaneTrace(harness);
    EXPECT_EQ(ending, (std::vector<std::string>{"Main1M.CMTerminate", "Options.CMTerminate",
                                                "Secret.CMTerminate", "Detail.CMTerminate",
                                                "Plugin.CMTerminate", "Plugin.CMReleasePluginOutlet"}));
}

TEST(PaneLifeCycle, SessionChoosesTheActiveVariantOfARole)
{
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    // Set before the harness is built from the fixture. Each pair names a role and the variant
    // that is active in it.
    fixture.activeVariants = {{"Main", "2M"}, {"Secret", "2M"}};
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("TestPane"));
    std::vector<std::string> trace = TestPaneTrace(harness);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Main2M.CMMakeCTLtable"), trace.end());
    // The variant that was not chosen must not even make its control table; having both in the
    // trace would mean two main panes were set up.
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "Main1M.CMMakeCTLtable"), trace.end());
    ASSERT_NE(harness.host()->subWindow("Secret"), nullptr);
    EXPECT_EQ(sCF(harness.host()->subWindow("Secret")->title()), "Secret 2M");
    // Seven is the number of names in the load trace of the first test: the main pane, the five
    // dialogs handed to it and the detail view. Choosing another variant replaces an object and
    // adds none.
    EXPECT_EQ(harness.host()->activeObjects().size(), 7u);
}

TEST(PaneLifeCycle, UnknownVariantOrMissingBundleFailsTheLoad)
{
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    // Main keeps its default here, so the unknown variant of Secret is enough to fail the whole
    // load.
    fixture.activeVariants = {{"Secret", "9M"}};
    QVHarness harness(fixture);
    EXPECT_FALSE(harness.load("TestPane"));
    EXPECT_FALSE(harness.load("NoSuchPane"));
    // Each failed load records exactly one failure, in the order of the calls. That makes index 0
    // the variant and index 1 the bundle, and shows that a harness can be asked again after a
    // failed load.
    ASSERT_EQ(harness.failures().size(), 2u);
    EXPECT_NE(harness.failures()[0].find("9M"), std::string::npos);
    EXPECT_NE(harness.failures()[1].find("Info.plist"), std::string::npos);
}

TEST(PaneLifeCycle, PlugInWithoutContextStaysInactive)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    // Set before the load, because the plug-in decides during its initialization whether it
    // becomes active.
    harness.setPrintSetting("TestInactive", "True");
    ASSERT_TRUE(harness.load("TestPane"));
    // The load itself succeeds; being inactive is a state of the host and not a failure.
    EXPECT_FALSE(harness.host()->bActive());
    std::vector<std::string> trace = TestPaneTrace(harness);
    // No object of an inactive plug-in is set up, so the trace must not contain the first call a
    // main pane gets.
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "Main1M.CMMakeCTLtable"), trace.end());
    // An inactive plug-in never stops a job.
    EXPECT_TRUE(harness.print());
}
