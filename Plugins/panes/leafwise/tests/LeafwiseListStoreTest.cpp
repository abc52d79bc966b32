// The named lists in the user settings file: loading names and rows, broken lists, saving,
// the display order, deleting and new names. The test session has no translations, so the
// default names and the body rows' labels show nothing of their own ("01~", "").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "LeafwiseFixture.h"
#include "LeafwiseListStore.h"
#include "LeafwiseRows.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Joins the texts unescaped, so they must not hold characters that XML reserves. An empty text
// still becomes an element of its own: {"", "9"} gives two strings. That matters because a value's
// position in the array is its row.
std::string sArray(const std::vector<std::string>& items)
{
    std::string text = "<array>";
    for (const std::string& item : items)
        text += "<string>" + item + "</string>";
    return text + "</array>";
}

// A stored list: its name (NULL: none) and its page texts (none: no "PP-PageNumber"); more
// keys may follow.
std::string sList(const char* name, const std::vector<std::string>& pages,
                  const std::string& more = "")
{
    // The dictionary grows in a fixed order: name, page texts, then the extra keys. {} leaves the
    // page key out, while {""} stores an array of one empty text; the loaders treat the two
    // differently.
    std::string text = "<dict>";
    if (name)
        text += std::string("<key>PP-Name</key><string>") + name + "</string>";
    if (!pages.empty())
        text += "<key>PP-PageNumber</key>" + sArray(pages);
    return text + more + "</dict>";
}

// Builds the key and value pairs without a dictionary around them. The extra text comes after the
// closing array tag, so its keys, such as "PP-Select", stand beside "PP-Array" and not inside a
// list.
std::string sUserFile(const std::vector<std::string>& lists, const std::string& more = "")
{
    std::string text = "<key>PP-Array</key><array>";
    for (const std::string& list : lists)
        text += list;
    return text + "</array>" + more;
}

// Reads the names from a new copy of the user file and not from the tables, so a test sees what
// was really written. An element that is not a dictionary keeps its place as "(not a list)"; a
// missing file or array gives no names.
std::vector<std::string> vStoredNames(const LeafwiseFixture& fixture)
{
    std::vector<std::string> names;
    CFOwned<CFDictionaryRef> file(fixture.copyUserFile());
    auto lists = file ? static_cast<CFArrayRef>(
                            CFDictionaryGetValueWithType(file.get(), CFSTR("PP-Array"), kQVTypeArray))
                      : nullptr;
    // The array belongs to the file dictionary held above and needs no release. Its NULL check
    // sits in the loop condition, so without an array the loop makes no pass.
    for (CFIndex index = 0; lists && index < CFArrayGetCount(lists); ++index) {
        auto list = static_cast<CFDictionaryRef>(
            CFArrayGetValueAtIndexWithType(lists, index, kQVTypeDictionary));
        names.push_back(list ? sLeafwiseString(static_cast<CFStringRef>(
                                   CFDictionaryGetValue(list, CFSTR("PP-Name"))))
                             : "(not a list)");
    }
    return names;
}

// Returns one text for every slot, used or not, so tests can index past the last list without a
// size check. A NULL name and an empty one both come back as "".
std::vector<std::string> vTableNames(_LeafWisePluginContextBlock* context)
{
    std::vector<std::string> names;
    for (int entry = 0; entry < kLeafwiseListSlots; ++entry)
        names.push_back(context->mainDialogListNameTable[entry].listName
                            ? sLeafwiseString(context->mainDialogListNameTable[entry].listName)
                            : "");
    return names;
}

// Loads names and rows as the main pane does for the user settings file.
void vLoadAll(LeafwiseFixture& fixture)
{
    // Names go first and rows second, both from the same settings object. That object is let go on
    // return, yet the tests read the tables afterwards, so what the loaders put there has to
    // outlive it.
    PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
    MyMainBrowserLoadDataArgument(nullptr, fixture.context(), file.get());
    MyListEditBrowserLoadDataAllArgument(fixture.context(), file.get());
}

// The value stored for a field, such as "Tray1", as opposed to the text shown for it. An unset key
// reads as "", so a test cannot tell NULL from an empty string here.
std::string sKey(const _ListDetailTable& row, int field)
{
    return row.keys[field] ? sLeafwiseString(row.keys[field]) : "";
}

// The shown text that goes with the key, such as "Tray 1" for "Tray1", again with "" for an unset
// one.
std::string sAlias(const _ListDetailTable& row, int field)
{
    return row.aliases[field] ? sLeafwiseString(row.aliases[field]) : "";
}

} // namespace

// Default names are numbered by position and not by how many lists lack a name: the unnamed lists
// at index 0 and 2 become "01~" and "03~", because "Mine" takes up number 2.
TEST(LeafwiseListStore, UnnamedListsGetDefaultNamesWrittenBack)
{
    LeafwiseFixture fixture;
    fixture.writeUserFile(sUserFile({sList(nullptr, {"", ""}), sList("Mine", {"", ""}),
                                     sList(nullptr, {"", ""}, "<key>PP-PunchOfDlg</key><string>3Holes</string>"),
                                     "<string>not a list</string>", sList("After", {"", ""})},
                                    "<key>PP-Select</key><string>Mine</string>")
                              .c_str());
    PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
    CFStringRef selected = nullptr;
    // The result counts the array's elements, so the plain string at index 3 is included although
    // it gets no table entry.
    EXPECT_EQ(MyMainBrowserLoadDataArgument(&selected, fixture.context(), file.get()), 5);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(sLeafwiseString(selected), "Mine");
    // The selected name is handed over to the caller, who has to release it.
    CFRelease(selected);

    std::vector<std::string> names = vTableNames(fixture.context());
    EXPECT_EQ(names[0], "01~");
    EXPECT_EQ(names[1], "Mine");
    EXPECT_EQ(names[2], "03~");
    EXPECT_EQ(names[3], ""); // not a dictionary: no entry, and the visible lists end here
    EXPECT_EQ(names[4], "After");
    // Loading the names writes the new defaults to the file but leaves the element that is not a
    // list where it was. Removing such elements is left to the loading of the rows.
    EXPECT_EQ(vStoredNames(fixture),
              (std::vector<std::string>{"01~", "Mine", "03~",
                                        "(not a list)", "After"}));
    // Options: stored, else the PPD's defaults.
    const _ListMainTable* table = fixture.context()->mainDialogListNameTable;
    // Only the third list stores a punch option of its own, so it alone differs from the "2Holes"
    // default.
    EXPECT_EQ(sLeafwiseString(table[2].punchOption), "3Holes");
    EXPECT_EQ(sLeafwiseString(table[0].punchOption), "2Holes");
    EXPECT_EQ(sLeafwiseString(table[0].stapleOption), "1Staple");
}

// Loading from no file has to clear what an earlier load left behind, and saving or deleting has
// to report that there is nothing to work on.
TEST(LeafwiseListStore, NoUserFileLeavesTheNamesEmpty)
{
    LeafwiseFixture fixture;
    vLeafwiseSetString(&fixture.context()->mainDialogListNameTable[0].listName, CFSTR("Old"));
    // Starts as something other than NULL so that the check below proves the call sets it even
    // when there is no file.
    CFStringRef selected = CFSTR("untouched");
    EXPECT_EQ(MyMainBrowserLoadDataArgument(&selected, fixture.context(), nullptr), 0);
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(fixture.context()->mainDialogListNameTable[0].listName, nullptr);
    MyListEditBrowserLoadDataAllArgument(fixture.context(), nullptr);
    // Both calls return 1 when there is no user file. With a file they return 0, even if no name
    // in it matches, as the later tests show.
    EXPECT_EQ(MyBrowserSaveSortedList(fixture.context()), 1);
    EXPECT_EQ(LeafwiseMainDeleteListArgument(CFSTR("Old"), fixture.context()), 1);
}

// The loaded count and the stored count differ here: twelve lists are reported, but only L0 to L9
// reach the tables. {"", ""} is the smallest valid list, just the two body rows.
TEST(LeafwiseListStore, OnlyTheFirstTenListsAreLoaded)
{
    LeafwiseFixture fixture;
    std::vector<std::string> lists;
    for (int list = 0; list < 12; ++list)
        lists.push_back(sList(("L" + std::to_string(list)).c_str(), {"", ""}));
    fixture.writeUserFile(sUserFile(lists).c_str());
    PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
    EXPECT_EQ(MyMainBrowserLoadDataArgument(nullptr, fixture.context(), file.get()), 12);
    MyListEditBrowserLoadDataAllArgument(fixture.context(), file.get());
    EXPECT_EQ(vTableNames(fixture.context())[9], "L9");
    EXPECT_EQ(vTableNames(fixture.context())[10], "");
    // A reorder keeps only the lists shown.
    EXPECT_EQ(MyBrowserSaveSortedList(fixture.context()), 0);
    // The stored array is rebuilt from the names in the table, so L10 and L11, which never got
    // there, are gone from the file after the save.
    EXPECT_EQ(vStoredNames(fixture).size(), 10u);
}

// The first and last elements of a list are its body rows and those between are page rows. Only
// the page rows are sorted, and every field of a row has to move along with its page text.
TEST(LeafwiseListStore, RowsLoadWithLabelsSortedByStartPage)
{
    LeafwiseFixture fixture;
    std::string types = "<key>PP-PrintTypeValue</key>" +
                        sArray({"", "Blank", "Double", "Single", ""});
    // The first list has no page texts, so its row count must come from another array: the two
    // elements of "PP-PunchSet" make two rows.
    fixture.writeUserFile(
        sUserFile({sList("Two", {}, "<key>PP-PunchSet</key>" + sArray({"", ""})), sList("Sorted", {"", "9", "2-3", "5", "My end"}, types)})
            .c_str());
    vLoadAll(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();

    // Two rows and no page texts: both body labels (empty without translations).
    ASSERT_EQ(context->listEditDialogDetailListCount[0], 2);
    EXPECT_EQ(fixture.pageTexts(0),
              (std::vector<std::string>{"", ""}));
    // The body rows carry special start pages at either end of the range, which keep them first
    // and last when the rows are sorted by start page.
    EXPECT_EQ(context->listEditDialogDetailListTable[0][0].startPage, kLeafwiseFirstBodyStartPage);
    EXPECT_EQ(context->listEditDialogDetailListTable[0][1].startPage, kLeafwiseLastBodyStartPage);

    // Page rows in order of first page, each with its own fields; the stored end label stays.
    ASSERT_EQ(context->listEditDialogDetailListCount[1], 5);
    EXPECT_EQ(fixture.pageTexts(1),
              (std::vector<std::string>{"", "2-3", "5", "9", "My end"}));
    const _ListDetailTable* rows = context->listEditDialogDetailListTable[1];
    // The types are stored as Blank, Double, Single for pages 9, 2-3, 5. In page order that reads
    // Double, Single, Blank; types that stayed in place while the texts moved would fail here.
    EXPECT_EQ(sKey(rows[1], kLeafwisePrintType), "Double");
    EXPECT_EQ(sKey(rows[2], kLeafwisePrintType), "Single");
    EXPECT_EQ(sKey(rows[3], kLeafwisePrintType), "Blank");
    for (int64_t row = 0; row < 5; ++row)
        EXPECT_EQ(rows[row].used, 1);
    // The row after the last one is marked unused, so the used marks agree with the count of 5.
    EXPECT_EQ(rows[5].used, 0);
}

TEST(LeafwiseListStore, EqualStartPagesEndWhereTheExchangeSortLeavesThem)
{
    // A blank sheet and a printed range may begin on one page. Exchanging whole rows moves
    // the first of the two behind the second: 5 (blank), 5-6, 3 load as 3, 5-6, 5.
    LeafwiseFixture fixture;
    std::string types = "<key>PP-PrintTypeValue</key>" +
                        sArray({"", "Blank", "Single", "Double", ""});
    fixture.writeUserFile(sUserFile({sList("Ties", {"", "5", "5-6", "3", ""}, types)}).c_str());
    vLoadAll(fixture);
    // The first page row, 5, is not exchanged with 5-6, since both begin on page 5. It is then
    // exchanged with 3 and so lands in the last page slot, behind 5-6. A stable sort would give 3,
    // 5, 5-6 instead.
    EXPECT_EQ(fixture.pageTexts(0), (std::vector<std::string>{"", "3", "5-6", "5", ""}));
    const _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[0];
    // The print types show that the whole rows were exchanged: "Single" came with 5-6 and "Blank"
    // with 5.
    EXPECT_EQ(sKey(rows[2], kLeafwisePrintType), "Single");
    EXPECT_EQ(sKey(rows[3], kLeafwisePrintType), "Blank");
}

// A page row's start page has an upper limit that lies below the last body row's value. Without
// that gap a high page number could sort behind the closing body row.
TEST(LeafwiseListStore, HighPagesSortBeforeTheLastBodyRow)
{
    LeafwiseFixture fixture;
    fixture.writeUserFile(sUserFile({sList("High", {"", "10000", "3", ""})}).c_str());
    vLoadAll(fixture);
    EXPECT_EQ(fixture.pageTexts(0), (std::vector<std::string>{"", "3", "10000",
                                                              ""}));
    const _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[0];
    // The start page is only the sort key. The row's text keeps the number as it was stored.
    EXPECT_EQ(rows[2].startPage, kLeafwiseLargestStartPage);
    EXPECT_EQ(rows[3].startPage, kLeafwiseLastBodyStartPage);
}

// Four of the six elements are dropped: a page row with an empty text, an element that is no
// dictionary, a list with a single row, and a list whose three print types imply a page row that
// has no page text. A list without page texts is fine only if it has just the two body rows.
TEST(LeafwiseListStore, BrokenListsAreRemovedAndLaterListsMoveUp)
{
    LeafwiseFixture fixture;
    fixture.writeUserFile(sUserFile({sList("Good1", {"", "3", ""}),
                                     sList("EmptyPage", {"", "", ""}),
                                     "<string>not a list</string>",
                                     sList("OneRow", {""}),
                                     sList("NoPages", {}, "<key>PP-PrintTypeValue</key>" +
                                                              sArray({"", "Blank", ""})),
                                     sList("Good2", {"", "8", "11", ""},
                                           "<key>PP-PunchOfDlg</key><string>3Holes</string>")})
                              .c_str());
    // Loads step by step instead of through vLoadAll, because the settings object is needed again
    // at the end to see that the broken lists left it too.
    PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
    MyMainBrowserLoadDataArgument(nullptr, fixture.context(), file.get());
    MyListEditBrowserLoadDataAllArgument(fixture.context(), file.get());

    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"Good1", "Good2"}));
    std::vector<std::string> names = vTableNames(fixture.context());
    EXPECT_EQ(names[0], "Good1");
    EXPECT_EQ(names[1], "Good2");
    EXPECT_EQ(names[2], "");
    _LeafWisePluginContextBlock* context = fixture.context();
    // "Good2" was the sixth element and now has index 1. Its name, rows and options must all
    // arrive at the same index, since the tables are linked by nothing else.
    EXPECT_EQ(context->listEditDialogDetailListCount[1], 4);
    EXPECT_EQ(fixture.pageTexts(1)[2], "11");
    EXPECT_EQ(sLeafwiseString(context->mainDialogListNameTable[1].punchOption), "3Holes");
    // The slot behind the last remaining list must hold no rows from before the move.
    EXPECT_EQ(context->listEditDialogDetailListCount[2], 0);
    // The caller's copy lost them too.
    CFOwned<CFMutableArrayRef> lists(CFArrayCreateMutableCopy(
        nullptr, 0, static_cast<CFArrayRef>(QVDictionaryGetValue(file.get(), CFSTR("PP-Array")))));
    EXPECT_EQ(CFArrayGetCount(lists.get()), 2);
}

// Where a value comes from depends on the row. Body rows fall back to the job's print settings or
// the PPD's default, page rows to a per-page default, which for most fields is "Same", shown as
// "As Job".
TEST(LeafwiseListStore, FieldsTakeStoredValuesElseDefaults)
{
    LeafwiseFixture fixture;
    fixture.setPrintSetting("QVDuplex", "Double");
    fixture.setPrintSetting("QVInputSlot", "Tray2");
    // Keys and shown texts are stored in two parallel arrays, one element for each row. The empty
    // elements at the body rows count as not stored: row 2 gets "Tray2" from the job.
    std::string more =
        "<key>PP-InputSlotValue</key>" + sArray({"", "Tray1", ""}) +
        "<key>PP-InputSlot</key>" + sArray({"", "Tray 1", ""}) +
        // One element too few: ignored, the defaults apply.
        "<key>PP-StapleValue</key>" + sArray({"On", "On"});
    fixture.writeUserFile(sUserFile({sList("Fields", {"", "2", ""}, more)}).c_str());
    vLoadAll(fixture);
    const _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[0];
    ASSERT_EQ(fixture.context()->listEditDialogDetailListCount[0], 3);

    // Rows 0 and 2 are the body rows and row 1 is the page row "2"; the field picks the column of
    // keys and aliases.
    struct FieldCase
    {
        const char* name;
        int row;
        int field;
        const char* key;
        const char* alias;
    };
    const FieldCase cases[] = {
        {"body print type from the job", 0, kLeafwisePrintType, "Double", "2-Sided"},
        {"page print type from the per-page default", 1, kLeafwisePrintType, "Same", "As Job"},
        {"body paper source from the job", 2, kLeafwisePaperSource, "Tray2", "Tray 2"},
        {"stored paper source", 1, kLeafwisePaperSource, "Tray1", "Tray 1"},
        {"body staple from the PPD default", 0, kLeafwiseStaple, "None", "None"},
        {"wrong-sized staple array ignored", 1, kLeafwiseStaple, "Same", "As Job"},
        {"body rows have no finish stapling", 0, kLeafwiseFinishStapling, "", ""},
        {"page finish stapling default", 1, kLeafwiseFinishStapling, "False", "Off"},
        {"body punch from the PPD default", 2, kLeafwisePunch, "False", "Off"},
        {"page punch default", 1, kLeafwisePunch, "Same", "As Job"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sKey(rows[c.row], c.field), c.key);
        EXPECT_EQ(sAlias(rows[c.row], c.field), c.alias);
    }
}

// With room for one page row a list can hold three rows. The cut is made in stored order, before
// any sorting: "4" stays because it comes first, though "2" has the lower page. The last slot is
// kept for the closing body row with its own text, "End".
TEST(LeafwiseListStore, ListLongerThanTheTablesKeepsItsLastBodyRow)
{
    LeafwiseFixture fixture(1);
    fixture.writeUserFile(sUserFile({sList("Long", {"", "4", "2", "6", "End"})}).c_str());
    vLoadAll(fixture);
    ASSERT_EQ(fixture.context()->listEditDialogDetailListCount[0], 3);
    EXPECT_EQ(fixture.pageTexts(0), (std::vector<std::string>{"", "4", "End"}));
    // Nothing was written back.
    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"Long"}));
}

TEST(LeafwiseListStore, SavedListReadsBackTheSame)
{
    LeafwiseFixture fixture;
    _LeafWisePluginContextBlock* context = fixture.context();
    // The page rows are set out of order on purpose, 3-4 before 1, so that reading back also shows
    // the order the loaded rows end up in.
    fixture.setRows(0, {{"Front", "Single"}, {"3-4", "Blank"}, {"1", "Double"}, {"Back", "Single"}});
    vLeafwiseSetString(&context->mainDialogListNameTable[0].listName, CFSTR("x"));
    vLeafwiseSetString(&context->listEditPunchOptionKey, CFSTR("3Holes"));
    // With 0 the save adds a new list; with 1 it replaces the stored list that has the name the
    // dialog was opened with.
    context->listEditDialogListEdit = 0;
    // Starts from empty print settings, so the save has to create the "PP-Array" key itself.
    PMPrintSettings created = nullptr;
    ASSERT_EQ(PMCreatePrintSettings(&created), 0);
    PMOwned file(created);
    ASSERT_EQ(oLeafwiseSaveCurrentList(context, CFSTR("Fresh"), file.get()), 0);
    ASSERT_TRUE(WriteUserPlistQVDictionaryArgument(fixture.session(), file.get()));
    EXPECT_EQ(sLeafwiseString(context->mainDialogListNameTable[0].listName), "Fresh");

    // Read back into fresh tables.
    vLeafwiseContextFreeTables(context);
    ASSERT_TRUE(bLeafwiseContextAllocateTables(context, 30));
    vLoadAll(fixture);
    LeafwiseFixture& reader = fixture;
    EXPECT_EQ(vTableNames(reader.context())[0], "Fresh");
    EXPECT_EQ(reader.pageTexts(0), (std::vector<std::string>{"Front", "1", "3-4", "Back"}));
    const _ListDetailTable* rows = reader.context()->listEditDialogDetailListTable[0];
    EXPECT_EQ(sKey(rows[1], kLeafwisePrintType), "Double");
    EXPECT_EQ(sKey(rows[2], kLeafwisePrintType), "Blank");
    // The punch option went to the file from the edit dialog's key and came back as the list's own
    // option.
    EXPECT_EQ(sLeafwiseString(reader.context()->mainDialogListNameTable[0].punchOption), "3Holes");
    // A list without a staple option of its own reads back with the PPD's default.
    EXPECT_EQ(sLeafwiseString(reader.context()->mainDialogListNameTable[0].stapleOption),
              "1Staple");
}

// An edit uses two handles: the index picks the rows in the tables, while the opening name picks
// the element in the file. The name must match for anything to be stored, and a miss is not
// reported as an error.
TEST(LeafwiseListStore, EditedListReplacesTheListOfItsOpeningName)
{
    struct EditCase
    {
        const char* name;
        const char* openedName;
        std::vector<std::string> stored;
    };
    const EditCase cases[] = {
        {"renamed in place, name matched ignoring case", "SECOND", {"First", "Renamed", "Third"}},
        {"no list of the opening name: nothing stored", "Gone", {"First", "Second", "Third"}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        fixture.writeUserFile(sUserFile({sList("First", {"", ""}), sList("Second", {"", "4", ""}),
                                         sList("Third", {"", ""})})
                                  .c_str());
        PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
        MyMainBrowserLoadDataArgument(nullptr, fixture.context(), file.get());
        MyListEditBrowserLoadDataAllArgument(fixture.context(), file.get());
        _LeafWisePluginContextBlock* context = fixture.context();
        context->listEditDialogListIndex = 1;
        context->listEditDialogListEdit = 1;
        CFOwned<CFStringRef> opened(NSStringCreateWithUTF8(c.openedName));
        vLeafwiseSetString(&context->listEditDialogListName, opened.get());
        // Changes the settings object only. The file follows with the separate write on the next
        // line, so both calls are needed, in this order.
        ASSERT_EQ(oLeafwiseSaveCurrentList(context, CFSTR("Renamed"), file.get()), 0);
        ASSERT_TRUE(WriteUserPlistQVDictionaryArgument(fixture.session(), file.get()));
        EXPECT_EQ(vStoredNames(fixture), c.stored);
        // The name table follows the file: where no list matched, the entry stays "Second".
        EXPECT_EQ(vTableNames(context)[1], c.stored[1]);
        // The opening name moves on to the new one in both cases, so a further save would look for
        // "Renamed".
        EXPECT_EQ(sLeafwiseString(context->listEditDialogListName), "Renamed");
    }
}

TEST(LeafwiseListStore, DisplayOrderIsStored)
{
    LeafwiseFixture fixture;
    fixture.writeUserFile(sUserFile({sList("A", {"", ""}), sList("B", {"", "2", ""}),
                                     sList("C", {"", ""})})
                              .c_str());
    vLoadAll(fixture);
    _ListMainTable* names = fixture.context()->mainDialogListNameTable;
    // Exchanges the whole entries, name and options together, as a reorder in the main list does.
    // No string is retained or released by this, because each reference still has exactly one
    // holder.
    std::swap(names[0], names[2]);
    // Lower case on purpose: names are matched without regard to case, and the file keeps its own
    // spelling, "B".
    vLeafwiseSetString(&names[1].listName, CFSTR("b"));
    EXPECT_EQ(MyBrowserSaveSortedList(fixture.context()), 0);
    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"C", "B", "A"}));
    // The stored lists keep their contents.
    CFOwned<CFDictionaryRef> file(fixture.copyUserFile());
    // The array, the list and its pages all belong to the copied dictionary and are only valid
    // while that copy lives.
    auto lists = static_cast<CFArrayRef>(CFDictionaryGetValue(file.get(), CFSTR("PP-Array")));
    auto second = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(lists, 1));
    auto pages = static_cast<CFArrayRef>(CFDictionaryGetValue(second, CFSTR("PP-PageNumber")));
    EXPECT_EQ(sLeafwiseString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(pages, 1))), "2");

    // A table that names no stored list leaves the file alone.
    for (int entry = 0; entry < 3; ++entry)
        vLeafwiseSetString(&names[entry].listName, CFSTR("Unknown"));
    // Taken literally, a table without any match would store an empty array and lose all three
    // lists. The call returns 0 and leaves the file as it is.
    EXPECT_EQ(MyBrowserSaveSortedList(fixture.context()), 0);
    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"C", "B", "A"}));
}

// Deleting takes two calls: one works on the row tables by list count and index, the other on the
// stored lists by name, ignoring case. Afterwards names, options and rows of the third list must
// all be found at index 1.
TEST(LeafwiseListStore, DeletingTheSecondOfThreeListsMovesTheThirdUp)
{
    LeafwiseFixture fixture;
    fixture.writeUserFile(
        sUserFile({sList("One", {"", ""}), sList("Two", {"", "2", ""}),
                   sList("Three", {"", "5", "7", ""},
                         "<key>PP-PunchOfDlg</key><string>3Holes</string>"
                         "<key>PP-StapleOfDlg</key><string>2Staples</string>")})
            .c_str());
    vLoadAll(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    // Marks the third list so that the check at index 1 can show that the conflict mark does not
    // move up with the list's name and options.
    context->mainDialogListNameTable[2].conflict = 1;
    DeleteListDetailTableArgument(3, 1, context);
    EXPECT_EQ(LeafwiseMainDeleteListArgument(CFSTR("two"), context), 0);

    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"One", "Three"}));
    // The current index stays on the deleted position, where "Three" now is.
    EXPECT_EQ(context->listEditDialogListIndex, 1);
    std::vector<std::string> names = vTableNames(context);
    EXPECT_EQ(names[1], "Three");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(context->mainDialogListNameTable[1].conflict, 0);
    EXPECT_EQ(sLeafwiseString(context->mainDialogListNameTable[1].punchOption), "3Holes");
    EXPECT_EQ(sLeafwiseString(context->mainDialogListNameTable[1].stapleOption), "2Staples");
    EXPECT_EQ(context->listEditDialogDetailListCount[1], 4);
    EXPECT_EQ(fixture.pageTexts(1)[2], "7");
    EXPECT_EQ(context->listEditDialogDetailListCount[2], 0);

    // A name the file does not hold changes nothing more.
    EXPECT_EQ(LeafwiseMainDeleteListArgument(CFSTR("Nobody"), context), 0);
    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"One", "Three"}));
}

TEST(LeafwiseListStore, ReloadingTheCurrentListUndoesEdits)
{
    LeafwiseFixture fixture;
    fixture.writeUserFile(sUserFile({sList("A", {"", ""}), sList("B", {"", "2", "6", ""})}).c_str());
    vLoadAll(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    context->listEditDialogListIndex = 1;
    // Takes out the row for page 2, leaving three of the four rows in the table while the file
    // still has them all.
    ASSERT_TRUE(bLeafwiseDeletePageRow(context, 1));
    ASSERT_EQ(context->listEditDialogDetailListCount[1], 3);
    // Reads the list at the current index from the user file again and returns its row count, so
    // the deleted row is back.
    EXPECT_EQ(MyListEditBrowserLoadDataArgument(context), 4);
    EXPECT_EQ(fixture.pageTexts(1), (std::vector<std::string>{"", "2", "6",
                                                              ""}));
}

TEST(LeafwiseListStore, ReloadingAListThatIsGoneLeavesNoRows)
{
    struct GoneCase
    {
        const char* name;
        const char* file; // NULL: no file at all
    };
    // The cases below keep only a pointer into this string, so it has to stay alive and unchanged
    // until the loop is done.
    const std::string onlyFirst = sUserFile({sList("A", {"", "3", ""})});
    const GoneCase cases[] = {
        {"the list's element is gone", onlyFirst.c_str()},
        {"the file is gone", nullptr},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        fixture.writeUserFile(
            sUserFile({sList("A", {"", "3", ""}), sList("B", {"", "2", "6", ""})}).c_str());
        vLoadAll(fixture);
        _LeafWisePluginContextBlock* context = fixture.context();
        context->listEditDialogListIndex = 1;
        // Replaces the file behind the loaded tables: they still hold "B" at index 1, while the
        // file now has one list or does not exist.
        fixture.writeUserFile(c.file);
        EXPECT_EQ(MyListEditBrowserLoadDataArgument(context), 0);
        EXPECT_EQ(context->listEditDialogDetailListCount[1], 0);
        // The count alone is not enough; the rows' used marks have to be cleared as well.
        EXPECT_EQ(context->listEditDialogDetailListTable[1][0].used, 0);
        // An Add finds no body rows to put a page row between.
        LeafwiseRowChoices choices = {};
        EXPECT_EQ(iLeafwiseAddPageRow(context, choices), -1);
        EXPECT_EQ(context->listEditDialogDetailListCount[1], 0);
    }
}

TEST(LeafwiseListStore, SavedPageRowWithoutPagesLosesTheListAtTheNextLoad)
{
    // Saving does not check the rows: a page row added and never given pages is stored with
    // an empty text, and the next load drops the whole list from the file.
    LeafwiseFixture fixture;
    fixture.writeUserFile(sUserFile({sList("Kept", {"", "4", ""})}).c_str());
    vLoadAll(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    // Index 1 is the first free slot, behind "Kept".
    context->listEditDialogListIndex = 1;
    fixture.setRows(1, {{"Body", "Single"}, {"2", "Single"}, {"", "Blank"}, {"BodyEnd", nullptr}});
    context->listEditDialogListEdit = 0;
    PMOwned file(CreateUserPlistQVDictionaryArgument(fixture.session()));
    ASSERT_EQ(oLeafwiseSaveCurrentList(context, CFSTR("Unfinished"), file.get()), 0);
    ASSERT_TRUE(WriteUserPlistQVDictionaryArgument(fixture.session(), file.get()));
    // At this point the unfinished list is really in the file; only the load that follows finds
    // the empty page text in its third row and removes it.
    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"Kept", "Unfinished"}));

    vLoadAll(fixture);
    EXPECT_EQ(vStoredNames(fixture), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(vTableNames(context)[1], "");
    EXPECT_EQ(context->listEditDialogDetailListCount[1], 0);
}

// The number is the lowest one not taken and not the highest plus one: with "01" and "03" in use
// the result is "02". The caller owns the returned string.
TEST(LeafwiseListStore, NewNameIsTheFirstFreeNumber)
{
    LeafwiseFixture fixture;
    _ListMainTable* names = fixture.context()->mainDialogListNameTable;
    vLeafwiseSetString(&names[0].listName, CFSTR("01"));
    vLeafwiseSetString(&names[1].listName, CFSTR("03"));
    CFOwned<CFStringRef> name(LeafwiseMainGetNewListNameArgument(fixture.context()));
    EXPECT_EQ(sLeafwiseString(name.get()), "02");

    // Names after the first empty entry are not looked at.
    vLeafwiseSetString(&names[1].listName, nullptr);
    vLeafwiseSetString(&names[2].listName, CFSTR("02"));
    name.reset(LeafwiseMainGetNewListNameArgument(fixture.context()));
    EXPECT_EQ(sLeafwiseString(name.get()), "02");

    for (int entry = 0; entry < kLeafwiseListCount; ++entry) {
        // Padded to two digits like the names the function makes; "1" would not count as taking
        // "01".
        CFOwned<CFStringRef> taken(CFStringCreateWithFormat(
            nullptr, nullptr, CFSTR("%02d"), entry + 1));
        vLeafwiseSetString(&names[entry].listName, taken.get());
    }
    // With all the list entries named there is no number left, and the caller gets NULL instead of
    // a name.
    EXPECT_EQ(LeafwiseMainGetNewListNameArgument(fixture.context()), nullptr);
}

// A value that is missing, of the wrong type or out of range is replaced by 30 and not moved to
// the nearest limit: both 0 and 998 give 30.
TEST(LeafwiseListStore, MaxValueSetsTheMostPageRows)
{
    struct MaxCase
    {
        const char* name;
        const char* value; // the inside of "MaxValue"'s element, NULL: no "PP-Enable"
        uint16_t expected;
    };
    // 65576 is 65536 + 40. Cut to 16 bits it would pass as 40, so the range has to be checked
    // before the number is narrowed.
    const MaxCase cases[] = {
        {"a number", "<integer>40</integer>", 40},
        {"not a number", "<string>40</string>", 30},
        {"a missing level", nullptr, 30},
        {"zero", "<integer>0</integer>", 30},
        {"negative", "<integer>-5</integer>", 30},
        {"beyond 16 bits", "<integer>65576</integer>", 30},
        // With both covers the last number is 999: three digits, as every key's number.
        {"the most that fits", "<integer>997</integer>", 997},
        {"one more takes four digits", "<integer>998</integer>", 30},
    };
    for (const MaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        // A NULL value leaves "ListEdit" an empty dictionary, so the lookup ends one level early.
        std::string section = "<key>ListEdit</key><dict>";
        if (c.value)
            section += std::string("<key>PP-Enable</key><dict><key>MaxValue</key>") + c.value +
                       "</dict>";
        fixture.writeCustomInfoLeafwise((section + "</dict>").c_str());
        EXPECT_EQ(iLeafwiseReadMaxDetailCount(fixture.session()), c.expected);
    }

    // 40 page rows: a list holds 42 rows.
    LeafwiseFixture fixture(40);
    // The two body rows have to be there first, because a page row is added between them; without
    // them the first call would return -1.
    fixture.setRows(0, {{"Body", nullptr}, {"BodyEnd", nullptr}});
    LeafwiseRowChoices choices = {};
    // Adds rows until the table is full and the call returns a negative number: 2 body rows and 40
    // page rows make 42.
    while (iLeafwiseAddPageRow(fixture.context(), choices) >= 0) {
    }
    EXPECT_EQ(fixture.context()->listEditDialogDetailListCount[0], 42);
}
