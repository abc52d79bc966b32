// Rows of a list: page ranges and their overlaps, the row buttons and duplicate list names.

#include <gtest/gtest.h>

#include "AppKit/NSString.h"
#include "LeafwiseFixture.h"
#include "LeafwiseRows.h"

namespace {

// The result owns its string. Passing cfText(...).get() straight into a call works because the
// temporary lives until the statement ends. A pointer needed for longer must come from a CFOwned
// variable.
CFOwned<CFStringRef> cfText(const char* text)
{
    return CFOwned<CFStringRef>(NSStringCreateWithUTF8(text));
}

// A typed page text and the start page it must give. The name goes into the trace of a failure.
struct StartPageCase
{
    const char* name;
    const char* text;
    int16_t startPage;
};

// Zero means that the text gives no page, whether it is empty, no page list, page 0 or a backwards
// range. Otherwise the lowest page counts, not the first typed: "9,2-4" gives 2. Large pages are
// held at 9999, so 12000 also gives 9999 and a page row stays ahead of the last body row's start
// page.
const StartPageCase kStartPageCases[] = {
    {"first page of a range", "1-3,5", 1},
    {"lowest page, not the first typed", "9,2-4", 2},
    {"blanks around the number", " 7 ", 7},
    {"empty text", "", 0},
    {"not a page list", "abc", 0},
    {"page zero", "0", 0},
    {"a range that runs backwards", "5-3", 0},
    {"pages past 9999 stay below the body rows' start pages", "12000-12005", 9999},
    {"page 10000 itself", "10000", 9999},
};

} // namespace

// Calls the parser directly, without a list, so these results do not depend on other rows.
TEST(LeafwiseRows, StartPageIsTheFirstPageOfTheText)
{
    LeafwiseFixture fixture;
    for (const StartPageCase& c : kStartPageCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MyBrowserGetStartPage(cfText(c.text).get(), fixture.session()), c.startPage);
    }
    // A row without a text is treated like an empty one.
    EXPECT_EQ(MyBrowserGetStartPage(nullptr, fixture.session()), 0);
}

namespace {

// One edited row against a list of other page rows. A null print type leaves the row, or row 0 for
// the job, without that key.
struct OverlapCase
{
    const char* name;
    const char* jobPrintType; // row 0's print-type key
    // The other rows of the list, without the two body rows, which the test adds itself.
    std::vector<LeafwiseFixture::Row> pageRows;
    const char* editedPrintType; // the edited row, placed after pageRows
    const char* candidate;
    bool accepted;
};

// Printed rows are compared with printed rows and blank rows with blank rows, so page 2 may be
// both in a printed "1-3" and in a blank "2". "Same" counts as printed when row 0 says "Single" or
// "Double". With no choice in row 0 it does not, and a blank row on the same page is refused. A
// row without a print type is compared in either mode. A malformed text refuses the check, whether
// it is the candidate or another row's.
const std::vector<OverlapCase> kOverlapCases = {
    {"printed rows may not share a page", "Single", {{"1-3", "Single"}}, "Double", "2", false},
    {"a blank row may repeat a printed page", "Single", {{"1-3", "Single"}}, "Blank", "2", true},
    {"a printed row may repeat a blank page", "Single", {{"2", "Blank"}}, "Single", "1-3", true},
    {"blank rows may not share a page", "Single", {{"2", "Blank"}}, "Blank", "2-4", false},
    {"Same counts as printed under a 2-sided job", "Double", {{"1-3", "Same"}}, "Single", "3",
     false},
    {"an edited Same row is printed under a 1-sided job", "Single", {{"3", "Double"}}, "Same",
     "3", false},
    {"a blank row skips Same rows under a printed job", "Single", {{"3", "Same"}}, "Blank", "3",
     true},
    {"Same is not printed when the job's choice is neither", nullptr, {{"3", "Same"}}, "Blank",
     "3", false},
    {"a row without a print type is compared with everything", "Single", {{"4", "Blank"}},
     nullptr, "4", false},
    {"rows without a key are kept in blank mode", "Single", {{"6", nullptr}}, "Blank", "6", false},
    {"adjacent pages do not overlap", "Single", {{"1-3", "Single"}}, "Single", "4-6", true},
    {"an empty page text of another row is left out", "Single", {{"", "Single"}}, "Single", "1",
     true},
    {"a row's pages are checked against several rows", "Single",
     {{"1-2", "Single"}, {"7", "Blank"}, {"9-11", "Double"}}, "Single", "3-5,10", false},
    {"a malformed text of another row fails the check", "Single", {{"1,,2", "Single"}}, "Single",
     "5", false},
    {"a malformed candidate fails the check", "Single", {}, "Single", "5-3", false},
};

} // namespace

// Builds a complete list for each case and asks whether the candidate may go into the edited row.
TEST(LeafwiseRows, OverlapCheckFollowsPrintTypes)
{
    for (const OverlapCase& c : kOverlapCases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        // The list is laid out as first body row, the case's page rows, the edited row and last
        // body row. The edited row's text is empty, as the candidate has not been stored yet.
        std::vector<LeafwiseFixture::Row> rows = {{"Body", c.jobPrintType}};
        rows.insert(rows.end(), c.pageRows.begin(), c.pageRows.end());
        rows.push_back({"", c.editedPrintType});
        rows.push_back({"BodyEnd", nullptr});
        fixture.setRows(0, rows);
        // The check takes the row as index plus one. With one page row the list has four records
        // and the edited row is at index 2, so the value is 4 - 1 = 3.
        int64_t editedPlusOne = static_cast<int64_t>(rows.size()) - 1;
        CFStringRef message = nullptr;
        int result = ListEditCheckPageNumber(fixture.context(), cfText(c.candidate).get(),
                                             &message, &editedPlusOne);
        EXPECT_EQ(result == 0, c.accepted);
        // A refusal always comes with a text for the user.
        EXPECT_EQ(message != nullptr, !c.accepted);
        // The message is handed over to the caller, who releases it.
        if (message)
            CFRelease(message);
    }
}

// The other rows here are body rows, so the refusal can come only from the text itself. Each text
// names a page twice: 1 in "1,1", 3 in "2-5,3" and 4 in "4,4-4".
TEST(LeafwiseRows, APageNamedTwiceInOneRowIsRefused)
{
    for (const char* text : {"1,1", "2-5,3", "4,4-4"}) {
        SCOPED_TRACE(text);
        LeafwiseFixture fixture;
        fixture.setRows(0, {{"Body", "Single"}, {"", "Single"}, {"BodyEnd", nullptr}});
        _LeafWisePluginContextBlock* context = fixture.context();
        // Typing works on the selected row, counted from 0, whereas the direct check below takes
        // the same row as 2, counted from 1.
        context->listEditDialogListItemIndex = 1;
        // Typing and checking are two ways in, and both must refuse the text.
        EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText(text).get()), -50);
        int64_t editedPlusOne = 2;
        CFStringRef message = nullptr;
        EXPECT_NE(ListEditCheckPageNumber(context, cfText(text).get(), &message, &editedPlusOne),
                  0);
        EXPECT_NE(message, nullptr);
        if (message)
            CFRelease(message);
    }
}

// The candidate is compared with the other page rows, not with the text the edited row already has
// and not with the labels of the body rows.
TEST(LeafwiseRows, OverlapCheckSkipsTheEditedRowAndBodyLabels)
{
    LeafwiseFixture fixture;
    // Body labels that look like pages must not take part.
    fixture.setRows(0, {{"1-9", "Single"}, {"1-3", "Single"}, {"4", "Single"}, {"5", "Single"}});
    // Row 1, the one with "1-3". Page 2 lies in its own old text and in the body label "1-9", and
    // is still accepted.
    int64_t editedPlusOne = 2;
    EXPECT_EQ(ListEditCheckPageNumber(fixture.context(), cfText("2").get(), nullptr,
                                      &editedPlusOne), 0);
    // Page 4 belongs to row 2, a real page row, so this range is refused. The last argument but
    // one is null here: a caller that wants no message may leave it out.
    EXPECT_NE(ListEditCheckPageNumber(fixture.context(), cfText("2-4").get(), nullptr,
                                      &editedPlusOne), 0);
}

// Two freshly added rows do not stand in each other's way, but once one of them has a text its
// pages are taken.
TEST(LeafwiseRows, NewRowTakesPartOnceItHasPages)
{
    LeafwiseFixture fixture;
    fixture.setRows(0, {{"Body", "Single"}, {"", "Single"}, {"", "Single"}, {"BodyEnd", nullptr}});
    _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[0];
    // setRows gives a row with an empty text the start page of a new row, the state the check has
    // to pass over.
    ASSERT_EQ(rows[1].startPage, kLeafwiseNewRowStartPage);
    int64_t editedPlusOne = 3;
    EXPECT_EQ(ListEditCheckPageNumber(fixture.context(), cfText("5").get(), nullptr,
                                      &editedPlusOne), 0);
    // Only the text changes and the start page is not touched here, so it is the text that makes
    // the row count.
    vLeafwiseSetString(&rows[1].pageText, cfText("5").get());
    EXPECT_NE(ListEditCheckPageNumber(fixture.context(), cfText("5").get(), nullptr,
                                      &editedPlusOne), 0);
}

// Typing sorts and joins the pages, stores the text and its lowest page in the row, and then
// reports whether the pages clash with another row.
TEST(LeafwiseRows, TypingStoresTheNormalisedTextAndStartPage)
{
    LeafwiseFixture fixture;
    fixture.setRows(0, {{"Body", "Single"}, {"8", "Single"}, {"", "Single"}, {"BodyEnd", nullptr}});
    _LeafWisePluginContextBlock* context = fixture.context();
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    // The row at index 2 is the one being typed into. Row 1 holds page 8 and is the one to clash
    // with.
    context->listEditDialogListItemIndex = 2;

    // The blanks go and the ranges are sorted, so "1-3" comes before 5 and the start page is 1.
    EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText(" 5 ,1-3").get()), 0);
    EXPECT_EQ(sLeafwiseString(rows[2].pageText), "1-3,5");
    EXPECT_EQ(rows[2].startPage, 1);

    // Refused for the overlap, yet the row already holds the normalised text.
    EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText("9,7-8").get()), -50);
    EXPECT_EQ(sLeafwiseString(rows[2].pageText), "7-9");
    EXPECT_EQ(rows[2].startPage, 7);

    // Text panekit refuses is kept as typed, with no start page.
    EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText("3-").get()), -50);
    EXPECT_EQ(sLeafwiseString(rows[2].pageText), "3-");
    EXPECT_EQ(rows[2].startPage, 0);

    // Body rows take no pages.
    context->listEditDialogListItemIndex = 0;
    // Here the refusal does leave the row alone: a body row keeps its label, unlike a page row
    // with a refused text.
    EXPECT_EQ(iLeafwiseTypePageNumber(context, cfText("4").get()), -50);
    EXPECT_EQ(sLeafwiseString(rows[0].pageText), "Body");
}

// Checks the text a row already has, with the row given as index plus one. A clash leaves the text
// as it was, and success rewrites it in normal form with its start page.
TEST(LeafwiseRows, RevalidatingARowNormalisesOrRefusesIt)
{
    LeafwiseFixture fixture;
    fixture.setRows(0, {{"Body", "Single"}, {"3 , 1", "Single"}, {"1", "Single"},
                        {"BodyEnd", nullptr}});
    _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[0];
    int64_t first = 2;
    CFStringRef message = nullptr;
    // Row 1 names pages 3 and 1, and row 2 also has page 1. Unlike typing, this path does not
    // store the normalised text when it refuses, so "3 , 1" keeps its blanks.
    EXPECT_EQ(ListEditChekPageNumberByUpDownCursorMoveKey(fixture.context(), &first, &message),
              -50);
    ASSERT_NE(message, nullptr);
    CFRelease(message);
    EXPECT_EQ(sLeafwiseString(rows[1].pageText), "3 , 1");

    // Moving row 2 to page 2 removes the clash, and the same call now succeeds and turns "3 , 1"
    // into "1,3".
    vLeafwiseSetString(&rows[2].pageText, cfText("2").get());
    EXPECT_EQ(ListEditChekPageNumberByUpDownCursorMoveKey(fixture.context(), &first, nullptr), 0);
    EXPECT_EQ(sLeafwiseString(rows[1].pageText), "1,3");
    EXPECT_EQ(rows[1].startPage, 1);

    // The list has four records, so 9 points past them and must be refused before a record is
    // read.
    int64_t outside = 9;
    EXPECT_EQ(ListEditChekPageNumberByUpDownCursorMoveKey(fixture.context(), &outside, nullptr),
              -50);
}

// The count includes both body rows, so page rows run from 1 to count - 2. Up needs a page row
// above and down needs one below. With a count of 4, row 1 can go down and row 2 can go up, and
// neither can cross a body row.
TEST(LeafwiseRows, ButtonRulesFollowTheSelectedRow)
{
    struct ButtonCase
    {
        int64_t row;
        int64_t count;
        bool canDelete;
        bool canUp;
        bool canDown;
    };
    const ButtonCase cases[] = {
        // Two page rows: rows 1 and 2.
        {0, 4, false, false, false},
        {1, 4, true, false, true},
        {2, 4, true, true, false},
        {3, 4, false, false, false},
        // One page row moves nowhere.
        {1, 3, true, false, false},
        // Only body rows.
        {0, 2, false, false, false},
        {1, 2, false, false, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " of " + std::to_string(c.count));
        EXPECT_EQ(bLeafwiseCanDeleteRow(c.row, c.count), c.canDelete);
        EXPECT_EQ(bLeafwiseCanMoveRowUp(c.row, c.count), c.canUp);
        EXPECT_EQ(bLeafwiseCanMoveRowDown(c.row, c.count), c.canDown);
    }
}

// A new row takes the slot of the last body row, which moves down by one. The row gets the given
// choices, an empty page text and the start page of a new row, and becomes the selected one.
TEST(LeafwiseRows, AddPutsANewPageRowBeforeTheLastBodyRow)
{
    LeafwiseFixture fixture;
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"1", "Single"}, {"BodyEnd", "Single"}});
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    // Marks the last body row in fields that the choices below do not set, to see what the new row
    // finds in its slot.
    vLeafwiseSetString(&rows[2].keys[kLeafwiseTabPosition], cfText("Left").get());
    rows[2].matchedConstraints[0] = 7;
    rows[2].matchedConstraints[1] = -1;

    // Zeroed, so a field without a choice is null. The staple key of the new row ends up null for
    // that reason.
    LeafwiseRowChoices choices = {};
    // The choices hold plain pointers, so the strings are kept in variables that live until the
    // row has been added.
    CFOwned<CFStringRef> blank = cfText("Blank");
    CFOwned<CFStringRef> tray = cfText("Tray2");
    choices.keys[kLeafwisePrintType] = blank.get();
    choices.keys[kLeafwisePaperSource] = tray.get();
    // Returns the index of the new row. Three records with the last body row at index 2 make 2 the
    // new row's place.
    ASSERT_EQ(iLeafwiseAddPageRow(context, choices), 2);

    EXPECT_EQ(context->listEditDialogDetailListCount[0], 4);
    EXPECT_EQ(context->listEditDialogListItemIndex, 2);
    EXPECT_EQ(rows[2].startPage, kLeafwiseNewRowStartPage);
    EXPECT_EQ(rows[2].pageText, nullptr);
    EXPECT_EQ(rows[2].used, 1);
    EXPECT_EQ(sLeafwiseString(rows[2].keys[kLeafwisePrintType]), "Blank");
    EXPECT_EQ(sLeafwiseString(rows[2].keys[kLeafwisePaperSource]), "Tray2");
    EXPECT_EQ(rows[2].keys[kLeafwiseStaple], nullptr);
    // The tab position and the matched constraints are not reset: the new row still has what the
    // last body row had in this slot.
    EXPECT_EQ(sLeafwiseString(rows[2].keys[kLeafwiseTabPosition]), "Left");
    EXPECT_EQ(rows[2].matchedConstraints[0], 7);
    // The last body row moved down whole.
    EXPECT_EQ(sLeafwiseString(rows[3].pageText), "BodyEnd");
    EXPECT_EQ(rows[3].startPage, kLeafwiseLastBodyStartPage);
}

// Adds rows until it is refused, with the smallest limit and with 30, the limit the pane itself
// uses.
TEST(LeafwiseRows, AddStopsAtTheMostPageRows)
{
    for (uint16_t maxDetailCount : {uint16_t(1), uint16_t(30)}) {
        SCOPED_TRACE(maxDetailCount);
        LeafwiseFixture fixture(maxDetailCount);
        fixture.setRows(0, {{"Body", "Single"}, {"BodyEnd", nullptr}});
        LeafwiseRowChoices choices = {};
        int added = 0;
        // A negative result means refused. The second condition ends the loop if a refusal does
        // not come, and then added is one too high and the comparison below fails.
        while (iLeafwiseAddPageRow(fixture.context(), choices) >= 0 && added <= maxDetailCount)
            ++added;
        EXPECT_EQ(added, maxDetailCount);
        EXPECT_EQ(fixture.context()->listEditDialogDetailListCount[0], maxDetailCount + 2);
        // The limit applies to page rows while the count includes both body rows. With a limit of
        // 1, a count of 3 is full and a count of 2 has room.
        EXPECT_FALSE(bLeafwiseCanAddRow(fixture.context(), 1, maxDetailCount + 2));
        EXPECT_TRUE(bLeafwiseCanAddRow(fixture.context(), 1, maxDetailCount + 1));
        // A count of 2 has room, so it is the -1 in place of a valid index that forbids adding.
        EXPECT_FALSE(bLeafwiseCanAddRow(fixture.context(), -1, 2));
    }
}

// Moves and deletions must carry a row's text, keys and start page together, and must leave the
// body rows at the two ends.
TEST(LeafwiseRows, DeleteAndMovesKeepWholeRecords)
{
    LeafwiseFixture fixture;
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"1", "Single"}, {"2", "Blank"}, {"3", "Double"},
                        {"BodyEnd", nullptr}});
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];

    // Both moves would swap a page row with a body row, so they are refused and the order stays as
    // it is.
    EXPECT_FALSE(bLeafwiseMoveRowUp(context, 1));
    EXPECT_FALSE(bLeafwiseMoveRowDown(context, 3));
    // Rows 1 and 2 change places, giving Body, 2, 1, 3, BodyEnd. The selection goes along with the
    // moved row to index 2.
    ASSERT_TRUE(bLeafwiseMoveRowDown(context, 1));
    EXPECT_EQ(context->listEditDialogListItemIndex, 2);
    EXPECT_EQ(fixture.pageTexts(0),
              (std::vector<std::string>{"Body", "2", "1", "3", "BodyEnd"}));
    // The print type and start page of page 2 came with its text, so the whole record has moved
    // and not just the label.
    EXPECT_EQ(sLeafwiseString(rows[1].keys[kLeafwisePrintType]), "Blank");
    EXPECT_EQ(rows[1].startPage, 2);
    ASSERT_TRUE(bLeafwiseMoveRowUp(context, 3));
    EXPECT_EQ(context->listEditDialogListItemIndex, 2);
    EXPECT_EQ(fixture.pageTexts(0),
              (std::vector<std::string>{"Body", "2", "3", "1", "BodyEnd"}));

    EXPECT_FALSE(bLeafwiseDeletePageRow(context, 0));
    EXPECT_FALSE(bLeafwiseDeletePageRow(context, 4));
    // Marks the row about to be deleted. The same 5 is found later in the freed slot at the end of
    // the list.
    rows[1].matchedConstraints[0] = 5;
    // The rows behind it move up by one, so the former page 3 with its "Double" is now row 1.
    ASSERT_TRUE(bLeafwiseDeletePageRow(context, 1));
    EXPECT_EQ(fixture.pageTexts(0), (std::vector<std::string>{"Body", "3", "1", "BodyEnd"}));
    EXPECT_EQ(sLeafwiseString(rows[1].keys[kLeafwisePrintType]), "Double");
    // The freed slot at the end is cleared but keeps its matched constraints.
    EXPECT_EQ(rows[4].used, 0);
    EXPECT_EQ(rows[4].pageText, nullptr);
    EXPECT_EQ(rows[4].keys[kLeafwisePrintType], nullptr);
    EXPECT_EQ(rows[4].matchedConstraints[0], 5);
}

// A name may be used once, whatever its letter case. A list being edited may keep its own name,
// which is recognised by the name it was opened with.
TEST(LeafwiseRows, DuplicateNamesIgnoreCase)
{
    struct NameCase
    {
        const char* name;
        // 1 while an existing list is edited, 0 while a new one is made. The opened name counts
        // only in the first case: "alpha" is refused for a new list even though "Alpha" is
        // recorded as opened.
        uint8_t editing;
        const char* openedName;
        const char* candidate;
        int result;
    };
    const NameCase cases[] = {
        {"a new list with another list's name in other letters", 0, nullptr, "BETA", -50},
        {"a new list with a fresh name", 0, nullptr, "Gamma", 0},
        {"an edited list keeps its own name", 1, "Alpha", "ALPHA", 0},
        {"an edited list takes another list's name", 1, "Alpha", "beta", -50},
        {"an edited list is renamed to a fresh name", 1, "Alpha", "Gamma", 0},
        {"a list after an empty entry still counts", 0, nullptr, "delta", -50},
        {"a new list is not passed over", 0, "Alpha", "alpha", -50},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        _LeafWisePluginContextBlock* context = fixture.context();
        vLeafwiseSetString(&context->mainDialogListNameTable[0].listName, cfText("Alpha").get());
        vLeafwiseSetString(&context->mainDialogListNameTable[1].listName, cfText("Beta").get());
        // Entries 2 to 4 stay empty, so finding "Delta" shows that the search goes on past a gap
        // and does not stop at the first entry without a name.
        vLeafwiseSetString(&context->mainDialogListNameTable[5].listName, cfText("Delta").get());
        context->listEditDialogListEdit = c.editing;
        if (c.openedName)
            vLeafwiseSetString(&context->listEditDialogListName, cfText(c.openedName).get());
        EXPECT_EQ(iLeafwiseCheckDuplicateName(context, cfText(c.candidate).get()), c.result);
    }
}

// The first body row shows what the job itself would do. A feature that is off, or on with its
// option known, is written to the row's key and alias. One that is on without an option, or a
// setting the job lacks, leaves the old strings in place.
TEST(LeafwiseRows, BodyRowsFollowTheJob)
{
    struct BodyCase
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> settings;
        int field;
        const char* key;   // "(kept)": the row's old strings stay
        const char* alias;
    };
    // Off is stored differently for the two features: staple gets the key "None" and ignores the
    // position still in the job, while punch gets "False", the switch's own value. Both show
    // "Off". "true" and "TRUE" count as on just like "True".
    const BodyCase cases[] = {
        {"print type translated in the per-page option", {{"QVDuplex", "Double"}},
         kLeafwisePrintType, "Double", "2-Sided"},
        {"paper source", {{"QVInputSlot", "Tray1"}}, kLeafwisePaperSource, "Tray1", "Tray 1"},
        {"staple off shows None", {{"StapleSet", "False"}, {"StapleOption", "2Staples"}},
         kLeafwiseStaple, "None", "Off"},
        {"staple on takes the position", {{"StapleSet", "true"}, {"StapleOption", "2Staples"}},
         kLeafwiseStaple, "2Staples", "2 Staples"},
        {"staple on without a position is kept", {{"StapleSet", "True"}}, kLeafwiseStaple,
         "(kept)", "(kept)"},
        {"punch off takes the switch itself", {{"PunchSet", "False"}}, kLeafwisePunch, "False",
         "Off"},
        {"punch on takes the holes", {{"PunchSet", "TRUE"}, {"PunchOption", "3Holes"}},
         kLeafwisePunch, "3Holes", "3 Holes"},
        {"punch on without holes is kept", {{"PunchSet", "True"}}, kLeafwisePunch, "(kept)",
         "(kept)"},
        {"nothing in the job keeps the print type", {}, kLeafwisePrintType, "(kept)", "(kept)"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        fixture.setRows(0, {{"Body", "(kept)"}, {"BodyEnd", nullptr}});
        _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[0];
        // Fills each stored field with a marker first, so that a field the call leaves alone can
        // be told from one it writes.
        for (int field = 0; field < kLeafwiseStoredFieldCount; ++field) {
            vLeafwiseSetString(&rows[0].keys[field], CFSTR("(kept)"));
            vLeafwiseSetString(&rows[0].aliases[field], CFSTR("(kept)"));
        }
        for (const auto& setting : c.settings)
            fixture.setPrintSetting(setting.first, setting.second);
        // The first argument is 0, the list that setRows filled above. The job's settings must be
        // in place by now, since this call reads them.
        SetJobTicketToBodyItemArgument(0, fixture.context());
        EXPECT_EQ(sLeafwiseString(rows[0].keys[c.field]), c.key);
        EXPECT_EQ(sLeafwiseString(rows[0].aliases[c.field]), c.alias);
    }
}
