/*
 * Checks the PostScript text that the snippet writers emit for a set of job options, and the paper
 * size and margins read from the PPD. A test parses an option string into the fixture's list, lets
 * a writer print into a memory stream and compares the whole string, so line breaks and tabs count
 * too. The writers are not handed a PPD; the fixture puts one into the global gPpdFileT before
 * each test and closes it afterwards. A test may therefore replace or alter that PPD without
 * affecting the next one.
 */
#include "PDL_Control/PostScriptSnippets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The shipped PPD, opened and marked as the filter's main program does.
class SnippetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gPpdFileT = ppdOpenFile((std::string(QV_SOURCE_DIR) + "/Resources/V4620/V4620.ppd").c_str());
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks the pointer before closing.
        ASSERT_NE(gPpdFileT, nullptr);
        ppdMarkDefaults(gPpdFileT);
    }
    void TearDown() override
    {
        cupsFreeOptions(count_, options_);
        if (gPpdFileT != nullptr)
            ppdClose(gPpdFileT);
        // The global outlives the fixture, so it must not keep the address of a closed PPD.
        gPpdFileT = nullptr;
    }
    void vOptions(const char* text)
    {
        // The old list goes first and parsing starts again from zero entries, so options from an
        // earlier call in the same test do not carry over.
        cupsFreeOptions(count_, options_);
        options_ = nullptr;
        count_ = cupsParseOptions(text, 0, &options_);
    }
    // Returns what write prints. The stream allocates the buffer, and text and size are only
    // dependable after fclose; the string is copied before the buffer is freed.
    std::string sWritten(const std::function<void(FILE*)>& write)
    {
        char* text = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        write(out);
        std::fclose(out);
        std::string result(text, size);
        std::free(text);
        return result;
    }
    std::string sTray(const char* options, int kind)
    {
        // The list must be parsed before sWritten runs, because the lambda reads count_ and
        // options_ when it is called.
        vOptions(options);
        return sWritten([&](FILE* out) {
            WritePS_MediaPosition_BottomHalf(count_, options_, kind, out);
        });
    }
    std::string sMedia(const char* options, int kind)
    {
        vOptions(options);
        return sWritten([&](FILE* out) {
            WritePS_MediaType_InsertPage_BottomHalf(count_, options_, kind, out);
        });
    }

    // count_ and options_ describe one list and change together; cupsFreeOptions needs the
    // matching count.
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// Expected text for a fixed tray. The position appears twice, as the key looked up in
// InputAttributes and as the MediaPosition value. In the inner branch, a page device without
// orgTraySwitch has its two copied operands popped, so no TraySwitch entry is added.
std::string sTrayText(const char* position)
{
    return std::string("currentpagedevice /InputAttributes get ") + position +
           " known {\n<</ManualFeed false\n\tcurrentpagedevice /orgTraySwitch 2 copy known {\n"
           "\t\tget /TraySwitch exch\n\t}{\n\t\tpop pop\n\t}ifelse\n\t/MediaPosition " +
           position + ">>setpagedevice\n}if\n";
}

// Expected when no particular tray applies: a null MediaPosition leaves the choice of tray to the
// device.
const char kAuto[] = "<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice\n";

TEST_F(SnippetsTest, TraySelectionFollowsTheSheetKind)
{
    // Tray names match in any of these spellings, and the number in the name is not the position:
    // Tray1 is 3, tray2 is 0 and TRAY5 is 38.
    EXPECT_EQ(sTray("QVInputSlot=tray2", kSheetBody), sTrayText("0"));
    EXPECT_EQ(sTray("QVInputSlot=Tray1", kSheetBody), sTrayText("3"));
    EXPECT_EQ(sTray("QVInputSlot=TRAY5", kSheetBody), sTrayText("38"));
    EXPECT_EQ(sTray("QVInputSlot=Manual", kSheetBody),
              "<</ManualFeed true /MediaPosition 3>>setpagedevice\n");
    EXPECT_EQ(sTray("QVInputSlot=Auto", kSheetBody), kAuto);
    EXPECT_EQ(sTray("", kSheetBody), kAuto);
    // A cover's tray counts only while its page option is True. The back cover row also sets
    // QVInputSlot=Tray1, which would give 3, and expects 1 from BackCoverTray=Tray3.
    EXPECT_EQ(sTray("FrontCoverPage=True FrontCoverTray=Tray4", kSheetFrontCover), sTrayText("2"));
    EXPECT_EQ(sTray("FrontCoverPage=False FrontCoverTray=Tray5", kSheetFrontCover), kAuto);
    EXPECT_EQ(sTray("BackCoverPage=True BackCoverTray=Tray3 QVInputSlot=Tray1", kSheetBackCover),
              sTrayText("1"));
    EXPECT_EQ(sTray("OHPInterleave=True OHPOpTray=Tray5", kSheetInterleave), sTrayText("38"));
    EXPECT_EQ(sTray("OHPInterleave=True", kSheetInterleave), kAuto);
}

TEST_F(SnippetsTest, MediaTypeComesFromTheTrayGroup)
{
    // Unlike tray names, media types are compared with case: thick1 writes nothing where Thick1 is
    // written. An unmatched or absent type gives empty output, not a default.
    EXPECT_EQ(sMedia("MediaType=Thick1", kSheetBody), "<</MediaType (Thick1)>>setpagedevice\n");
    EXPECT_EQ(sMedia("MediaType=Glossy", kSheetBody), "");
    EXPECT_EQ(sMedia("MediaType=thick1", kSheetBody), "");
    EXPECT_EQ(sMedia("", kSheetBody), "");
    // Covers and interleaved sheets ignore the job's MediaType and get plain.
    for (int kind : {kSheetFrontCover, kSheetBackCover, kSheetInterleave})
        EXPECT_EQ(sMedia("MediaType=Thick1", kind), "<</MediaType (plain)>>setpagedevice\n");
}

TEST_F(SnippetsTest, MediaTypeNeedsTheStarTrayGroup)
{
    // The PPD from SetUp must be closed before its pointer is overwritten; TearDown then closes
    // the replacement.
    ppdClose(gPpdFileT);
    gPpdFileT = ppdOpenFile(
        (std::string(QV_SOURCE_DIR) +
         "/Plugins/filter/PDL_Control/tests/fixtures/tray-group-without-star.ppd")
            .c_str());
    ASSERT_NE(gPpdFileT, nullptr);
    EXPECT_EQ(sMedia("MediaType=Plain", kSheetBody), "");
}

TEST_F(SnippetsTest, DuplexForCoversAndBody)
{
    const std::string off = "<</Duplex false>>setpagedevice\n<</Tumble false>>setpagedevice\n";
    const std::string longEdge = "<</Duplex true>>setpagedevice\n<</Tumble false>>setpagedevice\n";
    const std::string tumble = "<</Duplex true>>setpagedevice\n<</Tumble true>>setpagedevice\n";
    struct Row
    {
        const char* options;
        int cover;
        std::string expected;
    };
    // Cover 1 writes nothing at all, 2 switches duplex off, and 3 switches it on with the tumble
    // taken from the orientation: 4 and 5 tumble, 6 or no orientation does not.
    const Row covers[] = {
        {"orientation-requested=4", 2, off},
        {"orientation-requested=4", 3, tumble},
        {"orientation-requested=5", 3, tumble},
        {"orientation-requested=6", 3, longEdge},
        {"", 3, longEdge},
        {"", 1, ""},
    };
    for (const Row& row : covers) {
        vOptions(row.options);
        EXPECT_EQ(sWritten([&](FILE* out) {
                      WritePS_ModifyToCoverPageDuplex_BottomHalf(count_, options_, row.cover, out);
                  }),
                  row.expected)
            << row.options << " cover " << row.cover;
    }
    // BookletL tumbles even with Binding=LongEdge, whereas Double follows the binding. The cover
    // column is not used for these rows.
    const Row bodies[] = {
        {"QVDuplex=BookletL Binding=LongEdge", 0, tumble},
        {"QVDuplex=Double Binding=ShortEdge", 0, tumble},
        {"QVDuplex=Double Binding=LongEdge", 0, longEdge},
        {"QVDuplex=Single Binding=LongEdge", 0, off},
    };
    for (const Row& row : bodies) {
        vOptions(row.options);
        EXPECT_EQ(sWritten([&](FILE* out) {
                      WritePS_RestoreDuplex_BottomHalf(count_, options_, out);
                  }),
                  row.expected)
            << row.options;
    }
}

TEST_F(SnippetsTest, OrientationCodeIsOneWhenExactlyOneConditionHolds)
{
    const char* kRows = "com.apple.print.PrintSettings.PMLayoutRows..n.=";
    const char* kColumns = " com.apple.print.PrintSettings.PMLayoutColumns..n.=";
    struct Row
    {
        std::string options;
        int code;
    };
    // Orientation 5 alone gives 1, and so does a layout of 2 rows by 3 columns alone. Orientation
    // 4 together with 1 by 2 meets both conditions and gives 0, as does 2 by 2, which meets
    // neither.
    const Row rows[] = {
        {"", 0},
        {"orientation-requested=5", 1},
        {"orientation-requested=6", 0},
        {std::string(kRows) + "1" + kColumns + "2 orientation-requested=4", 0},
        {std::string(kRows) + "2" + kColumns + "3", 1},
        {std::string(kRows) + "2" + kColumns + "2", 0},
    };
    for (const Row& row : rows) {
        vOptions(row.options.c_str());
        EXPECT_EQ(sWritten([&](FILE* out) { WritePS_PclOrientation(count_, options_, out); }),
                  "<</PclOrientation " + std::to_string(row.code) +
                      ">> /QVOptions /ProcSet findresource /setQVoptions get exec\n")
            << row.options;
    }
}

TEST_F(SnippetsTest, PaperSizeAndMargins)
{
    vOptions("");
    PaperSize size = {0, 0};
    PaperMargin margins = {0, 0};
    vGetPaperSize(count_, options_, &size);
    vGetPaperMargin(count_, options_, &margins);
    EXPECT_EQ(size.width, 595);
    EXPECT_EQ(size.height, 842);
    EXPECT_EQ(margins.left, 12);
    EXPECT_EQ(margins.bottom, 12);

    // A custom size takes the PPD's custom-size margins, not those of the marked size.
    vOptions("media=Custom.500x700");
    vGetPaperSize(count_, options_, &size);
    vGetPaperMargin(count_, options_, &margins);
    EXPECT_EQ(size.width, 500);
    EXPECT_EQ(size.height, 700);
    EXPECT_EQ(margins.left, 14);
    EXPECT_EQ(margins.bottom, 16);

    // Nothing marked: the size stays, the margins fall back to 12.
    for (int i = 0; i < gPpdFileT->num_sizes; ++i)
        gPpdFileT->sizes[i].marked = 0;
    vOptions("");
    // Values that no paper has, to show that the size is left untouched. The margins need no such
    // reset: they still hold 14 and 16 from the custom size, so reading 12 proves they were
    // written.
    size = {1, 2};
    vGetPaperSize(count_, options_, &size);
    vGetPaperMargin(count_, options_, &margins);
    EXPECT_EQ(size.width, 1);
    EXPECT_EQ(size.height, 2);
    EXPECT_EQ(margins.left, 12);
    EXPECT_EQ(margins.bottom, 12);
}

} // namespace
