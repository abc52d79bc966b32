// The image-shift dialogs 3M, 1M and 2M through panekit's harness, opened from the main pane:
// the back side that follows the front and is mirrored by the binding rules, what OK, Cancel
// and the save box write, the printer's own setting, the rows a PPD does not offer, and the
// summary and detail lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "FinishingHarnessFixture.h"
#include "ScopedEnvironment.h"
#include "ScopedLocale.h"
#include "common/CFUtility.h"

namespace {

struct ShiftVariant
{
    const char* name;
    int offset; // from the 3M control IDs
    bool printerSetting;
    bool pageRows;
};

const ShiftVariant k3M = {"3M", 0, false, false};
const ShiftVariant k1M = {"1M", 20000, true, true};
const ShiftVariant k2M = {"2M", 10000, true, false};
const ShiftVariant kVariants[] = {k3M, k1M, k2M};

// The encoded form of a stored value: its upper-case hexadecimal bytes.
std::string sHex(const std::string& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The dialog of a harness on the Finishing plug-in (main pane 1M) with one image-shift
// variant, in millimetres and under a C library that writes decimal commas unless another
// locale is given.
struct ShiftSession
{
    ShiftSession(const ShiftVariant& v, bool customInfo = true,
                 const std::function<void(QVHarness&)>& before = nullptr,
                 const std::string& ppd = "", const char* locale = "de_DE.UTF-8")
        : unit("LC_ALL", locale), numbers(LC_ALL, locale), variant(v), folder(customInfo),
          harness(folder.fixture("1M", ppd, v.name))
    {
        if (before)
            before(harness);
        loaded = harness.load("Finishing");
    }
    int id(int controlID3M) const { return controlID3M - variant.offset; }
    QVSubWindow* dialog() { return harness.host()->subWindow("ImageShift"); }
    // Opens the dialog with the image-shift box, the script playing the user inside.
    void open(const std::function<void(QVHarnessModal&)>& script)
    {
        harness.onModal("ImageShift", script);
        harness.click(1011);
    }
    std::vector<std::pair<std::string, std::string>> summary()
    {
        return harness.summaryOf(dialog());
    }

    ScopedEnvironment unit; // the user's measurement unit
    ScopedLocale numbers;   // the C library's, which must change no number
    ShiftVariant variant;
    FinishingHarnessFolder folder;
    QVHarness harness;
    bool loaded = false;
};

bool bEnabled(QVPaneObject* object, int controlID)
{
    return PDEControlDataIsEnabled(PDEControlDataGetByID(object->mmCTLtableRef, controlID));
}

bool bHidden(QVPaneObject* object, int controlID)
{
    NSView* view = PDEControlDataControl(PDEControlDataGetByID(object->mmCTLtableRef, controlID));
    return view && view->isHiddenOrHasHiddenAncestor();
}

} // namespace

TEST(ImageShiftDialog, BackSideFollowsTheFrontMirroredByTheBinding)
{
    struct Case
    {
        const char* name;
        const char* binding;
        bool customInfo;
        const char* backDirection;
        const char* backSigned;
    };
    const Case cases[] = {
        {"short edge reverses up and down", "ShortEdge", true, "Down", "30"},
        {"long edge does not", "LongEdge", true, "Up", "-30"},
        {"no rules", "ShortEdge", false, "Up", "-30"},
    };
    for (const ShiftVariant& v : kVariants) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.name) + ", " + c.name);
            ShiftSession s(v, c.customInfo, [&](QVHarness& harness) {
                harness.setPrintSetting("Binding", c.binding);
            });
            ASSERT_TRUE(s.loaded) << s.harness.failures().front();
            s.open([&](QVHarnessModal& dialog) {
                if (v.printerSetting) {
                    EXPECT_TRUE(dialog.choose(s.id(25002), "Driver"));
                }
                EXPECT_EQ(dialog.value(s.id(25010)), "True"); // the PPD's default
                EXPECT_TRUE(dialog.choose(s.id(25102), "Up"));
                EXPECT_TRUE(dialog.type(s.id(25103), "3"));
                EXPECT_EQ(dialog.value(s.id(25152)), c.backDirection);
                EXPECT_EQ(dialog.value(s.id(25153)), "3");
                dialog.click(s.id(25201));
            });
            EXPECT_EQ(s.harness.modalCount("ImageShift"), 1);
            EXPECT_EQ(s.harness.printSetting("ImageShift"), "True");
            EXPECT_EQ(s.harness.printSetting("FrontUDValue_2"), sHex("-30"));
            EXPECT_EQ(s.harness.printSetting("BackUDValue_2"), sHex(c.backSigned));
            EXPECT_EQ(s.harness.printSetting("FrontUDValue"), sHex("30"));
            EXPECT_EQ(s.harness.printSetting("BackUDValue"), sHex("30"));
            EXPECT_EQ(s.harness.printSetting("BackUDShift"), c.backDirection);
            // Left/right follows too: the shipped rules mirror it on the long edge only.
            EXPECT_EQ(s.harness.printSetting("BackLRValue_2"), sHex("0"));
            EXPECT_FALSE(s.harness.hasPrintSetting("ImageShiftSaveSettings"));
            EXPECT_FALSE(s.harness.hasPrintSetting("ImageShiftSaveSettingsDontShow"));
            // 1M writes its page and creep values; the others have none.
            EXPECT_EQ(s.harness.hasPrintSetting("FrontPage"), v.pageRows);
            EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
        }
    }
}

// The first field that fails decides: one alert, and the dialog stays open with the text.
TEST(ImageShiftDialog, InvalidFieldOnOKAlertsOnceAndKeepsTheDialogOpen)
{
    struct Case
    {
        const char* name;
        const char* typed;
        const char* alert;
    };
    const std::string range =
        "Enter a value for \"Front Side Up/Down\" from 0.0 to 200.0 mm, with at most one decimal.";
    const Case cases[] = {
        {"beyond the range", "250", range.c_str()},
        {"two decimals in millimetres", "1.25", range.c_str()},
        {"a decimal comma", "3,5",
         "\"Front Side Up/Down\" contains characters that cannot be used: 3,5"},
        {"empty", "", "The value entered for \"Front Side Up/Down\" is too short."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShiftSession s(k3M);
        ASSERT_TRUE(s.loaded);
        s.harness.queueAlertAnswer(1);
        s.open([&](QVHarnessModal& dialog) {
            dialog.type(25103, c.typed);
            dialog.click(25201);
            EXPECT_EQ(NSApp->modalWindow(), dialog.window()->window());
            EXPECT_EQ(dialog.value(25103), c.typed);
            dialog.type(25103, "2.5");
            dialog.click(25201);
        });
        ASSERT_EQ(s.harness.alerts().size(), 1u);
        EXPECT_EQ(s.harness.alerts()[0].informativeText, c.alert);
        EXPECT_EQ(s.harness.printSetting("FrontUDValue"), sHex("25"));
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// 1M and 2M check their fields front first, with the back side's only while it has its own
// distances; the first that fails names itself in the one alert.
TEST(ImageShiftDialog, VariantsCheckTheirFieldsInOrder)
{
    const struct
    {
        const ShiftVariant& variant;
        std::vector<std::pair<int, const char*>> typed; // 3M IDs
        const char* alert;
    } cases[] = {
        {k1M, {{25153, "x"}, {25118, "x"}},
         "\"Front Side Creep Adjustment\" contains characters that cannot be used: x"},
        {k1M, {{25168, "x"}},
         "\"Back Side Creep Adjustment\" contains characters that cannot be used: x"},
        {k2M, {{25158, "x"}},
         "\"Back Side Left/Right\" contains characters that cannot be used: x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant.name + std::string(": ") + c.alert);
        ShiftSession s(c.variant, true, [](QVHarness& harness) {
            harness.setPrintSetting("ShiftSettings", "Driver");
        });
        ASSERT_TRUE(s.loaded);
        s.harness.queueAlertAnswer(1);
        s.open([&](QVHarnessModal& dialog) {
            dialog.click(s.id(25010)); // the back side on its own
            for (const auto& field : c.typed)
                EXPECT_TRUE(dialog.type(s.id(field.first), field.second)) << field.first;
            dialog.click(s.id(25201));
            EXPECT_EQ(NSApp->modalWindow(), dialog.window()->window());
            dialog.click(s.id(25202));
        });
        ASSERT_EQ(s.harness.alerts().size(), 1u);
        EXPECT_EQ(s.harness.alerts()[0].informativeText, c.alert);
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// Cancel puts the steppers back as they were when the dialog was shown, and the fields and the
// back side with them.
TEST(ImageShiftDialog, CancelAfterStepperClicksPutsTheValuesBack)
{
    for (const ShiftVariant& v : {k3M, k1M}) {
        SCOPED_TRACE(v.name);
        ShiftSession s(v, true, [](QVHarness& harness) {
            harness.setPrintSetting("ShiftSettings", "Driver");
            harness.setPrintSetting("FrontLRValue", sHex("12")); // 1.2 mm
        });
        ASSERT_TRUE(s.loaded);
        s.open([&](QVHarnessModal& dialog) {
            EXPECT_EQ(dialog.value(s.id(25108)), "1.2");
            for (int click = 0; click < 3; ++click)
                dialog.click(s.id(25109));
            EXPECT_EQ(dialog.value(s.id(25108)), "1.5");
            EXPECT_EQ(dialog.value(s.id(25158)), "1.5");
            dialog.click(s.id(25104));
            EXPECT_EQ(dialog.value(s.id(25103)), "0.1");
            if (v.pageRows) {
                dialog.click(s.id(25119));
                EXPECT_EQ(dialog.value(s.id(25118)), "0.1");
                EXPECT_EQ(dialog.value(s.id(25168)), "0.1");
            }
            dialog.click(s.id(25202));
        });
        EXPECT_EQ(s.harness.printSetting("ImageShift"), "False");
        s.open([&](QVHarnessModal& dialog) {
            EXPECT_EQ(dialog.value(s.id(25108)), "1.2");
            EXPECT_EQ(dialog.value(s.id(25158)), "1.2");
            EXPECT_EQ(dialog.value(s.id(25103)), "0.0");
            if (v.pageRows) {
                EXPECT_EQ(dialog.value(s.id(25118)), "0.0");
                EXPECT_EQ(dialog.value(s.id(25168)), "0.0");
            }
            // The stepper steps on from the value put back.
            dialog.click(s.id(25109));
            EXPECT_EQ(dialog.value(s.id(25108)), "1.3");
            dialog.click(s.id(25202));
        });
        EXPECT_EQ(s.harness.printSetting("FrontLRValue"), sHex("12"));
        EXPECT_EQ(s.harness.printSetting("BackLRValue"), sHex("12"));
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// The user settings file keeps the values only while the save box is on; turning it off
// forgets them (2M the page and creep values as well), and the signed values never go there.
TEST(ImageShiftDialog, SaveBoxDecidesWhatTheUserFileKeeps)
{
    for (const ShiftVariant& v : kVariants) {
        SCOPED_TRACE(v.name);
        ShiftSession s(v, true, [](QVHarness& harness) {
            harness.setPrintSetting("ShiftSettings", "Driver");
        });
        ASSERT_TRUE(s.loaded);
        s.folder.writeUserFile("<key>FrontPage</key><string>3130</string>");
        s.open([&](QVHarnessModal& dialog) {
            dialog.type(s.id(25103), "4");
            dialog.click(s.id(25201));
        });
        CFOwned<CFDictionaryRef> user(s.harness.copyUserFile());
        ASSERT_TRUE(user);
        EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("ImageShiftSaveSettings")),
                  kCFBooleanTrue);
        EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("ImageShiftSaveSettingsDontShow")),
                  kCFBooleanFalse);
        for (CFStringRef key : {CFSTR("FrontUDValue"), CFSTR("BackUDValue")})
            EXPECT_EQ(NSDescriptionToUTF8(CFDictionaryGetValue(user.get(), key)), sHex("40"));
        EXPECT_FALSE(CFDictionaryContainsKey(user.get(), CFSTR("FrontUDValue_2")));

        s.harness.onModal("ImageShift", [&](QVHarnessModal& dialog) {
            dialog.click(s.id(25302));
            dialog.click(s.id(25201));
        });
        s.dialog()->willShow(nullptr, false);
        user.reset(s.harness.copyUserFile());
        ASSERT_TRUE(user);
        EXPECT_EQ(CFDictionaryGetValue(user.get(), CFSTR("ImageShiftSaveSettings")),
                  kCFBooleanFalse);
        for (CFStringRef key : {CFSTR("FrontUDValue"), CFSTR("FrontLRValue"), CFSTR("BackUDValue"),
                                CFSTR("BackLRValue")})
            EXPECT_FALSE(CFDictionaryContainsKey(user.get(), key));
        EXPECT_EQ(CFDictionaryContainsKey(user.get(), CFSTR("FrontPage")), !v.printerSetting);
        // The job keeps what was typed.
        EXPECT_EQ(s.harness.printSetting("FrontUDValue"), sHex("40"));
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// The next print dialog finds in its fields what the user settings file kept, all eight
// distances of 1M, but only while the file keeps the save box on.
TEST(ImageShiftDialog, NextDialogLoadsTheKeptDistancesWhileTheSaveBoxIsOn)
{
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "save box on" : "save box off");
        ShiftSession s(k1M, true, [](QVHarness& harness) {
            harness.setPrintSetting("ShiftSettings", "Driver");
        });
        ASSERT_TRUE(s.loaded);
        s.open([&](QVHarnessModal& dialog) {
            dialog.click(5010); // the back side on its own
            dialog.type(5113, "12");
            dialog.type(5158, "0.5");
            dialog.type(5168, "2.5");
            if (!keep)
                dialog.click(5302);
            dialog.click(5201);
        });
        EXPECT_EQ(s.harness.printSetting("BackCreap"), sHex("25"));
        EXPECT_EQ(s.harness.printSetting("FrontPage"), sHex("120"));

        QVHarness next(s.folder.fixture("1M", "", "1M"));
        ASSERT_TRUE(next.load("Finishing"));
        next.onModal("ImageShift", [&](QVHarnessModal& dialog) {
            EXPECT_EQ(dialog.value(5113), keep ? "12.0" : "0");
            EXPECT_EQ(dialog.value(5158), keep ? "0.5" : "0");
            EXPECT_EQ(dialog.value(5168), keep ? "2.5" : "0");
            dialog.click(5202);
        });
        next.host()->subWindow("ImageShift")->willShow(nullptr, false);
        EXPECT_TRUE(next.failures().empty()) << next.failures().front();
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// "Printer" hands the distances to the printer: both sides and the back-auto box go, and the
// summary sets no distance.
TEST(ImageShiftDialog, PrinterSettingDisablesBothSides)
{
    for (const ShiftVariant& v : {k1M, k2M}) {
        SCOPED_TRACE(v.name);
        ShiftSession s(v);
        ASSERT_TRUE(s.loaded);
        s.open([&](QVHarnessModal& dialog) {
            QVSubWindow* window = dialog.window();
            EXPECT_EQ(dialog.value(s.id(25002)), "Printer"); // the PPD's default
            for (int id : {25101, 25102, 25103, 25104, 25105, 25108, 25111, 25151, 25152, 25153,
                           25158, 25161, 25010})
                EXPECT_FALSE(bEnabled(window, s.id(id))) << s.id(id);
            if (v.pageRows) {
                for (int id : {25113, 25121, 25163, 25171})
                    EXPECT_FALSE(bEnabled(window, s.id(id))) << s.id(id);
            }
            EXPECT_TRUE(dialog.choose(s.id(25002), "Driver"));
            EXPECT_TRUE(bEnabled(window, s.id(25103)));
            EXPECT_TRUE(bEnabled(window, s.id(25010)));
            // The back side follows the front while the box is on.
            EXPECT_FALSE(bEnabled(window, s.id(25153)));
            dialog.click(s.id(25010));
            EXPECT_TRUE(bEnabled(window, s.id(25153)));
            EXPECT_TRUE(dialog.choose(s.id(25002), "Printer"));
            dialog.click(s.id(25201));
        });
        std::vector<std::pair<std::string, std::string>> expected = {
            {"    Image Shift Setting", "Printer Setting"},
            {"    Front Side", ""},
            {"        Up/Down", "Up No Setting mm"},
            {"        Left/Right", "Left No Setting mm"},
        };
        if (v.pageRows)
            expected.insert(expected.end(), {{"        Page Interval", "No Setting mm"},
                                             {"        Creep Adjustment", "No Setting mm"}});
        expected.insert(expected.end(), {{"    Back Side", "Same as Front Side"},
                                         {"        Up/Down ", "Up No Setting mm"},
                                         {"        Left/Right ", "Left No Setting mm"}});
        if (v.pageRows)
            expected.insert(expected.end(), {{"        Page Interval", "No Setting mm"},
                                             {"        Creep Adjustment", "No Setting mm"}});
        EXPECT_EQ(s.summary(), expected);
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// The summaries read the print settings: the back side following the front shows no distance
// of its own, a missing "BackAutoSetup" counts as following with the printer's setting off
// (1M and 2M), and a row without a direction shows distance and unit.
TEST(ImageShiftDialog, SummariesShowWhatTheJobHolds)
{
    ShiftSession s3(k3M, true, [](QVHarness& harness) {
        harness.setPrintSetting("Binding", "ShortEdge");
    });
    ASSERT_TRUE(s3.loaded);
    s3.open([](QVHarnessModal& dialog) {
        dialog.type(25103, "3");
        dialog.click(25201);
    });
    EXPECT_EQ(s3.summary(), (std::vector<std::pair<std::string, std::string>>{
                                {"    Front Side", ""},
                                {"        Up/Down", "Up 3.0 mm"},
                                {"        Left/Right", "Left 0.0 mm"},
                                {"    Back Side", "Same as Front Side"},
                                {"        Up/Down ", "Down No Setting mm"},
                                {"        Left/Right ", "Left No Setting mm"},
                            }));
    // The main pane lists them under its image-shift row.
    std::vector<std::pair<std::string, std::string>> pane = s3.harness.summary();
    auto row = std::find_if(pane.begin(), pane.end(),
                            [](const auto& line) { return line.second == "Up 3.0 mm"; });
    ASSERT_NE(row, pane.begin());
    ASSERT_NE(row, pane.end());
    EXPECT_EQ((row - 2)->first, "    Image Shift");

    ShiftSession s1(k1M, true, [](QVHarness& harness) {
        harness.setPrintSetting("ShiftSettings", "Driver");
        harness.setPrintSetting("BackAutoSetup", "False");
    });
    ASSERT_TRUE(s1.loaded);
    s1.open([](QVHarnessModal& dialog) {
        dialog.choose(5157, "Right");
        dialog.type(5158, "0.5");
        dialog.type(5113, "10");
        dialog.click(5201);
    });
    std::vector<std::pair<std::string, std::string>> lines = s1.summary();
    ASSERT_EQ(lines.size(), 11u);
    using Line = std::pair<std::string, std::string>;
    EXPECT_EQ(lines[0], (Line{"    Image Shift Setting", "Driver Setting"}));
    EXPECT_EQ(lines[4], (Line{"        Page Interval", "10.0 mm"}));
    EXPECT_EQ(lines[6], (Line{"    Back Side", ""}));
    EXPECT_EQ(lines[8], (Line{"        Left/Right ", "Right 0.5 mm"}));
    QVDictionaryRemoveValue(s1.harness.printSettings(), CFSTR("BackAutoSetup"));
    lines = s1.summary();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[6], (Line{"    Back Side", "Same as Front Side"}));
    EXPECT_EQ(lines[8], (Line{"        Left/Right ", "Right No Setting mm"}));
    EXPECT_TRUE(s1.harness.failures().empty()) << s1.harness.failures().front();
}

// A PPD without the front page interval and the back creep adjustment: those rows keep only
// their fields, their summary rows go, and their values are still saved.
TEST(ImageShiftDialog, OneMHidesTheRowsThePPDDoesNotOffer)
{
    ShiftSession s(k1M, true, nullptr, sFinishingFixturePath("no-front-page-back-creep.ppd"));
    ASSERT_TRUE(s.loaded) << s.harness.failures().front();
    QVSubWindow* window = s.dialog();
    for (int id : {5112, 5114, 5115, 5116, 5167, 5169, 5170, 5171})
        EXPECT_TRUE(bHidden(window, id)) << id;
    for (int id : {5113, 5168, 5102, 5103, 5106, 5117, 5118, 5121, 5162, 5163, 5166})
        EXPECT_FALSE(bHidden(window, id)) << id;
    EXPECT_FALSE(bEnabled(window, 5113));
    s.open([](QVHarnessModal& dialog) {
        dialog.type(5118, "2");
        dialog.click(5201);
    });
    EXPECT_EQ(s.harness.printSetting("FrontPage"), sHex("0"));
    EXPECT_EQ(s.harness.printSetting("BackCreap"), sHex("0"));
    EXPECT_EQ(s.harness.printSetting("FrontCreap"), sHex("20"));
    std::vector<std::string> labels;
    for (const auto& line : s.summary())
        labels.push_back(line.first);
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "    Image Shift Setting", "    Front Side", "        Up/Down",
                          "        Left/Right", "        Creep Adjustment", "    Back Side",
                          "        Up/Down ", "        Left/Right ", "        Page Interval"}));
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}

// The detail lines while image shift is on: 3M lists both sides, 1M and 2M the setting.
TEST(ImageShiftDialog, DetailLinesAreIndentedBySide)
{
    const std::vector<std::string> follows = {
        "    Image Shift",        "        Front Side", "            Up/Down",
        "                Up 3.0 mm", "            Left/Right", "                Left 0.0 mm",
        "        Back Side",      "            Same as Front Side", "    ----------------"};
    const std::vector<std::string> own = {
        "    Image Shift",        "        Front Side", "            Up/Down",
        "                Up 3.0 mm", "            Left/Right", "                Left 0.0 mm",
        "        Back Side",      "            Up/Down",  "                Down 1.0 mm",
        "            Left/Right", "                Left 0.0 mm", "    ----------------"};
    const struct
    {
        const ShiftVariant& variant;
        bool backAuto;
        std::vector<std::string> rows;
    } cases[] = {
        {k3M, true, follows},
        {k3M, false, own},
        {k1M, true, {"    Image Shift", "        Driver Setting", "    ----------------"}},
        {k2M, false, {"    Image Shift", "        Driver Setting", "    ----------------"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant.name) + (c.backAuto ? " following" : " on its own"));
        ShiftSession s(c.variant, true, [](QVHarness& harness) {
            harness.setPrintSetting("ShiftSettings", "Driver");
        });
        ASSERT_TRUE(s.loaded);
        s.open([&](QVHarnessModal& dialog) {
            dialog.type(s.id(25103), "3");
            if (!c.backAuto) {
                dialog.click(s.id(25010));
                dialog.choose(s.id(25152), "Down");
                dialog.type(s.id(25153), "1");
            }
            dialog.click(s.id(25201));
        });
        EXPECT_EQ(s.harness.detailRows(), c.rows);
        EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
    }
}

// In inches the fields show two decimals and their ranges in inches, and what is typed is
// stored in tenths of a millimetre; Reset puts every field back and its stepper follows.
TEST(ImageShiftDialog, InchesAndReset)
{
    ShiftSession s(k3M, true, nullptr, "", "en_US.UTF-8");
    ASSERT_TRUE(s.loaded);
    s.open([](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(25105), "inch");
        EXPECT_EQ(dialog.value(25106), "[0.00 ... 7.87]");
        dialog.click(25104);
        EXPECT_EQ(dialog.value(25103), "0.10");
        dialog.type(25108, "2");
        dialog.click(25204);
        EXPECT_EQ(dialog.value(25103), "0");
        EXPECT_EQ(dialog.value(25108), "0");
        // The stepper starts again from the field's value.
        dialog.click(25109);
        EXPECT_EQ(dialog.value(25108), "0.10");
        dialog.type(25103, "0.10");
        dialog.click(25201);
    });
    EXPECT_EQ(s.harness.printSetting("FrontUDValue"), sHex("25"));
    EXPECT_EQ(s.harness.printSetting("FrontLRValue"), sHex("25"));
    EXPECT_TRUE(s.harness.failures().empty()) << s.harness.failures().front();
}
