// The functions that work on the list-edit dialog's controls, on a sub-window whose control
// table has the dialog's IDs and keys over the test PPD: adding and deleting rows, taking and
// writing the controls' values, validating the page field, duplicate names, saving the list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "LeafwiseFixture.h"
#include "LeafwiseListStore.h"
#include "LeafwiseRows.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVSubWindow.h"

namespace {

// The returned object owns the new string. Passing cfText(...).get() straight into a call is fine,
// since the temporary lives until the end of that full expression; keeping only the bare pointer
// would leave it dangling.
CFOwned<CFStringRef> cfText(const char* text)
{
    return CFOwned<CFStringRef>(NSStringCreateWithUTF8(text));
}

// Reads a key from the job's print settings. A failed lookup gives "(absent)", which keeps a key
// that was never written apart from one stored with an empty value.
std::string sPrintSetting(const LeafwiseFixture& fixture, const char* key)
{
    CFStringRef value = nullptr;
    CFOwned<CFStringRef> name = cfText(key);
    return PDECustomGetJobTicketPPDDict(fixture.session(), name.get(), &value) == 0
               ? sLeafwiseString(value)
               : "(absent)";
}

// Non-default choices in every control a new row takes its settings from.
void vChooseNonDefaults(ListEditWindow& dialog)
{
    // Every value differs from what the controls have after a reset, "Same", "False" or empty
    // text, so both a reset and a missing reset can be seen.
    dialog.set(3205, "Blank");
    dialog.set(3207, "Tray2");
    dialog.set(3215, "On");
    dialog.set(3216, "True");
    dialog.set(3209, "Off");
    dialog.set(3202, "7");
    dialog.set(3001, "My list");
}

} // namespace

TEST(LeafwiseListEdit, AddResetsTheSettingsAndSelectsANewRowWithTheirChoices)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"1", "Single"}, {"BodyEnd", "Single"}});
    // The page row is selected, so the new row is expected right after it at index 2, before the
    // closing body row.
    context->listEditDialogListItemIndex = 1;
    vChooseNonDefaults(dialog);

    EXPECT_EQ(MyBrowserAddItem(dialog.control(3006), context, dialog.table()), 0);
    // The controls are back at the PPD's defaults; the list name stays.
    EXPECT_EQ(dialog.value(3205), "Same");
    EXPECT_EQ(dialog.value(3207), "Same");
    EXPECT_EQ(dialog.value(3215), "Same");
    EXPECT_EQ(dialog.value(3216), "False");
    EXPECT_EQ(dialog.value(3209), "Same");
    EXPECT_EQ(dialog.value(3202), "");
    EXPECT_EQ(dialog.value(3001), "My list");

    ASSERT_EQ(context->listEditDialogDetailListCount[0], 4);
    const _ListDetailTable& added = context->listEditDialogDetailListTable[0][2];
    // The row has no pages yet, so its start page is the marker for a new row and not a page
    // number.
    EXPECT_EQ(added.startPage, kLeafwiseNewRowStartPage);
    // Each setting of the new row has a PPD key and the text shown for it. The controls held
    // "Blank", "Tray2" and other choices before the call, so finding the defaults here proves that
    // the reset comes before the row is filled.
    const struct
    {
        int field;
        const char* key;
        const char* alias;
    } fields[] = {
        {kLeafwisePrintType, "Same", "As Job"},   {kLeafwisePaperSource, "Same", "As Job"},
        {kLeafwiseStaple, "Same", "As Job"},      {kLeafwiseFinishStapling, "False", "False"},
        {kLeafwisePunch, "Same", "As Job"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        EXPECT_EQ(sLeafwiseString(added.keys[f.field]), f.key);
        EXPECT_EQ(sLeafwiseString(added.aliases[f.field]), f.alias);
    }
    EXPECT_EQ(dialog.rowsTable()->numberOfRows(), 4);
    EXPECT_EQ(dialog.rowsTable()->selectedRow(), 2);
    // The keyboard focus goes to the page field, so the user can type the new row's pages at once.
    EXPECT_EQ(dialog.window()->firstResponder(), PDEControlDataControl(dialog.control(3202)));
}

TEST(LeafwiseListEdit, AddThatCannotTakeARowChangesNothing)
{
    struct RefusedCase
    {
        const char* name;
        uint16_t maxDetailCount;
        int listControl;
    };
    // In the first case the limit of 1 is already used up by the page row. In the second, the
    // control passed is a button of the dialog and not the table.
    const RefusedCase cases[] = {
        {"the list is full", 1, 3006},
        {"the list control is no table view", 30, 3007},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture(c.maxDetailCount);
        ListEditWindow dialog(fixture);
        _LeafWisePluginContextBlock* context = fixture.context();
        fixture.setRows(0, {{"Body", "Single"}, {"1", "Single"}, {"BodyEnd", "Single"}});
        context->listEditDialogListItemIndex = 1;
        vChooseNonDefaults(dialog);
        // The return value is 0 here as well, just as for a row that was added, so the checks
        // below have to look at the rows and the controls.
        EXPECT_EQ(MyBrowserAddItem(dialog.control(c.listControl), context, dialog.table()), 0);
        EXPECT_EQ(context->listEditDialogDetailListCount[0], 3);
        EXPECT_EQ(fixture.pageTexts(0), (std::vector<std::string>{"Body", "1", "BodyEnd"}));
        // The controls still hold the choices made above, so the refusal has to be decided before
        // the settings are reset.
        EXPECT_EQ(dialog.value(3205), "Blank");
        EXPECT_EQ(dialog.value(3202), "7");
        EXPECT_EQ(context->listEditDialogListItemIndex, 1);
    }
}

TEST(LeafwiseListEdit, DeleteRemovesAPageRowOnly)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"1", "Single"}, {"4", "Blank"}, {"BodyEnd", nullptr}});
    // Rows 0 and 3 are the body rows at the two ends. Deleting them returns 0 but leaves all four
    // rows.
    for (int64_t bodyRow : {0, 3}) {
        context->listEditDialogListItemIndex = bodyRow;
        EXPECT_EQ(MyBrowserDeleteItem(dialog.control(3006), context), 0);
        EXPECT_EQ(context->listEditDialogDetailListCount[0], 4);
    }
    context->listEditDialogListItemIndex = 1;
    // Row 1 is a page row and could be deleted, but with a control that is no table view nothing
    // is removed. The next call uses the right control with the same selection.
    EXPECT_EQ(MyBrowserDeleteItem(dialog.control(3007), context), 0);
    EXPECT_EQ(context->listEditDialogDetailListCount[0], 4);
    EXPECT_EQ(MyBrowserDeleteItem(dialog.control(3006), context), 0);
    // Only the selected row "1" is gone, and the table has been brought up to date with the
    // shorter list.
    EXPECT_EQ(fixture.pageTexts(0), (std::vector<std::string>{"Body", "4", "BodyEnd"}));
    EXPECT_EQ(dialog.rowsTable()->numberOfRows(), 3);
}

TEST(LeafwiseListEdit, ControlValuesWaitForTheDialogsOK)
{
    // A dialog's values go into the job only when it is confirmed: taking them leaves the
    // print settings alone, and panekit reads the typed values.
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    vChooseNonDefaults(dialog);
    // This is the only call made after the controls are set, so any of the keys below would have
    // to come from it.
    ListEditGetControlValues(fixture.context());
    for (const char* key : {"PP-ListName", "PP-PageNumber", "PP-PrintType", "PP-InputSlot",
                            "PP-PunchSet", "PP-StapleSet", "PP-FinishStapling"})
        EXPECT_EQ(sPrintSetting(fixture, key), "(absent)") << key;
    // Taking the values does not reset the controls either, so they can still be read afterwards.
    EXPECT_EQ(dialog.value(3001), "My list");
    EXPECT_EQ(dialog.value(3202), "7");
    EXPECT_EQ(dialog.value(3205), "Blank");
    EXPECT_EQ(dialog.value(3216), "True");
}

TEST(LeafwiseListEdit, SettingControlsGoIntoThePrintSettings)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    vChooseNonDefaults(dialog);
    dialog.set(3210, "True");
    // Unlike ListEditGetControlValues in the test above, this call writes the settings controls
    // into the job at once.
    SetToJobTicketValueAtSettingPart(fixture.context());
    // Each key takes the value of one control: 3205 gives the print type, 3207 the input slot,
    // 3209 the punch, 3215 the staple and 3216 the finish stapling.
    const std::pair<const char*, const char*> expected[] = {
        {"PP-PrintType", "Blank"}, {"PP-InputSlot", "Tray2"},     {"PP-PunchSet", "Off"},
        {"PP-StapleSet", "On"},    {"PP-FinishStapling", "True"},
        // The list name and the page field are no settings of the page.
        {"PP-ListName", "(absent)"}, {"PP-PageNumber", "(absent)"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(sPrintSetting(fixture, key), value) << key;
}

TEST(LeafwiseListEdit, PageFieldShowsTheNormalisedTextOnceValidated)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    // Row 1 prints page 8, which the overlap below runs into. Row 2 is the one being edited and
    // starts out empty.
    fixture.setRows(0, {{"Body", "Single"}, {"8", "Single"}, {"", "Single"}, {"BodyEnd", nullptr}});
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    context->listEditDialogListItemIndex = 2;

    // While typing, the row holds the normalised text and the preview shows it; the field
    // keeps what the user typed.
    dialog.set(3202, " 5 ,2");
    // The spaces are dropped and the pages sorted, so " 5 ,2" becomes "2,5". Only the preview
    // changes, because rewriting the field would disturb the user's typing.
    EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText(" 5 ,2").get()), 0);
    EXPECT_EQ(dialog.value(3101), "2,5");
    EXPECT_EQ(dialog.value(3202), " 5 ,2");
    dialog.set(3202, "3-");
    // An open range does not parse: the call returns -50, but the preview still follows with the
    // text as typed.
    EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText("3-").get()), -50);
    EXPECT_EQ(dialog.value(3101), "3-");

    // Validated, the field shows the normalised text.
    vLeafwiseSetString(&rows[2].pageText, cfText("9 , 7").get());
    CFStringRef message = nullptr;
    EXPECT_EQ(ListEditEditPageNumber(context, &message), 0);
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(dialog.value(3202), "7,9");
    EXPECT_EQ(sLeafwiseString(rows[2].pageText), "7,9");
    // The start page is the lowest page of the sorted text, 7 for "7,9".
    EXPECT_EQ(rows[2].startPage, 7);

    // An overlap with the other printed row: -50 and a message; the field stays.
    vLeafwiseSetString(&rows[2].pageText, cfText("6-8").get());
    EXPECT_EQ(ListEditEditPageNumber(context, &message), -50);
    ASSERT_NE(message, nullptr);
    // The caller owns the message and has to release it.
    CFRelease(message);
    EXPECT_EQ(dialog.value(3202), "7,9");

    // No such list: refused without a message.
    context->listEditDialogListIndex = 10;
    // Cleared because the earlier message has been released, and so that the check below can tell
    // that no new one was set.
    message = nullptr;
    EXPECT_EQ(ListEditEditPageNumber(context, &message), -50);
    EXPECT_EQ(message, nullptr);
}

TEST(LeafwiseListEdit, RecheckPassesBodyRowsAndFollowsThePageField)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    // The page row holds a range that runs backwards, which does not parse. The body rows hold
    // labels, which are not page numbers either but must pass all the same.
    fixture.setRows(0, {{"Body", "Single"}, {"5-3", "Single"}, {"BodyEnd", nullptr}});
    for (int64_t row : {0, 2}) {
        context->listEditDialogListItemIndex = row;
        // The message pointer may be null when the caller does not want the text.
        EXPECT_TRUE(bRecheckPageNumber(row, 3, context, nullptr)) << row;
    }
    context->listEditDialogListItemIndex = 1;
    CFStringRef message = nullptr;
    EXPECT_FALSE(bRecheckPageNumber(1, 3, context, &message));
    EXPECT_NE(message, nullptr);
    // Guarded because EXPECT lets the test go on after a failure, and CFRelease must not be given
    // null.
    if (message)
        CFRelease(message);
    // With a range that parses, the same row passes, and the page field takes the row's text
    // although nothing was typed into it.
    vLeafwiseSetString(&context->listEditDialogDetailListTable[0][1].pageText, cfText("3-5").get());
    EXPECT_TRUE(bRecheckPageNumber(1, 3, context, nullptr));
    EXPECT_EQ(dialog.value(3202), "3-5");
}

TEST(LeafwiseListEdit, DuplicateNameIsTheNameFieldsText)
{
    struct NameCase
    {
        const char* name;
        uint8_t editing;
        const char* typed;
        int result;
    };
    // Names are compared without regard to case, so "beta" clashes with "Beta". A list being
    // edited may keep its own name, even as "ALPHA", but may not take that of another list.
    const NameCase cases[] = {
        {"a new list named like another", 0, "beta", -50},
        {"a new list with a fresh name", 0, "Gamma", 0},
        {"the edited list keeps its name", 1, "ALPHA", 0},
        {"the edited list takes another's name", 1, "Beta", -50},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        ListEditWindow dialog(fixture);
        _LeafWisePluginContextBlock* context = fixture.context();
        vLeafwiseSetString(&context->mainDialogListNameTable[0].listName, CFSTR("Alpha"));
        vLeafwiseSetString(&context->mainDialogListNameTable[1].listName, CFSTR("Beta"));
        context->listEditDialogListEdit = c.editing;
        // The stored name is "Alpha" in every case, while the result depends on what is typed into
        // 3001, so the check has to read the field.
        vLeafwiseSetString(&context->listEditDialogListName, CFSTR("Alpha"));
        dialog.set(3001, c.typed);
        EXPECT_EQ(ListEditCheckDuplicateListName(context), c.result);
    }
}

TEST(LeafwiseListEdit, SavedListTakesItsNameFromTheNameField)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"2-3", "Blank"}, {"BodyEnd", "Single"}});
    dialog.set(3001, "From the field");
    // There may be no user file to read yet. In that case empty print settings are created, and
    // the same owner releases them.
    PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
    if (!file) {
        PMPrintSettings created = nullptr;
        ASSERT_EQ(PMCreatePrintSettings(&created), 0);
        file.reset(created);
    }
    // The save only fills the settings in memory. The write that follows puts them into the user
    // file, which is then read back for the checks.
    ASSERT_EQ(ListEditSaveData(context, dialog.table(), file.get(), kQVContainerUserFile), 0);
    ASSERT_TRUE(WriteUserPlistQVDictionaryArgument(fixture.session(), file.get()));

    CFOwned<CFDictionaryRef> stored(fixture.copyUserFile());
    auto lists = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(stored.get(), CFSTR("PP-Array"), kQVTypeArray));
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(CFArrayGetCount(lists), 1);
    // The list and the values taken from it are borrowed from the dictionary, so they are not
    // released here and are valid only as long as stored is.
    auto list = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(lists, 0));
    auto name = static_cast<CFStringRef>(CFDictionaryGetValue(list, CFSTR("PP-Name")));
    EXPECT_EQ(sLeafwiseString(name), "From the field");
    auto pages = static_cast<CFArrayRef>(CFDictionaryGetValue(list, CFSTR("PP-PageNumber")));
    ASSERT_NE(pages, nullptr);
    // There is one entry for each row, body rows included, so the only page row is found at index
    // 1.
    ASSERT_EQ(CFArrayGetCount(pages), 3);
    EXPECT_EQ(sLeafwiseString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(pages, 1))), "2-3");
    // The job's print settings got nothing from the save into the user file.
    EXPECT_EQ(sPrintSetting(fixture, "PP-Enable_01"), "(absent)");
}
