// The profile model: the context from the custom information, the printer's profile table read
// through panekit's device functions, the driver tables in the user settings file, the table
// functions and the display text.

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "ProfileContext.h"
#include "ProfileText.h"
#include "QVTestSession.h"
#include "common/CFUtility.h"
#include "harness/QVFakePrinter.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

namespace {

// Checks how profiles travel from the printer and the user settings file into tables, onto the
// screen and back to disk. ProfileSession gives each test a session with a fake printer and a
// temporary data root; a test writes its property lists or serves printer rows, builds the context
// in block, then reads or loads into it. Context creation comes first, because reading, loading
// and saving all work on that shared context. Results are compared as plain text lines, and saved
// files are also read by an independent Python reader. The last group tests the table and text
// functions without a session.
std::string sText(CFTypeRef value)
{
    // The null test has to come first, since CFGetTypeID may not be given null. Null and values of
    // another type both become "(none)", so a failed comparison prints something readable instead
    // of crashing.
    return value && CFGetTypeID(value) == CFStringGetTypeID()
               ? NSStringToUTF8(static_cast<CFStringRef>(value))
               : std::string("(none)");
}

// The printer's profile table as the agent would answer it, column by column under the
// shipped object-identifier bases. The table always has 20 rows; those past the given ones are
// unused (no names, source "unknown").
struct PrinterRow
{
    // The rows in the tests are written as brace lists, so the order of these members is part of
    // their meaning: index, class, source, name, file, colour space, availability. Swapping two
    // integers would still compile and quietly change the test data.
    int32_t index, classID, source;
    std::string name, file;
    int32_t space, availability;
};

// Serves the rows: unused past the given ones; every read of row failAtRow fails.
void vServeRows(QVFakePrinter& printer, const std::vector<PrinterRow>& rows, int failAtRow = 0)
{
    // An object identifier is this prefix, the column, ".1." and the row. The file name of row 13,
    // for example, is column 5: "1.3.6.1.4.1.32473.1.4.1.5.1.13".
    const std::string prefix = "1.3.6.1.4.1.32473.1.4.1.";
    // Rows count from 1, as in the printer's table, while the vector counts from 0. The default
    // failAtRow of 0 therefore matches no row.
    for (int n = 1; n <= 20; ++n) {
        auto oid = [&](int column) {
            return prefix + std::to_string(column) + ".1." + std::to_string(n);
        };
        if (n == failAtRow) {
            // All seven columns fail, so the outcome does not depend on which column of the row is
            // read first.
            for (int column = 1; column <= 7; ++column)
                printer.setStatus(oid(column), -30896);
            // Without this the code below would go on to set ordinary values for the row that is
            // meant to fail.
            continue;
        }
        // An unused row still answers its reads and carries its own index; only its other columns
        // are zero or empty. A full read of a short list thus succeeds and still yields 20 rows.
        const PrinterRow unused{n, 0, 0, "", "", 0, 0};
        // Both choices are const lvalues of the same type, so the reference binds to the existing
        // row without copying it. With 8 given rows, n = 8 takes rows[7] and n = 9 takes the
        // unused row.
        const PrinterRow& r = n <= static_cast<int>(rows.size()) ? rows[n - 1] : unused;
        printer.setInteger(oid(1), r.index);
        printer.setInteger(oid(2), r.classID);
        printer.setInteger(oid(3), r.source);
        printer.setText(oid(4), r.name);
        printer.setText(oid(5), r.file);
        printer.setInteger(oid(6), r.space);
        printer.setInteger(oid(7), r.availability);
    }
}

// 20 rows: class 2 "mntr", 3 "prtr"; colour space 6 "Rgb", 10 "Cmyk"; sources 2 "internalHD",
// 5 "downLoadFlashROM" and the rest.
std::vector<PrinterRow> twentyRows()
{
    // The rows differ only in index and names, so they all fit type 1 and a complete read gives
    // exactly 20 usable profiles there. Row 1 is "Name1" in "rgb1.icc".
    std::vector<PrinterRow> rows;
    for (int i = 1; i <= 20; ++i)
        rows.push_back({i, 2, 2, "Name" + std::to_string(i), "rgb" + std::to_string(i) + ".icc",
                        6, 0x101});
    return rows;
}

// The user file's driver profiles as python3's plistlib reads them, one "type kind file name
// location" line each: a reader that shares no code with panekit's.
std::vector<std::string> vProfilesReadByPython(const std::string& path)
{
    // The script looks up the types by name in a fixed order, so the expected lines do not depend
    // on the dictionary's order. A missing key raises an exception, which makes Python exit with
    // an error. A value that is not a string prints "not text" instead of being converted, so a
    // wrong type in the file shows up.
    static const char kScript[] =
        "import plistlib, sys\n"
        "with open(sys.argv[1], 'rb') as f:\n"
        "    lists = plistlib.load(f)['IQ-ProfileList']\n"
        "for t in ('IQ-RGBColor', 'IQ-Destination', 'IQ-Simulation'):\n"
        "    e = lists[t]\n"
        "    for row in zip(e['IQ-kind'], e['IQ-FileName'], e['IQ-ProfileName'],\n"
        "                   e['OQ-Location']):\n"
        "        ok = all(isinstance(v, str) for v in row)\n"
        "        print(t, *row) if ok else print(t, 'not text')\n";
    // The path is the test's own temporary folder, free of quotes.
    std::string command = "PYTHONIOENCODING=utf-8 python3 -c \"$QV_SCRIPT\" '" + path + "'";
    // Passing the script in the environment avoids quoting it inside the command: it contains both
    // kinds of quotes and line breaks. The shell expands the variable within double quotes and
    // hands it to Python as one argument.
    setenv("QV_SCRIPT", kScript, 1);
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {"(python3 did not start)"};
    char buffer[512];
    // fgets stops at a newline or after 511 characters, so a longer line would arrive as two
    // entries. The lines in these tests stay well below that.
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    // pclose waits for Python and returns its status. A failure adds a line of its own, so a
    // script that broke off halfway cannot pass for a short but correct list.
    if (pclose(pipe) != 0)
        lines.push_back("(python3 failed)");
    unsetenv("QV_SCRIPT");
    return lines;
}

// A session on the shipped PPD whose data root holds the custom-information file.
class ProfileSession : public ::testing::Test
{
public:
    // Builds the session before each test but no profile context, so a test can first replace the
    // custom information or the user file. Tests that need a context create it themselves.
    void SetUp() override
    {
        QVTestSessionOptions options;
        options.folderName = "TonecraftProfileTest";
        options.queueName = "TonecraftQueue";
        options.loginName = "";
        // The download manager test changes this same setting through QVPanekitSettings to cover
        // the case where the user file cannot be written.
        options.userFileWritable = 1;
        options.shippedCustomInfo = true;
        // The session gets a pointer to the fixture's own printer, not a copy. Rows a test serves
        // later are therefore seen by the next read, and mibRequests and oidsRead report what the
        // session asked for.
        options.device = &printer;
        options.queueOptions =
            std::map<std::string, std::string>{{"device-uri", "socket://127.0.0.1"}};
        test = std::make_unique<QVTestSession>(options);
        root = test->root();
        session = test->session();
        // The name equals the dictionary key that writeTonecraftSection puts into the
        // custom-information file; the two have to change together.
        QVSessionSetPluginName(session, CFSTR("Tonecraft"));
        block.session = session;
    }
    void TearDown() override
    {
        // The context goes before the session it was built with. Some tests never create one, so
        // the pointer may still be null here.
        ImagePluginDeleteProfileContext(&block.ProfileTableData);
        test.reset();
    }
    static void writePlist(const std::string& path, const std::string& body)
    {
        // The folder for a settings file may not exist yet, and an ofstream does not create
        // folders.
        fs::create_directories(fs::path(path).parent_path());
        // Truncating replaces the whole file, so each case in a loop starts from its own contents
        // alone. The stream is a temporary: it is flushed and closed at the end of this statement,
        // before the code under test opens the file.
        std::ofstream(path, std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
            << "</dict></plist>\n";
    }
    void writeTonecraftSection(const std::string& body)
    {
        // Replaces the shipped custom information for this session's model, including the sections
        // the test does not mention. A test that wants the change in its context has to call this
        // before creating it.
        writePlist(sQVModelPlistPath(kQVCustomInfoFileName),
                   "<key>Tonecraft</key><dict>" + body + "</dict>");
    }
    std::string userFilePath()
    {
        // The path is built from the product and queue names of the session, the same two values
        // storedProfiles uses to open the file, so writer and reader meet at one place. CFOwned
        // releases the created string.
        CFOwned<CFStringRef> path(CreateUserPListPathString(
            PDECoreGetPPDProductNameArgument(session), PDECoreGetPrintQueueNameArgument(session)));
        return NSStringToUTF8(path.get());
    }
    void writeUserFile(const std::string& body) { writePlist(userFilePath(), body); }
    _ProfileContext* context() { return block.ProfileTableData; }
    bool readPrinter(bool* cancelled = nullptr, std::atomic<int>* cancel = nullptr)
    {
        // The read takes a pointer to a cancel flag. When the test brings none, this local one
        // stands in with 0, meaning carry on, and it outlives the call because the read finishes
        // before the function returns.
        std::atomic<int> running{0};
        return ProfileContextGetMibProfilesArgument(context(), session, 1,
                                                    cancel ? cancel : &running, cancelled);
    }
    // The file's "IQ-ProfileList" entry of a type, as "kind file name location" lines.
    std::vector<std::string> storedProfiles(const char* typeKey)
    {
        // Reads the file from disk afresh instead of looking at the context, so the result shows
        // what was really stored. This path uses panekit's own reader; vProfilesReadByPython gives
        // the independent view.
        CFOwned<CFMutableDictionaryRef> file(CreateUserPListDictionary(
            PDECoreGetPPDProductNameArgument(session), PDECoreGetPrintQueueNameArgument(session)));
        CFDictionaryRef list = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(file.get(), CFSTR("IQ-ProfileList"), kQVTypeDictionary));
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8(typeKey));
        CFDictionaryRef type = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(list, key.get(), kQVTypeDictionary));
        std::vector<std::string> lines;
        // An absent type must look different from a stored but empty one, which gives no lines at
        // all. One test relies on this to show that empty tables are written too.
        if (!type)
            return {"(no entry)"};
        CFArrayRef arrays[4];
        const char* keys[4] = {"IQ-kind", "IQ-FileName", "IQ-ProfileName", "OQ-Location"};
        for (int a = 0; a < 4; ++a) {
            CFOwned<CFStringRef> name(NSStringCreateWithUTF8(keys[a]));
            arrays[a] = static_cast<CFArrayRef>(
                CFDictionaryGetValueWithType(type, name.get(), kQVTypeArray));
            // Names the array that is missing or of the wrong type, so the failure message points
            // at the key.
            if (!arrays[a])
                return {std::string("(no ") + keys[a] + ")"};
        }
        // The four arrays run in parallel: position i in each describes the same profile. The
        // first one sets the count, so the other three must be at least as long.
        for (CFIndex i = 0; i < CFArrayGetCount(arrays[0]); ++i) {
            std::string line;
            // The blank goes in front of each text but the first. An empty profile name therefore
            // leaves two blanks in a row, as in "2 mine.icc  Disk".
            for (CFArrayRef array : arrays)
                line += (line.empty() ? "" : " ") + sText(CFArrayGetValueAtIndex(array, i));
            lines.push_back(line);
        }
        return lines;
    }
    bool saveToUserFile()
    {
        // Starts from the user file's present contents when there are any, and from new, empty
        // settings otherwise, so saving also works for a session that has no user file yet.
        PMPrintSettings file = CreateUserPlistQVDictionaryArgument(session);
        if (!file)
            PMCreatePrintSettings(&file);
        // The file is written only after the save has reported 1. Either failure gives false, and
        // the settings are released below in both cases.
        bool written = ImagePluginSaveProfileContext(context(), file) == 1 &&
                       WriteUserPlistQVDictionaryArgument(session, file);
        PMRelease(file);
        return written;
    }
    std::vector<std::string> table(_UserProfileTable* t)
    {
        std::vector<std::string> lines;
        // Lines come in table order, so comparisons check positions as well as contents. A profile
        // with an empty name shows two blanks: "1 plain.icc  Disk".
        for (int i = 0; i < UserProfileTableGetCount(t); ++i) {
            const _UserProfile* e = UserProfileTableGetItem(t, i);
            lines.push_back(std::to_string(e->kind) + " " + e->fileName + " " + e->profileName +
                            " " + e->location);
        }
        return lines;
    }

    std::string root;
    // Declared before test, and so destroyed after it: the session holds a pointer to this
    // printer.
    QVFakePrinter printer;
    std::unique_ptr<QVTestSession> test;
    QVSession session = nullptr;
    // The braces zero the block, so its context pointer starts as null. context() relies on that
    // in tests where creation fails or is never tried.
    _ImagePluginContextBlock block{};
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(ProfileSession, ShippedCustomInformationBuildsTheContext)
{
    // ASSERT ends the test here if creation fails; the lines below would otherwise follow a null
    // pointer.
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    const _ProfileContext* c = context();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->enable, 1);
    EXPECT_STREQ(c->oidBases[kProfileOidIndex], "1.3.6.1.4.1.32473.1.4.1.1");
    EXPECT_STREQ(c->oidBases[kProfileOidSourceType], "1.3.6.1.4.1.32473.1.4.1.3");
    EXPECT_STREQ(c->oidBases[kProfileOidAvailability], "1.3.6.1.4.1.32473.1.4.1.7");
    // typeSpecs counts from 0 while the profile types count from 1, so entry 0 belongs to type 1
    // and entry 1 to type 2. The class numbers keep the order of the list in the file: 2, then 1.
    ASSERT_EQ(c->typeSpecs[0].classCount, 2);
    EXPECT_EQ(c->typeSpecs[0].classIDs[0], 2);
    EXPECT_EQ(c->typeSpecs[0].classIDs[1], 1);
    ASSERT_EQ(c->typeSpecs[1].colorSpaceCount, 1);
    EXPECT_EQ(c->typeSpecs[1].colorSpaceIDs[0], 10);
    // The source number from the printer is the index here, so a row with source 5 is displayed
    // with the location "Flash".
    EXPECT_STREQ(c->sourceNames[2], "Disk");
    EXPECT_STREQ(c->sourceNames[5], "Flash");
    ASSERT_NE(c->userProfileType, nullptr);
    EXPECT_EQ(CFArrayGetCount(c->userProfileType), 3);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(ProfileContextGetDriverProfileTable(block.ProfileTableData, t)->type, t);
    // Unknown types fall back to type 1's table.
    EXPECT_EQ(ProfileContextGetUsableProfileTable(block.ProfileTableData, 9),
              ProfileContextGetUsableProfileTable(block.ProfileTableData, 1));
}

TEST_F(ProfileSession, SectionWithoutMIBGivesNoContext)
{
    writeTonecraftSection("<key>QualityAdjustment</key><dict/>");
    // The user file exists and has a profile list, so the negative load result below comes from
    // the missing context and not from a missing file.
    writeUserFile("<key>IQ-ProfileList</key><dict/>");
    EXPECT_EQ(ImagePluginCreateProfileContextArgument(&block), 0);
    EXPECT_EQ(context(), nullptr);
    // A null context is a normal state for the callers: the read fails without sending a request,
    // which the next check confirms, and the table lookup and the save accept null too.
    EXPECT_FALSE(readPrinter());
    EXPECT_TRUE(printer.oidsRead().empty());
    EXPECT_LT(ImagePluginLoadProfileContext(&block), 0);
    EXPECT_EQ(ProfileContextGetDriverProfileTable(nullptr, 1), nullptr);
    EXPECT_EQ(ImagePluginSaveProfileContext(nullptr, nullptr), 0);
}

TEST_F(ProfileSession, DisabledContextNeverAsksThePrinterButKeepsDriverProfiles)
{
    // Disabled is not the same as absent: a MIB section with Enable set to false still gives a
    // context, since creation returns 1 below. It has to, because the driver profiles live in it.
    writeTonecraftSection("<key>MIB</key><dict><key>Enable</key><false/></dict>");
    writeUserFile("<key>IQ-ProfileList</key><dict><key>IQ-Simulation</key><dict>"
                  "<key>IQ-kind</key><array><string>2</string></array>"
                  "<key>IQ-FileName</key><array><string>sim.icc</string></array>"
                  "<key>IQ-ProfileName</key><array><string>Sim</string></array>"
                  "<key>OQ-Location</key><array><string>Disk</string></array></dict></dict>");
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    // Serves a table that could be read in full. The false result can then only come from the
    // disabled state, not from a printer without answers.
    vServeRows(printer, twentyRows());
    EXPECT_FALSE(readPrinter());
    EXPECT_TRUE(printer.oidsRead().empty());
    ASSERT_EQ(ImagePluginLoadProfileContext(&block), 0);
    // Type 3 is the simulation type, so the entry stored under "IQ-Simulation" must arrive in this
    // table.
    EXPECT_EQ(table(ProfileContextGetDriverProfileTable(context(), 3)), Lines{"2 sim.icc Sim Disk"});
}

TEST_F(ProfileSession, PrinterRowsMergeIntoTheTypesTheyFit)
{
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    // Each row tests one condition. Rows 2, 3 and 8 have the same class and colour space as row 1
    // but a source that is refused, and row 7 has an accepted class with a colour space that no
    // type takes.
    vServeRows(printer, {
        {1, 2, 2, "Monitor", "mon.icc", 6, 1},      // RGB, internal disk
        {2, 2, 1, "InRom", "rom.icc", 6, 1},        // RGB, but in ROM
        {3, 2, 3, "InRam", "ram.icc", 6, 1},        // RGB, but in RAM
        {4, 3, 5, "Press", "press.icc", 10, 1},     // printer CMYK, flash
        {5, 3, 4, "", "plain.icc", 10, 0x1FF},      // printer CMYK, downloaded to disk
        {6, 2, -1, "Odd", "odd.icc", 6, 1},         // unknown source read as unsigned
        {7, 3, 2, "Lab", "lab.icc", 2, 1},          // fits no type
        {8, 2, 0, "Unknown", "unknown.icc", 6, 1},  // RGB, but of an unknown source
    });
    bool cancelled = true;
    EXPECT_TRUE(readPrinter(&cancelled));
    // rowCount counts what was read, not what is usable: the 12 unused rows are included.
    EXPECT_EQ(context()->rowCount, 20);
    // Row 5 was served with 0x1FF; what is kept fits one byte.
    EXPECT_EQ(context()->rows[4].availability, 0xFF);
    // Source 2 becomes "Disk". Source -1 has no name, so "Odd" shows "---", yet the row is
    // accepted, while source 0 is refused. The leading 1 is the kind given to profiles found on
    // the printer.
    EXPECT_EQ(table(ProfileContextGetUsableProfileTable(context(), 1)),
              (Lines{"1 mon.icc Monitor Disk", "1 odd.icc Odd ---"}));
    // Sources 4 and 5 give "Disk" and "Flash". A row without a profile name is kept, because its
    // file name is enough to identify it.
    EXPECT_EQ(table(ProfileContextGetUsableProfileTable(context(), 2)),
              (Lines{"1 press.icc Press Flash", "1 plain.icc  Disk"}));
    EXPECT_EQ(table(ProfileContextGetUsableProfileTable(context(), 3)),
              table(ProfileContextGetUsableProfileTable(context(), 2)));
}

TEST_F(ProfileSession, RowsAreReadColumnByColumnWithTheirTypes)
{
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    vServeRows(printer, twentyRows());
    EXPECT_TRUE(readPrinter());
    const std::vector<QVMibRequest> requests = printer.mibRequests();
    // 20 rows of 7 columns make 140 requests. ASSERT is needed because the loop below indexes the
    // list up to 139.
    ASSERT_EQ(requests.size(), 140u);
    // Per row: index, class, source, name, file name, colour space, availability.
    const std::pair<const char*, int> kRowOrder[] = {
        {"1", kPDEMibInteger},     {"2", kPDEMibInteger}, {"3", kPDEMibInteger},
        {"4", kPDEMibOctetString}, {"5", kPDEMibOctetString}, {"6", kPDEMibInteger},
        {"7", kPDEMibInteger},
    };
    for (int n = 1; n <= 20; ++n) {
        for (int column = 0; column < 7; ++column) {
            // Requests of one row stand together, 7 to a row. For row 3 and the fifth read, column
            // is 4 and the index is (3 - 1) * 7 + 4 = 18.
            const QVMibRequest& request = requests[(n - 1) * 7 + column];
            SCOPED_TRACE("row " + std::to_string(n) + ", read " + std::to_string(column + 1));
            EXPECT_EQ(request.oid, std::string("1.3.6.1.4.1.32473.1.4.1.") +
                                       kRowOrder[column].first + ".1." + std::to_string(n));
            EXPECT_EQ(request.valueType, kRowOrder[column].second);
        }
    }
}

TEST_F(ProfileSession, NamesThatAreNotUTF8AreShownComparedAndSaved)
{
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    // A printer answering in Latin-1, and a name whose replacement no longer fits its field.
    vServeRows(printer, {{1, 2, 2, "Caf\xe9", "a\xff.icc", 6, 1},
                         {2, 2, 2, std::string(30, 'n') + "\xff", "b\xff.icc", 6, 1}});
    // The raw second name has 31 bytes, but its bad byte turns into a three-byte replacement
    // character. That makes 33 bytes, too many for the field, so the replacement is dropped whole
    // and the 30 letters remain.
    ASSERT_TRUE(readPrinter());
    EXPECT_EQ(sText(context()->rows[0].fileNameString), "a\xEF\xBF\xBD.icc");
    EXPECT_EQ(sText(context()->rows[0].profileNameString), "Caf\xEF\xBF\xBD");
    EXPECT_EQ(sText(context()->rows[1].profileNameString), std::string(30, 'n'));
    _UserProfileTable* usable = ProfileContextGetUsableProfileTable(context(), 1);
    ASSERT_EQ(UserProfileTableGetCount(usable), 2);
    CFOwned<CFStringRef> alias(
        ProfileContextCreateAliasArgument(UserProfileTableGetItem(usable, 0), session));
    // The display text is built from the corrected names, so it stays a valid string even though
    // the printer's bytes were not.
    EXPECT_EQ(sText(alias.get()), "a\xEF\xBF\xBD.icc (Caf\xEF\xBF\xBD) Disk");

    // Once registered, both profiles are saved: nothing of the save is lost.
    _UserProfileTable* driver = ProfileContextGetDriverProfileTable(context(), 1);
    // Adding returns the new entry's position: 0 for the first and 1 for the second.
    ASSERT_EQ(UserProfileTableAddItem(driver, UserProfileTableGetItem(usable, 0)), 0);
    ASSERT_EQ(UserProfileTableAddItem(driver, UserProfileTableGetItem(usable, 1)), 1);
    ASSERT_TRUE(saveToUserFile());
    // Reading with Python proves that the file is well-formed and that the replacement characters
    // were stored as UTF-8. The kind is saved as 2 although the profiles came from the printer's
    // list.
    EXPECT_EQ(vProfilesReadByPython(userFilePath()),
              (Lines{"IQ-RGBColor 2 a\xEF\xBF\xBD.icc Caf\xEF\xBF\xBD Disk",
                     "IQ-RGBColor 2 b\xEF\xBF\xBD.icc " + std::string(30, 'n') + " Disk"}));

    // Two names that differ only before their bad bytes are two profiles.
    _UserProfile a, b;
    // If a bad byte emptied the whole name, both would compare as equal and one profile could
    // stand in for the other. The last pair shows that case is still ignored for such names.
    SetUserProfile(&a, 1, 2, "a\xff", "", "Disk");
    SetUserProfile(&b, 1, 2, "b\xff", "", "Disk");
    EXPECT_FALSE(IsSameProfile(&a, &b));
    SetUserProfile(&b, 1, 2, "A\xff", "", "Disk");
    EXPECT_TRUE(IsSameProfile(&a, &b));
}

TEST_F(ProfileSession, OneFailedReadDropsEveryRow)
{
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    // Row 13 lies in the middle, so twelve good rows have been read before the failure. None of
    // them may remain, neither in rowCount nor in the usable tables.
    vServeRows(printer, twentyRows(), 13);
    // Starts as true so that the check below proves the read itself sets it to false; a variable
    // left untouched would fail the test.
    bool cancelled = true;
    EXPECT_FALSE(readPrinter(&cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(context()->rowCount, 0);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(UserProfileTableGetCount(ProfileContextGetUsableProfileTable(context(), t)), 0);

    // A cancelled read says so.
    std::atomic<int> cancel{1};
    // The flag is already set when the read starts. Row 13 is still set to fail, but the result is
    // reported as cancelled, which lets a caller tell a user's choice from a printer error.
    EXPECT_FALSE(readPrinter(&cancelled, &cancel));
    EXPECT_TRUE(cancelled);

    // A good read afterwards fills all 20 rows.
    vServeRows(printer, twentyRows());
    // The context stays usable after both failures; nothing needs to be created again before the
    // next attempt.
    EXPECT_TRUE(readPrinter());
    EXPECT_EQ(context()->rowCount, 20);
    EXPECT_EQ(UserProfileTableGetCount(ProfileContextGetUsableProfileTable(context(), 1)), 20);
}

TEST_F(ProfileSession, EmptyClassListAcceptsEveryClass)
{
    writeTonecraftSection(
        "<key>MIB</key><dict><key>Enable</key><true/><key>BaseOid</key><dict>"
        "<key>ProfileIndex</key><string>1.3.6.1.4.1.32473.1.4.1.1</string>"
        "<key>ProfileClass</key><string>1.3.6.1.4.1.32473.1.4.1.2</string>"
        "<key>SourceType</key><string>1.3.6.1.4.1.32473.1.4.1.3</string>"
        "<key>ProfileName</key><string>1.3.6.1.4.1.32473.1.4.1.4</string>"
        "<key>ProfileFileName</key><string>1.3.6.1.4.1.32473.1.4.1.5</string>"
        "<key>ProfileColorSpace</key><string>1.3.6.1.4.1.32473.1.4.1.6</string>"
        "<key>ProfileAvailability</key><string>1.3.6.1.4.1.32473.1.4.1.7</string></dict>"
        "<key>ProfileTypeTable</key><dict><key>RGBColor</key><dict>"
        "<key>ProfileClass</key><array/>"
        "<key>ProfileColorSpace</key><array><string>RGB</string><string>nonsense</string>"
        "</array></dict>"
        // Without its colour-space array the spec is not loaded: it accepts everything.
        "<key>Destination</key><dict><key>ProfileClass</key><array><string>prtr</string>"
        "</array></dict></dict></dict>");
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    // The list names "RGB" and "nonsense"; the unknown word is skipped and the known one counts.
    EXPECT_EQ(context()->typeSpecs[0].colorSpaceCount, 1);
    // "prtr" is listed, but a spec missing one of its two arrays is dropped as a whole, so its
    // class list stays empty as well.
    EXPECT_EQ(context()->typeSpecs[1].classCount, 0);
    vServeRows(printer,
               {{1, 4, 2, "Link", "link.icc", 6, 1}, {2, 7, 2, "Named", "named.icc", 10, 1}});
    EXPECT_TRUE(readPrinter());
    // No source names in this section: every location is "---".
    EXPECT_EQ(table(ProfileContextGetUsableProfileTable(context(), 1)),
              Lines{"1 link.icc Link ---"});
    // Type 2 has no limits here and takes both rows, though their classes are 4 and 7. The 18
    // unused rows still do not appear: a row without limits on its type must have an acceptable
    // source too. Type 1 has only the first row, because colour space 10 is not RGB.
    EXPECT_EQ(UserProfileTableGetCount(ProfileContextGetUsableProfileTable(context(), 2)), 2);
}

TEST_F(ProfileSession, DriverProfileOnThePrinterIsMarkedAndSavedAsRegistered)
{
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    _UserProfileTable* rgb = ProfileContextGetDriverProfileTable(context(), 1);
    // Adding does not merge the first two entries although their names differ only in case: both
    // are present in the comparison below.
    UserProfileTableAddItemWithParam(rgb, 2, "mon.icc", "Monitor", "Disk");
    UserProfileTableAddItemWithParam(rgb, 2, "MON.icc", "Monitor", "Disk"); // case differs
    UserProfileTableAddItemWithParam(rgb, 2, "mine.icc", "", "Disk");
    vServeRows(printer, {{1, 2, 2, "Monitor", "mon.icc", 6, 1}});
    EXPECT_TRUE(readPrinter());
    // Reading the printer changes the kind of a matching driver entry from 2 to 1. The match is
    // exact here, so "MON.icc" keeps 2, unlike in IsSameProfile, which ignores case. The entry's
    // place in the table does not change.
    EXPECT_EQ(table(rgb), (Lines{"1 mon.icc Monitor Disk", "2 MON.icc Monitor Disk",
                                 "2 mine.icc  Disk"}));
    ASSERT_TRUE(saveToUserFile());
    // The 1 that marks a profile found on the printer describes the present state of that printer,
    // so the file gets 2 for each entry.
    EXPECT_EQ(storedProfiles("IQ-RGBColor"),
              (Lines{"2 mon.icc Monitor Disk", "2 MON.icc Monitor Disk", "2 mine.icc  Disk"}));
    // Empty tables are stored too.
    EXPECT_EQ(storedProfiles("IQ-Destination"), Lines{});
    EXPECT_EQ(vProfilesReadByPython(userFilePath()),
              (Lines{"IQ-RGBColor 2 mon.icc Monitor Disk", "IQ-RGBColor 2 MON.icc Monitor Disk",
                     "IQ-RGBColor 2 mine.icc  Disk"}));
    // Saving also sets the kind in the table in memory back to 2. Code that wants to show the mark
    // after a save has to read the printer again.
    EXPECT_EQ(table(rgb)[0], "2 mon.icc Monitor Disk");

    // And read back from the file as the main pane does.
    ProfileContextResetDriverProfiles(context());
    // The table was emptied just before, so the three entries counted below can only come from the
    // file. "mon.icc" and "MON.icc" remain two profiles on this way in as well.
    ASSERT_EQ(ImagePluginLoadProfileContext(&block), 0);
    EXPECT_EQ(table(rgb).size(), 3u);
}

TEST_F(ProfileSession, ReadingTheUserFile)
{
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    // The four texts are the contents of parallel arrays, so the first element of each belongs to
    // the same profile. Passing an empty text leaves that array present but without elements,
    // which is a different case from a missing array.
    auto arrays = [](const std::string& kinds, const std::string& files, const std::string& names,
                     const std::string& places) {
        return "<key>IQ-kind</key><array>" + kinds + "</array><key>IQ-FileName</key><array>" +
               files + "</array><key>IQ-ProfileName</key><array>" + names +
               "</array><key>OQ-Location</key><array>" + places + "</array>";
    };
    auto s = [](const char* text) { return std::string("<string>") + text + "</string>"; };
    std::string thirtyFive;
    // 35 entries are five more than a table holds.
    for (int i = 0; i < 35; ++i)
        thirtyFive += s(("f" + std::to_string(i)).c_str());
    std::string kinds35;
    for (int i = 0; i < 35; ++i)
        kinds35 += s("2");
    // Traced through the first case: "a.icc" comes with kind 2, then again with kind 1, and stays
    // at position 0 with kind 1. In the mixed case the integer kind and the empty file name drop
    // the first two elements; "c.icc" stays with empty name and location since those arrays are
    // too short, and the unknown kind 9 becomes 0.
    const struct
    {
        const char* name;
        std::string list;
        Lines rgb;
    } cases[] = {
        {"the same profile twice keeps the later kind",
         "<key>IQ-RGBColor</key><dict>" +
             arrays(s("2") + s("1") + s("1"), s("a.icc") + s("b.icc") + s("a.icc"),
                    s("A") + s("B") + s("A"), s("Disk") + s("Disk") + s("Disk")) +
             "</dict>",
         {"1 a.icc A Disk", "1 b.icc B Disk"}},
        {"at most 30 profiles", "<key>IQ-RGBColor</key><dict>" +
                                     arrays(kinds35, thirtyFive, "", "") + "</dict>",
         [] {
             // The lambda is called on the spot to fill the expected lines inside the initializer.
             // Both the name and the location are empty, so each line ends in two blanks.
             Lines lines;
             for (int i = 0; i < 30; ++i)
                 lines.push_back("2 f" + std::to_string(i) + "  ");
             return lines;
         }()},
        {"a missing array drops the type",
         "<key>IQ-RGBColor</key><dict><key>IQ-kind</key><array>" + s("2") +
             "</array><key>IQ-FileName</key><array>" + s("a.icc") + "</array></dict>",
         {}},
        {"elements that are no text or have no file name are skipped",
         "<key>IQ-RGBColor</key><dict>" +
             arrays("<integer>2</integer>" + s("2") + s("2") + s("9"),
                    s("a.icc") + s("") + s("c.icc") + s("d.icc"), s("A"),
                    "<integer>1</integer>") +
             "</dict>",
         {"2 c.icc  ", "0 d.icc  "}},
        {"a type that is no dictionary", "<key>IQ-RGBColor</key><string>x</string>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeUserFile("<key>IQ-ProfileList</key><dict>" + c.list + "</dict>");
        // All cases use one context, so a load has to replace the entries of the case before it.
        // Malformed contents still return 0: they give fewer profiles, not an error.
        ASSERT_EQ(ImagePluginLoadProfileContext(&block), 0);
        EXPECT_EQ(table(ProfileContextGetDriverProfileTable(context(), 1)), c.rgb);
    }
    writeUserFile("<key>IQ-ProfileList</key><string>not a dictionary</string>");
    EXPECT_EQ(ImagePluginLoadProfileContext(&block), 0);
    EXPECT_EQ(UserProfileTableGetCount(ProfileContextGetDriverProfileTable(context(), 1)), 0);
    // A missing file is the one state here that returns a negative value; a file whose list has
    // the wrong type counts as loaded and empty.
    fs::remove(userFilePath());
    EXPECT_LT(ImagePluginLoadProfileContext(&block), 0);
}

TEST(ProfileTables, EntriesAndTheirLimits)
{
    _UserProfileTable t{};
    // Puts each entry into the state of an unused one, since this table is made by hand and not by
    // the context functions.
    for (_UserProfile& e : t.entries)
        ResetUserProfile(&e);
    // The return value is the position used, which also shows that entries are filled from the
    // front without gaps.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(UserProfileTableAddItemWithParam(&t, 2, ("p" + std::to_string(i)).c_str(), "",
                                                   "Disk"),
                  i);
    // A full table refuses the entry with -1 and leaves its 30 entries and the count as they were.
    EXPECT_EQ(UserProfileTableAddItemWithParam(&t, 2, "full.icc", "", "Disk"), -1);
    EXPECT_EQ(UserProfileTableGetCount(&t), 30);
    EXPECT_EQ(t.count, 30);
    // Positions run from 0 to 29; one past the end and a negative one both give null, not a
    // neighbouring entry.
    EXPECT_EQ(UserProfileTableGetItem(&t, 30), nullptr);
    EXPECT_EQ(UserProfileTableGetItem(&t, -1), nullptr);

    _UserProfile a, b;
    // The kind 7 is unknown and is stored as 0.
    SetUserProfile(&a, 1, 7, "Photo.ICC", "Photo", "Disk");
    EXPECT_EQ(a.kind, 0);
    // File name and profile name may differ in case and still mean the same profile, but the
    // location may not: "disk" against "Disk" makes the next pair different.
    SetUserProfile(&b, 1, 0, "photo.icc", "PHOTO", "Disk");
    EXPECT_TRUE(IsSameProfile(&a, &b));
    SetUserProfile(&b, 1, 0, "photo.icc", "PHOTO", "disk");
    EXPECT_FALSE(IsSameProfile(&a, &b));
    // Null texts are stored as empty ones, so the fields can always be read as C strings after
    // this call.
    SetUserProfile(&b, 1, 0, nullptr, nullptr, nullptr);
    EXPECT_STREQ(b.fileName, "");

    // A text longer than its field is cut before the character that does not fit whole.
    std::string file(62, 'x');
    // The text needs 64 bytes up to the end of "é" and one more for the terminator, so the
    // character does not fit. Cutting inside it would leave half a character; the 62 letters
    // before it remain. The profile name below is cut the same way, at 30 letters.
    file += "\xC3\xA9tail"; // "é" spans bytes 62 and 63
    SetUserProfile(&a, 1, 2, file.c_str(), "", "");
    EXPECT_EQ(std::string(a.fileName), std::string(62, 'x'));
    std::string name(30, 'n');
    name += "\xE2\x82\xAC"; // "€" would end at byte 32
    SetUserProfile(&a, 1, 2, "f", name.c_str(), "");
    EXPECT_EQ(std::string(a.profileName), std::string(30, 'n'));
}

TEST(ProfileTables, TextThatIsNotUTF8GetsReplacementCharacters)
{
    // The number of replacement characters follows from where a sequence goes wrong. "\xE2\x82" is
    // a correct beginning that lacks its last byte, so it gives one. In "\xED\xA0\x80" the second
    // byte is already not allowed after the first, so the three bytes give one each.
    const struct
    {
        const char* name;
        const char* text;
        const char* expect;
    } cases[] = {
        {"valid text stays", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a Latin-1 byte", "Caf\xE9s", "Caf\xEF\xBF\xBDs"},
        {"an overlong form, byte by byte", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a character cut short, once", "x\xE2\x82y", "x\xEF\xBF\xBDy"},
        {"a character cut short at the end", "x\xF0\x9F\x98", "x\xEF\xBF\xBD"},
        {"a lone continuation byte", "\x80" "a", "\xEF\xBF\xBD" "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sProfileValidText(c.text), c.expect);
    }
    // Null is accepted and gives an empty text, so callers need no test of their own.
    EXPECT_EQ(sProfileValidText(nullptr), "");
}

TEST(ProfileTables, DisplayText)
{
    _UserProfile entry;
    // Without a profile name the parentheses are left out altogether, giving "photo.icc Disk". The
    // null session shows that these texts can be built without one.
    SetUserProfile(&entry, 1, 2, "photo.icc", "", "Disk");
    CFOwned<CFStringRef> plain(ProfileContextCreateAliasArgument(&entry, nullptr));
    EXPECT_EQ(sText(plain.get()), "photo.icc Disk");
    SetUserProfile(&entry, 1, 2, "photo.icc", "Photo", "Flash");
    CFOwned<CFStringRef> named(ProfileContextCreateAliasArgument(&entry, nullptr));
    EXPECT_EQ(sText(named.get()), "photo.icc (Photo) Flash");
    // A missing entry still yields a string, with a blank before the dashes, so a caller always
    // has something to display.
    CFOwned<CFStringRef> none(ProfileContextCreateAliasArgument(nullptr, nullptr));
    EXPECT_EQ(sText(none.get()), " ---");
}

TEST_F(ProfileSession, DownloadManagerNeedsAWritableUserFileAndAnExistingApplication)
{
    const std::string app = root + "/Manager.app";
    // The application is a folder here, as macOS application bundles are, so the check has to
    // accept a directory and not only a plain file.
    fs::create_directories(app);
    // The first two cases share the same section and differ only in the writable setting, which
    // shows that either condition alone is enough to refuse. The others keep the file writable and
    // vary the path.
    const struct
    {
        const char* name;
        std::string section;
        int writable;
        bool expect;
    } cases[] = {
        {"existing application",
         "<key>QualityAdjustment</key><dict><key>ApplicationPath</key><string>" + app +
             "</string></dict>",
         1, true},
        {"user file not writable",
         "<key>QualityAdjustment</key><dict><key>ApplicationPath</key><string>" + app +
             "</string></dict>",
         0, false},
        {"missing application",
         "<key>QualityAdjustment</key><dict><key>ApplicationPath</key><string>" + root +
             "/Gone.app</string></dict>",
         1, false},
        {"empty path",
         "<key>QualityAdjustment</key><dict><key>ApplicationPath</key><string></string></dict>",
         1, false},
        {"path is no text",
         "<key>QualityAdjustment</key><dict><key>ApplicationPath</key><integer>1</integer>"
         "</dict>",
         1, false},
        {"no QualityAdjustment", "", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeTonecraftSection(c.section);
        // This setting is shared, so each case sets it anew; otherwise the 0 of the second case
        // would carry over to the later ones.
        QVPanekitSettings().userFileWritable = c.writable;
        EXPECT_EQ(QualityAdjustmentIsDownloadManagerEnable(session), c.expect);
    }
}

TEST_F(ProfileSession, DownloadManagerIsStartedOrElseShown)
{
    // The manager reports on a pipe it inherits, so the test knows it ran and with what.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const std::string app = root + "/Download Manager";
    // The script writes its own path and its number of arguments to the pipe's descriptor, whose
    // number is put into the text here. The space in the application's name checks that the path
    // is not split on the way.
    std::ofstream(app) << "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" >&" << report[1] << "\n";
    fs::permissions(app, fs::perms::owner_all);
    const std::string document = root + "/Manager.txt";
    // The text file gets no execute permission, so starting it fails and the fallback is to show
    // it to the user.
    std::ofstream(document) << "not a program\n";
    std::vector<std::string> shown;
    // The replacement only records the path. It refers to a local variable, so it has to be taken
    // out again before the test ends.
    QVPanekitSettings().showInFileManager = [&shown](const std::string& path) {
        shown.push_back(path);
        return true;
    };
    auto section = [](const std::string& path) {
        return "<key>QualityAdjustment</key><dict><key>ApplicationPath</key><string>" + path +
               "</string></dict>";
    };
    for (const std::string& path : {document, root + "/Gone.app"}) {
        writeTonecraftSection(section(path));
        QualityAdjustmentDownloadManagerArgument(session);
    }
    // With an empty path there is nothing to start or to show: the list still has just the two
    // entries from the loop.
    writeTonecraftSection(section(""));
    QualityAdjustmentDownloadManagerArgument(session);
    EXPECT_EQ(shown, (std::vector<std::string>{document, root + "/Gone.app"}));

    writeTonecraftSection(section(app));
    QualityAdjustmentDownloadManagerArgument(session);
    QVPanekitSettings().showInFileManager = nullptr;
    // The test's own write end must be closed, or the read below would never see the end of the
    // data. It can happen only after the start, because the script inherits the descriptor.
    close(report[1]);
    std::string text;
    pollfd wait{report[0], POLLIN, 0};
    char buffer[512];
    ssize_t n = 0;
    // Each wait lasts at most 10 seconds, so a manager that never starts makes the test fail
    // instead of hang. Otherwise the loop ends when read returns 0, once the last writer has
    // closed the pipe.
    while (poll(&wait, 1, 10000) > 0 && (n = read(report[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    // The text shows the full path and no arguments. That the list of shown paths did not grow
    // proves that a started application is not shown as well.
    EXPECT_EQ(text, app + "|0");
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ProfileSession, PrinterTableIsReadOnAWorkerThread)
{
    // The profile dialog reads on a worker while the main thread waits; panekit refuses its
    // main-thread services there, so the read must not need them.
    ASSERT_EQ(ImagePluginCreateProfileContextArgument(&block), 1);
    vServeRows(printer, twentyRows());
    bool read = false;
    // The context is created on the main thread and only the read runs on the worker. Joining
    // before the checks makes the result and the filled tables visible here without any locking.
    std::thread worker([&] { read = readPrinter(); });
    worker.join();
    EXPECT_TRUE(read);
    EXPECT_EQ(context()->rowCount, 20);
    // The rows arrive in the printer's order, so the first usable entry is row 1, with its source
    // 2 shown as "Disk".
    EXPECT_EQ(table(ProfileContextGetUsableProfileTable(context(), 1)).front(),
              "1 rgb1.icc Name1 Disk");
}
