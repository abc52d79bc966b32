// A real CUPS queue: cupsd runs pstops and the built filter for a PostScript job given with
// lp options, and the socket backend delivers the job stream to a listener on 127.0.0.1.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "psToQVZelPS/tests/CupsServer.h"

namespace {

using cups_test::CupsServer;
using cups_test::JobCatcher;
using cups_test::ProgramResult;

// Prints two jobs through a CUPS server started by the test and compares the bytes that reach the
// printer's end. The customize list is put in place before the server starts, the listener opens
// before the queue is made because the device address holds its port, and only then are jobs sent.
// The first job carries its settings as lp options; the second leaves out the name keys and gives
// a title and user instead.
const std::string kUel = "\x1b%-12345X";

TEST(PrintQueue, LpOptionsReachTheJobHeader)
{
    CupsServer cups(QV_FILTER_PATH);
    const std::string printers = cups.sDirectory() + "/printers";
    const std::string plistDir = printers + "/QUARVOVELSTIN/V4620/Plist";
    std::filesystem::create_directories(plistDir);
    const std::string shipped =
        std::string(QV_SOURCE_DIR) + "/Resources/V4620/FilterCustomize.plist";
    // copy_file needs the directory to exist and throws if the copy fails, which ends the test
    // before the server starts.
    std::filesystem::copy_file(shipped, plistDir + "/FilterCustomize.plist");
    ASSERT_TRUE(cups.bStart({{"QV_PRINTERS_ROOT", printers}})) << cups.sLog();

    JobCatcher printer;
    ASSERT_GT(printer.port(), 0);
    // -E stands after -p, where it enables the queue and lets it accept jobs; ahead of -p it would
    // ask for encryption.
    const ProgramResult added = cups.stLpadmin(
        {"-p", "V4620", "-E", "-v", "socket://127.0.0.1:" + std::to_string(printer.port()), "-P",
         std::string(QV_SOURCE_DIR) + "/Resources/V4620/V4620.ppd"});
    ASSERT_EQ(added.status, 0) << added.output << cups.sLog();

    // Booleans travel through IPP and come back as "QVCollate" / "noOffset"; the hexadecimal
    // values are the panes' encoded secure print ID and password.
    const ProgramResult printed = cups.stLp(
        {"-d", "V4620", "-o", "QVCollate=True", "-o", "Offset=False", "-o", "OutputMethod=Secure",
         "-o", "SecureName=6A6F623031", "-o", "SecureKey=31323334", "-o",
         "com.apple.print.JobInfo.PMJobName=Report", "-o",
         "com.apple.print.JobInfo.PMJobOwner=owner01", "-o", "PP-Enable_31=true", "-o",
         "PP-PageNumber_31=352D37", std::string(QV_SOURCE_DIR) + "/Resources/V4620/sample.ps"});
    ASSERT_EQ(printed.status, 0) << printed.output;

    std::string stream;
    ASSERT_TRUE(printer.bReceive(std::chrono::seconds(60), &stream)) << cups.sLog();
    // The hex pairs decode as characters: 6A 6F 62 30 31 is job01, 31 32 33 34 is 1234 and 35 2D
    // 37 is 5-7. Comparing one unbroken prefix also fixes the order of the lines and rules out
    // extra ones between them.
    const std::string header = kUel + "@PJL JOB\n"
                                      "@PJL SET JOBNAME = \"Report\"\n"
                                      "@PJL SET USERNAME = \"owner01\"\n"
                                      "@PJL SET QVCOLLATE = ON\n"
                                      "@PJL SET QVOFFSET = OFF\n"
                                      "@PJL SET HOLD = ON\n"
                                      "@PJL SET HOLDTYPE = PRIVATE\n"
                                      "@PJL SET QVSECUREJOBID = \"job01\"\n"
                                      "@PJL SET HOLDKEY = \"1234\"\n"
                                      "@PJL SET QVEXCEPTION = 31\n"
                                      "@PJL SET QVEXCEPTIONPAGE = \"5-7\"\n"
                                      "@PJL ENTER LANGUAGE = POSTSCRIPT\n"
                                      "%!PS-Adobe-3.0\n";
    EXPECT_EQ(stream.substr(0, header.size()), header) << cups.sLog();
    const std::string end = "%%EOF\n" + kUel + "@PJL EOJ\n" + kUel + "\n";
    // Keeps the subtraction below from wrapping on a stream shorter than the trailer.
    ASSERT_GE(stream.size(), end.size());
    EXPECT_EQ(stream.substr(stream.size() - end.size()), end);
    // Shows that the body came through as well, down to the sample's second page.
    EXPECT_NE(stream.find("(V4620 sample job: page 2) show"), std::string::npos);

    // Without the printing system's name keys, the job's title and user come from cupsd's
    // command line.
    const ProgramResult titled =
        cups.stLp({"-d", "V4620", "-t", "Quarterly", "-U", "clerk",
                   std::string(QV_SOURCE_DIR) + "/Resources/V4620/sample.ps"});
    ASSERT_EQ(titled.status, 0) << titled.output;
    std::string second;
    ASSERT_TRUE(printer.bReceive(std::chrono::seconds(60), &second)) << cups.sLog();
    const std::string named = kUel + "@PJL JOB\n"
                                     "@PJL SET JOBNAME = \"Quarterly\"\n"
                                     "@PJL SET USERNAME = \"clerk\"\n";
    // Only the opening lines are compared, so whatever follows the user name is left open for this
    // job.
    EXPECT_EQ(second.substr(0, named.size()), named) << cups.sLog();
}

} // namespace
