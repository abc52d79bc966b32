// The preview flags of a row and the row icons as tables, and the rows table's columns.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "LeafwiseFixture.h"
#include "ListEditDlg.h"
#include "ListEditPreview.h"
#include "common/CFUtility.h"

namespace {

// One row's own words, the state of the job and the flags that must come out. "Same" takes the
// job's value. "On" takes the job's option if the job has the feature on, and otherwise the
// list's. "Off" clears the option but leaves the job's flag. For example, job {0, 1, 3, 0, 0} with
// punch "On" gives punch 1 with option 3, but with the job's punch at 0 it gives option 2, which
// comes from the list's "3holes".
struct PreviewCase
{
    const char* name;
    const char* printType;
    const char* punch;
    const char* staple;
    // A conflicting row ignores its three words and is shown like a body row: the job's flags with
    // isBody 1.
    bool conflict;
    // The values are, in order, duplex, punch, punch option, staple and staple option.
    _ListEditPaperViewTable job;
    // bDuplex, bBlank, bPunch, iPunchOption, bStaple, iStapleOption, isBody
    int expect[7];
};

// The list punches with 3 holes and staples with 2 staples.
const PreviewCase kPreviewCases[] = {
    {"as the job", "Same", "Same", "Same", false, {1, 1, 1, 1, 4}, {1, 0, 1, 1, 1, 4, 0}},
    {"one side", "Single", "Same", "Same", false, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
    {"two sides", "Double", "Same", "Same", false, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
    {"a blank sheet is one-sided",
     "Blank",
     "Same",
     "Same",
     false,
     {1, 0, 0, 0, 0},
     {0, 1, 0, 0, 0, 0, 0}},
    {"punch on, job does not punch: the list's holes",
     "Single",
     "On",
     "Same",
     false,
     {0, 0, 0, 0, 0},
     {0, 0, 1, 2, 0, 0, 0}},
    {"punch on, job punches: the job's holes",
     "Single",
     "On",
     "Same",
     false,
     {0, 1, 3, 0, 0},
     {0, 0, 1, 3, 0, 0, 0}},
    {"punch off", "Single", "Off", "Same", false, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0, 0, 0}},
    {"staple on, job does not staple: the list's staples",
     "Single",
     "Same",
     "On",
     false,
     {0, 0, 0, 0, 0},
     {0, 0, 0, 0, 1, 3, 0}},
    {"staple on, job staples: the row's word names none",
     "Single",
     "Same",
     "On",
     false,
     {0, 0, 0, 1, 2},
     {0, 0, 0, 0, 1, 2, 0}},
    {"staple off keeps the job's flag",
     "Single",
     "Same",
     "Off",
     false,
     {0, 0, 0, 1, 2},
     {0, 0, 0, 0, 1, 0, 0}},
    {"a conflicting row shows the job",
     "Blank",
     "On",
     "On",
     true,
     {1, 0, 0, 0, 0},
     {1, 0, 0, 0, 0, 0, 1}},
};

// One row of the list, the job's duplex setting and the image expected for them. An empty icon, an
// empty folder and code 0 together stand for no image at all.
struct IconCase
{
    const char* name;
    // Index into the five rows the test builds. Rows 0 and 4 are the body rows, and 9 lies past
    // the end.
    int row;
    const char* jobDuplex; // NULL: the print settings have none
    const char* icon;      // "" none
    // Empty for the "Warning" icon as well, which has neither a folder nor a fallback code.
    const char* folder;
    FourCharCode code;
};

} // namespace

// Runs the table through GetListEditPaperViewInfo, with the same list options for each case, so
// that differences come from the row and the job.
TEST(LeafwisePreview, RowFlagsStartFromTheJob)
{
    LeafwiseFixture fixture;
    // A local entry outside the fixture's context, so the test itself has to clear its strings at
    // the end.
    _ListMainTable list{};
    // These options are used when a row says "On" and the job has the feature off. The table then
    // expects punch option 2 and staple option 3.
    vLeafwiseSetString(&list.punchOption, CFSTR("3holes"));
    vLeafwiseSetString(&list.stapleOption, CFSTR("2Staples"));
    for (const PreviewCase& c : kPreviewCases) {
        SCOPED_TRACE(c.name);
        // The rows are built anew for each case, and the row under test is the page row at index
        // 1, between the two body rows.
        fixture.setRows(0, {{"Body", "Single"}, {"4", c.printType}, {"End", "Single"}});
        _ListDetailTable& row = fixture.context()->listEditDialogDetailListTable[0][1];
        // setRows takes a page text and a print type here, so the punch and staple words are set
        // by hand. The temporary string lives until the end of the full statement, long enough for
        // the call.
        vLeafwiseSetString(&row.keys[kLeafwisePunch],
                           CFOwned<CFStringRef>(NSStringCreateWithUTF8(c.punch)).get());
        vLeafwiseSetString(&row.keys[kLeafwiseStaple],
                           CFOwned<CFStringRef>(NSStringCreateWithUTF8(c.staple)).get());
        row.conflict = c.conflict;
        _PaperViewInfoBlock preview{};
        // Both outputs start with wrong values, so a function that left them untouched would be
        // caught: most cases expect bBlank 0, and 9 is no valid answer for the body flag.
        preview.bBlank = 1;
        uint8_t body = 9;
        ASSERT_EQ(GetListEditPaperViewInfo(&row, &list, &c.job, &preview, &body), 0);
        // Gathered in the order of PreviewCase::expect and widened to int, so that a failure
        // prints the seven values as numbers side by side.
        int seen[7] = {preview.bDuplex,
                       preview.bBlank,
                       preview.bPunch,
                       preview.iPunchOption,
                       preview.bStaple,
                       preview.iStapleOption,
                       body};
        EXPECT_EQ(std::vector<int>(seen, seen + 7), std::vector<int>(c.expect, c.expect + 7));
    }
    _PaperViewInfoBlock preview{};
    // A missing row is refused with -50.
    EXPECT_EQ(GetListEditPaperViewInfo(nullptr, &list, &kPreviewCases[0].job, &preview, nullptr),
              -50);
    // Drops the two option strings set on the local entry above.
    vLeafwiseClearNameEntry(&list);
}

// Body rows take their icon from the job's "QVDuplex" setting, page rows from their own print
// type, and a "Same" page row from the print type of row 0. That is why row 3 shows two sides
// although the job says "Single". A conflict replaces the icon with the warning.
TEST(LeafwisePreview, RowIconsFollowPrintTypeAndTheJob)
{
    const IconCase cases[] = {
        {"body row of a duplex job", 0, "Double", "body_duplex", "pp/", 0x49434E98},
        {"body row of a simplex job", 4, "Single", "body_simplex", "pp/", 0x49434E97},
        {"body row without a job duplex", 0, nullptr, "", "", 0},
        {"blank page", 1, "Single", "body_brank", "pp/", 0x49434E96},
        {"one-sided page", 2, "Double", "body_simplex", "pp/", 0x49434E97},
        {"as the job, row 0 two-sided", 3, "Single", "body_duplex", "pp/", 0x49434E98},
        {"conflicting row", 2, "Single", "Warning", "", 0},
        {"row past the list", 9, "Single", "", "", 0},
    };
    // One fixture serves all the cases, so each case has to set whatever it depends on.
    LeafwiseFixture fixture;
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 holds the job's duplex choice as its print type.
        fixture.setRows(0, {{"Body", "Double"},
                            {"1", "Blank"},
                            {"2", "Single"},
                            {"3", "Same"},
                            {"End", "Single"}});
        // The conflict flag is derived from the expected icon, which spares the table a column.
        if (std::string(c.icon) == "Warning")
            fixture.context()->listEditDialogDetailListTable[0][c.row].conflict = 1;
        // Also called when the case has no duplex value. Otherwise the setting of the case before
        // would still be there and would give the body row an icon.
        fixture.setPrintSetting("QVDuplex", c.jobDuplex);
        // The last argument chooses the kind of icon: 1 for the rows of a list, where the index is
        // a row, and 0 for the table of lists, where it is a list.
        NSImage* image = GetImageIcon(fixture.context(), c.row, 1);
        // A null image is turned into the empty values of the table, so both outcomes go through
        // the same comparisons.
        EXPECT_EQ(image ? image->name : "", c.icon);
        EXPECT_EQ(image ? image->folder : "", c.folder);
        EXPECT_EQ(image ? image->fallbackCode : 0u, c.code);
        if (image)
            image->release();
    }
    // For kind 0 a named list without a conflict has no icon. The flag alone, set two lines below,
    // brings up the hint.
    vLeafwiseSetString(&fixture.context()->mainDialogListNameTable[3].listName, CFSTR("L"));
    EXPECT_EQ(GetImageIcon(fixture.context(), 3, 0), nullptr);
    fixture.context()->mainDialogListNameTable[3].conflict = 1;
    NSImage* hint = GetImageIcon(fixture.context(), 3, 0);
    // ASSERT, because the image is dereferenced next. The caller releases the image, as in the
    // loop above.
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->name, "X_Hint_L");
    hint->release();
    EXPECT_EQ(GetImageIcon(fixture.context(), 3, 2), nullptr) << "other kinds give none";
}

// A column stays if it has a width and its dictionary does not switch it off. Of the four, "type"
// goes for its switch, "posi" and "text" go for their width, and "page" stays.
TEST(LeafwisePreview, ColumnsGoWhenSwitchedOffOrWithoutWidth)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    NSTableView* table = dialog.rowsTable();
    for (const char* identifier : {"page", "type", "posi", "text"}) {
        NSTableColumn* column = new NSTableColumn(identifier);
        table->addTableColumn(column);
        // addTableColumn retains the column, so the reference from new is given up here and the
        // table keeps the column alive.
        column->release();
    }
    // Zero width stands for a column that has nothing to show. It is set before vModifyColumnWidth
    // runs, since that call looks at it.
    table->tableColumnWithIdentifier("posi")->setWidth(0);
    table->tableColumnWithIdentifier("text")->setWidth(0);
    // "PP-TabPosition" is left out of the dictionary, while "PP-TextOnTab" is enabled. Both
    // columns have no width, so the pair covers a missing entry and an enabled one.
    CFOwned<CFDictionaryRef> listEdit(static_cast<CFDictionaryRef>(cfParseLeafwisePlist(
        "<dict><key>PP-PrintType</key><dict><key>Enable</key><false/></dict>"
        "<key>PP-PageNumber</key><dict><key>Enable</key><true/></dict>"
        "<key>PP-TextOnTab</key><dict><key>Enable</key><true/></dict></dict>")));
    ASSERT_TRUE(listEdit);
    // Pairs each key of the dictionary with its column's identifier. Control 3006 is the rows
    // table in the dialog.
    for (auto [key, identifier] :
         {std::pair{CFSTR("PP-PageNumber"), "page"}, std::pair{CFSTR("PP-PrintType"), "type"},
          std::pair{CFSTR("PP-TabPosition"), "posi"}, std::pair{CFSTR("PP-TextOnTab"), "text"}})
        vModifyColumnWidth(listEdit.get(), key, dialog.control(3006), identifier);
    std::vector<std::string> kept;
    // Read back from the table in its own order, so a column that was merely hidden or narrowed
    // would still be listed.
    for (NSTableColumn* column : table->tableColumns())
        kept.push_back(column->identifier());
    // A width of 0 removes a column also when its dictionary enables it.
    EXPECT_EQ(kept, (std::vector<std::string>{"page"}));
}
