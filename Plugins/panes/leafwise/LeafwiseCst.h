#pragma once
// The per-page constraint checks: panekit's constraint help table (selector flag 0) evaluated
// for every page row of the lists, with the row's own choices in place of the job's and the
// per-page dialect of the evaluator. A row that breaks a record is flagged, and so is its
// list; the positions of the value-change records a row breaks feed its conflict alert, which
// proposes their values and applies them on OK. No control is changed, disabled or marked.
// The help table is outside input: condition blocks are checked against the table, the list
// ends at a NULL record or one of kind 1023, record positions are checked before use. Main
// thread.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LeafwisePluginContext.h"
#include "common/CstEvaluator.h"

// Kinds of gstPPDinDB rows: where a condition key's value comes from.
enum : int32_t {
    kPPinDBPrintType = 0,      // the row's print type
    kPPinDBInputSlot = 1,      // the row's paper source
    kPPinDBPunchSet = 2,       // the row's punch
    kPPinDBPunchOption = 3,    // the print settings
    kPPinDBIndexPrint = 4,     // no value
    kPPinDBTabPosition = 5,    // no value
    kPPinDBTextOnTab = 6,      // the row's text on tab
    kPPinDBStapleSet = 7,      // the row's staple
    kPPinDBStapleOption = 8,   // the print settings
    kPPinDBFinishStapling = 9, // the row's finish stapling
    kPPinDBEnd = 17,
};

struct LeafwisePPDinDBRow
{
    char keyword[44];
    int32_t kind;
};

// The keys whose values come from the evaluated row (or, for two of them, from the print
// settings only), ended by a row of kind kPPinDBEnd. Their values are always compared as
// text, also when a row has none.
extern const LeafwisePPDinDBRow gstPPDinDB[];

// The most alert entries of one row: its matched record positions.
enum : int { kLeafwiseAlertEntries = 30 };

// What the list-edit dialog keeps of the alert it shows: per entry the key of the record's
// target2, the proposed choice and, for the row's own four fields, the row's choice. Whole
// strings, so that a long value is never cut into another one.
struct PPCstAlertData
{
    int32_t mMatch = 0;
    std::array<std::string, kLeafwiseAlertEntries> mFeatureName;
    std::array<std::string, kLeafwiseAlertEntries> mFeatureItem;
    std::array<std::string, kLeafwiseAlertEntries> mFeatureCurrentItem;
    void vClear() { *this = PPCstAlertData(); }
};

// One pass over the records (one call of the list checks): the {key, value} pairs found in the
// print settings (the "PageSize" paper name among them) and the {key, PPD default} pairs of keys
// the print settings do not hold, both whole strings, read once each; what each record's
// conditions look at; and the rows' values as text. The caches are dropped with the pass.
// useDefaults false leaves the PPD defaults out (a key the print settings lack has no value).
class PPCstPass
{
public:
    explicit PPCstPass(_LeafWisePluginContextBlock* context, bool useDefaults = true);
    ~PPCstPass();
    PPCstPass(const PPCstPass&) = delete;
    PPCstPass& operator=(const PPCstPass&) = delete;

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Pairs& pairs() const;
    const Pairs& defaults() const;

    struct Impl;
    Impl& impl() { return *mImpl; }

private:
    std::unique_ptr<Impl> mImpl;
};

// Whether the record holds for row rowIndex of list listIndex: its conditions (from its block
// of the help table for the selector flag) and expression in the per-page dialect. A record
// that disables or marks one choice (kinds 1027 and 1028 naming a choice in target2's value)
// holds only for a row whose value of the target key is that choice: a blank row that is not
// stapled does not break "no staple on a blank sheet". False without a table, for a block the
// table lacks, a NULL condition, a list outside 0..9 or a row outside the list's table.
bool bPPCstMatchConditionArgument(const CstDefinition* record, int64_t listIndex, int64_t rowIndex,
                                  PPCstPass* pass, _LeafWisePluginContextBlock* context,
                                  int selectorFlag);

// The key's PPD default choice (+1), NULL when the PPD has no such option or default; with
// useFlag nonzero the answer is looked up in and kept in the pass's default pairs first.
CFStringRef cfPPGetPpdSelectionArgument(CFStringRef key, PPCstPass* pass, int useFlag,
                                        _LeafWisePluginContextBlock* context);

// Whether a control of the list-edit dialog's table is bound to exactly that key; false for a
// NULL or empty key.
bool bListEditEntry(const char* key, PDEControlTableRef controlTable);

// Checks the current list: every row's conflict flag is cleared and its matched positions set
// to -1, the list's flag cleared; then each record whose target key the dialog binds flags the
// used page rows (new rows without pages included) it holds for, and the list, and a value
// change (kind 1026) adds its position in the help table's list to the row's matched positions
// (30 at most). 0; nothing is flagged without a table.
OSStatus oPPCstUpdateUIConstraintsArgument(_LeafWisePluginContextBlock* context,
                                           PDEControlTableRef controlTable, int selectorFlag);
// The same for each of the ten lists, flags only: matched positions stay as they are. Changes
// nothing without a table or a first record. 0.
OSStatus oPPCstUpdateUIConstraintsFullArgument(_LeafWisePluginContextBlock* context,
                                               PDEControlTableRef controlTable, int selectorFlag);

// The alert of row rowPlusOne - 1 of rows (the current list): one entry per matched position
// that names a record of the help table, with the record's target2 key and value and, for
// "PP-PrintType", "PP-InputSlot", "PP-PunchSet" and "PP-StapleSet", the row's choice; *message
// (+1) is the prefix, "\n", then per entry "\n", "[option] " when the option has a translation,
// the current and the proposed choice's translations joined by " => ". Answers 2.
int16_t s16ShowAlertWithConstraintsItemSelected(_LeafWisePluginContextBlock* context,
                                                PPCstAlertData* alert, _ListDetailTable* rows,
                                                int64_t rowPlusOne, CFStringRef prefix,
                                                CFStringRef* message, int selectorFlag);

// Applies the alert's proposed choices to row rowPlusOne - 1 and clears its conflict flag: the
// row's fields (key, and translation when it had one), the current list's punch or staple
// option together with the print settings' "PP-PunchOption" or "PP-StapleOption". Without a
// current list those two entries are passed over and the others still applied. Other keys
// change nothing.
void vOKButtonAtCstAlertWindows(_LeafWisePluginContextBlock* context, const PPCstAlertData& alert,
                                _ListDetailTable* rows, int64_t rowPlusOne);
