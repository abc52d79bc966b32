// A scripted Tonecraft session on the bundled PPD with a registered driver profile, printed:
// its print settings become CUPS options, and the built filter with the shipped
// FilterCustomize.plist sends the printer the profile's file name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FilterProcess.h"
#include "TonecraftHarnessFixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kDriverProfile =
    "<key>IQ-ProfileList</key><dict><key>IQ-RGBColor</key><dict>"
    "<key>IQ-kind</key><array><string>2</string></array>"
    "<key>IQ-FileName</key><array><string>mine.icc</string></array>"
    "<key>IQ-ProfileName</key><array><string>Mine</string></array>"
    "<key>OQ-Location</key><array><string>Disk</string></array></dict></dict>";

const char* const kOnePage = "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n"
                             "%%Page: 1 1\nshowpage\n%%EOF\n";

// The options of a printed session in which the user chose the text source profile.
std::string sPrintedOptions(TonecraftHarnessFolder& folder, const std::string& choice)
{
    folder.writeUserFile(kDriverProfile);
    QVHarnessFixture fixture = folder.fixture("3M");
    fixture.activeVariants["QualityAdjustment"] = "2M";
    QVHarness harness(fixture);
    EXPECT_TRUE(harness.load("Tonecraft"));
    EXPECT_TRUE(harness.show());
    harness.onModal("QualityAdjustment", [&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.choose(4010, choice));
        EXPECT_TRUE(dialog.click(4704));
    });
    EXPECT_TRUE(harness.click(1202));
    EXPECT_TRUE(harness.print());
    vExpectNoHarnessFailures(harness);
    return harness.exportOptions();
}

} // namespace

TEST(TonecraftEndToEnd, DriverProfileReachesThePrinterAndAPPDChoiceDoesNot)
{
    const struct
    {
        const char* name;
        const char* choice;
        bool sent;
    } cases[] = {
        {"the registered profile", "mine.icc (Mine) Hard Disk", true},
        {"a profile of the PPD", "sRGB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TonecraftHarnessFolder folder;
        fs::copy_file(sTonecraftSourcePath("Resources/V4620/FilterCustomize.plist"),
                      folder.path() + "/Printers/QUARVOVELSTIN/V4620/Plist/FilterCustomize.plist");
        const std::string options = sPrintedOptions(folder, c.choice);
        const filter_test::FilterResult run = filter_test::stRunFilter(
            {"42", "tester", "report", "1", options},
            {{"PPD", sTonecraftSourcePath("Resources/V4620/V4620.ppd")},
             {"TMPDIR", folder.path()},
             {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
             {"QV_APPSUPPORT_ROOT", folder.path()}},
            kOnePage);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("@PJL SET QVTEXTSOURCEPROFILE = \"mine.icc\"\n") !=
                      std::string::npos,
                  c.sent)
            << options;
        // No other profile key sends anything: their choices are the PPD's.
        EXPECT_EQ(run.out.find("@PJL SET QVPHOTOSOURCEPROFILE"), std::string::npos);
        EXPECT_EQ(run.out.find("QVTEXTSOURCEPROFILE") != std::string::npos, c.sent);
    }
}
