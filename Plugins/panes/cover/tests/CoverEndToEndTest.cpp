// A scripted Cover session on the bundled PPD, printed: its print settings become CUPS
// options, and the built filter inserts the front cover they ask for into the job stream.

#include <gtest/gtest.h>

#include <string>

#include "CoverHarnessFixture.h"
#include "psToQVZelPS/tests/GhostscriptProbe.h"

namespace {

// The options of a printed session in which the user asked for a front cover or not.
std::string sPrintedOptions(const CoverHarnessFolder& folder, bool frontCover)
{
    QVHarness harness(folder.fixture());
    EXPECT_TRUE(harness.load("Cover"));
    EXPECT_TRUE(harness.show());
    if (frontCover) {
        EXPECT_TRUE(harness.click(1002));
        EXPECT_TRUE(harness.choose(1003, "PrintedSingle"));
        EXPECT_TRUE(harness.choose(1004, "Tray5"));
    }
    EXPECT_TRUE(harness.print());
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
    return harness.exportOptions();
}

filter_test::FilterResult stRunFilter(const CoverHarnessFolder& folder, const std::string& options,
                                      const std::string& document)
{
    return filter_test::stRunFilter(
        {"42", "tester", "report", "1", options},
        {{"PPD", sCoverSourcePath("Resources/V4620/V4620.ppd")},
         {"TMPDIR", folder.path()},
         {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
         {"QV_APPSUPPORT_ROOT", folder.path()}},
        document);
}

} // namespace

// The user turns the front cover on, printed on one side, from the bypass tray (position 38):
// the first page goes on the cover from that tray, the body from the automatic tray.
TEST(CoverEndToEnd, PrintedFrontCoverComesFromItsTray)
{
    CoverHarnessFolder folder;
    const std::string options = sPrintedOptions(folder, true);
    EXPECT_NE(options.find("FrontCoverPage=True"), std::string::npos) << options;
    const filter_test::FilterResult run =
        stRunFilter(folder, options, gs_probe::sLabelledDocument(3));
    ASSERT_EQ(run.status, 0) << run.err;

    const size_t coverTray = run.out.find("/MediaPosition 38>>setpagedevice");
    const size_t firstPage = run.out.find("%%Page: 1 1");
    const size_t bodyTray =
        run.out.find("<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice");
    const size_t secondPage = run.out.find("%%Page: 2 2");
    ASSERT_NE(coverTray, std::string::npos) << run.out;
    EXPECT_LT(coverTray, firstPage);
    EXPECT_GT(bodyTray, firstPage);
    EXPECT_LT(bodyTray, secondPage);

    filter_test::TempDir dir;
    const gs_probe::ProbeResult render = gs_probe::stRender(dir, run.out);
    EXPECT_TRUE(render.rendered);
    EXPECT_EQ(gs_probe::sTranscript(render),
              "pos38 media=plain duplex=false tumble=false [P1] auto duplex=false tumble=false "
              "[P2] [P3]");
}

// The same session without the cover: no cover tray anywhere in the job.
TEST(CoverEndToEnd, NoCoverNoCoverTray)
{
    CoverHarnessFolder folder;
    const std::string options = sPrintedOptions(folder, false);
    const filter_test::FilterResult run =
        stRunFilter(folder, options, gs_probe::sLabelledDocument(3));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("/MediaPosition 38"), std::string::npos) << options;
    EXPECT_NE(run.out.find("(P3) qvlabel"), std::string::npos);
}
