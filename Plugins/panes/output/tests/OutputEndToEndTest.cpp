// Scripted Output sessions on the bundled PPD, printed: their print settings become CUPS
// options, and the built filter with the shipped FilterCustomize.plist writes the Output part
// of the job header from them. What the user typed travels encoded and reaches the printer
// as typed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppKit/NSTableView.h"
#include "AppKit/NSWindow.h"
#include "FilterProcess.h"
#include "OutputHarnessFixture.h"

namespace {

// Opens a dialog from the detail-settings outline by its title; its script runs inside.
void vOpenFromDetailSettings(QVHarness& harness, const char* title)
{
    // The script runs later, inside the click below, and keeps only the pointer, so the title must
    // live that long; the callers pass literals.
    harness.onModal("DetailSet", [title](QVHarnessModal& dialog) {
        // The cast gives null if the view with this tag is not an outline. The assertion then
        // leaves only this script, not the test that called the function.
        NSOutlineView* outline = dynamic_cast<NSOutlineView*>(
            dialog.window()->window()->contentView()->viewWithTag(3002));
        ASSERT_NE(outline, nullptr);
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            // Zeroed for each row, and a title that does not fit in 64 bytes is not converted, so
            // such a row would not match.
            char text[64] = {};
            CFStringGetCString(outline->itemAtRow(row)->title.get(), text, sizeof text,
                               kCFStringEncodingUTF8);
            // Only top-level rows count; a nested row with the same text is not selected.
            if (outline->levelForRow(row) == 0 && std::string(text) == title)
                outline->selectRow(row);
        }
        dialog.click(3101); // any action's update enables Change
        // Opens the selected row's own dialog, so the caller must have registered that dialog's
        // script before calling this function.
        dialog.click(3003);
        dialog.click(3201);
    });
    EXPECT_TRUE(harness.click(1201));
}

// Makes a script that fills fields in the given order and then clicks one button. The texts and
// the tag are captured by value because the script runs after this function has returned.
QVModalScript stType(std::vector<std::pair<int, const char*>> texts, int ok)
{
    return [texts, ok](QVHarnessModal& dialog) {
        for (const auto& text : texts)
            dialog.type(text.first, text.second);
        dialog.click(ok);
    };
}

// One scripted session and what its job must look like. "session" works the pane before printing,
// "printed" is the expected answer of print(), and the three lists are checked against the
// exported options and the filter's output.
struct EndToEndCase
{
    const char* name;
    const char* admin; // the administrator file's inside; NULL: none
    std::function<void(QVHarness&)> session;
    bool printed;
    // Literal header lines, in this order; a job that does not print writes none.
    std::vector<const char*> lines;
    // Texts the user typed: only encoded in the options, as typed in the job stream.
    std::vector<const char*> typed;
    // Lines that must not be in the job stream.
    std::vector<const char*> absent;
};

// What the print system puts into every job.
const char kJobLine[] = "@PJL SET JOBNAME = \"report\"\n@PJL SET USERNAME = \"tester\"\n";

const EndToEndCase kCases[] = {
    {"box: store and print", nullptr,
     [](QVHarness& harness) {
         // The script is registered first because choosing the entry opens the dialog at once. The
         // other cases follow the same order.
         harness.onModal("StoreInBox", stType({{7002, "Quarterly"}, {7004, "12"}}, 7201));
         EXPECT_TRUE(harness.choose(1002, "StorePrint"));
     },
     true,
     {kJobLine, "@PJL SET HOLD = STOREPRINT\n@PJL SET QVBOXNUMBER = \"12\"\n"
                "@PJL SET QVBOXFILENAME = \"Quarterly\"\n"},
     {"Quarterly", "12"},
     {}},
    {"e-mail notice", nullptr,
     [](QVHarness& harness) {
         harness.onModal("SendEmail", stType({{6002, "dana@example.org"}}, 6201));
         EXPECT_TRUE(harness.click(1003));
     },
     true,
     {"@PJL SET QVEMAILNOTICE = ON\n@PJL SET QVEMAILADDRESS = \"dana@example.org\"\n"},
     {"dana@example.org"},
     {}},
    {"job name typed", nullptr,
     [](QVHarness& harness) {
         harness.onModal("JobName", [](QVHarnessModal& dialog) {
             // "Manual" has to come first, since the name field is locked while the name is
             // automatic. The typed name then appears as a second JOBNAME line after the print
             // system's own.
             dialog.choose(8002, "Manual");
             dialog.type(8003, "Budget 2025");
             dialog.click(8201);
         });
         vOpenFromDetailSettings(harness, "Job Name");
     },
     true,
     {kJobLine, "@PJL SET JOBNAME = \"Budget 2025\"\n"},
     {"Budget 2025"},
     {}},
    {"job name automatic", nullptr,
     [](QVHarness& harness) {
         harness.onModal("JobName", [](QVHarnessModal& dialog) {
             dialog.choose(8002, "Manual");
             dialog.type(8003, "Budget 2025");
             // Going back to "Auto" after typing must drop the name: it may appear nowhere in the
             // job, which keeps only the print system's JOBNAME.
             dialog.choose(8002, "Auto");
             dialog.click(8201);
         });
         vOpenFromDetailSettings(harness, "Job Name");
     },
     true,
     {kJobLine},
     {},
     {"Budget 2025"}},
    {"authentication: private user with server type and number", nullptr,
     [](QVHarness& harness) {
         // This dialog opens from within the authentication dialog, at the click on 9100, so its
         // script must be in place before that dialog is shown.
         harness.onModal("ServerSet", [](QVHarnessModal& dialog) {
             dialog.choose(14002, "LDAP");
             dialog.choose(14012, "3");
             dialog.click(9201);
         });
         harness.onModal("Authentication", [](QVHarnessModal& dialog) {
             dialog.choose(9001, "Private");
             dialog.type(9003, "dana");
             dialog.type(9005, "Tr0ub4dor");
             dialog.click(9100);
             dialog.click(9201);
         });
         EXPECT_TRUE(harness.click(1004));
     },
     true,
     {"@PJL SET QVUSERAUTH = ON\n@PJL SET QVAUTHUSERTYPE = PRIVATE\n"
      "@PJL SET QVAUTHUSERNAME = \"dana\"\n@PJL SET QVAUTHPASSWORD = \"Tr0ub4dor\"\n",
      "@PJL SET QVAUTHSERVERTYPE = LDAP\n", "@PJL SET QVAUTHSERVERNUMBER = 3\n"},
     {"dana", "Tr0ub4dor"},
     {}},
    {"account track", nullptr,
     [](QVHarness& harness) {
         harness.onModal("AccountTrack", stType({{10002, "Sales"}, {10004, "4711"}}, 10201));
         EXPECT_TRUE(harness.click(1005));
     },
     true,
     {"@PJL SET QVACCOUNTTRACK = ON\n@PJL SET QVDEPARTMENTNAME = \"Sales\"\n"
      "@PJL SET QVDEPARTMENTPASSWORD = \"4711\"\n"},
     {"Sales", "4711"},
     {}},
    {"authentication pop-up: the password typed at print time", "<key>PopupAuthentication</key>"
                                                               "<string>True</string>",
     [](QVHarness& harness) {
         // Nothing is clicked in the pane: the pop-up appears during print(), so the session only
         // leaves its script behind.
         harness.onModal("Popup", stType({{13005, "dana"}, {13007, "Tr0ub4dor"}}, 9201));
     },
     true,
     {"@PJL SET QVUSERAUTH = ON\n@PJL SET QVAUTHUSERTYPE = PRIVATE\n"
      "@PJL SET QVAUTHUSERNAME = \"dana\"\n@PJL SET QVAUTHPASSWORD = \"Tr0ub4dor\"\n"},
     {"dana", "Tr0ub4dor"},
     {}},
    {"Cancel in the pop-up: no job", "<key>PopupAuthentication</key><string>True</string>",
     [](QVHarness& harness) {
         // The same texts as in the case before, but closed with 9202, so print() must answer
         // false and there is no job to filter.
         harness.onModal("Popup", stType({{13005, "dana"}, {13007, "Tr0ub4dor"}}, 9202));
     },
     false,
     {},
     {},
     {}},
};

} // namespace

TEST(OutputEndToEnd, PrintedSessionsBecomeTheOutputJobHeader)
{
    for (const EndToEndCase& c : kCases) {
        SCOPED_TRACE(c.name);
        OutputHarnessFolder folder;
        // Copied into the folder's own printer tree, which QV_PRINTERS_ROOT later names to the
        // filter.
        std::filesystem::copy_file(sOutputSourcePath("Resources/V4620/FilterCustomize.plist"),
                                   folder.path() +
                                       "/Printers/QUARVOVELSTIN/V4620/Plist/FilterCustomize.plist");
        folder.writeAdminFile(c.admin);
        std::string options;
        {
            // The harness lives only in this block and is gone before the filter starts; the
            // filter gets the session's choices through the copied option string alone.
            QVHarness harness(folder.fixture());
            ASSERT_TRUE(harness.load("Output"));
            // Job name and owner are set before the pane is shown. The same two values are passed
            // to the filter as its title and user arguments.
            harness.setPrintSetting("com.apple.print.JobInfo.PMJobName", "report");
            harness.setPrintSetting("com.apple.print.JobInfo.PMJobOwner", "tester");
            ASSERT_TRUE(harness.show());
            c.session(harness);
            EXPECT_EQ(harness.print(), c.printed);
            options = harness.exportOptions();
            for (const std::string& failure : harness.failures())
                ADD_FAILURE() << failure;
        }
        if (!c.printed)
            continue;
        // The plain text must not occur anywhere in the option string, while its encoded form
        // must. A text for a new case therefore has to be one that no other option contains by
        // chance.
        for (const char* text : c.typed) {
            EXPECT_EQ(options.find(text), std::string::npos) << text << " in " << options;
            EXPECT_NE(options.find(sOutputHex(text)), std::string::npos) << text;
        }

        // The arguments follow the CUPS order: job number, user, title, copies, options. With no
        // file name after them a CUPS filter reads the document from standard input.
        filter_test::FilterResult run = filter_test::stRunFilter(
            {"42", "tester", "report", "1", options},
            {{"PPD", sOutputSourcePath("Resources/V4620/V4620.ppd")},
             {"TMPDIR", folder.path()},
             {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
             {"QV_APPSUPPORT_ROOT", folder.path()}},
            sOutputFileBytes(sOutputSourcePath("Resources/V4620/sample.ps")));
        // A failing filter ends the whole test here, so the remaining cases do not run.
        ASSERT_EQ(run.status, 0) << run.err;
        // Each search starts where the last match began, so the blocks must appear in the listed
        // order. A block that is missing leaves the position alone, and the ones after it are
        // still checked.
        size_t at = 0;
        for (const char* lines : c.lines) {
            size_t found = run.out.find(lines, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << lines;
            if (found != std::string::npos)
                at = found;
        }
        // Searches the whole output from the start, not just the part after the last match.
        for (const char* text : c.absent)
            EXPECT_EQ(run.out.find(text), std::string::npos) << text;
    }
}

TEST(OutputEndToEnd, PasswordTypedAtPrintTimeNeverReachesTheUserFile)
{
    OutputHarnessFolder folder;
    folder.writeAdminFile("<key>PopupAuthentication</key><string>True</string>");
    const std::string user = folder.path() + "/User/V4620/TestQueue.plist";
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Output"));
    ASSERT_TRUE(harness.show());
    // The first print leaves the dialogs' boxes in the file; the pop-up writes nothing there.
    harness.onModal("Popup", stType({{13005, "dana"}, {13007, "first-secret"}}, 9201));
    ASSERT_TRUE(harness.print());
    // Taken after the first print, because that one still writes the dialogs' boxes; from here on
    // the file must stay the same byte for byte.
    std::string before = sOutputFileBytes(user);
    ASSERT_FALSE(before.empty());
    // Only the password is typed this time.
    harness.onModal("Popup", stType({{13007, "second-secret"}}, 9201));
    ASSERT_TRUE(harness.print());
    // Proves that the second pop-up did take the new password; without this the unchanged file
    // would prove little.
    EXPECT_EQ(harness.printSetting("UserKey"), sOutputHex("second-secret"));
    EXPECT_EQ(sOutputFileBytes(user), before);
    // Looks for both passwords in plain and in encoded form. The earlier bytes are enough, since
    // the file was just found equal to them.
    for (const char* secret : {"first-secret", "second-secret"}) {
        EXPECT_EQ(before.find(secret), std::string::npos);
        EXPECT_EQ(before.find(sOutputHex(secret)), std::string::npos);
    }
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}
