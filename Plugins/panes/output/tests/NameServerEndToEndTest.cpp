// The name-server login from end to end: the administrator's dialog carries the name-server
// setting into the job, the login is answered at print time, and the built filter with the
// shipped FilterCustomize.plist writes the name-server lines of the job header, each value as
// typed. Also: the authentication pop-up shows the login although the user saved its
// do-not-show box, and the 2M's screen from the fake printer on 127.0.0.1 adds nothing of its
// own to the job.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "DevAPIPrinterFixture.h"
#include "FilterProcess.h"
#include "OutputHarnessFixture.h"

namespace {

// Both administrator variants the tests open, the 4M and the 2M, are confirmed through this one
// ID.
constexpr int kAdminOK = 9201;

// A bare key and value pair with no dict around it, so more pairs can follow it in the same
// administrator file text.
const char kNameServerOn[] = "<key>NameServerEnable</key><string>NameServer</string>";
// Two lines in one search string: a match needs them adjacent and in this order. That also lets it
// serve as an absent text, since a named user's header has the AUTH line too, but with PRIVATE
// after it.
const char kPublicLine[] = "@PJL SET QVNAMESERVERAUTH = ON\n@PJL SET QVNAMESERVERUSERTYPE = PUBLIC\n";

// Seven header lines as one search string, so order and adjacency are checked along with the
// values. Only the password varies; the server, user, project code and project password are fixed
// here and must equal what the tests type into the login.
std::string sPrivateLines(const char* password)
{
    return std::string("@PJL SET QVNAMESERVERAUTH = ON\n@PJL SET QVNAMESERVERUSERTYPE = PRIVATE\n"
                       "@PJL SET QVNAMESERVERNAME = \"ns1.example\"\n"
                       "@PJL SET QVNAMESERVERUSERNAME = \"dana\"\n"
                       "@PJL SET QVNAMESERVERPASSWORD = \"") +
           password +
           "\"\n@PJL SET QVNAMESERVERPROJECTCODE = \"P-7\"\n"
           "@PJL SET QVNAMESERVERPROJECTPASSWORD = \"pr0j\"\n";
}

// The user file's name-server entries, one "key=value" a line.
std::string sNameServerEntries(const std::string& path)
{
    // Reads the property list as plain lines, not as XML: it relies on each key standing on its
    // own line with its value on the next one.
    std::istringstream file(sOutputFileBytes(path));
    std::string entries;
    for (std::string line; std::getline(file, line);) {
        // A prefix match, so NameServerEnable, NameServerPopupDontShow and other keys beginning
        // this way are gathered, in file order.
        if (line.find("<key>NameServer") == std::string::npos)
            continue;
        std::string value;
        // Takes the value's line out of the stream as well, so the loop goes on at the next key.
        // At the end of the file the value stays empty.
        std::getline(file, value);
        entries += line + value + "\n";
    }
    return entries;
}

std::string sReadSource(const std::string& relative)
{
    // Binary keeps the bytes as they are on disk. A file that does not open gives an empty string,
    // not an error.
    std::ifstream in(sOutputSourcePath(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder with the shipped filter-customisation file.
class NameServerFolder : public OutputHarnessFolder
{
public:
    NameServerFolder()
    {
        // This overload of copy_file throws when the target's directory is missing or the target
        // exists, so the base class must have made the Plist folder by now, without this file in
        // it.
        std::filesystem::copy_file(sOutputSourcePath("Resources/V4620/FilterCustomize.plist"),
                                   path() + "/Printers/QUARVOVELSTIN/V4620/Plist/FilterCustomize.plist");
    }
    QVHarnessFixture fixture(const char* login, const char* admin) const
    {
        // The two-argument overload hides the base class's fixture(), hence the qualified call.
        QVHarnessFixture f = OutputHarnessFolder::fixture();
        f.activeVariants = {{"NameServer", login}, {"Admin", admin}};
        f.adminFileWritable = 1;
        return f;
    }
    // The job stream the filter writes for the options.
    std::string run(const std::string& options) const
    {
        // The five arguments follow the CUPS filter order: job ID, user, title, copies, options.
        // The printers root is this folder's, so the filter finds the FilterCustomize.plist the
        // constructor copied.
        filter_test::FilterResult result = filter_test::stRunFilter(
            {"42", "tester", "report", "1", options},
            {{"PPD", sOutputSourcePath("Resources/V4620/V4620.ppd")},
             {"TMPDIR", path()},
             {"QV_PRINTERS_ROOT", path() + "/Printers"},
             {"QV_APPSUPPORT_ROOT", path()}},
            sReadSource("Resources/V4620/sample.ps"));
        // EXPECT, because a function that returns a value cannot use ASSERT. The output is
        // returned even after a failed run, and the caller's checks then report on it too.
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }
};

// The administrator's dialog confirms its settings: the name-server setting joins the job.
void vAdministratorOK(QVHarness& harness)
{
    // The answer has to be registered before willShow opens the dialog. An ASSERT that fails in
    // this helper ends the helper only; the calling test goes on.
    harness.onModal("Admin", [](QVHarnessModal& dialog) { dialog.click(kAdminOK); });
    ASSERT_EQ(harness.host()->subWindow("Admin")->willShow(nullptr, false), kQVWillShowOK);
    ASSERT_EQ(harness.printSetting("NameServerEnable"), "NameServer");
}

// One login and what the filter must make of it: every text in lines has to occur in the job
// stream and none of those in absent.
struct LoginCase
{
    // Labels the case in failure messages.
    const char* name;
    const char* variant;
    int base;               // 9700 for the 1M, 18000 for the 3M
    // Null leaves the server type unchosen, as the 1M cases do.
    const char* serverType; // 3M
    bool publicUser;
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

// The IDs of the 1M (9701...) and their 3M counterparts.
int iID(int base, int id1M)
{
    // The table cases name their controls by 1M IDs, so for the 1M the ID passes through: 9704
    // stays 9704, while a base of 18000 gives 18007.
    if (base == 9700)
        return id1M;
    // No single offset would do. The first five pairs lie 8303 apart (9701 to 18004, 9708 to
    // 18011), but 9721 goes to 18013 and 9711 to 18015. An ID without a 3M counterpart here gives
    // 0.
    switch (id1M) {
    case 9701: return 18004;
    case 9702: return 18005;
    case 9704: return 18007;
    case 9706: return 18009;
    case 9708: return 18011;
    case 9721: return 18013;
    case 9711: return 18015;
    default: return 0;
    }
}

const LoginCase kLoginCases[] = {
    {"1M, a named user", "1M", 9700, nullptr, false, {sPrivateLines("s3cret")}, {kPublicLine}},
    {"3M, a named user of the name server", "3M", 18000, "NameServer", false,
     {sPrivateLines("s3cret"), "@PJL SET QVNAMESERVERTYPE = NameServer\n"},
     {kPublicLine}},
    {"1M, the public user", "1M", 9700, nullptr, true, {kPublicLine},
     {"QVNAMESERVERUSERNAME", "USERTYPE = PRIVATE"}},
};

} // namespace

TEST(NameServerEndToEnd, TheLoginAtPrintTimeBecomesTheNameServerLines)
{
    // Each case gets its own folder, so no user or administrator file carries over from the login
    // before.
    for (const LoginCase& c : kLoginCases) {
        SCOPED_TRACE(c.name);
        NameServerFolder folder;
        folder.writeAdminFile(kNameServerOn);
        std::string options;
        {
            // The harness lives in an inner block and is gone before the filter runs; only the
            // exported option string crosses over.
            QVHarness harness(folder.fixture(c.variant, "4M"));
            ASSERT_TRUE(harness.load("Output"));
            vAdministratorOK(harness);
            harness.onModal("NameServer", [&](QVHarnessModal& dialog) {
                if (c.serverType)
                    dialog.choose(c.base + 2, c.serverType);
                // The values sPrivateLines expects. They are typed in the public case too, so its
                // absent texts show that a filled-in user name stays out of the header once the
                // public box is on.
                const std::pair<int, const char*> typed[] = {
                    {9701, "ns1.example"}, {9704, "dana"}, {9706, "s3cret"},
                    {9708, "P-7"},         {9721, "pr0j"},
                };
                for (const auto& text : typed)
                    dialog.type(iID(c.base, text.first), text.second);
                if (c.publicUser)
                    dialog.click(iID(c.base, 9702));
                // 9711 is the 1M's OK button and closes the dialog, so it comes after all other
                // input.
                dialog.click(iID(c.base, 9711));
            });
            // Printing is what opens the login here; the count after it makes sure the user is
            // asked once, not again for the same job.
            ASSERT_TRUE(harness.print());
            EXPECT_EQ(harness.modalCount("NameServer"), 1);
            options = harness.exportOptions();
            for (const std::string& failure : harness.failures())
                ADD_FAILURE() << failure;
        }
        // The texts travel encoded, and reach the printer as typed.
        for (const char* text : {"dana", "s3cret", "pr0j", "ns1.example"}) {
            // Both checks hold for the public user as well: the typed texts are still in the
            // options, in their hex form, and it is the filter's output that must leave them out.
            EXPECT_EQ(options.find(text), std::string::npos) << text << " in " << options;
            EXPECT_NE(options.find(sOutputHex(text)), std::string::npos) << text;
        }
        std::string stream = folder.run(options);
        // The message shows just the first 1500 characters of the stream; substr accepts a shorter
        // stream too.
        for (const std::string& line : c.lines)
            EXPECT_NE(stream.find(line), std::string::npos) << line << "\n" << stream.substr(0, 1500);
        for (const std::string& line : c.absent)
            EXPECT_EQ(stream.find(line), std::string::npos) << line;
    }
}

// Two sessions share one folder. The first saves a full login with the password "old" and the
// do-not-show box on; the second types the two passwords only. The seven lines at the end
// therefore need the server, user and project code from the saved file and "s3cret" from the
// pop-up.
TEST(NameServerEndToEnd, AuthenticationPopupShowsTheSavedAwayLoginAndLeavesTheUserFile)
{
    NameServerFolder folder;
    folder.writeAdminFile(kNameServerOn);
    const std::string userFile = folder.path() + "/User/V4620/TestQueue.plist";
    {
        // The user saves the login and chooses not to see it again.
        QVHarness harness(folder.fixture("1M", "4M"));
        ASSERT_TRUE(harness.load("Output"));
        harness.onModal("NameServer", [](QVHarnessModal& dialog) {
            const std::pair<int, const char*> typed[] = {
                {9701, "ns1.example"}, {9704, "dana"}, {9706, "old"}, {9708, "P-7"},
                {9721, "pr0j"},
            };
            for (const auto& text : typed)
                dialog.type(text.first, text.second);
            // 9715 is the do-not-show box, set before the OK that saves it.
            dialog.click(9715);
            dialog.click(9711);
        });
        // Opened from the pane, not by printing, so that its OK saves the entries to the user
        // file.
        ASSERT_EQ(harness.host()->subWindow("NameServer")->willShow(nullptr, false),
                  kQVWillShowOK);
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }

    // The administrator asks for the passwords at print time: the login shows.
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>"
                          "<key>PopupAuthentication</key><string>True</string>");
    std::string options;
    {
        QVHarness harness(folder.fixture("1M", "4M"));
        ASSERT_TRUE(harness.load("Output"));
        vAdministratorOK(harness);
        // Taken after the administrator's OK, so whatever that step writes is part of the baseline
        // and the later comparison covers printing alone.
        const std::string afterAdmin = sNameServerEntries(userFile);
        // Keeps the comparison from passing on two empty texts, and proves that the saved box is
        // still there when the login shows anyway.
        ASSERT_NE(afterAdmin.find("NameServerPopupDontShow"), std::string::npos);
        harness.onModal("NameServer", [](QVHarnessModal& dialog) {
            dialog.type(9706, "s3cret");
            dialog.type(9721, "pr0j");
            dialog.click(9711);
        });
        ASSERT_TRUE(harness.print());
        EXPECT_EQ(harness.modalCount("NameServer"), 1);
        // A login answered at print time serves that job only: had "s3cret" been saved over "old",
        // the entries would differ.
        EXPECT_EQ(sNameServerEntries(userFile), afterAdmin);
        options = harness.exportOptions();
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }
    std::string stream = folder.run(options);
    EXPECT_NE(stream.find(sPrivateLines("s3cret")), std::string::npos) << stream.substr(0, 1500);
}

TEST(NameServerEndToEnd, ScreenOfTheNameServerAddsNothingButThePublicUser)
{
    NameServerFolder folder;
    folder.writeAdminFile(kNameServerOn);
    DevAPIPrinterFixture printer;
    // Written before the harness loads the pane, which then finds the Simulate entry with this
    // printer's address and port.
    printer.vWriteSimulateEntry(folder.path() + "/Printers");
    printer.setRenewal(5);
    printer.setScreen("<Language>en</Language><ControlList><ArraySize>1</ArraySize><Control>"
                      "<CustomName>Badge</CustomName><Type>1</Type></Control></ControlList>");
    std::string options;
    {
        QVHarnessFixture fixture = folder.fixture("2M", "2M");
        fixture.deviceSettings.webServicePort = printer.port();
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("Output"));
        // The administrator's OK caches the printer's screen.
        vAdministratorOK(harness);
        std::vector<std::string> labels;
        harness.onModal("NameServer", [&](QVHarnessModal& dialog) {
            for (NSView* view : dialog.window()->window()->contentView()->subviews()) {
                NSTextField* field = dynamic_cast<NSTextField*>(view);
                // Generated views have tag 0, which tells them from the shipped controls. Among
                // them the editable ones are values and the rest labels.
                if (!field || view->tag() != 0 || view->isHidden())
                    continue;
                if (field->isEditable())
                    field->setStringValue(CFSTR("typed-into-the-screen"));
                else
                    labels.push_back(NSStringToUTF8(field->stringValue()));
            }
            dialog.click(9802);
            dialog.click(9811);
        });
        ASSERT_TRUE(harness.print());
        // Without a cached number the 2M shows its hint instead of a screen, so this label also
        // proves that the administrator's OK did the caching.
        EXPECT_EQ(labels, std::vector<std::string>{"Badge"});
        options = harness.exportOptions();
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }
    EXPECT_EQ(options.find("typed-into-the-screen"), std::string::npos) << options;
    // Texts travel in the options as hex, so the plain search above could not find an entry that
    // had been carried along.
    EXPECT_EQ(options.find(sOutputHex("typed-into-the-screen")), std::string::npos) << options;
    std::string stream = folder.run(options);
    EXPECT_NE(stream.find(kPublicLine), std::string::npos) << stream.substr(0, 1500);
    EXPECT_EQ(stream.find("typed-into-the-screen"), std::string::npos);
    EXPECT_EQ(stream.find("QVNAMESERVERUSERNAME"), std::string::npos);
}
