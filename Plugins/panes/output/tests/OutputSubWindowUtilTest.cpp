// The Output dialogs' common load and save over their sub-window data record.

#include <gtest/gtest.h>

#include <string>

#include "AppKit/NSButton.h"
#include "AppKit/NSTextField.h"
#include "OutputSessionFixture.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"

namespace {

// Runs the Output dialogs' shared save and load against four bare controls and a print-settings
// container used as a dictionary. A _SubWindowData record ties each control to its key, and the
// tests set controls or stored values, call the utility, then look at the other side. The number
// passed to both calls is 1 where the container stands for print settings and 2 where it stands
// for the user file. Texts are stored as upper-case hexadecimal digits of their bytes. Reading a
// stored value that is null or no string gives an empty text, so a missing key compares as empty.
std::string sText(CFTypeRef value)
{
    char buffer[256] = {};
    if (value && CFGetTypeID(value) == CFStringGetTypeID())
        CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                           kCFStringEncodingUTF8);
    return buffer;
}

// A secure-print-like dialog: save and do-not-show boxes, an ID and a password.
class CommonDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        save = new NSButton();
        dontShow = new NSButton();
        id = new NSTextField();
        password = new NSSecureTextField();
        // The order of the pairs is the order of the record's fields: save box, do-not-show box,
        // first text, second text. The load test that skips a text relies on the password being
        // second.
        data = {{save, CFSTR("SecureSaveConfig")},
                {dontShow, CFSTR("SecureDoNotShowDialog")},
                {id, CFSTR("SecureName")},
                {password, CFSTR("SecureKey")}};
        // Each test gets a container of its own, so keys stored by one test cannot reach another.
        PMCreatePrintSettings(&container);
    }
    void TearDown() override
    {
        PMRelease(container);
        // The controls were made with new, so the test gives up its own reference to each. The
        // casts give the braced list a single element type; with the mixed pointer types it would
        // not compile.
        for (NSObject* view : {static_cast<NSObject*>(save), static_cast<NSObject*>(dontShow),
                               static_cast<NSObject*>(id), static_cast<NSObject*>(password)})
            view->release();
        dialog->release();
    }
    std::string stored(CFStringRef key) { return sText(QVDictionaryGetValue(container, key)); }

    OutputSessionFixture fixture;
    QVSubWindow* dialog = new QVSubWindow();
    NSButton* save = nullptr;
    NSButton* dontShow = nullptr;
    NSTextField* id = nullptr;
    NSTextField* password = nullptr;
    _SubWindowData data{};
    PMPrintSettings container = nullptr;
};

} // namespace

TEST_F(CommonDialog, SaveIntoPrintSettingsDropsTheBoxesAndEncodesTheTexts)
{
    // Both box keys are stored beforehand, so the checks below prove that the save removes them
    // and not merely that it fails to write them.
    QVDictionarySetValue(container, CFSTR("SecureSaveConfig"), kCFBooleanTrue);
    QVDictionarySetValue(container, CFSTR("SecureDoNotShowDialog"), kCFBooleanTrue);
    id->setStringValue(CFSTR("alice"));
    password->setStringValue(CFSTR("s3cret"));
    EXPECT_EQ(UtilOutput_CMSaveValues(dialog, container, 1, &data, fixture.session(), false), 0);
    EXPECT_FALSE(QVDictionaryContainsKey(container, CFSTR("SecureSaveConfig")));
    EXPECT_FALSE(QVDictionaryContainsKey(container, CFSTR("SecureDoNotShowDialog")));
    // Two digits for each byte: "a" is 61, "l" is 6C, "i" is 69, "c" is 63 and "e" is 65.
    EXPECT_EQ(stored(CFSTR("SecureName")), "616C696365");
    EXPECT_EQ(stored(CFSTR("SecureKey")), "733363726574");

    // And back through the dialog's decoder.
    id->setStringValue(CFSTR(""));
    password->setStringValue(CFSTR(""));
    // The fields were emptied first, so the texts found afterwards can only have come out of the
    // container.
    EXPECT_EQ(UtilOutput_CMLoadValues(dialog, container, 1, &data, fixture.session(), false), 0);
    EXPECT_EQ(sText(id->stringValue()), "alice");
    EXPECT_EQ(sText(password->stringValue()), "s3cret");
}

TEST_F(CommonDialog, SaveIntoTheUserFileFollowsTheSaveBox)
{
    id->setStringValue(CFSTR("alice"));
    // With the save box off, the ID typed above must not reach the user file.
    save->setState(0);
    UtilOutput_CMSaveValues(dialog, container, 2, &data, fixture.session(), false);
    EXPECT_FALSE(QVDictionaryContainsKey(container, CFSTR("SecureName")));
    save->setState(1);
    password->setStringValue(CFSTR("s3cret"));
    UtilOutput_CMSaveValues(dialog, container, 2, &data, fixture.session(), false);
    EXPECT_EQ(stored(CFSTR("SecureName")), "616C696365");
    EXPECT_EQ(stored(CFSTR("SecureKey")), "733363726574");
    // Turned off again: what the file kept goes, the other keys stay.
    QVDictionarySetValue(container, CFSTR("OtherDialogKey"), CFSTR("kept"));
    save->setState(0);
    // The fields still hold "alice" and "s3cret" here, so it is the box alone that makes this save
    // remove the two keys.
    UtilOutput_CMSaveValues(dialog, container, 2, &data, fixture.session(), false);
    EXPECT_FALSE(QVDictionaryContainsKey(container, CFSTR("SecureName")));
    EXPECT_FALSE(QVDictionaryContainsKey(container, CFSTR("SecureKey")));
    EXPECT_EQ(stored(CFSTR("OtherDialogKey")), "kept");
}

TEST_F(CommonDialog, PopupSavesNothingWhileTheJobIsMarkedPrinted)
{
    // A save into print settings normally drops this key. Finding it still there afterwards shows
    // that the pop-up's save did nothing at all, not just that it left out the texts.
    QVDictionarySetValue(container, CFSTR("SecureSaveConfig"), kCFBooleanTrue);
    id->setStringValue(CFSTR("alice"));
    PDECoreSetPrintedArgument(fixture.session(), true);
    // The last argument marks the dialog as a pop-up; together with the session's printed flag it
    // stops the save.
    UtilOutput_CMSaveValues(dialog, container, 1, &data, fixture.session(), true);
    EXPECT_TRUE(QVDictionaryContainsKey(container, CFSTR("SecureSaveConfig")));
    EXPECT_FALSE(QVDictionaryContainsKey(container, CFSTR("SecureName")));
    // A dialog that is no pop-up still saves then.
    UtilOutput_CMSaveValues(dialog, container, 1, &data, fixture.session(), false);
    EXPECT_EQ(stored(CFSTR("SecureName")), "616C696365");
}

TEST_F(CommonDialog, LoadFromTheUserFileStopsWhenTheStoredSaveFlagIsOff)
{
    QVDictionarySetValue(container, CFSTR("SecureSaveConfig"), kCFBooleanFalse);
    QVDictionarySetValue(container, CFSTR("SecureDoNotShowDialog"), kCFBooleanTrue);
    QVDictionarySetValue(container, CFSTR("SecureName"), CFSTR("616C696365"));
    // The controls start out different from what is stored, so each check can tell a loaded value
    // from an untouched one. Only the save box follows the container here; the stored do-not-show
    // flag and ID are ignored.
    save->setState(1);
    dontShow->setState(0);
    id->setStringValue(CFSTR("typed"));
    UtilOutput_CMLoadValues(dialog, container, 2, &data, fixture.session(), false);
    EXPECT_EQ(save->state(), 0);
    EXPECT_EQ(dontShow->state(), 0);
    EXPECT_EQ(sText(id->stringValue()), "typed");
    EXPECT_FALSE(UtilOutput_isLoadPreference(container, &data));

    QVDictionarySetValue(container, CFSTR("SecureSaveConfig"), kCFBooleanTrue);
    // These digits decode to "pw". Had the load taken the second text, the password field would
    // show that instead of "kept".
    QVDictionarySetValue(container, CFSTR("SecureKey"), CFSTR("7077"));
    password->setStringValue(CFSTR("kept"));
    UtilOutput_CMLoadValues(dialog, container, 2, &data, fixture.session(), true);
    EXPECT_EQ(save->state(), 1);
    EXPECT_EQ(dontShow->state(), 1);
    EXPECT_EQ(sText(id->stringValue()), "alice");
    EXPECT_EQ(sText(password->stringValue()), "kept"); // the second text was skipped
    EXPECT_TRUE(UtilOutput_isLoadPreference(container, &data));
}

TEST_F(CommonDialog, BadStoredTextLeavesTheFieldAlone)
{
    // "ABC" has an odd number of digits and "ZZ" has no hexadecimal ones, so neither decodes and
    // the typed text stays. A stored text of no length is valid and empties the field.
    const char* const bad[] = {"ABC", "ZZ", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        CFOwned<CFStringRef> value(CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8));
        QVDictionarySetValue(container, CFSTR("SecureName"), value.get());
        id->setStringValue(CFSTR("typed"));
        UtilOutput_CMLoadValues(dialog, container, 1, &data, fixture.session(), false);
        EXPECT_EQ(sText(id->stringValue()), *text ? "typed" : "");
    }
    QVDictionarySetValue(container, CFSTR("SecureName"), kCFBooleanTrue);
    UtilOutput_CMLoadValues(dialog, container, 1, &data, fixture.session(), false);
    EXPECT_EQ(sText(id->stringValue()), "");
}

TEST_F(CommonDialog, SummaryValueIsNoSettingWhenEmptyAndNeverThePassword)
{
    const struct
    {
        const char* name;
        const char* text; // NULL: entered at print time
        bool secret;
        // The password case has six characters in seven UTF-8 bytes but shows eight asterisks, so
        // neither count can be read from the summary.
        const char* shown;
    } cases[] = {
        {"a plain text as it is", "alice", false, "alice"},
        {"an empty text", "", false, "No Setting"},
        {"an empty password", "", true, "No Setting"},
        {"a value entered at print time", nullptr, true, "No Setting"},
        {"a password: neither it nor its length", "s3cr\xC3\xA9t", true, "********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The null case has to stay null up to the call, because an empty string is a separate
        // case above.
        CFOwned<CFStringRef> text(
            c.text ? CFStringCreateWithCString(nullptr, c.text, kCFStringEncodingUTF8) : nullptr);
        CFOwned<CFStringRef> shown(UtilOutput_CopySummaryValue(dialog, text.get(), c.secret));
        EXPECT_EQ(sText(shown.get()), c.shown);
    }
}
