// Scripted Tray sessions on the bundled PPD, printed: their print settings become CUPS
// options, and the built filter with the shipped customisation file feeds the body sheets from
// the tray and on the paper type chosen, and heads the job with the carbon copy trays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrayHarnessFixture.h"
#include "psToQVZelPS/tests/GhostscriptProbe.h"

namespace {

filter_test::FilterResult stRunFilter(const TrayHarnessFolder& folder, const std::string& options,
                                      const std::string& document)
{
    return filter_test::stRunFilter(
        {"42", "tester", "report", "1", options},
        {{"PPD", sTraySourcePath("Resources/V4620/V4620.ppd")},
         {"TMPDIR", folder.path()},
         {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
         {"QV_APPSUPPORT_ROOT", folder.path()}},
        document);
}

std::string sPrinted(QVHarness& harness)
{
    EXPECT_TRUE(harness.print());
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
    return harness.exportOptions();
}

} // namespace

// The user picks tray 2 and, in the tray list dialog, thick paper for it; a front cover from
// the Cover pane makes the filter lay out the sheets itself. The body sheets come from tray 2
// (position 0) with the PPD's code for the paper type.
TEST(TrayEndToEnd, BodySheetsTakeTheTrayAndItsPaperType)
{
    TrayHarnessFolder folder;
    std::string options;
    {
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("Tray"));
        ASSERT_TRUE(harness.show());
        ASSERT_TRUE(harness.choose(1002, "Tray2"));
        harness.onModal("TrayList", [](QVHarnessModal& dialog) {
            EXPECT_TRUE(dialog.selectRow(3000, 1));
            EXPECT_TRUE(dialog.choose(3012, "Thick1"));
            EXPECT_TRUE(dialog.click(3101));
        });
        ASSERT_TRUE(harness.click(1005));
        harness.setPrintSetting("FrontCoverPage", "True");
        harness.setPrintSetting("FrontCoverOption", "PrintedSingle");
        options = sPrinted(harness);
    }
    EXPECT_NE(options.find("QVInputSlot=Tray2"), std::string::npos) << options;
    EXPECT_NE(options.find("MediaType=Thick1"), std::string::npos) << options;
    const filter_test::FilterResult run =
        stRunFilter(folder, options, gs_probe::sLabelledDocument(3));
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t body = run.out.find("%%Page: 2 2");
    ASSERT_NE(body, std::string::npos);
    EXPECT_NE(run.out.rfind("/MediaPosition 0>>setpagedevice", body), std::string::npos);
    EXPECT_NE(run.out.rfind("<</MediaType (Thick1)>>setpagedevice", body), std::string::npos);

    filter_test::TempDir dir;
    const gs_probe::ProbeResult render = gs_probe::stRender(dir, run.out);
    EXPECT_TRUE(render.rendered);
    // The cover on plain paper from the automatic tray, the body on thick paper from tray 2.
    EXPECT_EQ(gs_probe::sTranscript(render),
              "auto media=plain duplex=false tumble=false [P1] pos0 media=Thick1 duplex=false "
              "tumble=false [P2] [P3]");
}

// Carbon copy on for trays 2 and 5 heads the job with their PJL arguments; off, or on without
// the dialog's trays, the header names none, also when an earlier job's value is still in the
// print settings.
TEST(TrayEndToEnd, CarbonCopyTraysReachTheJobHeader)
{
    struct Case
    {
        const char* name;
        bool on;
        std::vector<int> trays; // clicked in the carbon copy dialog
        bool stale;             // the print settings hold an earlier job's trays
        bool line;
    };
    const Case cases[] = {
        {"trays 2 and 5", true, {4102, 4105}, false, true},
        {"carbon copy off", false, {}, false, false},
        {"carbon copy off, an earlier job's trays left", false, {}, true, false},
    };
    const char kLine[] = "@PJL SET QVCARBONCOPY = \"A2,A5\"\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        std::string options;
        {
            QVHarness harness(folder.fixture());
            if (c.stale)
                harness.setPrintSetting("CarbonCopyTrayPJL", "A2,A5");
            ASSERT_TRUE(harness.load("Tray"));
            ASSERT_TRUE(harness.show());
            if (c.on) {
                harness.onModal("CarbonCopy", [&](QVHarnessModal& dialog) {
                    for (int tray : c.trays)
                        EXPECT_TRUE(dialog.click(tray));
                    EXPECT_TRUE(dialog.click(4501));
                });
                ASSERT_TRUE(harness.click(1015));
            }
            options = sPrinted(harness);
        }
        const filter_test::FilterResult run =
            stRunFilter(folder, options, gs_probe::sLabelledDocument(1));
        ASSERT_EQ(run.status, 0) << run.err;
        // With the box off the job carries no trays' argument at all, not an earlier job's.
        EXPECT_EQ(options.find("CarbonCopyTrayPJL=") != std::string::npos, c.line) << options;
        EXPECT_EQ(run.out.find("QVCARBONCOPY") != std::string::npos, c.line) << options;
        if (c.line) {
            EXPECT_NE(run.out.find(kLine), std::string::npos) << run.out.substr(0, 800);
        }
    }
}
