// The profile manager dialog through the harness, on the bundled PPD and the shipped data, with
// panekit's fake printer: the printer's usable profiles, adding and deleting them, new
// profiles, the 30-profile limit, Cancel, the rules' refusals and hints, and reads that are
// dropped or cancelled at the moment the worker ends.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AppKit/AppKit.h"
#include "ImagePlugin.h"
#include "TonecraftHarnessFixture.h"
#include "harness/QVFakePrinter.h"
#include "panekit/IconedCell.h"

namespace {

const std::string kModelOid = "1.3.6.1.2.1.25.3.2.1.3.1";
const std::string kProfileBase = "1.3.6.1.4.1.32473.1.4.1";

// One row of the printer's profile table (classes: 1 scnr, 2 mntr, 3 prtr; sources: 1 ROM,
// 2 internal disk, 3 RAM, 4 downloaded to disk, 5 flash; colour spaces 6 Rgb, 10 Cmyk).
struct PrinterProfile
{
    int classID;
    int source;
    const char* name;
    const char* file;
    int colourSpace;
};

std::string sOid(int column, int row)
{
    return kProfileBase + "." + std::to_string(column) + ".1." + std::to_string(row);
}

// The printer answers all 20 rows: the given ones first, then profiles in its ROM, which are
// never offered.
void vServeProfiles(QVFakePrinter& printer, const std::vector<PrinterProfile>& profiles)
{
    printer.setText(kModelOid, "V4620 Color MFP");
    for (int row = 1; row <= kMibProfileRowCount; ++row) {
        PrinterProfile rom = {3, 1, "Built In", "rom.icc", 10};
        const PrinterProfile& p =
            row <= static_cast<int>(profiles.size()) ? profiles[static_cast<size_t>(row - 1)] : rom;
        printer.setInteger(sOid(1, row), row);
        printer.setInteger(sOid(2, row), p.classID);
        printer.setInteger(sOid(3, row), p.source);
        printer.setText(sOid(4, row), p.name);
        printer.setText(sOid(5, row), p.file);
        printer.setInteger(sOid(6, row), p.colourSpace);
        printer.setInteger(sOid(7, row), 1);
    }
}

const std::vector<PrinterProfile> kPrinterProfiles = {
    {2, 2, "Monitor", "monitor.icc", 6},  // RGB, internal disk
    {2, 1, "ROM RGB", "romrgb.icc", 6},   // RGB in ROM: never offered
    {3, 4, "Coated", "coated.icc", 10},   // destination and simulation, downloaded to disk
    {2, 3, "RAM RGB", "ramrgb.icc", 6},   // RGB in RAM: never offered
    {1, 5, "", "scanner.icc", 6},         // RGB, flash
};

// The driver profiles of a type in the user settings file, {file, name} each of kind 2.
std::string sUserProfiles(const char* typeKey,
                          const std::vector<std::pair<std::string, std::string>>& profiles)
{
    std::string kinds, files, names, locations;
    for (const auto& [file, name] : profiles) {
        kinds += "<string>2</string>";
        files += "<string>" + file + "</string>";
        names += "<string>" + name + "</string>";
        locations += "<string>Disk</string>";
    }
    return std::string("<key>IQ-ProfileList</key><dict><key>") + typeKey +
           "</key><dict><key>IQ-kind</key><array>" + kinds +
           "</array><key>IQ-FileName</key><array>" + files +
           "</array><key>IQ-ProfileName</key><array>" + names +
           "</array><key>OQ-Location</key><array>" + locations + "</array></dict></dict>";
}

// The plug-in on the 3M pane with the printer at 127.0.0.1 answered by the fake printer.
class ProfileManager : public ::testing::Test
{
protected:
    void open(QVDeviceBackend* device = nullptr)
    {
        // One harness at a time.
        if (harness)
            vExpectNoHarnessFailures(*harness);
        harness.reset();
        QVHarnessFixture fixture = folder->fixture("3M");
        fixture.device = device ? device : &printer;
        if (printerAddress)
            fixture.deviceSettings.printerAddress = "127.0.0.1";
        fixture.queueOptions = queueOptions;
        harness = std::make_unique<QVHarness>(fixture);
        ASSERT_TRUE(harness->load("Tonecraft"));
        manager = harness->host()->subWindow("ProfileManage");
        ASSERT_NE(manager, nullptr);
    }
    // Runs the dialog with the script; its answer.
    int run(QVModalScript script)
    {
        harness->onModal("ProfileManage", std::move(script));
        return manager->willShow(nullptr, false);
    }
    NSTableView* list(int id) { return dynamic_cast<NSTableView*>(view(id)); }
    NSView* view(int id) { return manager->window()->contentView()->viewWithTag(id); }
    // What a list shows, column by column per row.
    std::vector<std::string> rows(int id, const std::string& column = "fnam")
    {
        std::vector<std::string> shown;
        NSTableView* table = list(id);
        for (int row = 0; table && row < table->numberOfRows(); ++row)
            shown.push_back(table->displayedText(row, column));
        return shown;
    }
    bool enabled(int id)
    {
        NSControl* control = dynamic_cast<NSControl*>(view(id));
        return control && control->isEnabled();
    }
    std::string text(int id)
    {
        NSControl* control = dynamic_cast<NSControl*>(view(id));
        return control ? NSStringToUTF8(control->stringValue()) : "?";
    }
    const _ProfileContext* context()
    {
        // The bundle's plug-in object, of the class this test was built with.
        return static_cast<ImagePlugin*>(harness->host()->plugin())->myContext.ProfileTableData;
    }
    std::vector<std::string> driverFiles(int type)
    {
        std::vector<std::string> files;
        const _UserProfileTable& table = context()->driverTables[type - 1];
        for (int i = 0; i < UserProfileTableGetCount(&table); ++i)
            files.push_back(table.entries[i].fileName);
        return files;
    }
    void TearDown() override
    {
        if (harness)
            vExpectNoHarnessFailures(*harness);
    }

    // A new folder starts a new print queue (settings files and custom information).
    void freshFolder()
    {
        harness.reset();
        folder = std::make_unique<TonecraftHarnessFolder>();
    }

    std::unique_ptr<TonecraftHarnessFolder> folder = std::make_unique<TonecraftHarnessFolder>();
    QVFakePrinter printer;
    bool printerAddress = true;
    std::map<std::string, std::string> queueOptions;
    std::unique_ptr<QVHarness> harness;
    QVSubWindow* manager = nullptr;
};

using Rows = std::vector<std::string>;

} // namespace

TEST_F(ProfileManager, PrinterProfilesAreListedByTypeWhereTheyCanBeAdded)
{
    vServeProfiles(printer, kPrinterProfiles);
    open();
    int answer = run([&](QVHarnessModal& dialog) {
        EXPECT_EQ(rows(5003), (Rows{"monitor.icc", "scanner.icc"}));
        EXPECT_EQ(rows(5003, "pnam"), (Rows{"Monitor", ""}));
        EXPECT_EQ(rows(5003, "loca"), (Rows{"Hard Disk", "Flash Memory"}));
        for (int id : {5003, 5101}) {
            Rows titles;
            for (NSTableColumn* column : list(id)->tableColumns())
                titles.push_back(NSStringToUTF8(column->title()));
            EXPECT_EQ(titles, (Rows{"File Name", "Profile Name", "Location"})) << id;
        }
        EXPECT_TRUE(enabled(5004));
        // The pop-up shows the types' translations and stores their keys.
        EXPECT_EQ(NSStringToUTF8(dynamic_cast<NSPopUpButton*>(view(5001))->itemTitleAtIndex(0)),
                  "RGB Source");
        EXPECT_TRUE(dialog.choose(5001, "Destination"));
        EXPECT_EQ(dialog.value(5001), "Destination");
        EXPECT_EQ(rows(5003), (Rows{"coated.icc"}));
        EXPECT_TRUE(dialog.choose(5001, "Simulation"));
        EXPECT_EQ(rows(5003), (Rows{"coated.icc"}));
        dialog.close(false);
    });
    EXPECT_EQ(answer, kQVWillShowCancel);
    // One waiting window: the model check and the 20 rows of seven values each, once.
    EXPECT_EQ(harness->waitingCount(), 1);
    EXPECT_EQ(printer.oidsRead().size(), 2u + 20u * 7u);
}

TEST_F(ProfileManager, AddedPrinterProfilesLeaveTheListAndComeBackWhenDeleted)
{
    vServeProfiles(printer, kPrinterProfiles);
    open();
    int answer = run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.selectRow(5003, 1));
        EXPECT_TRUE(dialog.click(5200));
        EXPECT_EQ(rows(5003), (Rows{"monitor.icc"}));
        EXPECT_EQ(rows(5101), (Rows{"scanner.icc"}));
        // A printer profile shows the printer's mark and cannot be renamed.
        IconedCell* cell = dynamic_cast<IconedCell*>(
            list(5101)->tableColumnWithIdentifier("fnam")->dataCell());
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->image(), nullptr);
        EXPECT_EQ(cell->image()->name, "fileExist650");
        EXPECT_EQ(cell->image()->folder, "iq/");
        EXPECT_EQ(list(5101)->selectedRow(), 0);
        EXPECT_FALSE(enabled(5302));
        EXPECT_EQ(text(5302), "scanner.icc");

        // Nothing is added without a selected printer profile.
        EXPECT_FALSE(enabled(5201));
        EXPECT_TRUE(dialog.selectRow(5003, 0));
        EXPECT_TRUE(dialog.click(5201));
        EXPECT_EQ(rows(5003), Rows{});
        EXPECT_EQ(rows(5101), (Rows{"scanner.icc", "monitor.icc"}));
        EXPECT_FALSE(enabled(5200));
        EXPECT_FALSE(enabled(5201));

        EXPECT_TRUE(dialog.selectRow(5101, 0));
        EXPECT_TRUE(dialog.click(5103));
        EXPECT_EQ(rows(5003), (Rows{"scanner.icc"}));
        EXPECT_EQ(rows(5101), (Rows{"monitor.icc"}));
        EXPECT_TRUE(dialog.click(5404));
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_EQ(driverFiles(1), (Rows{"monitor.icc"}));
    // The file keeps the profile as one the user registered.
    EXPECT_EQ(vUserFileProfiles(*harness, "IQ-RGBColor", "IQ-FileName"), Rows{"monitor.icc"});
    EXPECT_EQ(vUserFileProfiles(*harness, "IQ-RGBColor", "IQ-kind"), Rows{"2"});
}

TEST_F(ProfileManager, NewProfilesTakeTheLocationAndTheTypedNames)
{
    const struct
    {
        const char* name;
        const char* sources; // "UserProfileSource" as XML, "" as shipped
        const char* location;
    } cases[] = {
        {"the shipped location", "", "Disk"},
        {"the first location of the list",
         "<array><string>Flash</string><string>Disk</string></array>", "Flash"},
        {"no location to choose", "<array/>", "Disk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolder();
        if (*c.sources) {
            folder->editSection([&](CFMutableDictionaryRef section) {
                CFOwned<CFPropertyListRef> sources(cfTonecraftCreatePlist(c.sources));
                CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(
                                         CFDictionaryGetValue(section, CFSTR("MIB")))),
                                     CFSTR("UserProfileSource"), sources.get());
            });
        }
        open();
        int answer = run([&](QVHarnessModal& dialog) {
            EXPECT_TRUE(dialog.click(5102));
            EXPECT_EQ(list(5101)->selectedRow(), 0);
            // The user types the file name next, without a click.
            EXPECT_EQ(manager->window()->firstResponder(), view(5302));
            EXPECT_TRUE(dialog.type(5302, "mine.icc"));
            EXPECT_TRUE(dialog.type(5305, "Mine"));
            EXPECT_EQ(rows(5101), (Rows{"mine.icc"}));
            EXPECT_EQ(rows(5101, "pnam"), (Rows{"Mine"}));
            EXPECT_TRUE(dialog.click(5404));
        });
        EXPECT_EQ(answer, kQVWillShowOK);
        const _UserProfile& saved = context()->driverTables[0].entries[0];
        EXPECT_STREQ(saved.fileName, "mine.icc");
        EXPECT_STREQ(saved.profileName, "Mine");
        EXPECT_STREQ(saved.location, c.location);
        EXPECT_EQ(saved.kind, kUserProfileKindRegistered);
    }
}

// The profile's fields hold 63 and 31 bytes: a name that does not fit loses the character that
// would be split, never half of it.
TEST_F(ProfileManager, LongNamesAreCutBeforeTheCharacterThatDoesNotFit)
{
    const std::string eAcute = "\xC3\xA9";     // two bytes
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    const struct
    {
        const char* name;
        std::string file;
        std::string profile;
        std::string savedFile;
        std::string savedProfile;
    } cases[] = {
        {"names that fit", std::string(61, 'f') + eAcute, std::string(29, 'p') + eAcute,
         std::string(61, 'f') + eAcute, std::string(29, 'p') + eAcute},
        {"a two-byte character across the end", std::string(62, 'f') + eAcute,
         std::string(30, 'p') + eAcute, std::string(62, 'f'), std::string(30, 'p')},
        {"a three-byte character across the end", std::string(61, 'f') + euro,
         std::string(29, 'p') + euro, std::string(61, 'f'), std::string(29, 'p')},
    };
    printerAddress = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolder();
        open();
        int answer = run([&](QVHarnessModal& dialog) {
            EXPECT_TRUE(dialog.click(5102));
            EXPECT_TRUE(dialog.type(5302, c.file));
            EXPECT_TRUE(dialog.type(5305, c.profile));
            EXPECT_EQ(rows(5101), Rows{c.savedFile});
            EXPECT_EQ(rows(5101, "pnam"), Rows{c.savedProfile});
            EXPECT_TRUE(dialog.click(5404));
        });
        EXPECT_EQ(answer, kQVWillShowOK);
        EXPECT_EQ(driverFiles(1), Rows{c.savedFile});
        EXPECT_EQ(context()->driverTables[0].entries[0].profileName, c.savedProfile);
        EXPECT_EQ(vUserFileProfiles(*harness, "IQ-RGBColor", "IQ-FileName"), Rows{c.savedFile});
    }
}

TEST_F(ProfileManager, ThirtyOneProfilesAreSavedWithTheFirstThirty)
{
    std::vector<std::pair<std::string, std::string>> saved;
    for (int i = 1; i <= 29; ++i)
        saved.push_back({"user" + std::to_string(i) + ".icc", "User"});
    folder->writeUserFile(sUserProfiles("IQ-RGBColor", saved));
    vServeProfiles(printer, kPrinterProfiles);
    open();
    ASSERT_EQ(driverFiles(1).size(), 29u);
    int answer = run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.selectRow(5003, 0));
        EXPECT_TRUE(dialog.click(5200));
        // At 30, New is off and the hint says why; the printer's profiles can still be added.
        EXPECT_EQ(rows(5101).size(), 30u);
        EXPECT_FALSE(enabled(5102));
        EXPECT_EQ(text(5204), "Up to 30 profiles can be registered for each type.");
        EXPECT_TRUE(dialog.selectRow(5003, 0));
        EXPECT_TRUE(dialog.click(5200));
        EXPECT_EQ(rows(5101).size(), 31u);
        EXPECT_TRUE(dialog.click(5404));
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    Rows files = driverFiles(1);
    ASSERT_EQ(files.size(), 30u);
    EXPECT_EQ(files[28], "user29.icc");
    EXPECT_EQ(files[29], "monitor.icc");
    EXPECT_EQ(vUserFileProfiles(*harness, "IQ-RGBColor", "IQ-FileName"), files);
}

TEST_F(ProfileManager, CancelKeepsTheSavedProfiles)
{
    folder->writeUserFile(sUserProfiles("IQ-RGBColor", {{"a.icc", "A"}, {"b.icc", "B"}}));
    vServeProfiles(printer, kPrinterProfiles);
    open();
    CFOwned<CFDictionaryRef> before(harness->copyUserFile());
    int answer = run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.selectRow(5101, 0));
        EXPECT_TRUE(dialog.type(5302, "renamed.icc"));
        EXPECT_TRUE(dialog.selectRow(5101, 1));
        EXPECT_TRUE(dialog.click(5103));
        EXPECT_TRUE(dialog.selectRow(5003, 0));
        EXPECT_TRUE(dialog.click(5200));
        EXPECT_EQ(rows(5101), (Rows{"renamed.icc", "monitor.icc"}));
        EXPECT_TRUE(dialog.click(5403));
    });
    EXPECT_EQ(answer, kQVWillShowCancel);
    EXPECT_EQ(driverFiles(1), (Rows{"a.icc", "b.icc"}));
    EXPECT_STREQ(context()->driverTables[0].entries[0].profileName, "A");
    CFOwned<CFDictionaryRef> after(harness->copyUserFile());
    EXPECT_TRUE(CFEqual(before.get(), after.get()));
    // Shown again, the dialog lists the saved profiles.
    run([&](QVHarnessModal& dialog) {
        EXPECT_EQ(rows(5101), (Rows{"a.icc", "b.icc"}));
        dialog.close(false);
    });
}

TEST_F(ProfileManager, DeletingMovesTheSelectionToAProfileThatIsStillThere)
{
    folder->writeUserFile(
        sUserProfiles("IQ-RGBColor", {{"a.icc", "A"}, {"b.icc", "B"}, {"c.icc", "C"}}));
    printerAddress = false;
    open();
    run([&](QVHarnessModal& dialog) {
        // No printer address, so nothing to read.
        EXPECT_FALSE(enabled(5004));
        EXPECT_TRUE(dialog.selectRow(5101, 2));
        EXPECT_TRUE(dialog.click(5103));
        EXPECT_EQ(list(5101)->selectedRow(), 1);
        EXPECT_EQ(text(5302), "b.icc");
        EXPECT_TRUE(dialog.selectRow(5101, 0));
        EXPECT_TRUE(dialog.click(5103));
        EXPECT_EQ(list(5101)->selectedRow(), 0);
        EXPECT_EQ(text(5302), "b.icc");
        EXPECT_EQ(text(5305), "B");
        EXPECT_TRUE(dialog.click(5103));
        EXPECT_EQ(rows(5101), Rows{});
        EXPECT_EQ(text(5302), "");
        EXPECT_EQ(text(5305), "");
        EXPECT_FALSE(enabled(5103));
        dialog.close(false);
    });
    EXPECT_EQ(printer.oidsRead(), Rows{});
}

TEST_F(ProfileManager, FocusLimitRefusesWhatWouldLeaveTheFieldInError)
{
    folder->writeUserFile(sUserProfiles("IQ-RGBColor", {{"a.icc", "A"}}));
    open();
    int answer = run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.click(5102));
        // OK, the type pop-up and the other row are refused with the limit message alone;
        // Delete is not.
        for (int refused = 0; refused < 3; ++refused)
            harness->queueAlertAnswer(1);
        EXPECT_TRUE(dialog.click(5404));
        EXPECT_TRUE(dialog.choose(5001, "Destination"));
        EXPECT_EQ(dialog.value(5001), "RGBColor");
        EXPECT_FALSE(dialog.selectRow(5101, 0));
        ASSERT_EQ(harness->alerts().size(), 3u);
        for (const QVHarnessAlert& alert : harness->alerts()) {
            EXPECT_EQ(alert.message, "");
            EXPECT_EQ(alert.informativeText, "Enter the file name of the profile.");
            EXPECT_EQ(alert.buttons.size(), 1u);
        }
        EXPECT_EQ(text(5204), "Enter the file name of the profile.");
        // A taken file name is refused too, in another case.
        EXPECT_TRUE(dialog.type(5302, "A.ICC"));
        harness->queueAlertAnswer(1);
        EXPECT_TRUE(dialog.click(5404));
        ASSERT_EQ(harness->alerts().size(), 4u);
        EXPECT_EQ(harness->alerts()[3].informativeText,
                  "Another registered profile of this type has the same file name.");
        EXPECT_TRUE(dialog.click(5103));
        EXPECT_TRUE(dialog.click(5404));
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_EQ(driverFiles(1), (Rows{"a.icc"}));
}

// The hints and the limit message carry the fields' limits, filled in as numbers by panekit's
// formatter (a translation is never a printf format).
TEST_F(ProfileManager, HintsAndLimitMessagesShowTheFieldsLimits)
{
    const struct
    {
        const char* name;
        const char* rules;
        const char* typed;  // into the new profile's file name
        const char* hint;
        const char* alert;  // "" none
    } cases[] = {
        {"file name that fails the text check (shipped rules)", "", "bad\tname.icc",
         "The file name takes 1 to 63 characters and no control characters.",
         "The file name takes 1 to 63 characters and no control characters."},
        {"the profile name's limits",
         "<dict><key>Condition</key><string>Condition_None</string><key>Actions</key><array>"
         "<string>Hint_008</string></array></dict>",
         "fine.icc", "The profile name takes 0 to 31 characters.", ""},
        {"a valid new profile", "", "fine.icc",
         "Choose a profile type, then add profiles of the printer or create one with New.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TonecraftHarnessFolder caseFolder;
        if (*c.rules) {
            caseFolder.editSection([&](CFMutableDictionaryRef section) {
                CFOwned<CFPropertyListRef> rules(cfTonecraftCreatePlist(
                    std::string("<dict><key>FixedCST</key><array>") + c.rules + "</array></dict>"));
                CFDictionarySetValue(section, CFSTR("ProfileManage"), rules.get());
            });
        }
        QVHarnessFixture fixture = caseFolder.fixture("3M");
        fixture.device = &printer;
        fixture.queueOptions = std::map<std::string, std::string>{};
        QVHarness caseHarness(fixture);
        ASSERT_TRUE(caseHarness.load("Tonecraft"));
        QVSubWindow* dialogWindow = caseHarness.host()->subWindow("ProfileManage");
        caseHarness.onModal("ProfileManage", [&](QVHarnessModal& dialog) {
            EXPECT_TRUE(dialog.click(5102));
            EXPECT_TRUE(dialog.type(5302, c.typed));
            EXPECT_TRUE(dialog.type(5305, "Name"));
            NSControl* hint =
                dynamic_cast<NSControl*>(dialogWindow->window()->contentView()->viewWithTag(5204));
            EXPECT_EQ(NSStringToUTF8(hint->stringValue()), c.hint);
            if (*c.alert)
                caseHarness.queueAlertAnswer(1);
            EXPECT_TRUE(dialog.click(5404));
            if (*c.alert) {
                ASSERT_EQ(caseHarness.alerts().size(), 1u);
                EXPECT_EQ(caseHarness.alerts()[0].informativeText, c.alert);
                dialog.close(false);
            }
        });
        EXPECT_EQ(dialogWindow->willShow(nullptr, false),
                  *c.alert ? kQVWillShowCancel : kQVWillShowOK);
        vExpectNoHarnessFailures(caseHarness);
    }
}

// A read that fails or is cancelled after a good one leaves no printer profiles and lists
// nothing of what the good one read (the sanitizer pass sees any read of freed lists).
TEST_F(ProfileManager, DroppedReadsListNoPrinterProfiles)
{
    vServeProfiles(printer, kPrinterProfiles);
    open();
    run([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.selectRow(5003, 1));
        EXPECT_EQ(rows(5003), (Rows{"monitor.icc", "scanner.icc"}));

        // Row 13 cannot be read: no printer profiles, and the printer is not asked again.
        printer.setStatus(sOid(5, 13), -30896);
        EXPECT_TRUE(dialog.click(5004));
        EXPECT_EQ(rows(5003), Rows{});
        EXPECT_EQ(list(5003)->displayedText(1, "fnam"), "");
        EXPECT_FALSE(enabled(5200));
        EXPECT_FALSE(enabled(5004));
        dialog.close(false);
    });

    // A good read, then one the user cancels while the printer answers slowly.
    vServeProfiles(printer, kPrinterProfiles);
    run([&](QVHarnessModal& dialog) {
        EXPECT_EQ(rows(5003), (Rows{"monitor.icc", "scanner.icc"}));
        EXPECT_TRUE(dialog.selectRow(5003, 0));
        EXPECT_TRUE(dialog.click(5200));
        printer.setText(sOid(5, 10), "rom.icc", 60000);
        harness->cancelWaitingWhen([&] { return printer.oidsRead().size() >= 2u + 9u * 7u + 5u; });
        EXPECT_TRUE(dialog.click(5004));
        EXPECT_EQ(harness->waitingCancelCount(), 1);
        EXPECT_EQ(rows(5003), Rows{});
        // The driver profile stays, no longer marked as on the printer.
        EXPECT_EQ(rows(5101), (Rows{"monitor.icc"}));
        IconedCell* cell = dynamic_cast<IconedCell*>(
            list(5101)->tableColumnWithIdentifier("fnam")->dataCell());
        EXPECT_EQ(cell->image(), nullptr);
        EXPECT_TRUE(enabled(5004));
        EXPECT_TRUE(dialog.click(5404));
    });
    EXPECT_EQ(driverFiles(1), (Rows{"monitor.icc"}));
}

// A profile table that is not to be read ("Enable" false) is never asked for, not even to
// wake the printer; the driver profiles are still there.
TEST_F(ProfileManager, DisabledTableNeverAsksThePrinter)
{
    folder->writeUserFile(sUserProfiles("IQ-RGBColor", {{"a.icc", "A"}}));
    folder->editSection([](CFMutableDictionaryRef section) {
        CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(
                                 CFDictionaryGetValue(section, CFSTR("MIB")))),
                             CFSTR("Enable"), kCFBooleanFalse);
    });
    vServeProfiles(printer, kPrinterProfiles);
    open();
    run([&](QVHarnessModal& dialog) {
        EXPECT_EQ(rows(5101), (Rows{"a.icc"}));
        EXPECT_EQ(rows(5003), Rows{});
        EXPECT_FALSE(enabled(5004));
        dialog.close(false);
    });
    EXPECT_EQ(printer.oidsRead(), Rows{});
    EXPECT_EQ(harness->waitingCount(), 0);
}

// With Wake-on-LAN the printer is read only once it answered after the magic packet; a
// printer that stays asleep is not read at all, and the lists keep what the last read found.
TEST_F(ProfileManager, WakeOnLanReadsOnlyAPrinterThatWoke)
{
    vServeProfiles(printer, kPrinterProfiles);
    queueOptions = {{"WoLEnable", "True"}, {"DestMacAddr", "00:11:22:33:44:55"}};
    printer.setEchoAnswer(2);
    open();
    run([&](QVHarnessModal& dialog) {
        EXPECT_EQ(printer.magicPackets(), Rows{"00:11:22:33:44:55"});
        EXPECT_EQ(printer.echoes().size(), 2u);
        // Woken, the printer is read without the wake-up read.
        EXPECT_EQ(printer.oidsRead().size(), 1u + 20u * 7u);
        EXPECT_EQ(rows(5003), (Rows{"monitor.icc", "scanner.icc"}));
        printer.clearLog();
        printer.setEchoAnswer(0);
        EXPECT_TRUE(dialog.click(5004));
        EXPECT_EQ(printer.magicPackets().size(), 1u);
        EXPECT_EQ(printer.oidsRead(), Rows{});
        EXPECT_EQ(rows(5003), (Rows{"monitor.icc", "scanner.icc"}));
        dialog.close(false);
    });
}

namespace {

// The fake printer whose second model read (the supported-model check that follows the
// wake-up read) returns exactly as the user presses Cancel.
class RacingPrinter : public QVFakePrinter
{
public:
    OSStatus oSnmpGet(const QVMibRequest& request, std::atomic<int>* cancelFlag,
                      std::string* reply) override
    {
        if (request.oid == kModelOid && ++mModelReads % 2 == 0) {
            std::unique_lock<std::mutex> hold(mLock);
            // Bounded: a test that cannot press still ends.
            mPressed.wait_for(hold, std::chrono::seconds(10), [this] { return mPressing; });
            mPressing = false;
        }
        return QVFakePrinter::oSnmpGet(request, cancelFlag, reply);
    }
    // The harness is about to press Cancel.
    bool press()
    {
        {
            std::lock_guard<std::mutex> hold(mLock);
            mPressing = true;
        }
        mPressed.notify_all();
        return true;
    }

private:
    std::atomic<int> mModelReads{0};
    std::mutex mLock;
    std::condition_variable mPressed;
    bool mPressing = false;
};

} // namespace

// Cancel and the worker's end, many times at the same moment: the worker's 2 is never lost, so
// every Cancel returns (a lost one would wait for ever, and the test would end on its time
// limit).
TEST_F(ProfileManager, CancelAsTheWorkerEndsAlwaysReturns)
{
    RacingPrinter racing;
    vServeProfiles(racing, kPrinterProfiles);
    racing.setText(kModelOid, "another model");
    open(&racing);
    constexpr int kRounds = 200;
    // The read as the dialog opens, then the user's reads.
    harness->cancelWaitingWhen([&] { return racing.press(); });
    run([&](QVHarnessModal& dialog) {
        ASSERT_EQ(harness->waitingCancelCount(), 1);
        for (int round = 1; round <= kRounds; ++round) {
            harness->cancelWaitingWhen([&] { return racing.press(); });
            ASSERT_TRUE(dialog.click(5004)) << round;
            ASSERT_EQ(harness->waitingCancelCount(), round + 1);
        }
        EXPECT_EQ(rows(5003), Rows{});
        dialog.close(false);
    });
    EXPECT_EQ(harness->waitingCount(), kRounds + 1);
}
