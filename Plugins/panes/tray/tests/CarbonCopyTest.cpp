// Carbon copy: the print-time PJL argument from the entry dictionary, the dialog in panekit's
// harness, and the job header the built filter writes from a printed session.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppKit/NSImage.h"
#include "CarbonCopyPjl.h"
#include "FilterProcess.h"
#include "TrayDataHarness.h"

namespace {

// Path of the entry file inside the harness's own folder. The end-to-end test hands the filter the
// same "/Printers" tree as QV_PRINTERS_ROOT, so dialog and filter read one copy.
std::string sEntryPath(TrayDataHarness& data)
{
    return data.folder() + "/Printers/QUARVOVELSTIN/V4620/Plist/FilterCustomize.plist";
}

// Replaces the whole entry file with a plist whose top dictionary holds `body`, so `body` must be
// complete key and value pairs. Nothing of the file that stood there before is kept.
void vWriteEntry(TrayDataHarness& data, const std::string& body)
{
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the caller's next call reads the file.
    std::ofstream(sEntryPath(data), std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

std::string sFileBytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that does not open gives an empty string,
    // because the two iterators are then equal from the start.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Each case builds a fresh harness, seeds an old argument, sets the tray choices and looks at what
// is left under "CarbonCopyTrayPJL". The cases without an argument cover both a choice that joins
// nothing and an entry of the wrong shape.
TEST(SetCarbonCopyPpdToPjlArgument, JoinsTheArgumentsOfTheTraysChosen)
{
    struct Case
    {
        const char* name;
        const char* entry; // the entry dictionary's inside; NULL: the shipped file
        std::vector<std::pair<const char*, const char*>> settings;
        const char* argument; // NULL: "CarbonCopyTrayPJL" absent
    };
    // Tray 2 has a "True" text that is empty, while trays 3 and 5 have real ones. With all three
    // on, the result must be "A3,A5" and not ",A3,A5"; with tray 2 alone nothing is left to set.
    const char* const emptyTwo = "<key>PjlArgument</key><dict>"
                                 "<key>CarbonCopyTray2</key><dict><key>True</key><string></string>"
                                 "</dict><key>CarbonCopyTray3</key><dict><key>True</key>"
                                 "<string>A3</string></dict><key>CarbonCopyTray5</key><dict>"
                                 "<key>True</key><string>A5</string></dict></dict>";
    // Tray 1 is "False" here and not just missing, so the expected "A2,A5" also shows that a tray
    // turned off adds no text.
    const std::vector<std::pair<const char*, const char*>> twoAndFive = {
        {"CarbonCopyTray1", "False"}, {"CarbonCopyTray2", "True"}, {"CarbonCopyTray5", "True"}};
    const Case cases[] = {
        {"trays 2 and 5 by the shipped file", nullptr, twoAndFive, "A2,A5"},
        {"an empty argument adds no comma", emptyTwo,
         {{"CarbonCopyTray2", "True"}, {"CarbonCopyTray3", "True"}, {"CarbonCopyTray5", "True"}},
         "A3,A5"},
        {"an empty first argument", emptyTwo, {{"CarbonCopyTray2", "True"}}, nullptr},
        {"no tray chosen", nullptr, {{"CarbonCopyTray1", "False"}}, nullptr},
        {"a value the file does not name", nullptr, {{"CarbonCopyTray2", "true"}}, nullptr},
        {"no \"PjlArgument\"", "<key>Other</key><dict/>", twoAndFive, nullptr},
        {"\"PjlArgument\" of another type", "<key>PjlArgument</key><array/>", twoAndFive, nullptr},
        {"a tray's entry of another type",
         "<key>PjlArgument</key><dict><key>CarbonCopyTray2</key><string>A2</string></dict>",
         twoAndFive, nullptr},
        {"an argument of another type",
         "<key>PjlArgument</key><dict><key>CarbonCopyTray2</key><dict><key>True</key>"
         "<integer>2</integer></dict></dict>",
         twoAndFive, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrayDataHarness data;
        // A null entry leaves the file that came with the harness in place.
        if (c.entry)
            vWriteEntry(data, c.entry);
        // An earlier job's argument never stands for this one's.
        data.harness().setPrintSetting("CarbonCopyTrayPJL", "A6");
        for (const auto& setting : c.settings)
            data.harness().setPrintSetting(setting.first, setting.second);
        // The call returns 0 whether or not an argument was joined, so the setting checked next is
        // what tells the cases apart.
        EXPECT_EQ(SetCarbonCopyPpdToPjlArgument(data.session()), 0);
        // "A6" was seeded above, so for the null cases this passes only if the call removes the
        // old setting; leaving it alone would fail.
        EXPECT_EQ(data.harness().hasPrintSetting("CarbonCopyTrayPJL"), c.argument != nullptr);
        if (c.argument) {
            EXPECT_EQ(data.harness().printSetting("CarbonCopyTrayPJL"), c.argument);
        }
    }
}

// The argument pointer is both input and output: the call returns 1 and changes the string when it
// finds a text, and returns 0 and leaves the pointer's string as it was when it does not.
TEST(TrayPpdToPjlArgument, ReplacesTheTextItWasGivenOnlyWhenItFindsOne)
{
    TrayDataHarness data;
    // The test goes in owning one string and releases one at the end, whichever string `argument`
    // then points to.
    CFStringRef argument = CFStringCreateWithCString(nullptr, "old", kCFStringEncodingUTF8);
    EXPECT_EQ(TrayPpdToPjlArgument(CFSTR("CarbonCopyTray4"), CFSTR("False"), &argument,
                                   data.session()),
              0);
    EXPECT_EQ(sCFText(argument), "old");
    EXPECT_EQ(TrayPpdToPjlArgument(CFSTR("CarbonCopyTray4"), CFSTR("True"), &argument,
                                   data.session()),
              1);
    EXPECT_EQ(sCFText(argument), "A4");
    CFRelease(argument);
    // With the entry file gone even "True" finds nothing. A null argument must then stay null, so
    // a caller can start from null and test for it afterwards.
    std::filesystem::remove(sEntryPath(data));
    argument = nullptr;
    EXPECT_EQ(TrayPpdToPjlArgument(CFSTR("CarbonCopyTray4"), CFSTR("True"), &argument,
                                   data.session()),
              0);
    EXPECT_EQ(argument, nullptr);
}

// The comparison is exact and minds case: "true" and "TRUE" count as off, and so does a setting
// that is missing.
TEST(IsCarbonCopySetArgument, OnlyTrueAsWrittenCounts)
{
    struct Case
    {
        const char* value; // NULL: no such setting
        bool set;
    };
    const Case cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"False", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        TrayDataHarness data;
        if (c.value)
            data.harness().setPrintSetting("CarbonCopySet", c.value);
        EXPECT_EQ(IsCarbonCopySetArgument(data.session()), c.set);
    }
}

// The dialog is modal, so the handler given to onModal runs inside willShow. The tray, the alert
// answer and the handler must all be in place before that call.
TEST(CarbonCopyDialog, OKNeedsATrayAndResetFindsTheJobsTrayAgain)
{
    TrayDataHarness data;
    ASSERT_TRUE(data.harness().show());
    ASSERT_TRUE(data.harness().choose(1002, "Tray5"));
    // One answer is queued for the one alert expected, which comes from pressing OK with no tray
    // ticked.
    data.harness().queueAlertAnswer(1);
    int runs = 0;
    data.harness().onModal("CarbonCopy", [&](QVHarnessModal& dialog) {
        ++runs;
        // The job's tray is "Tray5", and the dialog shows it by its readable name, "Bypass Tray".
        EXPECT_EQ(dialog.value(4002), "Bypass Tray");
        EXPECT_NE(dialog.value(4004).find("printed once more"), std::string::npos);
        PDEControlDataRef hint = data.control(dialog.window(), 4003);
        NSImageView* icon = dynamic_cast<NSImageView*>(PDEControlDataControl(hint));
        // An ASSERT in here leaves only the handler, not the test, but it still guards the pointer
        // used on the next lines.
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->image(), nullptr);
        EXPECT_EQ(icon->image()->name, "Hint");
        EXPECT_TRUE(PDEControlDataControl(data.control(dialog.window(), 4504))->isHidden());

        // OK without a tray: an alert, and the dialog stays.
        EXPECT_TRUE(dialog.click(4501));
        // The size is asserted before the alert is indexed, so a missing alert ends the handler
        // instead of reading past the end.
        ASSERT_EQ(data.harness().alerts().size(), 1u);
        EXPECT_EQ(data.harness().alerts()[0].informativeText,
                  "Choose at least one tray to copy to.");
        EXPECT_EQ(data.harness().alerts()[0].buttons.size(), 1u);

        // Reset: every box back to its default, the body tray the job's again.
        EXPECT_TRUE(dialog.click(4101));
        // Together with the tick before and the typing after it, this moves a box, a pop-up and a
        // text away from their start values, so Reset has one of each to restore.
        EXPECT_TRUE(dialog.choose(4201, "Set"));
        EXPECT_TRUE(dialog.type(4002, "elsewhere"));
        EXPECT_TRUE(dialog.click(4503));
        EXPECT_EQ(dialog.value(4101), "False");
        EXPECT_EQ(dialog.value(4201), "Page");
        EXPECT_EQ(dialog.value(4002), "Bypass Tray");

        // Ticks tray 2 after the Reset had cleared tray 1. OK can now close the dialog, and the
        // settings checked at the end must show tray 2 alone of the two.
        EXPECT_TRUE(dialog.click(4102));
        EXPECT_TRUE(dialog.click(4501));
    });
    EXPECT_EQ(data.carbonCopy()->willShow(nullptr, false), 1);
    // Without this count the test could pass with the handler never run and none of its checks
    // made.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(data.harness().printSetting("CarbonCopyTray2"), "True");
    EXPECT_EQ(data.harness().printSetting("CarbonCopyTray1"), "False");
}

// Two things are checked on one dialog run: the box that depends on another box, and the summary,
// which must follow the job's current tray and not the one shown when the dialog was open.
TEST(CarbonCopyDialog, SummaryReadsTheJobsTrayAndTheStaticTableTiesTheBoxes)
{
    TrayDataHarness data;
    ASSERT_TRUE(data.harness().show());
    ASSERT_TRUE(data.harness().choose(1002, "Tray2"));
    data.harness().onModal("CarbonCopy", [&](QVHarnessModal& dialog) {
        // The do-not-show box follows the save box.
        PDEControlDataRef dontShow = data.control(dialog.window(), 4303);
        EXPECT_FALSE(PDEControlDataIsEnabled(dontShow));
        EXPECT_TRUE(dialog.click(4301));
        EXPECT_TRUE(PDEControlDataIsEnabled(dontShow));
        EXPECT_TRUE(dialog.click(4303));
        // Turning the save box off again must both disable the dependent box and clear the tick it
        // was given a moment ago.
        EXPECT_TRUE(dialog.click(4301));
        EXPECT_FALSE(PDEControlDataIsEnabled(dontShow));
        EXPECT_EQ(dialog.value(4303), "False");
        EXPECT_TRUE(dialog.click(4105));
        EXPECT_TRUE(dialog.click(4501));
    });
    ASSERT_EQ(data.carbonCopy()->willShow(nullptr, false), 1);
    // The job's tray has changed since: the summary names the tray of the job now.
    data.harness().setPrintSetting("QVInputSlot", "Tray3");
    std::vector<std::pair<std::string, std::string>> summary =
        data.harness().summaryOf(data.carbonCopy());
    // Two rows come before the trays, so tray N sits at index N + 1: tray 1 at 2 and tray 5 at 6.
    ASSERT_EQ(summary.size(), 8u);
    EXPECT_EQ(summary[0], std::make_pair(std::string("    Body Tray"), std::string("Tray 3")));
    EXPECT_EQ(summary[1], std::make_pair(std::string("Output Order"), std::string("Page by Page")));
    EXPECT_EQ(summary[2].first, "Copy to Tray 1");
    EXPECT_EQ(summary[6].first, "Copy to the Bypass Tray");
    // Compares the two rows with each other, so the test does not depend on the words used for on
    // and off.
    EXPECT_NE(summary[6].second, summary[2].second) << "tray 5 is on, tray 1 off";
}

TEST(CarbonCopyDialog, TheUserFileKeepsTheTraysOnlyWhenAskedTo)
{
    struct Case
    {
        const char* name;
        const char* saveSettings; // the user file's "CarbonCopySaveSettings"
        const char* loaded;       // tray 4 after the dialog loads
    };
    const Case cases[] = {
        {"saved settings", "<true/>", "True"},
        {"the box off", "<false/>", "False"},
        {"a text is no boolean", "<string>True</string>", "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tray 4 is saved as "True" in every case and only the flag differs, so a "False" result
        // can come only from the flag. `file` is declared before `setup` and `data`, so its text
        // outlasts both.
        std::string file = std::string("<key>CarbonCopySaveSettings</key>") + c.saveSettings +
                           "<key>CarbonCopyTray4</key><string>True</string>";
        TrayDataSetup setup;
        setup.userFile = file.c_str();
        TrayDataHarness data(setup);
        ASSERT_TRUE(data.harness().show());
        // Reads the control once the pane is shown, without running the dialog, so it sees the
        // value as loaded.
        EXPECT_EQ(sCFText(PDEControlDataGetPPDValueString(data.control(data.carbonCopy(), 4104), 0)),
                  c.loaded);
    }
}

// Follows the choice the whole way: ticks in the dialog, print settings, the exported option
// string, and the output of the filter run on it.
TEST(CarbonCopyEndToEnd, TheTraysChosenReachTheJobHeader)
{
    struct Case
    {
        const char* name;
        const char* userFile;   // the user settings file's inside
        std::vector<int> trays; // clicked in the dialog; none: the dialog does not show
        bool line;
    };
    const Case cases[] = {
        {"trays 2 and 5", "", {4102, 4105}, true},
        // The user kept the settings without a tray and asked not to see the dialog again.
        {"carbon copy on, the dialog not shown, no tray kept",
         "<key>CarbonCopySaveSettings</key><true/><key>CarbonCopyDoNotShowDialog</key><true/>",
         {}, false},
    };
    const char kLine[] = "@PJL SET QVCARBONCOPY = \"A2,A5\"\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block below because the filter run needs the options after the
        // block ends. The harness also stays alive until then, since the filter works in its
        // folder.
        std::string options;
        TrayDataSetup setup;
        setup.userFile = c.userFile;
        TrayDataHarness data(setup);
        {
            QVHarness& harness = data.harness();
            harness.setPrintSetting("com.apple.print.JobInfo.PMJobName", "report");
            harness.setPrintSetting("com.apple.print.JobInfo.PMJobOwner", "tester");
            ASSERT_TRUE(harness.show());
            // The handler is set only where the dialog is expected; the count below then shows 1
            // run with trays and 0 without.
            if (!c.trays.empty()) {
                harness.onModal("CarbonCopy", [&](QVHarnessModal& dialog) {
                    for (int tray : c.trays)
                        EXPECT_TRUE(dialog.click(tray));
                    EXPECT_TRUE(dialog.click(4501));
                });
            }
            // The check box itself is clicked, not the button 1016, and this click alone must
            // bring up the dialog unless the user file asks for it not to show.
            EXPECT_TRUE(harness.click(1015));
            EXPECT_EQ(harness.modalCount("CarbonCopy"), c.trays.empty() ? 0 : 1);
            EXPECT_EQ(harness.value(1015), "True");
            ASSERT_TRUE(harness.print());
            // Taken after print(), because printing is the step that joins the trays' argument
            // into the settings.
            options = harness.exportOptions();
        }
        // The arguments follow the order of a CUPS filter's command line: job id, user, title,
        // copies, options.
        filter_test::FilterResult run = filter_test::stRunFilter(
            {"42", "tester", "report", "1", options},
            {{"PPD", sTraySourcePath("Resources/V4620/V4620.ppd")},
             {"TMPDIR", data.folder()},
             {"QV_PRINTERS_ROOT", data.folder() + "/Printers"},
             {"QV_APPSUPPORT_ROOT", data.folder()}},
            sFileBytes(sTraySourcePath("Resources/V4620/sample.ps")));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("@PJL SET JOBNAME = \"report\"\n"), std::string::npos);
        // Looks for the bare keyword and not the full line, so the case without trays also fails
        // if the command is written with an empty value.
        EXPECT_EQ(run.out.find("QVCARBONCOPY") != std::string::npos, c.line) << options;
        if (c.line) {
            EXPECT_NE(run.out.find(kLine), std::string::npos) << run.out.substr(0, 800);
        }
    }
}
