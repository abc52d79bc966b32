// Printing: CMShouldPrint can stop the job, and the print settings reach the filter as a CUPS
// option string that libcups reads back unchanged.

#include <gtest/gtest.h>

#include <cups/cups.h>

#include "HarnessFixture.h"

TEST(PanePrint, ShouldPrintNoStopsTheJobAndSavesNothing)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    // Set before the load and read by the pane when it is asked whether to print.
    harness.setPrintSetting("TestStopJob", "True");
    ASSERT_TRUE(harness.load("TestPane"));
    EXPECT_FALSE(harness.print());
    EXPECT_FALSE(harness.printed());
    // MediaType is one of the settings a completed print leaves behind, as the next test shows, so
    // its absence means that the save was not reached.
    EXPECT_FALSE(harness.hasPrintSetting("MediaType"));
    CFOwned<CFDictionaryRef> user(harness.copyUserFile());
    // A null copy means that no user settings file was written either.
    EXPECT_FALSE(user);
}

TEST(PanePrint, OptionStringRoundTripsThroughCups)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    // Quotes, a backslash and spaces all have a meaning in an option string, so this value
    // survives only if the export escapes them.
    harness.setPrintSetting("com.apple.print.JobInfo.PMJobName", "Q3 'draft' \\ report");
    harness.setPrintSetting("EmptyValue", "");
    harness.setPrintSetting("Bad Key", "left out");
    harness.show();
    harness.choose(1001, "DuplexNoTumble");
    ASSERT_TRUE(harness.print());
    std::string line = harness.exportOptions();
    // A name with a space cannot be an option name, so the export drops it.
    EXPECT_EQ(line.find("Bad Key"), std::string::npos);

    cups_option_t* options = nullptr;
    int count = cupsParseOptions(line.c_str(), 0, &options);
    // More than the eight names looked up below.
    EXPECT_GT(count, 8);
    for (const char* key : {"com.apple.print.JobInfo.PMJobName", "QVDuplex", "MediaType",
                            "QVCollate", "Binding", "TestColor", "SecureName", "EmptyValue"}) {
        SCOPED_TRACE(key);
        const char* value = cupsGetOption(key, count, options);
        ASSERT_NE(value, nullptr);
        // An empty value must come back as an empty string and not as a missing option.
        EXPECT_EQ(std::string(value), harness.printSetting(key));
    }
    // cupsParseOptions allocated the array, so it is freed here with its count.
    cupsFreeOptions(count, options);
}
