#pragma once
// Inside the per-page checks: what one pass resolves once (values of keys that do not depend
// on the row, each row's values, each record's lookups) so that checking ten lists of rows
// against the help table compares texts and nothing else.

#include <deque>
#include <string_view>
#include <unordered_map>

#include "LeafwiseCst.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVPPD.h"

struct PPCstPass::Impl
{
    // A key's value for the whole pass: from the print settings, the paper name, the PPD's
    // default, or a per-page key taken from the print settings or from nowhere.
    struct Constant
    {
        std::string key;
        bool hasText = false;
        std::string text;
        int32_t integer = -1; // asked only without a text; -1 compares by text
    };
    // A row's values of the gstPPDinDB keys, converted as the conditions compare them; indexed
    // by the row's kind.
    struct RowValues
    {
        bool has[kPPinDBFinishStapling + 1] = {};
        std::string text[kPPinDBFinishStapling + 1];
    };
    // Where one condition's (or the target's) value comes from: a row kind, else a constant;
    // and what it is compared with (views into the help table's fields).
    struct Lookup
    {
        int rowKind = -1;
        const Constant* constant = nullptr;
        int32_t op = 0;
        int32_t number = -1;
        std::string_view value;
    };
    struct Plan
    {
        bool valid = false; // its condition block is in the table and has no NULL condition
        int8_t entry = -1;  // whether the dialog binds the target key: -1 not asked yet
        std::vector<Lookup> conditions;
        bool checkTarget = false; // an item record: the row must use the target choice
        Lookup target;
    };

    Impl(_LeafWisePluginContextBlock* context, bool useDefaults);
    ~Impl();

    const Constant& constant(std::string_view key);
    const RowValues* rowValues(int64_t list, int64_t row);
    Plan& plan(const CstDefinition& record, const CSTHelpTable& table);
    bool bHolds(const Plan& plan, const CstDefinition& record, const RowValues& row) const;
    // The PPD, opened once (NULL when it cannot be read).
    PPDReference ppd();

    PPCstPass* owner = nullptr;
    _LeafWisePluginContextBlock* context;
    QVSession session;
    bool useDefaults;
    Pairs pairs;
    Pairs defaults;
    std::deque<Constant> constants; // stable: plans point at them
    std::vector<std::unique_ptr<RowValues>> rows;
    std::unordered_map<const CstDefinition*, Plan> plans;
    PPDReference reference = nullptr;
    bool referenceFailed = false;

private:
    Lookup lookup(std::string_view key);
    void vResolve(Constant* constant);
    // The converted form of a value (kind 1), when the key has conversions.
    void vConvert(std::string_view key, std::string* value);
};

// The row kind of a gstPPDinDB key, -1 for other keys.
int iLeafwisePPDinDBKind(std::string_view key);
// The help table's record at a position of its list (borrowed), NULL past its end.
const CstDefinition* pLeafwiseCstRecordAt(const CSTHelpTable* table, int32_t position);
