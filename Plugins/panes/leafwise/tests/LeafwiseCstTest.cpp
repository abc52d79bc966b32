// The per-page constraint checks on records built in the test: where condition values come
// from, which records are looked at, what flags and positions rows and lists get, the conflict
// alert's text and what its OK changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "LeafwiseCst.h"
#include "LeafwiseFixture.h"
#include "TestHelpTable.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"

namespace {

// The created string arrives owned and the wrapper releases it, so a temporary made in a call
// lives only until that statement ends.
CFOwned<CFStringRef> cfText(const std::string& text)
{
    return CFOwned<CFStringRef>(NSStringCreateWithUTF8(text));
}

// Without an alias the stored translation is left as it is, not cleared, so a test can change a
// key alone.
void vSetField(_ListDetailTable& row, int field, const char* key, const char* alias = nullptr)
{
    vLeafwiseSetString(&row.keys[field], cfText(key).get());
    if (alias)
        vLeafwiseSetString(&row.aliases[field], cfText(alias).get());
}

// Under the default operator 1005 the cases below expect a value equal to the given one to hold;
// under 1006 they expect an equal value to fail.
CstCondition cond(const char* key, const char* value, int32_t number = -1, int32_t op = 1005)
{
    return CstMakeCondition(key, value, number, op);
}

// A key the job ticket does not hold reads as "(absent)", which lets a test tell that nothing was
// written.
std::string sPrintSetting(LeafwiseFixture& fixture, const char* key)
{
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(fixture.session(), cfText(key).get(), &value) == 0
               ? sLeafwiseString(value)
               : "(absent)";
}

// List 0: a blank page row that staples (row 1), a printed page row (row 2), a new row still
// without pages (row 3, printed, stapled), between the two body rows.
void vFillList(LeafwiseFixture& fixture, int list = 0)
{
    fixture.setRows(list, {{"Body", "Single"}, {"1-2", "Blank"}, {"3", "Single"}, {"", "Single"},
                           {"End", "Single"}});
    _ListDetailTable* rows = fixture.context()->listEditDialogDetailListTable[list];
    vSetField(rows[1], kLeafwiseStaple, "On");
    vSetField(rows[1], kLeafwisePaperSource, "Tray1");
    vSetField(rows[1], kLeafwisePunch, "Off");
    vSetField(rows[2], kLeafwiseStaple, "Off");
    vSetField(rows[3], kLeafwiseStaple, "On");
    vSetField(rows[0], kLeafwiseStaple, "On");
}

// Gives one number per row, body rows included, so a test can compare a whole list at once and
// notice a flag on a wrong row.
std::vector<int> vConflicts(LeafwiseFixture& fixture, int list)
{
    std::vector<int> rows;
    _LeafWisePluginContextBlock* context = fixture.context();
    for (int64_t row = 0; row < context->listEditDialogDetailListCount[list]; ++row)
        rows.push_back(context->listEditDialogDetailListTable[list][row].conflict);
    return rows;
}

std::vector<int32_t> vMatched(const _ListDetailTable& row)
{
    std::vector<int32_t> positions;
    // The first negative position ends the list. Entries after it are leftovers and are not
    // compared.
    for (int32_t position : row.matchedConstraints) {
        if (position < 0)
            break;
        positions.push_back(position);
    }
    return positions;
}

struct SourceCase
{
    const char* name;
    CstCondition condition;
    // An empty list of tokens gives the record a NULL token pointer and a count of 0.
    std::vector<int32_t> tokens;
    bool expect;
};

} // namespace

TEST(LeafwiseCst, ConditionValuesComeFromTheRowTheJobAndThePPDInTurn)
{
    LeafwiseFixture fixture;
    // A custom paper whose constraints compare it as "Thick1".
    fixture.writeUserFile("<key>MIBCustom</key><dict><key>MediaType</key><dict>"
                          "<key>Custom1</key><dict><key>CSTValue</key><string>Thick1</string>"
                          "</dict></dict></dict>");
    fixture.setPrintSetting("QVDuplex", "Double");
    // MediaType is stored as Custom1 and compared as Thick1, so the two MediaType cases below show
    // which form counts.
    fixture.setPrintSetting("MediaType", "Custom1");
    fixture.setPrintSetting("PP-StapleOption", "2Staples");
    // A value longer than a cache entry of 41 bytes would hold, whose cut would equal another.
    const std::string longNote(41, 'N');
    // The stored note has 50 characters, while the condition asks for its first 41. A comparison
    // of cut texts would match here.
    fixture.setPrintSetting("JobNote", (longNote + "-and-more").c_str());
    vFillList(fixture);

    // The cases run in order against row 1 of list 0, the blank row with staple "On" and paper
    // source "Tray1", over one shared pass. In the negation case the condition on "Blank" holds,
    // so 1019 turns the result to false.
    const SourceCase cases[] = {
        {"the row's print type", cond("PP-PrintType", "Blank"), {}, true},
        {"the row's paper source", cond("PP-InputSlot", "Tray1"), {}, true},
        {"the row's staple", cond("PP-StapleSet", "On", -1, 1006), {}, false},
        {"a row field the row lacks is missing text", cond("PP-FinishStapling", "True", -1, 1006),
         {}, false},
        {"even against the empty text", cond("PP-FinishStapling", ""), {}, false},
        {"a per-page option from the print settings", cond("PP-StapleOption", "2Staples"), {},
         true},
        {"a per-page option the print settings lack has no PPD default",
         cond("PP-PunchOption", "2Holes"), {}, false},
        {"index print has no value", cond("PP-IndexPrint", "", 0), {}, false},
        {"the job's own value", cond("QVDuplex", "Double"), {}, true},
        {"the paper name for a PageSize the print settings lack", cond("PageSize", "A4"), {},
         true},
        {"the PPD default for a key the print settings lack", cond("QVInputSlot", "Auto"), {},
         true},
        {"the converted form replaces the value", cond("MediaType", "Thick1"), {}, true},
        {"so the value itself no longer matches", cond("MediaType", "Custom1"), {}, false},
        {"a key found nowhere counts as integer 0", cond("NoSuchKey", "", 0), {}, true},
        {"and is ordered as an integer", cond("NoSuchKey", "", 1, 1011), {}, true},
        {"a whole value is compared, not its first 41 bytes", cond("JobNote", longNote.c_str()),
         {}, false},
        {"1019 negates in the per-page dialect", cond("PP-PrintType", "Blank"), {0, 1019, 1021},
         false},
        {"a pop from an empty stack keeps the right operand", cond("PP-PrintType", "Blank"),
         {0, 0, 1018, 1003}, true},
    };
    TestHelpTable table(fixture.session());
    std::vector<CstDefinition*> records;
    for (const SourceCase& c : cases) {
        // The addresses of the added records are kept while more are added, so this relies on the
        // table not moving its records as it grows.
        records.push_back(&table.add(kCstKindValueChange, {c.condition},
                                     cond("PP-StapleSet", "Off"), {{1032, 0}}));
        records.back()->tokenCount = static_cast<int32_t>(c.tokens.size());
    }
    std::vector<std::vector<int32_t>> tokens;
    for (const SourceCase& c : cases)
        tokens.push_back(c.tokens);
    // The pointers are taken only after the outer vector has stopped growing, and tokens must
    // outlive the checks below, which read through them.
    for (size_t i = 0; i < records.size(); ++i)
        records[i]->tokens = tokens[i].empty() ? nullptr : tokens[i].data();
    table.install();

    // One pass serves all the cases, so a value that one case reads is there for the next; the two
    // MediaType cases share an entry.
    PPCstPass pass(fixture.context());
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bPPCstMatchConditionArgument(records[i], 0, 1, &pass, fixture.context(), 0),
                  cases[i].expect);
    }
    // What the pass read, once each and whole: the print settings' texts and the PPD default.
    PPCstPass::Pairs expectPairs = {{"QVDuplex", "Double"},
                                    {"PageSize", "A4"},
                                    {"MediaType", "Custom1"},
                                    {"JobNote", longNote + "-and-more"}};
    EXPECT_EQ(pass.pairs(), expectPairs);
    EXPECT_EQ(pass.defaults(), (PPCstPass::Pairs{{"QVInputSlot", "Auto"}}));

    // A row or list outside the tables holds nothing.
    EXPECT_FALSE(bPPCstMatchConditionArgument(records[0], 0, 40, &pass, fixture.context(), 0));
    EXPECT_FALSE(bPPCstMatchConditionArgument(records[0], 10, 1, &pass, fixture.context(), 0));
}

TEST(LeafwiseCst, DefaultsAreLookedUpOnceAndCanBeLeftOut)
{
    LeafwiseFixture fixture;
    PPCstPass pass(fixture.context());
    // The caller owns the result, so both lookups are wrapped for release, even though the pass
    // keeps its own entry.
    CFOwned<CFStringRef> first(
        cfPPGetPpdSelectionArgument(CFSTR("QVInputSlot"), &pass, 1, fixture.context()));
    CFOwned<CFStringRef> again(
        cfPPGetPpdSelectionArgument(CFSTR("QVInputSlot"), &pass, 1, fixture.context()));
    EXPECT_EQ(sLeafwiseString(first.get()), "Auto");
    EXPECT_EQ(sLeafwiseString(again.get()), "Auto");
    EXPECT_EQ(pass.defaults().size(), 1u);
    EXPECT_EQ(cfPPGetPpdSelectionArgument(CFSTR("NoSuchOption"), &pass, 1, fixture.context()),
              nullptr);

    fixture.setRows(0, {{"Body", nullptr}, {"1", "Blank"}, {"End", nullptr}});
    TestHelpTable table(fixture.session());
    CstDefinition& record =
        table.add(kCstKindValueChange, {cond("QVInputSlot", "Auto")}, cond("PP-StapleSet", ""), {});
    table.install();
    // The false turns the lookup of PPD defaults off. The print settings hold no QVInputSlot, so
    // the condition on "Auto", which the previous test sees hold through the default, has no value
    // to match.
    PPCstPass withoutDefaults(fixture.context(), false);
    EXPECT_FALSE(
        bPPCstMatchConditionArgument(&record, 0, 1, &withoutDefaults, fixture.context(), 0));
    EXPECT_TRUE(withoutDefaults.defaults().empty());
}

TEST(LeafwiseCst, CurrentListCheckFlagsRowsAndListAndKeepsValueChanges)
{
    LeafwiseFixture fixture;
    // The dialog supplies the control table. Records whose result key it does not bind must leave
    // the rows alone, as 3 and 4 below show.
    ListEditWindow dialog(fixture);
    vFillList(fixture);
    fixture.setPrintSetting("QVDuplex", "Double");
    TestHelpTable table(fixture.session());
    // 0: a value change on a key the dialog binds, for blank rows.
    table.add(kCstKindValueChange, {cond("PP-PrintType", "Blank")}, cond("PP-StapleSet", "Off"),
              {{1032, 0}});
    // 1: no staple "On" on a blank sheet: only rows that use that choice break it.
    table.add(kCstKindDisableItems, {cond("PP-PrintType", "Blank")}, cond("PP-StapleSet", "On"),
              {{1032, 0}});
    // 2: a warning on punch "On" for blank sheets; the blank row does not punch.
    table.add(kCstKindWarningIcon, {cond("PP-PrintType", "Blank")}, cond("PP-PunchSet", "On"),
              {{1032, 0}});
    // 3: a key of the main Finishing pane, 4: a hint whose key the dialog does not bind.
    table.add(kCstKindValueChange, {cond("QVDuplex", "Double")}, cond("StapleSet", "False"), {});
    table.add(kCstKindHint, {cond("QVDuplex", "Double")}, cond("HintKey", "x"), {{1036, 7}});
    // 5: every printed row of a duplex job, new rows among them; never the body rows.
    table.add(kCstKindValueChange,
              {cond("QVDuplex", "Double"), cond("PP-PrintType", "Single")},
              cond("PP-InputSlot", "Tray2"), {}, {0, 1, 1003});
    // 6: a block the table does not have.
    table.add(kCstKindValueChange, {cond("QVDuplex", "Double")}, cond("PP-PrintType", "Same"), {})
        .conditionBlock = 99;
    table.install();

    _LeafWisePluginContextBlock* context = fixture.context();
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    rows[1].matchedConstraints[0] = 4; // left from an earlier check
    ASSERT_EQ(oPPCstUpdateUIConstraintsArgument(context, dialog.table(), 0), 0);
    // Row 1 breaks records 0 and 1, rows 2 and 3 break record 5, which asks for duplex and
    // "Single". The body rows are "Single" too but must stay at 0.
    EXPECT_EQ(vConflicts(fixture, 0), (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(context->mainDialogListNameTable[0].conflict, 1);
    // Record 1 holds for this row as well, but only positions of value changes are kept, so 0
    // stands alone and the old 4 is gone.
    EXPECT_EQ(vMatched(rows[1]), (std::vector<int32_t>{0}));
    EXPECT_EQ(vMatched(rows[2]), (std::vector<int32_t>{5}));
    EXPECT_EQ(vMatched(rows[3]), (std::vector<int32_t>{5}));
    EXPECT_EQ(vMatched(rows[0]), (std::vector<int32_t>{}));

    // Without the blank row's staple only the item record stops holding for it.
    vSetField(rows[1], kLeafwiseStaple, "Off");
    fixture.setPrintSetting("QVDuplex", "Single");
    ASSERT_EQ(oPPCstUpdateUIConstraintsArgument(context, dialog.table(), 0), 0);
    // Record 0 still holds although the row's staple is already "Off": a value change is judged by
    // its condition, not by the value the row has. Simplex ends record 5, so rows 2 and 3 are
    // cleared.
    EXPECT_EQ(vConflicts(fixture, 0), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(vMatched(rows[1]), (std::vector<int32_t>{0}));
    EXPECT_EQ(vMatched(rows[2]), (std::vector<int32_t>{}));

    // No list: nothing to check, nothing changes.
    context->listEditDialogListIndex = 10;
    // Index 10 is one past the last list. The call still returns 0, and the flag from the check
    // before is left at 1.
    EXPECT_EQ(oPPCstUpdateUIConstraintsArgument(context, dialog.table(), 0), 0);
    EXPECT_EQ(rows[1].conflict, 1);
}

TEST(LeafwiseCst, CurrentListCheckStopsAfterClearingWithoutATable)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    vFillList(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    // The old flags are set by hand, with no constraint table installed, to show that this check
    // clears the current list before it gives up for want of a table.
    rows[2].conflict = 1;
    rows[2].matchedConstraints[0] = 3;
    context->mainDialogListNameTable[0].conflict = 1;
    ASSERT_EQ(oPPCstUpdateUIConstraintsArgument(context, dialog.table(), 0), 0);
    EXPECT_EQ(rows[2].conflict, 0);
    EXPECT_EQ(rows[2].matchedConstraints[0], -1);
    EXPECT_EQ(context->mainDialogListNameTable[0].conflict, 0);
}

TEST(LeafwiseCst, FullCheckFlagsEveryListAndKeepsPositions)
{
    LeafwiseFixture fixture;
    ListEditWindow dialog(fixture);
    _LeafWisePluginContextBlock* context = fixture.context();
    vFillList(fixture, 0);
    // A blank sheet without a staple breaks nothing.
    fixture.setRows(1, {{"Body", "Single"}, {"4", "Blank"}, {"End", "Single"}});
    vSetField(context->listEditDialogDetailListTable[1][1], kLeafwiseStaple, "Off");
    // Lists 0 and 9 are the first and last, so a loop that starts late or stops short is caught.
    vFillList(fixture, 9);
    // List 1 breaks nothing but carries old flags, which have to survive the run without a table
    // and go in the run with one.
    context->listEditDialogDetailListTable[1][1].conflict = 1;
    context->mainDialogListNameTable[1].conflict = 1;

    // Without a table nothing changes, stale flags included.
    ASSERT_EQ(oPPCstUpdateUIConstraintsFullArgument(context, dialog.table(), 0), 0);
    EXPECT_EQ(context->mainDialogListNameTable[1].conflict, 1);

    TestHelpTable table(fixture.session());
    table.add(kCstKindDisableItems, {cond("PP-PrintType", "Blank")}, cond("PP-StapleSet", "On"),
              {{1032, 0}});
    table.install();
    // Row 2 does not conflict and holds an old 7, row 1 conflicts and holds none, so the two slots
    // show separately that the check neither clears nor stores positions.
    context->listEditDialogDetailListTable[0][2].matchedConstraints[0] = 7;
    context->listEditDialogDetailListTable[0][1].matchedConstraints[0] = -1;
    ASSERT_EQ(oPPCstUpdateUIConstraintsFullArgument(context, dialog.table(), 0), 0);
    EXPECT_EQ(vConflicts(fixture, 0), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(vConflicts(fixture, 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(vConflicts(fixture, 9), (std::vector<int>{0, 1, 0, 0, 0}));
    std::vector<int> listFlags;
    for (int list = 0; list < kLeafwiseListCount; ++list)
        listFlags.push_back(context->mainDialogListNameTable[list].conflict);
    EXPECT_EQ(listFlags, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(context->listEditDialogDetailListTable[0][2].matchedConstraints[0], 7)
        << "the full check keeps matched positions";
    EXPECT_EQ(context->listEditDialogDetailListTable[0][1].matchedConstraints[0], -1)
        << "and stores none";

    // Without the dialog's table no record concerns the rows.
    ASSERT_EQ(oPPCstUpdateUIConstraintsFullArgument(context, nullptr, 0), 0);
    // List 0 still has the stapled blank row, yet its flag is cleared: a record counts only if its
    // key is bound in the control table, and here there is none.
    EXPECT_EQ(context->mainDialogListNameTable[0].conflict, 0);
}

TEST(LeafwiseCst, AlertListsTheProposedChoicesAndOKAppliesThem)
{
    LeafwiseFixture fixture;
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"1", "Blank"}, {"End", "Single"}});
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    vSetField(rows[1], kLeafwisePrintType, "Blank", "Blank Sheet");
    vSetField(rows[1], kLeafwiseStaple, "On", "On");
    // A choice longer than the 64-byte buffers the alert used to cut it into.
    const std::string longChoice = "Custom" + std::string(70, 'x');
    // The row has no translation for this field, so the alert has to fall back to the key and show
    // its 76 characters whole.
    vSetField(rows[1], kLeafwisePaperSource, longChoice.c_str());
    vLeafwiseSetString(&context->mainDialogListNameTable[0].listName, CFSTR("List A"));
    vLeafwiseSetString(&context->mainDialogListNameTable[0].punchOption, CFSTR("2Holes"));
    rows[1].conflict = 1;

    TestHelpTable table(fixture.session());
    // The records need no conditions, because the matched positions are written by hand below
    // instead of being found by a check.
    table.add(kCstKindValueChange, {}, cond("PP-PrintType", "Single"), {});
    table.add(kCstKindValueChange, {}, cond("PP-StapleSet", "Off"), {});
    table.add(kCstKindValueChange, {}, cond("PP-PunchOption", "3Holes"), {});
    table.add(kCstKindValueChange, {}, cond("PP-InputSlot", "Tray2"), {});
    table.add(kCstKindValueChange, {}, cond("PP-TextOnTab", "True"), {});
    table.add(kCstKindValueChange, {}, cond("QVDuplex", "Double"), {});
    table.install();
    // Position 42 must be passed over and -1 ends the list. The six others become the alert's
    // entries in this order, so entry 3 is the paper source.
    const int32_t matched[] = {0, 1, 2, 3, 4, 5, 42 /* no such record */, -1};
    std::copy(std::begin(matched), std::end(matched), rows[1].matchedConstraints);

    PPCstAlertData alert;
    CFStringRef message = nullptr;
    // Rows are counted from 1 here, so 2 means rows[1].
    EXPECT_EQ(s16ShowAlertWithConstraintsItemSelected(context, &alert, rows, 2,
                                                      CFSTR("Settings conflict:"), &message, 0),
              2);
    CFOwned<CFStringRef> owned(message);
    EXPECT_EQ(alert.mMatch, 6);
    EXPECT_EQ(alert.mFeatureCurrentItem[3], longChoice);
    EXPECT_EQ(alert.mFeatureCurrentItem[2], "") << "the list's options show no row choice";
    // Each line reads title, present choice, arrow, proposed choice. A list option or job key has
    // no choice in the row, so that part is empty; the tab text finds no title or translation, so
    // only the raw "True" appears.
    EXPECT_EQ(sLeafwiseString(message),
              "Settings conflict:\n"
              "\n[Per-Page Print Type] Blank Sheet => 1-Sided"
              "\n[Per-Page Staple] On => Off"
              "\n[List Punch Holes]  => 3 Holes"
              "\n[Per-Page Paper Tray] " + longChoice + " => Tray 2"
              "\n => True"
              "\n[Print Type]  => 2-Sided");

    vOKButtonAtCstAlertWindows(context, alert, rows, 2);
    EXPECT_EQ(rows[1].conflict, 0);
    EXPECT_EQ(sLeafwiseString(rows[1].keys[kLeafwisePrintType]), "Single");
    // The translation is looked up for the new key and replaces "Blank Sheet".
    EXPECT_EQ(sLeafwiseString(rows[1].aliases[kLeafwisePrintType]), "1-Sided");
    EXPECT_EQ(sLeafwiseString(rows[1].keys[kLeafwiseStaple]), "Off");
    EXPECT_EQ(sLeafwiseString(rows[1].keys[kLeafwisePaperSource]), "Tray2");
    EXPECT_EQ(rows[1].aliases[kLeafwisePaperSource], nullptr) << "no translation before, none now";
    EXPECT_EQ(rows[1].keys[kLeafwiseTextOnTab], nullptr)
        << "a field the row did not have stays empty";
    // A list option goes to two places, the list's entry and the print settings, unlike a row's
    // choice.
    EXPECT_EQ(sLeafwiseString(context->mainDialogListNameTable[0].punchOption), "3Holes");
    EXPECT_EQ(sPrintSetting(fixture, "PP-PunchOption"), "3Holes");
    EXPECT_EQ(sPrintSetting(fixture, "PP-StapleOption"), "(absent)");
    EXPECT_EQ(sPrintSetting(fixture, "QVDuplex"), "(absent)") << "other keys change nothing";
}

TEST(LeafwiseCst, OKWithoutACurrentListPassesOverTheListOptionsOnly)
{
    LeafwiseFixture fixture;
    _LeafWisePluginContextBlock* context = fixture.context();
    fixture.setRows(0, {{"Body", "Single"}, {"1", "Blank"}, {"End", "Single"}});
    _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
    PPCstAlertData alert;
    // The entries are written by hand with the row's choice last, so a method that stopped at the
    // first list option would leave the print type unchanged and fail.
    alert.mMatch = 3;
    alert.mFeatureName[0] = "PP-StapleOption";
    alert.mFeatureItem[0] = "2Staples";
    alert.mFeatureName[1] = "PP-PunchOption";
    alert.mFeatureItem[1] = "3Holes";
    alert.mFeatureName[2] = "PP-PrintType";
    alert.mFeatureItem[2] = "Double";
    // Set after the rows pointer was taken, since index 10 selects no list while the row passed in
    // is still valid.
    context->listEditDialogListIndex = 10;
    vOKButtonAtCstAlertWindows(context, alert, rows, 2);
    EXPECT_EQ(sLeafwiseString(rows[1].keys[kLeafwisePrintType]), "Double")
        << "the entries after the list options are still applied";
    EXPECT_EQ(sPrintSetting(fixture, "PP-StapleOption"), "(absent)");
    EXPECT_EQ(sPrintSetting(fixture, "PP-PunchOption"), "(absent)");
}

namespace {

struct ApplyCase
{
    const char* key;
    const char* choice;
    int field;              // the row field it changes, -1 for a list option
    const char* alias;      // the field's translation after OK, NULL: the old one stays
};

} // namespace

TEST(LeafwiseCst, OKPutsEachProposedChoiceWhereItsKeyBelongs)
{
    const ApplyCase cases[] = {
        {"PP-PrintType", "Double", kLeafwisePrintType, "2-Sided"},
        {"PP-InputSlot", "Tray1", kLeafwisePaperSource, "Tray 1"},
        {"PP-StapleSet", "Off", kLeafwiseStaple, "Off"},
        {"PP-FinishStapling", "True", kLeafwiseFinishStapling, "On"},
        {"PP-PunchSet", "Off", kLeafwisePunch, "Off"},
        // The test PPD has no tab paper options: the key changes, no translation is found.
        {"PP-TextOnTab", "True", kLeafwiseTextOnTab, nullptr},
        {"PP-IndexPrint", "True", kLeafwiseIndexPrint, nullptr},
        {"PP-TabPosition", "Tab2", kLeafwiseTabPosition, nullptr},
        {"PP-StapleOption", "2Staples", -1, nullptr},
        {"PP-PunchOption", "3Holes", -1, nullptr},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case gets a new fixture, so a setting written by one cannot hide a missing write in
        // the next.
        LeafwiseFixture fixture;
        _LeafWisePluginContextBlock* context = fixture.context();
        fixture.setRows(0, {{"Body", "Single"}, {"1", "Blank"}, {"End", "Single"}});
        _ListDetailTable* rows = context->listEditDialogDetailListTable[0];
        // The fields all start with the same marker text, so a choice put in a wrong field shows
        // up in the loop below.
        for (int field = 0; field < kLeafwiseFieldCount; ++field)
            vSetField(rows[1], field, "Old", "Old text");
        _ListMainTable& list = context->mainDialogListNameTable[0];
        vLeafwiseSetString(&list.listName, CFSTR("List A"));
        vLeafwiseSetString(&list.punchOption, CFSTR("2Holes"));
        vLeafwiseSetString(&list.stapleOption, CFSTR("1Staple"));
        rows[1].conflict = 1;

        PPCstAlertData alert;
        alert.mMatch = 1;
        alert.mFeatureName[0] = c.key;
        alert.mFeatureItem[0] = c.choice;
        vOKButtonAtCstAlertWindows(context, alert, rows, 2);

        EXPECT_EQ(rows[1].conflict, 0);
        for (int field = 0; field < kLeafwiseFieldCount; ++field) {
            // For a list option c.field is -1, which no field equals, so the row's fields must all
            // keep "Old".
            bool changed = field == c.field;
            EXPECT_EQ(sLeafwiseString(rows[1].keys[field]), changed ? c.choice : "Old") << field;
            EXPECT_EQ(sLeafwiseString(rows[1].aliases[field]),
                      changed && c.alias ? c.alias : "Old text")
                << field;
        }
        bool staple = std::string(c.key) == "PP-StapleOption";
        bool punch = std::string(c.key) == "PP-PunchOption";
        // Each option has its own expectation, so a punch choice that landed in the staple option
        // would fail here.
        EXPECT_EQ(sLeafwiseString(list.stapleOption), staple ? c.choice : "1Staple");
        EXPECT_EQ(sLeafwiseString(list.punchOption), punch ? c.choice : "2Holes");
        EXPECT_EQ(sPrintSetting(fixture, "PP-StapleOption"), staple ? c.choice : "(absent)");
        EXPECT_EQ(sPrintSetting(fixture, "PP-PunchOption"), punch ? c.choice : "(absent)");
        // The same key is checked from both sides: list options reach the print settings at once,
        // while a row's key must still be absent.
        EXPECT_EQ(sPrintSetting(fixture, c.key), c.field < 0 ? c.choice : "(absent)")
            << "a row's choice waits for the dialog's controls";
    }
}
