// The paper-layout preview: its flags from the job's print settings, and the picture drawn
// from the flags a dialog sets.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AppKit/NSImage.h"
#include "QVTestSession.h"
#include "panekit/QVPaperView.h"

namespace {

// One job and the flags expected from it. The settings are written into the session before the
// record reads them, so a key left out here is a key the job doesn't have.
struct JobCase
{
    const char* name;
    std::map<std::string, std::string> settings;
    // The option fields are numbers tied to words of the job: "3holes" gives 2 and "2staples"
    // gives 3. An unknown word gives 0, and so does punching that is off, so only the flag beside
    // the number tells the two apart.
    int duplex, punch, punchOption, staple, stapleOption;
};

// "true", "True" and "TRUE" all switch a feature on. A position counts only while its switch is
// on: "4holes" with PunchSet "False" expects 0, not the 3 that the word stands for.
const JobCase kJobCases[] = {
    {"nothing set", {}, 0, 0, 0, 0, 0},
    {"two sides", {{"QVDuplex", "Double"}}, 1, 0, 0, 0, 0},
    {"a booklet is two-sided", {{"QVDuplex", "BookletL"}}, 1, 0, 0, 0, 0},
    {"one side", {{"QVDuplex", "Single"}}, 0, 0, 0, 0, 0},
    {"three holes", {{"PunchSet", "true"}, {"PunchOption", "3holes"}}, 0, 1, 2, 0, 0},
    {"a hole position without punching", {{"PunchSet", "False"}, {"PunchOption", "4holes"}},
     0, 0, 0, 0, 0},
    {"an unknown punch word", {{"PunchSet", "True"}, {"PunchOption", "9holes"}}, 0, 1, 0, 0, 0},
    {"two staples, any case", {{"StapleSet", "TRUE"}, {"StapleOption", "2staples"}}, 0, 0, 0, 1,
     3},
    {"a flat staple", {{"StapleSet", "True"}, {"StapleOption", "1StapleZeroLeft"}}, 0, 0, 0, 1, 4},
};

// The grey of the pixel at (x, y) from the top-left corner.
int iGrey(const NSImage* image, int x, int y)
{
    // Pixels lie row by row, four bytes each, and the first byte stands for the grey. In a picture
    // 100 wide, (50, 51) is at (51 * 100 + 50) * 4 = 20600.
    return image->pixels[(static_cast<size_t>(y) * image->width + x) * 4];
}

} // namespace

// Each case gets its own session, so no setting of one row reaches the next. The record has no
// picture control here, yet the update still has to succeed and fill in the flags.
TEST(PaperView, ForcedRedrawTakesTheFlagsFromTheJob)
{
    for (const JobCase& c : kJobCases) {
        SCOPED_TRACE(c.name);
        QVTestSessionOptions options;
        options.folderName = "PaperViewTest";
        QVTestSession test(options);
        for (const auto& [key, value] : c.settings)
            test.setPrintSetting(key, value);
        _PaperViewInfoBlock record;
        ASSERT_EQ(PaperViewInitializeArgument(&record, test.session()), 0);
        // Set beforehand so that the 0 expected below proves that the forced update clears it.
        record.bBlank = 1;
        ASSERT_EQ(PaperViewUpdate(&record, 1), 0);
        EXPECT_EQ(record.bDuplex, c.duplex);
        EXPECT_EQ(record.bPunch, c.punch);
        EXPECT_EQ(record.iPunchOption, c.punchOption);
        EXPECT_EQ(record.bStaple, c.staple);
        EXPECT_EQ(record.iStapleOption, c.stapleOption);
        EXPECT_EQ(record.bBlank, 0);
        EXPECT_EQ(record.drawCount, 0) << "nothing is drawn without a picture control";
        PaperViewFinalize(&record);
    }
}

TEST(PaperView, PictureShowsTheFlagsTheDialogSet)
{
    QVTestSessionOptions options;
    options.folderName = "PaperViewTest";
    QVTestSession test(options);
    test.setPrintSetting("PunchSet", "True");
    test.setPrintSetting("PunchOption", "2holes");
    NSImageView* picture = new NSImageView();
    picture->setFrame(NSMakeRect(0, 0, 100, 100));
    _PaperViewInfoBlock record;
    ASSERT_EQ(PaperViewInitializeArgument(&record, test.session()), 0);
    // The control is handed over after initialising and before the first update; without one, the
    // update sets the flags but draws nothing.
    record.paperLayoutPict = picture;
    ASSERT_EQ(PaperViewUpdate(&record, 1), 0);
    NSImage* printed = picture->image();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->width, 100);
    EXPECT_EQ(printed->height, 100);
    // A line of print crosses the middle of the sheet; a hole sits on its left edge.
    int line = iGrey(printed, 50, 51);
    int hole = iGrey(printed, 22, 38);
    // These are upper limits rather than exact greys, so a slightly different shade still passes
    // while bare paper (255) fails.
    EXPECT_LT(line, 200);
    EXPECT_LT(hole, 100);

    // The dialog's own flags, drawn without forcing: a blank sheet without holes.
    record.bBlank = 1;
    // The job still says PunchSet "True". If this update read the job again, the flag would return
    // to 1 and the hole would be drawn.
    record.bPunch = 0;
    ASSERT_EQ(PaperViewUpdate(&record, 0), 0);
    EXPECT_EQ(record.bPunch, 0) << "a redraw without forcing keeps the dialog's flags";
    NSImage* blank = picture->image();
    // Only the address of the first picture is compared; its pixels were read before the second
    // update.
    ASSERT_NE(blank, printed);
    EXPECT_EQ(iGrey(blank, 50, 51), 255);
    EXPECT_EQ(iGrey(blank, 22, 38), 255);
    EXPECT_EQ(record.drawCount, 2);

    // Finalising takes the picture out of the control but leaves the control to the test, which
    // can still ask it and releases it last.
    PaperViewFinalize(&record);
    EXPECT_EQ(picture->image(), nullptr);
    EXPECT_EQ(PaperViewUpdate(&record, 0), -50) << "a finalised record draws nothing";
    picture->release();
}

TEST(PaperView, WordsNameTheirPositions)
{
    // Starts at a value that none of the words below gives, so the 3 must have been written by the
    // lookup.
    int32_t option = 9;
    EXPECT_TRUE(bPaperViewPunchOption(CFSTR("4HOLES"), &option));
    EXPECT_EQ(option, 3);
    EXPECT_FALSE(bPaperViewPunchOption(CFSTR("Off"), &option));
    EXPECT_FALSE(bPaperViewStapleOption(nullptr, &option));
    EXPECT_EQ(option, 3) << "an unknown word leaves the position";
    EXPECT_TRUE(bPaperViewStapleOption(CFSTR("1StapleRight"), &option));
    EXPECT_EQ(option, 2);
}
