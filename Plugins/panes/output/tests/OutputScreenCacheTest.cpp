// The name-server screen cached in the administrator settings file: the record's round trip
// through its dictionary form, texts cut at whole characters, the renewal number's 32 bits,
// and what the saves leave of the file.

#include "OutputScreenCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "AppKit/NSString.h"
#include "OutputSessionFixture.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Records come from calloc() here and from LoadCustomDevAPIStruct(), which hands its result to the
// caller. Both are plain C memory, so they must go back through free() and not delete.
struct Freed
{
    void operator()(_MiddleServerSetting* record) const { std::free(record); }
};
using Record = std::unique_ptr<_MiddleServerSetting, Freed>;

// The memory starts as zeros, so a test fills in just the fields it is about: the other texts are
// empty and the other counts are 0.
Record newRecord()
{
    return Record(static_cast<_MiddleServerSetting*>(std::calloc(1, sizeof(_MiddleServerSetting))));
}

// The field's size is deduced from the array, so a text that is too long is cut and still
// terminated. A char pointer does not compile here, which keeps the size from being wrong.
template <size_t N>
void put(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text);
}

// Gives each test its own session, with helpers that look at the administrator file directly and
// not through the functions under test.
class ScreenCache : public ::testing::Test
{
protected:
    // Built from the session's product and queue names, so it follows the fixture's session
    // without a fixed path.
    std::string adminPath() const
    {
        CFOwned<CFStringRef> path(CreateAdminPListPathString(
            PDECoreGetPPDProductNameArgument(fixture.session()),
            PDECoreGetPrintQueueNameArgument(fixture.session())));
        return NSStringToUTF8(path.get());
    }
    // Returns the whole file, or an empty string if it cannot be opened.
    std::string adminText() const
    {
        std::ifstream in(adminPath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Needs the xmllint tool. If that is not installed the shell's status is non-zero, and the
    // check fails just as it does for malformed XML.
    bool bValidXML() const
    {
        return std::system(("xmllint --noout '" + adminPath() + "'").c_str()) == 0;
    }
    // Saves the record, checks the file and loads a second record from it, so nothing in the
    // result is shared with the input. The checks are not fatal: if nothing was loaded the result
    // is empty, and the caller has to test it.
    Record roundTrip(const _MiddleServerSetting& record)
    {
        EXPECT_TRUE(SaveCustomDevAPIStruct(fixture.session(), &record));
        EXPECT_TRUE(bValidXML());
        _MiddleServerSetting* loaded = nullptr;
        EXPECT_TRUE(LoadCustomDevAPIStruct(fixture.session(), &loaded));
        return Record(loaded);
    }

    OutputSessionFixture fixture;
};

} // namespace

// Each case fills a zeroed record, sends it through the file and examines what comes back. The
// cases share one file, so each save also has to replace the record of the case before.
TEST_F(ScreenCache, RecordComesBackFromItsDictionaryForm)
{
    struct RoundTripCase
    {
        const char* name;
        std::function<void(_MiddleServerSetting&)> fill;
        // Receives the loaded copy, not the record that fill() wrote to.
        std::function<void(const _MiddleServerSetting&)> check;
    };
    const RoundTripCase kCases[] = {
        {"date and time parts come back as the numbers they read as",
         [](_MiddleServerSetting& r) {
             r.controlList.arraySize = 1;
             _Control& c = r.controlList.control[0];
             c.type = kDAPIControlDateAndTime;
             c.dateAndTimeControl.value.year = 2024;
             // The parts are texts in the record but pass through the file as numbers. "05"
             // therefore returns as "5", "x" as "0", and the minute, left empty here, also as "0".
             put(c.dateAndTimeControl.value.month, "05");
             put(c.dateAndTimeControl.value.day, "7");
             put(c.dateAndTimeControl.value.hour, "x");
             put(c.dateAndTimeControl.value.timeZone.hour, "-5");
             put(c.dateAndTimeControl.value.timeZone.minute, "30");
             c.dateAndTimeControl.displayType = 4;
             c.dateAndTimeControl.defaultType = 2;
         },
         [](const _MiddleServerSetting& r) {
             const _DateAndTimeControl& d = r.controlList.control[0].dateAndTimeControl;
             EXPECT_EQ(d.value.year, 2024);
             EXPECT_STREQ(d.value.month, "5");
             EXPECT_STREQ(d.value.day, "7");
             EXPECT_STREQ(d.value.hour, "0");
             EXPECT_STREQ(d.value.minute, "0");
             EXPECT_STREQ(d.value.timeZone.hour, "-5");
             EXPECT_STREQ(d.value.timeZone.minute, "30");
             EXPECT_EQ(d.displayType, 4);
             EXPECT_EQ(d.defaultType, 2);
         }},
        {"numeric values keep their sign and their low 32 bits",
         [](_MiddleServerSetting& r) {
             r.controlList.arraySize = 1;
             _Control& c = r.controlList.control[0];
             c.type = kDAPIControlNumeric;
             c.numericControl.value = -5;
             // One bit above 32 plus 3: the upper half is dropped and 3 comes back.
             c.numericControl.min = 0x100000003LL;
             // Bit 31 alone. Read as a signed 32-bit number it is -2147483648, so a large positive
             // maximum returns negative.
             c.numericControl.max = 0x80000000LL;
             c.numericControl.inputType = 9;
             c.numericControl.displayType = 2;
         },
         [](const _MiddleServerSetting& r) {
             const _NumericControl& n = r.controlList.control[0].numericControl;
             EXPECT_EQ(n.value, -5);
             EXPECT_EQ(n.min, 3);
             EXPECT_EQ(n.max, -2147483648LL);
             EXPECT_EQ(n.inputType, 0); // read back, never written
             EXPECT_EQ(n.displayType, 2);
         }},
        {"a count of 150 fills the 100 controls and stays 150",
         [](_MiddleServerSetting& r) {
             // The count is larger than the array. It is stored and returned unchanged while just
             // the 100 slots are copied, so code that walks a loaded record must stop at the
             // array's size and not trust arraySize.
             r.controlList.arraySize = 150;
             for (int i = 0; i < 100; ++i) {
                 std::snprintf(r.controlList.control[i].id, 16, "C%d", i);
                 r.controlList.control[i].type = kDAPIControlText;
                 std::snprintf(r.controlList.control[i].textControl.value, 256, "text %d", i);
             }
         },
         [](const _MiddleServerSetting& r) {
             EXPECT_EQ(r.controlList.arraySize, 150);
             EXPECT_STREQ(r.controlList.control[0].id, "C0");
             EXPECT_STREQ(r.controlList.control[99].id, "C99");
             EXPECT_STREQ(r.controlList.control[99].textControl.value, "text 99");
         }},
        {"three link buttons, and a count above the three held",
         [](_MiddleServerSetting& r) {
             // The same rule for a smaller array: the count of 5 survives although three buttons
             // are held.
             r.screen.linkButtonList.arraySize = 5;
             for (int i = 0; i < 3; ++i) {
                 std::snprintf(r.screen.linkButtonList.linkButton[i].id, 16, "L%d", i);
                 std::snprintf(r.screen.linkButtonList.linkButton[i].name, 32, "Button %d", i);
                 // Entries run from 1 to 3, so the last button, index 2, must come back with 3.
                 r.screen.linkButtonList.linkButton[i].entry = static_cast<uint8_t>(i + 1);
             }
             put(r.screen.id, "SCR");
             put(r.screen.message, "Log in");
             r.screen.type = 2;
             put(r.screen.authentication.title, "Sign in");
             put(r.screen.authentication.extensionSetting.id, "X1");
             r.screen.authentication.extensionSetting.type = 3;
             put(r.screen.authentication.extensionSetting.name, "Extension");
         },
         [](const _MiddleServerSetting& r) {
             const _LinkButtonList& links = r.screen.linkButtonList;
             EXPECT_EQ(links.arraySize, 5);
             EXPECT_STREQ(links.linkButton[2].id, "L2");
             EXPECT_STREQ(links.linkButton[2].name, "Button 2");
             EXPECT_EQ(links.linkButton[2].entry, 3);
             EXPECT_STREQ(r.screen.message, "Log in");
             EXPECT_EQ(r.screen.type, 2);
             EXPECT_STREQ(r.screen.authentication.title, "Sign in");
             EXPECT_STREQ(r.screen.authentication.extensionSetting.id, "X1");
             EXPECT_EQ(r.screen.authentication.extensionSetting.type, 3);
             EXPECT_STREQ(r.screen.authentication.extensionSetting.name, "Extension");
         }},
        {"a toggle is on only for the value 1",
         [](_MiddleServerSetting& r) {
             r.controlList.arraySize = 2;
             for (int i = 0; i < 2; ++i) {
                 r.controlList.control[i].type = kDAPIControlToggle;
                 // Gives the values 1 and 2. The 2 returns as 0, so the test is for exactly 1 and
                 // not for any non-zero value.
                 r.controlList.control[i].toggleControl.value = static_cast<uint8_t>(i + 1);
                 put(r.controlList.control[i].toggleControl.trueButtonName, "Yes");
                 put(r.controlList.control[i].toggleControl.falseButtonName, "No");
             }
         },
         [](const _MiddleServerSetting& r) {
             EXPECT_EQ(r.controlList.control[0].toggleControl.value, 1);
             EXPECT_EQ(r.controlList.control[1].toggleControl.value, 0);
             EXPECT_STREQ(r.controlList.control[1].toggleControl.falseButtonName, "No");
         }},
        {"type 7 keeps only the common fields",
         [](_MiddleServerSetting& r) {
             r.controlList.arraySize = 1;
             _Control& c = r.controlList.control[0];
             c.type = kDAPIControlStaticMultipleSelection;
             c.name = 200;
             put(c.customName, "Pick");
             c.usageType = 3;
             c.editType = 1;
             // The value list is not kept for this type: the count of 2 comes back as 0, while the
             // fields common to all controls survive.
             c.staticMultipleSelectionControl.valueList.arraySize = 2;
             put(c.staticMultipleSelectionControl.valueList.value[0], "A");
         },
         [](const _MiddleServerSetting& r) {
             const _Control& c = r.controlList.control[0];
             EXPECT_EQ(c.type, kDAPIControlStaticMultipleSelection);
             EXPECT_EQ(c.name, 200);
             EXPECT_STREQ(c.customName, "Pick");
             EXPECT_EQ(c.usageType, 3);
             EXPECT_EQ(c.editType, 1);
             EXPECT_EQ(c.staticMultipleSelectionControl.valueList.arraySize, 0);
         }},
        {"string, selection and search controls, with one keyboard-type spelling",
         [](_MiddleServerSetting& r) {
             r.controlList.arraySize = 4;
             put(r.language, "ja");
             _Control* c = r.controlList.control;
             c[0].type = kDAPIControlString;
             put(c[0].stringControl.value, "guest");
             c[0].stringControl.keyBoardType = 3;
             c[0].stringControl.max = 64;
             c[1].type = kDAPIControlStaticSelection;
             put(c[1].staticSelectionControl.value, "S2");
             c[1].staticSelectionControl.selectionList.arraySize = 2;
             // The first selection is left empty and the second filled, so a text that moved to
             // another position would be noticed.
             put(c[1].staticSelectionControl.selectionList.selection[1].id, "S2");
             put(c[1].staticSelectionControl.selectionList.selection[1].name, "Two");
             // The icon number does not survive the trip: 7 goes in and 0 comes back.
             c[1].staticSelectionControl.selectionList.selection[1].icon.no = 7;
             c[2].type = kDAPIControlStringSelection;
             put(c[2].stringSelectionControl.listButton.name, "Browse");
             c[2].stringSelectionControl.keyBoardType = 4;
             c[3].type = kDAPIControlSearchString;
             put(c[3].searchStringControl.value, "find");
             c[3].searchStringControl.min = 2;
         },
         [](const _MiddleServerSetting& r) {
             const _Control* c = r.controlList.control;
             EXPECT_STREQ(r.language, "ja");
             EXPECT_STREQ(c[0].stringControl.value, "guest");
             EXPECT_EQ(c[0].stringControl.keyBoardType, 3);
             EXPECT_EQ(c[0].stringControl.max, 64);
             EXPECT_STREQ(c[1].staticSelectionControl.value, "S2");
             EXPECT_EQ(c[1].staticSelectionControl.selectionList.arraySize, 2);
             EXPECT_STREQ(c[1].staticSelectionControl.selectionList.selection[1].name, "Two");
             EXPECT_EQ(c[1].staticSelectionControl.selectionList.selection[1].icon.no, 0);
             EXPECT_STREQ(c[2].stringSelectionControl.listButton.name, "Browse");
             EXPECT_EQ(c[2].stringSelectionControl.keyBoardType, 4);
             EXPECT_STREQ(c[3].searchStringControl.value, "find");
             EXPECT_EQ(c[3].searchStringControl.min, 2);
         }},
    };
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new zeroed record for each case, so no field set by an earlier case is saved again.
        Record record = newRecord();
        c.fill(*record);
        Record loaded = roundTrip(*record);
        // Fatal, because check() receives a reference to the loaded record.
        ASSERT_TRUE(loaded);
        c.check(*loaded);
    }
    // The dictionary form is the file format: its spellings are fixed.
    std::string text = adminText();
    // The file now holds the record of the last case. The string and search keys come from its
    // controls, so a case added after it would have to write them too.
    for (const char* key : {"<key>keyBoardType</key>", "<key>stringControl</key>",
                            "<key>searchStringControl</key>", "<key>authentication</key>"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

// Loads hand-written files, because the save functions would not produce these values: text too
// long for its field, numbers where texts belong, and entries of the wrong kind.
TEST_F(ScreenCache, CachedTextsAreCutAtWholeCharactersAndWrongTypesAreMissing)
{
    // Thirty one-byte letters, followed by a two-byte character in customName and a three-byte one
    // in the extension's name. Both fields must return the thirty letters alone, with no partial
    // character at the end.
    const std::string a30(30, 'a');
    // The literal is split before the b because a hex escape takes every hex digit that follows:
    // written together, \xA9b would be read as one escape.
    const std::string body =
        "<key>IntermediateData</key><dict>"
        "<key>language</key><integer>5</integer>"
        "<key>controlList</key><dict><key>arraySize</key><integer>2</integer>"
        "<key>control</key><array>"
        "<dict><key>customName</key><string>" + a30 + "\xC3\xA9" "b</string>"
        "<key>id</key><string>ID-\xC3\xA9</string><key>type</key><integer>300</integer>"
        "<key>message</key><array/></dict>"
        "<string>not a control</string>"
        "</array></dict>"
        "<key>screen</key><dict><key>authentication</key><dict><key>extensionSetting</key><dict>"
        "<key>name</key><string>" + a30 + "\xE2\x82\xAC" "</string></dict></dict></dict>"
        "</dict>";
    fixture.writeAdminFile(body.c_str());
    _MiddleServerSetting* loaded = nullptr;
    // Wrong types do not make the load fail; each such value is treated as missing and its field
    // stays empty or zero.
    ASSERT_TRUE(LoadCustomDevAPIStruct(fixture.session(), &loaded));
    Record record(loaded);
    const _Control& control = record->controlList.control[0];
    EXPECT_EQ(std::string(control.customName), a30);
    EXPECT_STREQ(control.id, "");      // ids are ASCII
    // The type is kept in one byte, so 300 comes back as 44.
    EXPECT_EQ(control.type, 300 & 0xFF);
    EXPECT_STREQ(control.message, ""); // of the wrong type
    EXPECT_STREQ(record->language, "");
    // The second entry is a string and not a dictionary. It supplies no control, yet the stored
    // count stays at 2.
    EXPECT_EQ(record->controlList.arraySize, 2);
    EXPECT_EQ(std::string(record->screen.authentication.extensionSetting.name), a30);

    // A negative count is returned as it is but reads no controls, so the 9 in the array does not
    // reach the record.
    fixture.writeAdminFile("<key>IntermediateData</key><dict><key>controlList</key><dict>"
                           "<key>arraySize</key><integer>-3</integer><key>control</key><array>"
                           "<dict><key>name</key><integer>9</integer></dict></array></dict></dict>");
    ASSERT_TRUE(LoadCustomDevAPIStruct(fixture.session(), &loaded));
    // Takes over the second record and frees the first, so the reference to the old control must
    // not be used after this.
    record.reset(loaded);
    EXPECT_EQ(record->controlList.arraySize, -3);
    EXPECT_EQ(record->controlList.control[0].name, 0);
}

// The number is unsigned in the interface but is written to the file as a signed integer.
TEST_F(ScreenCache, RenewalNumberKeepsItsThirtyTwoBits)
{
    // A value that can be recognised: a load that finds nothing must return false and leave the
    // caller's variable alone.
    uint32_t flag = 42;
    EXPECT_FALSE(LoadCustomDevAPIFlag(fixture.session(), &flag));
    EXPECT_EQ(flag, 42u);
    // This is 2^32 minus 16, so the file shows -16, and the load must turn that back into the same
    // unsigned number.
    ASSERT_TRUE(SaveCustomDevAPIFlag(fixture.session(), 0xFFFFFFF0u));
    EXPECT_NE(adminText().find("<integer>-16</integer>"), std::string::npos) << adminText();
    ASSERT_TRUE(LoadCustomDevAPIFlag(fixture.session(), &flag));
    EXPECT_EQ(flag, 0xFFFFFFF0u);
    EXPECT_TRUE(bValidXML());
}

// Follows the file through four states: absent, holding another setting, cleared of the cache, and
// unreadable.
TEST_F(ScreenCache, SavesKeepTheRestOfTheFileAndClearRemovesTheCache)
{
    // No file yet: the cache starts one.
    Record record = newRecord();
    put(record->language, "en");
    ASSERT_TRUE(SaveCustomDevAPIStruct(fixture.session(), record.get()));
    ASSERT_TRUE(SaveCustomDevAPIFlag(fixture.session(), 7));

    fixture.writeAdminFile("<key>PopupAuthentication</key><string>True</string>");
    // Both saves now meet a file with a setting of its own, and they must add to it without
    // dropping that setting.
    ASSERT_TRUE(SaveCustomDevAPIStruct(fixture.session(), record.get()));
    ASSERT_TRUE(SaveCustomDevAPIFlag(fixture.session(), 7));
    // A copy of the full text, so that the refused save below can be shown to change nothing at
    // all.
    std::string saved = adminText();
    EXPECT_NE(saved.find("PopupAuthentication"), std::string::npos);
    // Without a record nothing is stored: the cached screen stays.
    EXPECT_FALSE(SaveCustomDevAPIStruct(fixture.session(), nullptr));
    EXPECT_EQ(adminText(), saved);

    // One call removes both the renewal number and the cached screen, so the two loads that follow
    // must fail.
    ClearCustomDevAPISaveData(fixture.session());
    uint32_t flag = 0;
    _MiddleServerSetting* none = nullptr;
    EXPECT_FALSE(LoadCustomDevAPIFlag(fixture.session(), &flag));
    EXPECT_FALSE(LoadCustomDevAPIStruct(fixture.session(), &none));
    // A failed load leaves the pointer as it was, so there is no record to free.
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(adminText().find("PopupAuthentication"), std::string::npos);
    EXPECT_TRUE(bValidXML());

    // A file that is there but cannot be read is left as it is.
    std::ofstream(adminPath(), std::ios::trunc) << "not a property list";
    // Both saves report failure and the clear does nothing. Starting a new file at this point
    // would destroy content that the code was unable to read, unlike the case where no file exists
    // and one is created.
    EXPECT_FALSE(SaveCustomDevAPIFlag(fixture.session(), 9));
    EXPECT_FALSE(SaveCustomDevAPIStruct(fixture.session(), record.get()));
    ClearCustomDevAPISaveData(fixture.session());
    EXPECT_EQ(adminText(), "not a property list");
}
