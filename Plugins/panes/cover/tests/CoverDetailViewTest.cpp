// The Cover detail view through the harness: the paper of the job's tray by the PPD's
// translations, with options the PPD lacks left out and the PPD read afresh on every reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CoverHarnessFixture.h"

namespace {

using Rows = std::vector<std::string>;

// One run of the table test below: the settings go into the job after the plug-in has loaded and
// before the pane is shown, and the whole list must then equal the expected rows, in order and
// with their leading spaces.
struct DetailCase
{
    // Goes into SCOPED_TRACE, so that a failure inside the shared loop names its case.
    const char* name;
    const char* ppd; // fixture name; NULL: the bundled PPD
    // Key and value pairs set in this order; a key left out stays unset in the job, which is how a
    // case reaches the PPD's default for it.
    std::vector<std::pair<std::string, std::string>> settings;
    // The title has no indent, labels have four spaces and values eight, and a dashed line closes
    // a list that has any rows. An option takes two rows, so all five give 1 + 5 * 2 + 1 = 12.
    Rows expected;
};

// Two cases turn on what the PPD lacks. "Tray9" drops the tray's label together with its value,
// which leaves 10 of the 12 rows; a PPD with none of the options drops the title and the dashed
// line too.
const DetailCase kDetailCases[] = {
    {"tray and type only, PPD with all five: the others show their defaults",
     "all-paper-options.ppd",
     {{"QVInputSlot", "Tray2"}, {"MediaType", "Thick1"}},
     {"Body Paper", "    Paper Tray", "        Tray 2", "    Paper Type", "        Thick 1",
      "    Paper Colour", "        White", "    Pre-punched Paper", "        Off",
      "    Paper Weight", "        64-90 g/m2", "----------------"}},
    {"every attribute set", "all-paper-options.ppd",
     {{"QVInputSlot", "Auto"},
      {"MediaType", "Plain"},
      {"QVMediaColor", "Yellow"},
      {"Prepunched", "True"},
      {"QVMediaWeight", "Heavy"}},
     {"Body Paper", "    Paper Tray", "        Auto Select", "    Paper Type", "        Plain",
      "    Paper Colour", "        Yellow", "    Pre-punched Paper", "        On",
      "    Paper Weight", "        91-163 g/m2", "----------------"}},
    {"bundled PPD: tray and type as set, the others their defaults", nullptr,
     {{"QVInputSlot", "Tray5"}, {"MediaType", "Transparency"}},
     {"Body Paper", "    Paper Tray", "        Bypass Tray", "    Paper Type",
      "        Transparency",
      "    Paper Colour", "        White", "    Pre-punched Paper", "        Off",
      "    Paper Weight", "        64-90 g/m2", "----------------"}},
    {"nothing set: the PPD's defaults", nullptr,
     {},
     {"Body Paper", "    Paper Tray", "        Auto Select", "    Paper Type", "        Plain",
      "    Paper Colour", "        White", "    Pre-punched Paper", "        Off",
      "    Paper Weight", "        64-90 g/m2", "----------------"}},
    {"a tray the PPD does not know is left out, the rows close up", nullptr,
     {{"QVInputSlot", "Tray9"}, {"MediaType", "Thick2"}},
     {"Body Paper", "    Paper Type", "        Thick 2",
      "    Paper Colour", "        White", "    Pre-punched Paper", "        Off",
      "    Paper Weight", "        64-90 g/m2", "----------------"}},
    {"PPD without any of the five: empty list", "no-paper-options.ppd",
     {{"QVInputSlot", "Tray2"}},
     {}},
};

} // namespace

TEST(CoverDetailView, ListsTheJobsPaperByTranslation)
{
    // A fresh folder and harness per case keep the print settings and the user settings root of
    // one case away from the next.
    for (const DetailCase& c : kDetailCases) {
        SCOPED_TRACE(c.name);
        CoverHarnessFolder folder;
        // fixture() takes an empty path as the bundled PPD. The null pointer has to be turned into
        // "" here, because sCoverFixturePath takes a std::string, which must not be built from
        // null.
        QVHarness harness(folder.fixture(c.ppd ? sCoverFixturePath(c.ppd) : ""));
        // ASSERT leaves the whole test function, so a failed load also skips the cases that
        // follow; the row comparison further down uses EXPECT and lets them run.
        ASSERT_TRUE(harness.load("Cover"));
        // Set after load(), so the rows pass only if show() brings a list that was already filled
        // up to date.
        for (const auto& [key, value] : c.settings)
            harness.setPrintSetting(key, value);
        ASSERT_TRUE(harness.show());
        EXPECT_EQ(harness.detailRows(), c.expected);
        // The harness collects its own complaints; without this loop a case with the right rows
        // would pass in spite of them.
        for (const std::string& failure : harness.failures())
            ADD_FAILURE() << failure;
    }
}

TEST(CoverDetailView, RowsAreNotSelectableAndDrawnSmall)
{
    CoverHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Cover"));
    // With nothing set, the defaults fill all 12 rows. This comes first so that the refusal to
    // select row 1 below is not merely that of an empty table.
    ASSERT_EQ(harness.detailRows().size(), 12u);
    NSTableView* table = harness.host()->detailView()->detailTableView();
    ASSERT_NE(table, nullptr);
    // Row 1 is the "Paper Tray" label, a row that exists.
    EXPECT_FALSE(table->selectRow(1));
    NSTableColumn* column = table->tableColumnWithIdentifier("data");
    ASSERT_NE(column, nullptr);
    // The text is thrown away: the call is made so that a row has gone through the column before
    // the font size and line break mode of its cell are read.
    table->displayedText(2, "data");
    EXPECT_EQ(column->dataCell()->fontSize, 11.0);
    EXPECT_EQ(column->dataCell()->lineBreakMode, 5);
}

// The option records are renewed on every reload: a PPD replaced while the dialog is open
// is what the next reload shows.
TEST(CoverDetailView, ReloadReadsAReplacedPPD)
{
    CoverHarnessFolder folder;
    // A copy in the private folder, because the test overwrites and then deletes the file; the
    // shared fixtures must stay as they are.
    const std::string ppd = folder.path() + "/queue.ppd";
    std::filesystem::copy_file(sCoverFixturePath("no-paper-options.ppd"), ppd);
    QVHarness harness(folder.fixture(ppd));
    ASSERT_TRUE(harness.load("Cover"));
    harness.setPrintSetting("QVInputSlot", "Tray2");
    ASSERT_TRUE(harness.show());
    // The tray is set in the job, so the empty list comes from the PPD and not from a missing
    // setting.
    EXPECT_TRUE(harness.detailRows().empty());

    // Without overwrite_existing copy_file would report an error, since the first copy is still at
    // this path.
    std::filesystem::copy_file(sCoverFixturePath("all-paper-options.ppd"), ppd,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(harness.show());
    const Rows rows = harness.detailRows();
    // Guards the index below: after the title and the label, rows[2] is the tray's value.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[2], "        Tray 2");

    // The last stage takes the PPD away altogether: the rows of the previous reload must go
    // instead of staying on show.
    std::filesystem::remove(ppd);
    ASSERT_TRUE(harness.show());
    EXPECT_TRUE(harness.detailRows().empty());
}

// The harness never asks the detail view to reload, as a print dialog would not: the list is
// filled when the plug-in loads and follows the pane as the user works in it.
TEST(CoverDetailView, ListFollowsThePaneWithoutTheHostAskingForIt)
{
    CoverHarnessFolder folder;
    QVHarness harness(folder.fixture());
    // Set before load() and read back with no show() between, so the first list can come only from
    // loading.
    harness.setPrintSetting("QVInputSlot", "Tray2");
    ASSERT_TRUE(harness.load("Cover"));
    EXPECT_EQ(harness.detailRows(),
              (Rows{"Body Paper", "    Paper Tray", "        Tray 2", "    Paper Type",
                    "        Plain", "    Paper Colour", "        White", "    Pre-punched Paper",
                    "        Off", "    Paper Weight", "        64-90 g/m2", "----------------"}));

    // The Tray pane changed the job's paper meanwhile; the user turns the front cover on.
    harness.setPrintSetting("MediaType", "Thick1");
    ASSERT_TRUE(harness.show());
    // Changed after show(), so the new tray can reach the list only through the click that
    // follows. The paper type was changed before show() and must still be there.
    harness.setPrintSetting("QVInputSlot", "Tray5");
    ASSERT_TRUE(harness.click(1002));
    EXPECT_EQ(harness.detailRows(),
              (Rows{"Body Paper", "    Paper Tray", "        Bypass Tray", "    Paper Type",
                    "        Thick 1", "    Paper Colour", "        White", "    Pre-punched Paper",
                    "        Off", "    Paper Weight", "        64-90 g/m2", "----------------"}));
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}
