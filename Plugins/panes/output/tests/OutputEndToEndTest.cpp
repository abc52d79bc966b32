// A scripted Output session on the bundled PPD, printed: its print settings become CUPS
// options, and the filter with the shipped FilterCustomize.plist writes the Output part of
// the job header from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FilterProcess.h"
#include "OutputHarnessFixture.h"

namespace {

QVModalScript fill(const char* first, const char* second)
{
    return [first, second](QVHarnessModal& dialog) {
        dialog.type(2, first);
        if (second)
            dialog.type(3, second);
        dialog.click(201);
    };
}

// The shipped secure print 1M: ID, password, OK.
QVModalScript fillSecure(const char* id, const char* password)
{
    return [id, password](QVHarnessModal& dialog) {
        dialog.type(4002, id);
        dialog.type(4004, password);
        dialog.click(4201);
    };
}

std::string sReadSource(const std::string& relative)
{
    std::ifstream in(sOutputSourcePath(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(OutputEndToEnd, PrintedSessionBecomesTheOutputJobHeader)
{
    OutputHarnessFolder folder;
    std::filesystem::copy_file(sOutputSourcePath("Resources/V4620/FilterCustomize.plist"),
                               folder.path() +
                                   "/Printers/QUARVOVELSTIN/V4620/Plist/FilterCustomize.plist");
    std::string options;
    {
        QVHarness harness(folder.fixture());
        ASSERT_TRUE(harness.load("OutputScripted"));
        ASSERT_TRUE(harness.show());
        harness.onModal("SecurePrint", fillSecure("alice", "s3cret"));
        ASSERT_TRUE(harness.choose(1002, "Secure"));
        harness.onModal("SendEmail", fill("a@example.org", nullptr));
        ASSERT_TRUE(harness.click(1003));
        harness.onModal("Authentication", fill("bob", "pw"));
        ASSERT_TRUE(harness.click(1004));
        harness.onModal("AccountTrack", fill("Sales", "4711"));
        ASSERT_TRUE(harness.click(1005));
        ASSERT_TRUE(harness.click(1006));
        ASSERT_TRUE(harness.print());
        options = harness.exportOptions();
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }
    // Edit texts travel encoded, never in the clear.
    EXPECT_EQ(options.find("s3cret"), std::string::npos) << options;
    EXPECT_NE(options.find("OutputMethod=Secure"), std::string::npos) << options;

    filter_test::FilterResult run = filter_test::stRunFilter(
        {"42", "tester", "report", "1", options},
        {{"PPD", sOutputSourcePath("Resources/V4620/V4620.ppd")},
         {"TMPDIR", folder.path()},
         {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
         {"QV_APPSUPPORT_ROOT", folder.path()}},
        sReadSource("Resources/V4620/sample.ps"));
    ASSERT_EQ(run.status, 0) << run.err;
    const char* const expected[] = {
        "@PJL SET QVCOLLATE = ON\n",
        "@PJL SET QVOFFSET = ON\n",
        "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PRIVATE\n"
        "@PJL SET QVSECUREJOBID = \"alice\"\n@PJL SET HOLDKEY = \"s3cret\"\n",
        "@PJL SET QVEMAILNOTICE = ON\n@PJL SET QVEMAILADDRESS = \"a@example.org\"\n",
        "@PJL SET QVUSERAUTH = ON\n@PJL SET QVAUTHUSERNAME = \"bob\"\n"
        "@PJL SET QVAUTHPASSWORD = \"pw\"\n",
        "@PJL SET QVACCOUNTTRACK = ON\n@PJL SET QVDEPARTMENTNAME = \"Sales\"\n"
        "@PJL SET QVDEPARTMENTPASSWORD = \"4711\"\n",
    };
    size_t at = 0;
    for (const char* lines : expected) {
        size_t found = run.out.find(lines, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << lines;
        if (found != std::string::npos)
            at = found;
    }
}
