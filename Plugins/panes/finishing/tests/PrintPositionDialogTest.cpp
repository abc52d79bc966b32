// The print position dialog through panekit's harness: when print position counts as off,
// the choice copied into "PrintPosition", the picture of the choice read from the shipped
// pictures, the radio's default from the PPD, what the dialog writes itself, and its summary
// and detail lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "FinishingHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

constexpr int kRadio = 8002;
constexpr int kChoiceList = 8003;
constexpr int kPicture = 8101;
constexpr int kOK = 8201;
constexpr int kReset = 8204;
constexpr int kSaveBox = 8302;

struct PositionSession
{
    explicit PositionSession(const std::function<void(QVHarness&)>& before = nullptr,
                             const std::string& ppd = "")
        : harness(folder.fixture("1M", ppd))
    {
        if (before)
            before(harness);
        loaded = harness.load("Finishing");
    }
    QVSubWindow* dialog() { return harness.host()->subWindow("PrintPosition"); }
    int open(const std::function<void(QVHarnessModal&)>& script)
    {
        harness.onModal("PrintPosition", script);
        return dialog()->willShow(nullptr, false);
    }

    FinishingHarnessFolder folder;
    QVHarness harness;
    bool loaded = false;
};

// The row of the picture's printed block (the blue one), -1 without a picture.
int iBlockTop(QVSubWindow* dialog)
{
    auto* view = dynamic_cast<NSImageView*>(
        PDEControlDataControl(PDEControlDataGetByID(dialog->mmCTLtableRef, kPicture)));
    NSImage* image = view && !view->isHiddenOrHasHiddenAncestor() ? view->image() : nullptr;
    if (!image || image->width <= 0)
        return -1;
    int x = image->width / 2;
    for (int y = 0; y < image->height; ++y) {
        const uint8_t* pixel = &image->pixels[static_cast<size_t>((y * image->width + x) * 4)];
        if (pixel[0] == 40 && pixel[1] == 110 && pixel[2] == 200)
            return y;
    }
    return -1;
}

} // namespace

// Print position is off without "PrintPosition", with an empty one and with exactly "Off";
// then the summary says off and the detail view lists nothing of it. An unknown position
// prints centred and has no detail value line.
TEST(PrintPositionDialog, OffOrOnDecidesTheSummaryAndDetailLines)
{
    struct Case
    {
        const char* name;
        const char* option; // "PrintPosition", NULL: none
        const char* custom; // "CustomPrintPosition", NULL: none
        const char* summary; // NULL: no line
        std::vector<std::string> detail;
    };
    const std::vector<std::string> none;
    auto lines = [](std::vector<std::string> value) {
        std::vector<std::string> all = {"    Print Position", "        Print Position"};
        all.insert(all.end(), value.begin(), value.end());
        all.push_back("    ----------------");
        return all;
    };
    const Case cases[] = {
        {"on, top", "Top", "Top", "Top", lines({"            Top"})},
        {"on, a position the dialog does not know", "Top", "Weird", "Center", lines({})},
        {"on without a position", "Center", nullptr, nullptr, lines({})},
        {"off", "Off", "Bottom", "Off", none},
        {"off compares exactly", "off", "Bottom", "Bottom", lines({"            Bottom"})},
        {"empty", "", "Top", "Off", none},
        {"no option", nullptr, "Top", "Off", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PositionSession s([&](QVHarness& harness) {
            if (c.option)
                harness.setPrintSetting("PrintPosition", c.option);
            if (c.custom)
                harness.setPrintSetting("CustomPrintPosition", c.custom);
        });
        ASSERT_TRUE(s.loaded);
        std::vector<std::pair<std::string, std::string>> expected;
        if (c.summary)
            expected.push_back({"Print Position", c.summary});
        EXPECT_EQ(s.harness.summaryOf(s.dialog()), expected);
        ASSERT_TRUE(s.harness.show());
        EXPECT_EQ(s.harness.detailRows(), c.detail);
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// While print position is on the choice goes into "PrintPosition" and its pop-up, and the
// picture follows the radio group; OK writes the choice.
TEST(PrintPositionDialog, ChoiceIsCopiedIntoTheOptionAndPictured)
{
    PositionSession s([](QVHarness& harness) {
        harness.setPrintSetting("PrintPosition", "Top");
        harness.setPrintSetting("CustomPrintPosition", "Bottom");
    });
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.open([&](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(kRadio), "Bottom");
        EXPECT_EQ(s.harness.printSetting("PrintPosition"), "Bottom");
        EXPECT_EQ(dialog.value(kChoiceList), "Bottom");
        EXPECT_EQ(iBlockTop(dialog.window()), 21); // "Right.tif"
        dialog.choose(kRadio, "Top");
        EXPECT_EQ(iBlockTop(dialog.window()), 3); // "Left.tif"
        dialog.choose(kRadio, "Center");
        EXPECT_EQ(iBlockTop(dialog.window()), 12);
        dialog.click(kOK);
    }), kQVWillShowOK);
    EXPECT_EQ(s.harness.printSetting("CustomPrintPosition"), "Center");
    EXPECT_EQ(s.harness.printSetting("PrintPosition"), "Center");

    // Off: the picture still shows the choice, and "PrintPosition" stays off.
    s.harness.setPrintSetting("PrintPosition", "Off");
    s.open([&](QVHarnessModal& dialog) {
        dialog.choose(kRadio, "Bottom");
        EXPECT_EQ(iBlockTop(dialog.window()), 21);
        dialog.click(kOK);
    });
    EXPECT_EQ(s.harness.printSetting("CustomPrintPosition"), "Bottom");
    EXPECT_EQ(s.harness.printSetting("PrintPosition"), "Off");
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}

// A PPD default in lower case is still the radio group's default.
TEST(PrintPositionDialog, RadioDefaultIsThePPDsIgnoringCase)
{
    PositionSession s(nullptr, sFinishingFixturePath("print-position-default-in-lower-case.ppd"));
    ASSERT_TRUE(s.loaded) << s.harness.failures().front();
    s.open([](QVHarnessModal& dialog) {
        dialog.choose(kRadio, "Top");
        dialog.click(kReset);
        EXPECT_EQ(dialog.value(kRadio), "Bottom");
        dialog.click(kOK);
    });
    EXPECT_EQ(s.harness.printSetting("CustomPrintPosition"), "Bottom");
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}

// The dialog writes its values itself: its save box into the user settings file (kept in the
// print settings as it is), the choice there only while the box is on.
TEST(PrintPositionDialog, WritesItsSaveBoxAndChoiceItself)
{
    PositionSession s([](QVHarness& harness) {
        harness.setPrintSetting("PrintPositionSaveSettings", "left alone");
    });
    ASSERT_TRUE(s.loaded);
    s.open([](QVHarnessModal& dialog) {
        dialog.choose(kRadio, "Top");
        dialog.click(kOK);
    });
    CFOwned<CFDictionaryRef> user(s.harness.copyUserFile());
    ASSERT_TRUE(user);
    EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("PrintPositionSaveSettings")), kCFBooleanTrue);
    EXPECT_EQ(NSDescriptionToUTF8(CFDictionaryGetValue(user.get(), CFSTR("CustomPrintPosition"))),
              "Top");
    EXPECT_FALSE(CFDictionaryContainsKey(user.get(), CFSTR("PrintPosition")));
    EXPECT_EQ(s.harness.printSetting("PrintPositionSaveSettings"), "left alone");

    s.open([](QVHarnessModal& dialog) {
        dialog.click(kSaveBox);
        dialog.choose(kRadio, "Bottom");
        dialog.click(kOK);
    });
    user.reset(s.harness.copyUserFile());
    ASSERT_TRUE(user);
    EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("PrintPositionSaveSettings")),
              kCFBooleanFalse);
    EXPECT_EQ(NSDescriptionToUTF8(CFDictionaryGetValue(user.get(), CFSTR("CustomPrintPosition"))),
              "Top");
    EXPECT_EQ(s.harness.printSetting("CustomPrintPosition"), "Bottom");

    // The next print dialog loads the kept choice only while the file keeps the box on: now
    // both stand at their defaults.
    QVHarness next(s.folder.fixture());
    ASSERT_TRUE(next.load("Finishing"));
    next.onModal("PrintPosition", [](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(kSaveBox), "True");
        EXPECT_EQ(dialog.value(kRadio), "Center"); // the PPD's default
        dialog.click(kOK);
    });
    next.host()->subWindow("PrintPosition")->willShow(nullptr, false);
    EXPECT_TRUE(next.failures().empty()) << next.failures().front();
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}
