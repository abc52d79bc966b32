// A list with both covers and 30 page rows, saved into a print dialog's settings on the bundled
// PPD with the shipped data: the harness's CUPS options run the built filter, once directly
// and once in a real CUPS queue, and every enabled number becomes its block of PJL lines. And
// a user printing a list with a conflicting row through the Leafwise bundle: the filter writes
// the list's other rows and nothing of the conflicting one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppKit/NSString.h"
#include "FilterProcess.h"
#include "LeafwiseListStore.h"
#include "LeafwiseRows.h"
#include "harness/QVHarness.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVTrayViewInfo.h"
#include "psToQVZelPS/tests/CupsServer.h"

namespace fs = std::filesystem;

namespace {

// Carries Leafwise lists from the pane code to the PJL the filter writes. Each path first copies
// the shipped plists into a temporary folder; a harness session on that folder then builds or
// loads a list and exports the print settings as one options string. That string goes to the
// filter as an argument, or to lp for a queue on a test CUPS server, and the resulting stream is
// searched for PJL text. The two fixture tests share the options that SetUp prepares, while the
// session test makes its own folder and options.
std::string sSource(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

// The data folder the filter and panekit read, with the shipped files.
void vInstallShippedData(const std::string& printersRoot)
{
    const std::string plist = printersRoot + "/QUARVOVELSTIN/V4620/Plist";
    fs::create_directories(plist);
    // copy_file gets no overwrite option, so it throws when the target already exists. A printers
    // root can therefore be filled only once, and the callers pass a fresh folder.
    for (const char* file : {"FilterCustomize.plist", "CustomInfo.plist"})
        fs::copy_file(sSource(std::string("Resources/V4620/") + file), plist + "/" + file);
}

// The print settings' options after the list was saved as the list-edit dialog saves it: the
// two body rows, then page rows added and typed one by one as the user does; page row 17 is
// left conflicting.
std::string sSavedListOptions(const std::string& folder)
{
    // The checks in this function are EXPECT ones because gtest's ASSERT macros need a function
    // returning void, and this one returns the options. A failed step is recorded and the
    // remaining steps still run.
    QVHarnessFixture fixture;
    fixture.ppdPath = sSource("Resources/V4620/V4620.ppd");
    fixture.dataRoot = folder + "/Printers";
    fixture.userRoot = folder + "/User";
    fixture.adminRoot = folder + "/Admin";
    QVHarness harness(fixture);
    QVSession session = harness.openSession("Leafwise");
    // The covers are plain print settings and not rows of the list, yet they take the first two
    // numbers of the job: front 01, back 02. Page row n therefore gets number n + 2, so row 1
    // becomes 03, row 17 becomes 19 and row 30 becomes 32.
    for (const auto& [key, value] :
         {std::pair<const char*, const char*>{"FrontCoverPage", "True"},
          {"FrontCoverOption", "PrintedSingle"}, {"FrontCoverTray", "Tray1"},
          {"BackCoverPage", "True"}, {"BackCoverOption", "BlankPrinter"},
          {"BackCoverTray", "Tray5"}, {"QVDuplex", "Single"}, {"QVInputSlot", "Auto"}})
        harness.setPrintSetting(key, value);

    _LeafWisePluginContextBlock context = {};
    context.QVSession = session;
    EXPECT_TRUE(bLeafwiseContextAllocateTables(&context, iLeafwiseReadMaxDetailCount(session)));
    // The context only points at this local tray table, so the table has to stay alive until the
    // save is done and is terminated after it.
    TrayViewInfo trays = {};
    EXPECT_EQ(DetailViewTrayInit(&trays, nullptr, session), 0);
    context.detailView = &trays;
    context.listEditEnableOverall = 1;

    _ListDetailTable* rows = context.listEditDialogDetailListTable[0];
    // The two body rows frame the list. They are filled in by hand, with the count set to 2 below,
    // because the page rows are added to a list that already has them.
    rows[0].used = rows[1].used = 1;
    rows[0].startPage = kLeafwiseFirstBodyStartPage;
    rows[1].startPage = kLeafwiseLastBodyStartPage;
    vLeafwiseSetString(&rows[0].keys[kLeafwisePrintType], CFSTR("Single"));
    context.listEditDialogDetailListCount[0] = 2;
    LeafwiseRowChoices choices = {};
    choices.keys[kLeafwisePrintType] = CFSTR("Single");
    choices.keys[kLeafwisePaperSource] = CFSTR("Tray2");
    choices.keys[kLeafwiseFinishStapling] = CFSTR("True");
    // The expected return value is the new row's index: rows[0] is the first body row, so page
    // rows run from index 1 to 30. The last row gets "30,33-35" instead of its own number, so a
    // single row carrying both a page and a range is covered too.
    for (int page = 1; page <= 30; ++page) {
        EXPECT_EQ(iLeafwiseAddPageRow(&context, choices), page);
        std::string text = page == 30 ? "30,33-35" : std::to_string(page);
        CFOwned<CFStringRef> typed(NSStringCreateWithUTF8(text));
        EXPECT_EQ(iLeafwiseTypePageNumber(&context, typed.get()), 0) << text;
    }
    // Thirty page rows fill the list; one more is refused with -1.
    EXPECT_EQ(iLeafwiseAddPageRow(&context, choices), -1);
    // The flag is set by hand, after the typing and just before the save, so the test does not
    // depend on a rule that finds conflicts. Index 17 is page row 17 because the first body row
    // holds index 0.
    rows[17].conflict = 1;

    // The save writes into the session's print settings dictionary, which is why the tray table
    // and the context's tables can be released before the options are exported.
    EXPECT_EQ(ListEditSaveData(&context, nullptr, PDECoreGetPrintSettingQVDictionary(session),
                               kQVContainerPrintSettings),
              0);
    DetailViewTrayTerminate(&trays);
    vLeafwiseContextFreeTables(&context);
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
    return harness.exportOptions();
}

// The front cover's block: Tray 1 holds the PPD's default paper, and the cover option
// "PrintedSingle" is no exact print-type word.
const char* const kFrontCoverBlock = "@PJL SET QVEXCEPTION = 01\n"
                                     "@PJL SET QVEXCEPTIONPAGE = \"F\"\n"
                                     "@PJL SET QVEXCEPTIONPRINTTYPE = NOSET\n"
                                     "@PJL SET QVEXCEPTIONBINDING = NOSET\n"
                                     "@PJL SET QVEXCEPTIONDUPLEX = OFF\n"
                                     "@PJL SET QVEXCEPTIONINPUTSLOT = TRAY1\n"
                                     "@PJL SET QVEXCEPTIONMEDIATYPE = PLAIN\n"
                                     "@PJL SET QVEXCEPTIONMEDIAWEIGHT = LIGHT\n"
                                     "@PJL SET QVEXCEPTIONMEDIACOLOR = WHITE\n"
                                     "@PJL SET QVEXCEPTIONMEDIAPREPUNCHED = OFF\n"
                                     "@PJL SET QVEXCEPTIONMEDIA2NDSIDE = OFF\n"
                                     "@PJL SET QVEXCEPTIONSTAPLE = NOSET\n"
                                     "@PJL SET QVEXCEPTIONPUNCH = NOSET\n"
                                     "@PJL SET QVEXCEPTIONFINISHSTAPLING = CONT\n"
                                     "@PJL SET QVEXCEPTIONTEXTONTAB = NOSET\n"
                                     "@PJL SET QVEXCEPTIONTABPOSITION = NOSET\n"
                                     "@PJL SET QVEXCEPTIONMEDIATABTYPE = NONE\n";

// Lines in the order the header holds them: the back cover, the first page row, and the last
// two numbers, which reach the job only through the "Reserve" list.
const char* const kOrderedLines[] = {
    "@PJL SET QVEXCEPTION = 02\n@PJL SET QVEXCEPTIONPAGE = \"B\"\n",
    "@PJL SET QVEXCEPTION = 03\n@PJL SET QVEXCEPTIONPAGE = \"1\"\n"
    "@PJL SET QVEXCEPTIONPRINTTYPE = PRINT\n",
    "@PJL SET QVEXCEPTION = 31\n@PJL SET QVEXCEPTIONPAGE = \"29\"\n",
    "@PJL SET QVEXCEPTIONFINISHSTAPLING = END\n",
    "@PJL SET QVEXCEPTION = 32\n@PJL SET QVEXCEPTIONPAGE = \"30,33-35\"\n",
};

// Shared by the direct run and the queue run, so both streams have to meet the same expectations.
void vExpectPerPageHeader(const std::string& stream)
{
    // The whole block is one search string, so its lines must follow each other without a gap. The
    // message shows only the first 4096 bytes because the stream holds the entire job.
    EXPECT_NE(stream.find(kFrontCoverBlock), std::string::npos) << stream.substr(0, 4096);
    size_t at = 0;
    // Each search starts at the previous match, which turns plain searches into an order check.
    // The stapling END line, for instance, must come after the header of number 31 and before that
    // of 32, which places it in the block of page 29. When a text is missing, the position stays
    // where it was and the later ones are still checked.
    for (const char* lines : kOrderedLines) {
        size_t found = stream.find(lines, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << lines;
        if (found != std::string::npos)
            at = found;
    }
    // Page row 17 conflicts: its number 19 is switched off and writes nothing.
    EXPECT_EQ(stream.find("QVEXCEPTION = 19\n"), std::string::npos);
    // The neighbours, page rows 16 and 18, must be there. This shows that 19 alone was left out
    // and that the numbers after it did not move up.
    EXPECT_NE(stream.find("QVEXCEPTION = 18\n"), std::string::npos);
    EXPECT_NE(stream.find("QVEXCEPTION = 20\n"), std::string::npos);
}

class LeafwiseEndToEnd : public ::testing::Test
{
protected:
    // Runs before each fixture test, so each one gets its own folder and a freshly saved list.
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal. The result points into that array and is copied to
        // mFolder before the array goes out of scope.
        char pattern[] = "/tmp/LeafwiseEndToEnd.XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        mFolder = made;
        vInstallShippedData(mFolder + "/Printers");
        mOptions = sSavedListOptions(mFolder);
    }
    // gtest calls this even when SetUp stopped at its assertion. mFolder is then empty and there
    // is nothing to remove; the error_code overload keeps a failed removal from throwing.
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }
    std::string mFolder;
    std::string mOptions;
};

// A user's session in the Leafwise bundle: the stored list "Report", whose blank page 3
// staples, is printed; the print-time question is answered OK.
std::string sPrintedSessionOptions(const std::string& folder)
{
    const std::string user = folder + "/User/V4620";
    fs::create_directories(user);
    // The file name must match the queue name given to the fixture below. The four arrays run in
    // parallel, one entry per row: index 2 is page "3" with type Blank and staple On, the
    // conflicting row, and the first and last entries are the body rows with empty page text. The
    // stream is a temporary, so the file is closed before the harness starts.
    std::ofstream(user + "/ReportQueue.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>PP-Array</key><array><dict><key>PP-Name</key><string>Report</string>"
           "<key>PP-PageNumber</key><array><string></string><string>1-2</string>"
           "<string>3</string><string>5</string><string></string></array>"
           "<key>PP-PrintTypeValue</key><array><string>Single</string><string>Single</string>"
           "<string>Blank</string><string>Double</string><string>Single</string></array>"
           "<key>PP-InputSlotValue</key><array><string></string><string>Tray2</string>"
           "<string>Same</string><string>Same</string><string></string></array>"
           "<key>PP-StapleValue</key><array><string>None</string><string>Same</string>"
           "<string>On</string><string>Same</string><string>None</string></array>"
           "</dict></array></dict></plist>\n";
    QVHarnessFixture fixture;
    fixture.ppdPath = sSource("Resources/V4620/V4620.ppd");
    fixture.dataRoot = folder + "/Printers";
    fixture.userRoot = folder + "/User";
    fixture.adminRoot = folder + "/Admin";
    fixture.queueName = "ReportQueue";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    QVHarness harness(fixture);
    harness.setPrintSetting("QVDuplex", "Single");
    EXPECT_TRUE(harness.load("Leafwise"));
    // The Tray pane builds the print dialog's constraint help table at print time.
    EXPECT_EQ(PDECoreCreateCSTHelpTableArgument(harness.session(), 1), 0);
    EXPECT_TRUE(harness.show());
    EXPECT_TRUE(harness.click(1000));
    // Row 0 is "Report", the one list in the stored file.
    EXPECT_TRUE(harness.selectRow(1001, 0));
    // The answer is queued before print() because the question comes up while that call runs. The
    // alert count afterwards shows that it was asked exactly once.
    harness.queueAlertAnswer(1);
    EXPECT_TRUE(harness.print());
    EXPECT_EQ(harness.alerts().size(), 1u);
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
    return harness.exportOptions();
}

} // namespace

TEST(LeafwiseEndToEndSession, ConflictingRowStaysOutOfThePrintedList)
{
    char pattern[] = "/tmp/LeafwiseSession.XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    const std::string folder = made;
    vInstallShippedData(folder + "/Printers");
    const std::string options = sPrintedSessionOptions(folder);
    // The arguments are those of a CUPS filter: job id, user, title, copies and options. No file
    // name follows, so the document is handed over separately. QV_PRINTERS_ROOT names the same
    // folder the harness used as its data root.
    filter_test::FilterResult run = filter_test::stRunFilter(
        {"43", "tester", "report", "1", options},
        {{"PPD", sSource("Resources/V4620/V4620.ppd")},
         {"TMPDIR", folder},
         {"QV_PRINTERS_ROOT", folder + "/Printers"},
         {"QV_APPSUPPORT_ROOT", folder}},
        filter_test::sReadFile(sSource("Resources/V4620/sample.ps")));
    ASSERT_EQ(run.status, 0) << run.err;
    // No cover is set in this session, so page rows start at number 01. Pages "1-2" are Single and
    // give DUPLEX = OFF; page "5" is Double and gives ON.
    const std::string first = "@PJL SET QVEXCEPTION = 01\n"
                              "@PJL SET QVEXCEPTIONPAGE = \"1-2\"\n"
                              "@PJL SET QVEXCEPTIONPRINTTYPE = PRINT\n"
                              "@PJL SET QVEXCEPTIONBINDING = NOSET\n"
                              "@PJL SET QVEXCEPTIONDUPLEX = OFF\n"
                              "@PJL SET QVEXCEPTIONINPUTSLOT = TRAY2\n";
    const std::string third = "@PJL SET QVEXCEPTION = 03\n"
                              "@PJL SET QVEXCEPTIONPAGE = \"5\"\n"
                              "@PJL SET QVEXCEPTIONPRINTTYPE = PRINT\n"
                              "@PJL SET QVEXCEPTIONBINDING = NOSET\n"
                              "@PJL SET QVEXCEPTIONDUPLEX = ON\n";
    size_t at = run.out.find(first);
    EXPECT_NE(at, std::string::npos) << run.out.substr(0, 4096);
    // The search starts at the first block, so the order is checked too. Page 5 keeps number 03:
    // the conflicting row leaves a gap at 02 and does not shift the rows behind it. If the first
    // block is absent, this check fails as well.
    EXPECT_NE(run.out.find(third, at), std::string::npos) << run.out.substr(0, 4096);
    EXPECT_EQ(run.out.find("QVEXCEPTION = 02\n"), std::string::npos);
    // Looks for the page text as well as the number, so page 3 would also be noticed under another
    // number.
    EXPECT_EQ(run.out.find("QVEXCEPTIONPAGE = \"3\""), std::string::npos);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST_F(LeafwiseEndToEnd, NumberedKeysBecomeTheFiltersPerPageLines)
{
    // Checks the options before the filter runs, which separates a fault in saving the list from
    // one in the filter. Number 32 is the highest: two covers plus 30 page rows.
    EXPECT_NE(mOptions.find("PP-Enable_32=true"), std::string::npos) << mOptions;
    EXPECT_NE(mOptions.find("PP-PageNumber_01=46"), std::string::npos) << mOptions;
    filter_test::FilterResult run = filter_test::stRunFilter(
        {"42", "tester", "report", "1", mOptions},
        {{"PPD", sSource("Resources/V4620/V4620.ppd")},
         {"TMPDIR", mFolder},
         {"QV_PRINTERS_ROOT", mFolder + "/Printers"},
         {"QV_APPSUPPORT_ROOT", mFolder}},
        filter_test::sReadFile(sSource("Resources/V4620/sample.ps")));
    ASSERT_EQ(run.status, 0) << run.err;
    vExpectPerPageHeader(run.out);
}

TEST_F(LeafwiseEndToEnd, NumberedKeysPassARealPrintQueue)
{
    cups_test::CupsServer cups(QV_FILTER_PATH);
    // Here CUPS launches the filter, not the test, so the plists go under the server's own
    // directory and their root is passed when the server starts.
    const std::string printers = cups.sDirectory() + "/printers";
    vInstallShippedData(printers);
    ASSERT_TRUE(cups.bStart({{"QV_PRINTERS_ROOT", printers}})) << cups.sLog();
    // Stands in for the printer. Its port must be known before the queue is added, because the
    // queue's socket address contains it.
    cups_test::JobCatcher printer;
    ASSERT_GT(printer.port(), 0);
    const cups_test::ProgramResult added = cups.stLpadmin(
        {"-p", "V4620", "-E", "-v", "socket://127.0.0.1:" + std::to_string(printer.port()), "-P",
         sSource("Resources/V4620/V4620.ppd")});
    ASSERT_EQ(added.status, 0) << added.output;
    // The whole options string is one -o argument; lp splits it into single options at the spaces.
    const cups_test::ProgramResult printed =
        cups.stLp({"-d", "V4620", "-o", mOptions, sSource("Resources/V4620/sample.ps")});
    ASSERT_EQ(printed.status, 0) << printed.output;
    std::string stream;
    // lp returns once the job is queued, so the test has to wait for the data, here for at most 60
    // seconds.
    ASSERT_TRUE(printer.bReceive(std::chrono::seconds(60), &stream)) << cups.sLog();
    vExpectPerPageHeader(stream);
}
