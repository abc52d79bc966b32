// The Output plug-in's tables: icons and the PPD key table.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppKit/NSImage.h"
#include "OutputIcon.h"
#include "OutputKeyTable.h"

// Checks the two lookups the Output plug-in depends on: the picture drawn for a kind number, and
// the table that binds PPD keywords to control IDs. The icon test first draws a known picture and
// then the case's kind, so a cleared view differs from one never drawn. The table test walks each
// row before the end marker for general rules, then compares chosen rows with fixed values.
TEST(DrawOutputIconArgument, PicksThePictureOfEachKindAndClearsOutsideTheRange)
{
    struct IconCase
    {
        int kind;
        const char* name; // NULL: the icon is cleared
        const char* subFolder;
        uint32_t code;
    };
    // The last case is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit an int before the minus sign applies.
    const IconCase cases[] = {
        {0, "Jobmanagement_print", "JobManage/", 0x49434E55},
        {1, "Jobmanagement_Secure", "JobManage/", 0x49434E57},
        {2, "Jobmanagement_HDD", "JobManage/", 0x49434E53},
        {5, "Jobmanagement_Proof", "JobManage/", 0x49434E56},
        {6, "Authentication_on", "Authentication/", 0x49434E84},
        {9, "Account_off", "AccountTrack/", 0x49434E87},
        {10, nullptr, nullptr, 0},
        {-1, nullptr, nullptr, 0},
        {-2147483647 - 1, nullptr, nullptr, 0},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.kind);
        NSImageView* view = new NSImageView();
        DrawOutputIconArgument(nullptr, view, 1); // something to clear
        ASSERT_NE(view->image(), nullptr);
        DrawOutputIconArgument(nullptr, view, c.kind);
        if (!c.name) {
            EXPECT_EQ(view->image(), nullptr);
        } else {
            // Leaves the test on a null image, since the lines below read through the pointer.
            ASSERT_NE(view->image(), nullptr);
            EXPECT_EQ(view->image()->name, c.name);
            EXPECT_EQ(view->image()->folder, "pv/");
            EXPECT_EQ(view->image()->subFolder, c.subFolder);
            EXPECT_EQ(view->image()->fallbackCode, c.code);
        }
        view->release();
    }
    DrawOutputIconArgument(nullptr, nullptr, 1); // no control: nothing happens
}

TEST(OutputPPDKeyTable, HoldsEveryDialogsBindingAndEndsWithAnEmptyRow)
{
    // The count includes the closing empty row, which is why the loop below stops one row earlier.
    const _KEYTABLE_UICST_PPD& end = kOutputPPDKeyTable[kOutputPPDKeyTableCount - 1];
    EXPECT_STREQ(end.keyword, "");
    EXPECT_EQ(end.controlID, 0);
    // Within one dialog's rows no control ID is bound twice; across dialogs IDs repeat on
    // purpose (the administrator variants share theirs).
    std::set<std::string> seen;
    for (int i = 0; i < kOutputPPDKeyTableCount - 1; ++i) {
        const _KEYTABLE_UICST_PPD& row = kOutputPPDKeyTable[i];
        EXPECT_NE(row.keyword[0], '\0') << "row " << i + 1;
        EXPECT_GT(row.controlID, 1000) << row.keyword;
        EXPECT_LE(row.related.count, kQVMaxRelatedIDs) << row.keyword;
        seen.insert(row.keyword);
    }
    struct RowCase
    {
        int row; // from 1
        const char* keyword;
        int controlID;
        int relatedCount;
        int firstRelated;
    };
    // A keyword may occur in several rows: 9 and 10 both bind "SecureKey", to different controls.
    const RowCase rows[] = {
        {1, "OutputMethod", 1002, 1, 1001},  {6, "QVCollate", 1007, 0, 0},
        {9, "SecureKey", 4004, 0, 0},        {10, "SecureKey", 5002, 1, 5006},
        {33, "NameServerProjectPassword", 9721, 1, 9720},
        {72, "PopupSecureMode", 17014, 1, 17013},
        {84, "CertServerNum", 15012, 7, 15011},
        {85, "CertServerNames", 15030, 6, 15013},
    };
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.row);
        // Row numbers start at 1, so row 85 is element 84.
        const _KEYTABLE_UICST_PPD& row = kOutputPPDKeyTable[c.row - 1];
        EXPECT_STREQ(row.keyword, c.keyword);
        EXPECT_EQ(row.controlID, c.controlID);
        EXPECT_EQ(row.related.count, c.relatedCount);
        // Rows without related controls have 0 as a filler in firstRelated, which is not compared.
        if (c.relatedCount > 0) {
            EXPECT_EQ(row.related.ids[0], c.firstRelated);
        }
    }
    // A set keeps a keyword once, so 1 means that at least one row has it, not exactly one.
    EXPECT_EQ(seen.count("SectionNumber"), 1u);
}
