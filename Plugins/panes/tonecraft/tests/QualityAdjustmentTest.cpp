// The quality adjustment dialogs through the harness, on the bundled PPD and the shipped data
// with driver profiles in the user settings file: the profile pop-ups' menus, what a PPD choice
// and a driver profile save into the print settings, the user settings file and a preset, how
// they load again, a deleted profile, the summaries of 1M to 4M and the buttons.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppKit/AppKit.h"
#include "TonecraftHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

// The user's driver profiles: two RGB source profiles, a destination and a simulation one.
const std::string kDriverProfiles =
    "<key>IQ-ProfileList</key><dict>"
    "<key>IQ-RGBColor</key><dict>"
    "<key>IQ-kind</key><array><string>2</string><string>2</string></array>"
    "<key>IQ-FileName</key><array><string>first.icc</string><string>mine.icc</string></array>"
    "<key>IQ-ProfileName</key><array><string>First</string><string>Mine</string></array>"
    "<key>OQ-Location</key><array><string>Disk</string><string>Disk</string></array></dict>"
    "<key>IQ-Destination</key><dict>"
    "<key>IQ-kind</key><array><string>2</string></array>"
    "<key>IQ-FileName</key><array><string>press.icc</string></array>"
    "<key>IQ-ProfileName</key><array><string></string></array>"
    "<key>OQ-Location</key><array><string>Disk</string></array></dict>"
    "<key>IQ-Simulation</key><dict>"
    "<key>IQ-kind</key><array><string>2</string></array>"
    "<key>IQ-FileName</key><array><string>sim.icc</string></array>"
    "<key>IQ-ProfileName</key><array><string>Sim</string></array>"
    "<key>OQ-Location</key><array><string>Disk</string></array></dict></dict>";

const char* const kMine = "mine.icc (Mine) Hard Disk";
const char* const kFirst = "first.icc (First) Hard Disk";

// The plug-in on the 3M pane with a quality adjustment variant, after the user settings file
// was written (driver profiles and whatever else the test adds).
class QualitySession
{
public:
    QualitySession(TonecraftHarnessFolder& folder, const std::string& quality,
                   const std::string& userFile = kDriverProfiles, int userFileWritable = 1)
    {
        folder.writeUserFile(userFile);
        QVHarnessFixture fixture = folder.fixture("3M");
        fixture.activeVariants["QualityAdjustment"] = quality;
        fixture.userFileWritable = userFileWritable;
        harness = std::make_unique<QVHarness>(fixture);
    }
    ~QualitySession() { vExpectNoHarnessFailures(*harness); }
    bool load()
    {
        if (!harness->load("Tonecraft"))
            return false;
        dialog = harness->host()->subWindow("QualityAdjustment");
        return dialog != nullptr;
    }
    // Runs the dialog from the pane's button with the script.
    void run(QVModalScript script)
    {
        harness->onModal("QualityAdjustment", std::move(script));
        EXPECT_TRUE(harness->click(1202));
    }
    NSPopUpButton* popup(int id)
    {
        return dynamic_cast<NSPopUpButton*>(dialog->window()->contentView()->viewWithTag(id));
    }
    std::string chosen(int id)
    {
        NSPopUpButton* items = popup(id);
        return items ? NSStringToUTF8(items->titleOfSelectedItem()) : "?";
    }
    std::vector<std::string> titles(int id)
    {
        std::vector<std::string> all;
        NSPopUpButton* items = popup(id);
        for (int i = 0; items && i < items->numberOfItems(); ++i)
            all.push_back(NSStringToUTF8(items->itemTitleAtIndex(i)));
        return all;
    }
    bool enabled(int id)
    {
        NSControl* control =
            dynamic_cast<NSControl*>(dialog->window()->contentView()->viewWithTag(id));
        return control && control->isEnabled();
    }
    std::string userFileValue(const char* key)
    {
        CFOwned<CFDictionaryRef> file(harness->copyUserFile());
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
        return file ? NSDescriptionToUTF8(CFDictionaryGetValue(file.get(), name.get())) : "";
    }

    std::unique_ptr<QVHarness> harness;
    QVSubWindow* dialog = nullptr;
};

using Lines = SummaryLines;

} // namespace

// The pop-ups hold the PPD's profiles, then the driver profiles of their type; a PPD choice
// and a driver profile reach the print settings, the user settings file and a preset as the
// printer and the next dialog need them.
TEST(QualityAdjustment, ChoicesSaveTheProfileAndItsCompanions)
{
    const struct
    {
        const char* name;
        const char* variant;
        int popup;   // the text source profile's pop-up
        int save;    // the save box
        int ok;
        const char* choice;
        const char* job;    // TextSourceProfile in the job's print settings
        const char* chosen; // TextSourceProfile_2
        const char* mib;
        const char* file;   // TextSourceProfile in the user settings file
    } cases[] = {
        {"2M, a PPD choice", "2M", 4010, 4702, 4704, "sRGB", "sRGB", "sRGB", "False", "sRGB"},
        {"2M, the second driver profile", "2M", 4010, 4702, 4704, kMine, "__Custom_Profile__",
         "mine.icc", "True", "mine.icc"},
        {"3M, the first driver profile", "3M", 6010, 6702, 6704, kFirst, "__Custom_Profile__",
         "first.icc", "True", "first.icc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TonecraftHarnessFolder folder;
        QualitySession session(folder, c.variant);
        ASSERT_TRUE(session.load());
        QVHarness& harness = *session.harness;
        ASSERT_TRUE(harness.show());
        session.run([&](QVHarnessModal& dialog) {
            EXPECT_EQ(session.titles(c.popup),
                      (std::vector<std::string>{"Printer Default", "sRGB", "Adobe RGB", kFirst,
                                                kMine}));
            // Destination and simulation pop-ups offer their own types' profiles.
            EXPECT_EQ(session.titles(c.popup + 2).back(), "press.icc Hard Disk");
            EXPECT_EQ(session.titles(c.popup == 4010 ? 4302 : 6302).back(), "sim.icc (Sim) Hard Disk");
            EXPECT_TRUE(dialog.choose(c.popup, c.choice));
            EXPECT_TRUE(dialog.click(c.save));
            EXPECT_TRUE(dialog.click(c.ok));
        });
        ASSERT_TRUE(harness.print());
        EXPECT_EQ(harness.printSetting("TextSourceProfile"), c.job);
        EXPECT_EQ(harness.printSetting("TextSourceProfile_2"), c.chosen);
        EXPECT_EQ(harness.printSetting("TextSourceProfile_MIB"), c.mib);
        // The pop-ups left alone say so too.
        EXPECT_EQ(harness.printSetting("SimulationProfile_2"), "None");
        EXPECT_EQ(harness.printSetting("SimulationProfile_MIB"), "False");
        EXPECT_FALSE(harness.hasPrintSetting("QualityAdjSaveSettings"));
        EXPECT_EQ(session.userFileValue("TextSourceProfile"), c.file);
        CFOwned<CFDictionaryRef> file(harness.copyUserFile());
        EXPECT_EQ(CFDictionaryGetValue(file.get(), CFSTR("QualityAdjSaveSettings")),
                  kCFBooleanTrue);

        // A preset keeps the PPD's profile under the key; the job keeps the marker.
        PMPrintSettings preset = nullptr;
        ASSERT_EQ(PMCreatePrintSettings(&preset), kPMNoError);
        EXPECT_EQ(session.dialog->saveValues(preset, kQVContainerPrintSettings), 0);
        const bool custom = std::string(c.mib) == "True";
        EXPECT_EQ(NSDescriptionToUTF8(QVDictionaryGetValue(preset, CFSTR("TextSourceProfile"))),
                  custom ? "Auto" : c.choice);
        EXPECT_EQ(NSDescriptionToUTF8(QVDictionaryGetValue(preset, CFSTR("TextSourceProfile_2"))),
                  c.chosen);
        EXPECT_EQ(harness.printSetting("TextSourceProfile"), c.job);
        PMRelease(preset);
    }
}

TEST(QualityAdjustment, LoadingChoosesTheSavedDriverProfilesAgain)
{
    // The user settings file names the profiles under their keys.
    {
        TonecraftHarnessFolder folder;
        QualitySession session(folder, "2M",
                               kDriverProfiles +
                                   "<key>QualityAdjSaveSettings</key><true/>"
                                   "<key>TextSourceProfile</key><string>mine.icc</string>"
                                   "<key>PhotoSourceProfile</key><string>sRGB</string>"
                                   "<key>GraphicSourceProfile</key><string>gone.icc</string>"
                                   "<key>SimulationProfile</key><string>sim.icc</string>");
        ASSERT_TRUE(session.load());
        EXPECT_EQ(session.chosen(4010), kMine);
        EXPECT_EQ(session.chosen(4110), "sRGB");
        EXPECT_EQ(session.chosen(4206), "Printer Default");
        EXPECT_EQ(session.chosen(4302), "sim.icc (Sim) Hard Disk");
    }
    // The print settings: from the first key whose companion says "True" on, every key takes
    // its "_2" value; the text keys before it keep what was loaded.
    {
        TonecraftHarnessFolder folder;
        QualitySession session(folder, "3M");
        QVHarness& harness = *session.harness;
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"TextSourceProfile", "AdobeRGB"},
                 {"TextSourceProfile_2", "mine.icc"},
                 {"TextSourceProfile_MIB", "False"},
                 {"TextDestinationProfile_2", "press.icc"},
                 {"PhotoSourceProfile", "__Custom_Profile__"},
                 {"PhotoSourceProfile_2", "first.icc"},
                 {"PhotoSourceProfile_MIB", "True"},
                 {"PhotoDestinationProfile_2", "press.icc"},
                 {"GraphicSourceProfile_2", "mine.icc"},
                 {"GraphicSourceProfile_MIB", "False"},
                 {"SimulationProfile_2", "SWOP"}})
            harness.setPrintSetting(key, value);
        ASSERT_TRUE(session.load());
        EXPECT_EQ(session.chosen(6010), "Adobe RGB");
        EXPECT_EQ(session.chosen(6012), "Printer Default");
        EXPECT_EQ(session.chosen(6110), kFirst);
        EXPECT_EQ(session.chosen(6112), "press.icc Hard Disk");
        EXPECT_EQ(session.chosen(6210), kMine);
        EXPECT_EQ(session.chosen(6302), "None");

        // A preset with a driver profile chooses it as well.
        const void* keys[] = {CFSTR("TextSourceProfile_MIB"), CFSTR("TextSourceProfile_2")};
        const void* values[] = {CFSTR("True"), CFSTR("first.icc")};
        CFOwned<CFDictionaryRef> preset(CFDictionaryCreate(nullptr, keys, values, 2,
                                                           &kCFTypeDictionaryKeyCallBacks,
                                                           &kCFTypeDictionaryValueCallBacks));
        harness.applyPreset(preset.get());
        EXPECT_EQ(session.chosen(6010), kFirst);
    }
}

TEST(QualityAdjustment, DeletedDriverProfileFallsBackToThePPDDefault)
{
    TonecraftHarnessFolder folder;
    QualitySession session(folder, "2M");
    ASSERT_TRUE(session.load());
    QVHarness& harness = *session.harness;
    ASSERT_TRUE(harness.show());
    session.run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.choose(4010, kMine));
        EXPECT_TRUE(dialog.choose(4110, kFirst));
        harness.onModal("ProfileManage", [](QVHarnessModal& manager) {
            EXPECT_TRUE(manager.selectRow(5101, 1));
            EXPECT_TRUE(manager.click(5103));
            EXPECT_TRUE(manager.click(5404));
        });
        EXPECT_TRUE(dialog.click(4502));
        EXPECT_EQ(session.chosen(4010), "Printer Default");
        EXPECT_EQ(session.chosen(4110), kFirst);
        EXPECT_EQ(session.titles(4010).size(), 4u);
        EXPECT_TRUE(dialog.click(4704));
    });
    EXPECT_EQ(harness.modalCount("ProfileManage"), 1);
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("TextSourceProfile"), "Auto");
    EXPECT_EQ(harness.printSetting("TextSourceProfile_MIB"), "False");
    EXPECT_EQ(harness.printSetting("PhotoSourceProfile_2"), "first.icc");
}

TEST(QualityAdjustment, SummariesHeadTheirLinesWithTheObjectKinds)
{
    const struct
    {
        const char* variant;
        Lines lines; // the dialog's lines of the 3M pane's summary
    } cases[] = {
        {"1M", kQuality1MSummary},
        {"2M",
         {{"Quality Adjustment", ""},
          {"    Text", ""},
          {"        Color Matching", "Auto"},
          {"        Pure Black", "Auto"},
          {"        Screen", "Auto"},
          {"        Source Profile", kMine},
          {"        Destination Profile", "Printer Default"},
          {"    Photo", ""},
          {"        Color Matching", "Auto"},
          {"        Pure Black", "Auto"},
          {"        Screen", "Auto"},
          {"        Smoothing", "Standard"},
          {"        Source Profile", "Printer Default"},
          {"        Destination Profile", "Printer Default"},
          {"    Graphics", ""},
          {"        Color Setting", "Auto"},
          {"        Smoothing", "Standard"},
          {"        Source Profile", "Printer Default"},
          {"        Destination Profile", "Printer Default"},
          {"    Simulation", ""},
          {"        Simulation Profile", "None"},
          {"        Gray Treatment", "Auto"},
          {"        Match Paper Color", "Off"}}},
        {"4M",
         {{"Quality Adjustment", ""},
          {"    Text", ""},
          {"        Screen", "Auto"},
          {"    Photo", ""},
          {"        Screen", "Auto"},
          {"        Smoothing", "Standard"},
          {"    Graphics", ""},
          {"        Screen", "Auto"},
          {"        Smoothing", "Standard"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        TonecraftHarnessFolder folder;
        QualitySession session(folder, c.variant,
                               kDriverProfiles + "<key>QualityAdjSaveSettings</key><true/>"
                                                 "<key>TextSourceProfile</key><string>mine.icc</string>");
        ASSERT_TRUE(session.load());
        Lines summary = session.harness->summary();
        // The pane's eight lines come first.
        ASSERT_GT(summary.size(), 8u);
        EXPECT_EQ(Lines(summary.begin() + 8, summary.end()), c.lines);
    }
    // 3M: the graphic rows are its own pop-ups.
    TonecraftHarnessFolder folder;
    QualitySession session(folder, "3M");
    ASSERT_TRUE(session.load());
    Lines summary = session.harness->summary();
    ASSERT_EQ(summary.size(), 8u + 25u);
    EXPECT_EQ(summary[8 + 15], (std::pair<std::string, std::string>{"        Color Matching", "Auto"}));
    EXPECT_EQ(summary[8 + 18], (std::pair<std::string, std::string>{"        Smoothing", "Standard"}));
}

TEST(QualityAdjustment, DialogsEndOnlyByTheirButtonsAndKeys)
{
    for (const char* variant : {"1M", "2M", "3M", "4M"}) {
        SCOPED_TRACE(variant);
        TonecraftHarnessFolder folder;
        QualitySession session(folder, variant);
        ASSERT_TRUE(session.load());
        EXPECT_FALSE(session.dialog->window()->isCloseButtonEnabled());
        ASSERT_TRUE(session.harness->show());
        session.run([](QVHarnessModal& dialog) { EXPECT_TRUE(dialog.pressReturn()); });
        session.run([](QVHarnessModal& dialog) { EXPECT_TRUE(dialog.pressEscape()); });
        ASSERT_EQ(session.harness->modalRuns().size(), 2u);
    }
}

TEST(QualityAdjustment, ManageNeedsAWritableFileAndDownloadItsApplication)
{
    const struct
    {
        const char* name;
        int writable;
        const char* application; // "" none, "file": an existing file that is no application
        bool manage;
        bool download;
    } cases[] = {
        {"shipped data", 1, "", true, false},
        {"a download manager that exists", 1, "file", true, true},
        {"a user settings file that cannot be written", 0, "file", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TonecraftHarnessFolder folder;
        const std::string application = folder.path() + "/Download Manager";
        if (std::string(c.application) == "file") {
            std::ofstream(application) << "not an application\n";
            folder.editSection([&](CFMutableDictionaryRef section) {
                CFOwned<CFPropertyListRef> quality(cfTonecraftCreatePlist(
                    "<dict><key>ApplicationPath</key><string>" + application + "</string></dict>"));
                CFDictionarySetValue(section, CFSTR("QualityAdjustment"), quality.get());
            });
        }
        QualitySession session(folder, "2M", kDriverProfiles, c.writable);
        ASSERT_TRUE(session.load());
        ASSERT_TRUE(session.harness->show());
        session.run([&](QVHarnessModal& dialog) {
            EXPECT_EQ(session.enabled(4502), c.manage);
            EXPECT_EQ(session.enabled(4501), c.download);
            if (c.download) {
                // What cannot be opened is shown in the file manager instead.
                EXPECT_TRUE(dialog.click(4501));
                EXPECT_EQ(session.harness->shownInFileManager(),
                          std::vector<std::string>{application});
            }
            if (c.manage) {
                session.harness->onModal("ProfileManage",
                                         [](QVHarnessModal& manager) { manager.close(false); });
                EXPECT_TRUE(dialog.click(4502));
            }
            dialog.close(false);
        });
        EXPECT_EQ(session.harness->modalCount("ProfileManage"), c.manage ? 1 : 0);
    }
}

// A menu item past the type's driver profiles (the profiles were read again since the menu was
// built) names no profile: the job takes the PPD's profile and the printer is sent none.
TEST(QualityAdjustment, ItemPastTheDriverProfilesIsNoProfile)
{
    TonecraftHarnessFolder folder;
    QualitySession session(folder, "2M");
    ASSERT_TRUE(session.load());
    QVHarness& harness = *session.harness;
    ASSERT_TRUE(harness.show());
    session.run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.choose(4010, kMine));
        EXPECT_TRUE(dialog.click(4704));
    });
    ASSERT_EQ(harness.printSetting("TextSourceProfile_MIB"), "True");
    _ProfileContext* profiles =
        static_cast<_ImagePluginContextBlock*>(session.dialog->mmPluginData->pluginContext)
            ->ProfileTableData;
    ProfileContextResetDriverProfiles(profiles);
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(harness.printSetting("TextSourceProfile"), "Auto");
    EXPECT_EQ(harness.printSetting("TextSourceProfile_MIB"), "False");
}
