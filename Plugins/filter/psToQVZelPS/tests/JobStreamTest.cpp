// The built filter with a customisation file: frame, header, feature replacement and end of
// job in the job stream, for small fixtures and for the shipped FilterCustomize.plist.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "psToQVZelPS/FilterCustomize.h"
#include "psToQVZelPS/tests/CustomizeRoot.h"
#include "psToQVZelPS/tests/FilterProcess.h"

namespace {

using filter_test::FilterResult;
using filter_test::sShippedPpd;
using filter_test::stRunFilter;
using filter_test::TempDir;

// The PJL universal exit sequence. The hexadecimal escape ends at the percent sign, which is no
// hexadecimal digit. It must stay above the constants built from it, since objects in one source
// file are initialised in the order of their definition.
const std::string kUel = "\x1b%-12345X";
const std::string kJob = kUel + "@PJL JOB\n";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
// The end of job has two exit sequences: one in front of the EOJ command, and one after it on a
// line of its own.
const std::string kEnd = kUel + "@PJL EOJ\n" + kUel + "\n";
const char kShipped[] = "Resources/V4620/FilterCustomize.plist";

// Reads the file from the source tree, so the tests follow the customisation that ships and not a
// copy of it.
std::string sShippedFile()
{
    return CustomizeRoot::sReadFile(std::string(QV_SOURCE_DIR) + "/" + kShipped);
}

// One run of the filter program: customisation file, option text and input document, with the
// complete output expected.
struct StreamCase
{
    const char* name;
    const char* fixture;   // NULL: the shipped file
    std::string options;
    std::string document;
    std::string expected;
};

// The block names DuplexOff and has an old body, so the output shows whether the body was kept or
// replaced. The lines around the body stay the same in both outcomes.
const std::string kFeatureDocument =
    "%!PS\n%%BeginFeature: *QVDuplex DuplexOff\nold duplex code\n%%EndFeature\nshowpage\n";

// The encoded values of the first case can be read off: 6A6F623031 is "job01", 31323334 is "1234"
// and 352D37 is "5-7". PP-Enable_31=true brings three lines with it, while PP-Enable_32=false
// brings none. The job name is Report, from the options, although the title argument of the run is
// "title".
const StreamCase kStreamCases[] = {
    {"shipped file: frame, header by serial, document, end of job", nullptr,
     "com.apple.print.JobInfo.PMJobName=Report com.apple.print.JobInfo.PMJobOwner=owner01 "
     "QVCollate=True OutputMethod=Secure SecureName=6A6F623031 SecureKey=31323334 "
     "PP-Enable_31=true PP-PageNumber_31=352D37 PP-PrintType_31=PRINT PP-Enable_32=false",
     "%!PS\nshowpage\n%%EOF\n",
     kJob +
         "@PJL SET JOBNAME = \"Report\"\n"
         "@PJL SET USERNAME = \"owner01\"\n"
         "@PJL SET QVCOLLATE = ON\n"
         "@PJL SET HOLD = ON\n"
         "@PJL SET HOLDTYPE = PRIVATE\n"
         "@PJL SET QVSECUREJOBID = \"job01\"\n"
         "@PJL SET HOLDKEY = \"1234\"\n"
         "@PJL SET QVEXCEPTION = 31\n"
         "@PJL SET QVEXCEPTIONPAGE = \"5-7\"\n"
         "@PJL SET QVEXCEPTIONPRINTTYPE = PRINT\n" +
         kEnter + "%!PS\nshowpage\n%%EOF\n" + kEnd},
    {"matched feature block: the body is the code for the current value", "features.plist",
     "QVDuplex=Double Binding=LongEdge", kFeatureDocument,
     kJob + "@PJL SET BINDING=LONGEDGE\n" + kEnter +
         "%!PS\n%%BeginFeature: *QVDuplex DuplexOff\n<< /Duplex true >> setpagedevice\n"
         "%%EndFeature\nshowpage\n" +
         kEnd},
    {"feature block with no value for its option is kept", "features.plist", "",
     kFeatureDocument, kJob + kEnter + kFeatureDocument + kEnd},
    {"feature block of another keyword is kept", "features.plist", "QVDuplex=Double",
     "%!PS\n%%BeginFeature: *PageSize A4\n<</PageSize[595 842]>>setpagedevice\n"
     "%%EndFeature\n",
     kJob + kEnter +
         "%!PS\n%%BeginFeature: *PageSize A4\n<</PageSize[595 842]>>setpagedevice\n"
         "%%EndFeature\n" +
         kEnd},
    {"no categories: the frame without header lines", "reserve-empty-pdename.plist",
     "QVCollate=1", "%!PS\n", kJob + kEnter + "%!PS\n" + kEnd},
    {"spooled job: frame and header pass through spool file A", "features.plist",
     "Combination=2x2 Binding=LongEdge", "%!PS\n%%Page: 1 1\nshowpage\n",
     kJob + "@PJL SET BINDING=LONGEDGE\n" + kEnter + "%!PS\n%%Page: 1 1\nshowpage\n" + kEnd},
};

TEST(JobStream, CustomisationFileShapesTheJobStream)
{
    for (const StreamCase& c : kStreamCases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so a fixture installed by one cannot be found by the next.
        CustomizeRoot root;
        if (c.fixture != nullptr)
            root.vInstallFixture(c.fixture);
        else
            root.vInstallText(sShippedFile());
        // Used as both spool directory and application-support root, so files left in either place
        // are seen by the check at the end of the loop.
        TempDir tmp;
        // The arguments follow the CUPS filter order: job number, user, title, copies, options.
        const FilterResult result = stRunFilter(
            {"42", "user", "title", "1", c.options},
            {{"PPD", sShippedPpd()},
             {"TMPDIR", tmp.path()},
             {"QV_PRINTERS_ROOT", root.sRoot()},
             {"QV_APPSUPPORT_ROOT", tmp.path()}},
            c.document);
        // The filter's error output is added to the message, because the bytes alone rarely tell
        // why a run failed.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected);
        // A filter that leaves a spool file behind fails here, which matters most for the spooled
        // case with its Combination option.
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    }
}

// Loads the shipped file in process and compares the option names of the PJL entries, in table
// order, with a fixed list.
TEST(JobStream, ShippedFileNamesEveryPaneKeyOfItsCategories)
{
    CustomizeRoot root;
    root.vInstallText(sShippedFile());
    PsPjlTables tables{};
    ASSERT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
    std::string names;
    // Each name is followed by a space, the last one too, so the expected text has to end in a
    // space as well.
    for (int32_t i = 0; i < tables.pjlCount; ++i)
        names += std::string(tables.pjlEntries[i].optionName) + " ";
    std::string expected =
        "com.apple.print.JobInfo.PMJobName JobNameType QVCollate Offset OutputMethod "
        "SendEMail QVAuthentication QVSection CertServerType CertServerNum NameServerEnable "
        "NameCertServerType ImageShift Chapter DivideOutput EdgeMatching StapleSet PunchSet "
        "CenterErase AdhesiveBinding Trim Fold FDPage FrontPage FrontCreap BackPage BackCreap "
        "CarbonCopyTrayPJL ";
    // Numbers below ten get a leading zero: 7 becomes PP-Enable_07 and 10 becomes PP-Enable_10.
    // The loop runs to 32, two further than the list used for the built-in categories.
    for (int n = 1; n <= 32; ++n)
        expected += "PP-Enable_" + std::string(n < 10 ? "0" : "") + std::to_string(n) + " ";
    expected += "TextSourceProfile TextDestinationProfile PhotoSourceProfile "
                "PhotoDestinationProfile GraphicSourceProfile GraphicDestinationProfile "
                "SimulationProfile ";
    // Comparing one joined string catches a missing, additional, repeated or moved entry at once.
    EXPECT_EQ(names, expected);
    // The shipped file has no PostScript replacements and lists its protected keys as encoded ones
    // only. A key added to the file or moved to another list changes these counts.
    EXPECT_EQ(tables.psCount, 0);
    EXPECT_EQ(tables.encodeCount, 64);
    EXPECT_EQ(tables.desCount, 0);
    EXPECT_EQ(tables.aesCount, 0);
    ossFilterFreePsPjlTables(&tables);
}

// Here title and user are program arguments and not options, since both reach the header by that
// way too.
struct ValueCase
{
    const char* name;
    std::string title;
    std::string user;
    std::string options;
    std::string header;  // the header lines between the frame and ENTER LANGUAGE
};

// Hexadecimal text of the bytes, as the panes encode the keys that the file lists.
std::string sHex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Read as unsigned char, so that a byte above 0x7F does not become a negative index on
    // platforms where char is signed.
    for (unsigned char c : bytes) {
        // The upper four bits come first: a quote, 0x22, gives "22" and a line feed, 0x0A, gives
        // "0A". The text a"b CR LF c becomes 6122620D0A63.
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

// Quotes, CR and LF in a value must be dropped while the rest is kept, so that a value stays
// inside the command it belongs to.
TEST(JobStream, ValuesCannotEndTheirPjlLine)
{
    // The first title loses its quote and both line feeds, and what looked like a second command
    // becomes part of the job name. The encoded name shows that the removal also applies to the
    // result of decoding. The last case checks the opposite: a percent directive, UTF-8 bytes, a
    // backslash, an apostrophe and a tab pass unchanged.
    const ValueCase kCases[] = {
        {"title that closes its string and adds commands", "Q3\" \n@PJL SET COPIES = 99\n",
         "owner01", "",
         "@PJL SET JOBNAME = \"Q3 @PJL SET COPIES = 99\"\n@PJL SET USERNAME = \"owner01\"\n"},
        {"user name with CR and LF", "Report", "own\r\ner\"", "",
         "@PJL SET JOBNAME = \"Report\"\n@PJL SET USERNAME = \"owner\"\n"},
        {"encoded job name", "Report", "owner01",
         "JobNameType=Manual JobName=" + sHex("a\"b\r\nc"),
         "@PJL SET JOBNAME = \"Report\"\n@PJL SET USERNAME = \"owner01\"\n"
         "@PJL SET JOBNAME = \"abc\"\n"},
        {"unquoted value with a line feed", "Report", "owner01",
         "DivideOutput=true PageSection='1-2\n@PJL SET QTY = 9'",
         "@PJL SET JOBNAME = \"Report\"\n@PJL SET USERNAME = \"owner01\"\n"
         "@PJL SET QVDIVIDEOUTPUT = ON\n@PJL SET QVDIVIDEPAGES = 1-2@PJL SET QTY = 9\n"},
        {"every other byte as it came", "Bericht %n \xC3\xBC\\ '\t", "owner01", "",
         "@PJL SET JOBNAME = \"Bericht %n \xC3\xBC\\ '\t\"\n@PJL SET USERNAME = \"owner01\"\n"},
    };
    // One root is enough here, because the cases differ in their values and not in the
    // customisation file.
    CustomizeRoot root;
    root.vInstallText(sShippedFile());
    for (const ValueCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const FilterResult result = stRunFilter(
            {"42", c.user, c.title, "1", c.options},
            {{"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()}, {"QV_APPSUPPORT_ROOT", tmp.path()}},
            "%!PS\n");
        EXPECT_EQ(result.status, 0) << result.err;
        // The header is compared between the two halves of the frame, so a value that broke out of
        // its line would shift the text that follows.
        EXPECT_EQ(result.out, kJob + c.header + kEnter + "%!PS\n" + kEnd);
    }
}

} // namespace
