// The constraint help table built from the PPD's UIConstraints.

#include "panekit/QVConstraintHelp.h"

// libcups marks its PPD functions deprecated, yet they are its only reader of PPD files.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <cstring>
#include <deque>
#include <string_view>
#include <vector>
#include <strings.h>

#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "common/CFUtility.h"
#include "panekit/QVConstraintHelp_private.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession_private.h"

namespace {

// Turns the PPD's constraints into a table of condition blocks and records, and answers questions
// against it. PDECoreCreateCSTHelpTableArgument has vAddConstraint fill the storage for each
// constraint, then points the table into it and publishes it through the shared core context.
// bMatchLimitedConditionArgument builds the table when it is missing and walks its records, with
// PairValues supplying the values for their conditions. The table holds raw pointers into the
// storage, so the storage must be complete before they are taken and must outlive their use.
const CstOption kDisable[] = {{kCstActionDisable, 0}};
// "A != None and A != Off and A != False".
const int32_t kAnyChoiceTokens[] = {0, 1, kCstTokenAnd, 2, kCstTokenAnd, kCstTokenEnd};

void vAddConstraint(QVHelpTableStorage& storage, ppd_file_t* ppd, const ppd_const_t& constraint)
{
    CstConditionBlock block{};
    int count = 0;
    // With a choice of A there is one condition, and otherwise three that exclude the off choices.
    // For "*A *B" where B offers None, X and Y, this makes three conditions, one block and four
    // records: two kinds for each of X and Y.
    if (constraint.choice1[0]) {
        storage.conditions.push_back(CstMakeCondition(constraint.option1, constraint.choice1, -1, kCstOpEqual));
        // Pointing into the deque is sound because adding at its end does not move the elements
        // already there.
        block.conditions[count++] = &storage.conditions.back();
    } else {
        for (const char* off : {"None", "Off", "False"}) {
            storage.conditions.push_back(CstMakeCondition(constraint.option1, off, -1, kCstOpNotEqual));
            block.conditions[count++] = &storage.conditions.back();
        }
    }
    // Records refer to the block by index, since the vector of blocks may move as later
    // constraints are added.
    int32_t blockIndex = static_cast<int32_t>(storage.blocks.size());
    storage.blocks.push_back(block);

    std::vector<std::string> targets;
    if (constraint.choice2[0]) {
        targets.push_back(constraint.choice2);
    } else if (ppd_option_t* option = ppdFindOption(ppd, constraint.option2)) {
        for (int i = 0; i < option->num_choices; ++i) {
            if (!bQVIsOffChoice(option->choices[i].choice))
                targets.push_back(option->choices[i].choice);
        }
    }
    for (const std::string& choice : targets) {
        for (int32_t kind : {kCstKindDisableItems, kCstKindWarningIcon}) {
            CstDefinition record{};
            record.kind = kind;
            record.conditionBlock = blockIndex;
            record.conditionCount = static_cast<int8_t>(count);
            // 6 is the length of kAnyChoiceTokens, its end mark included. Its numbers 0, 1 and 2
            // index the block's conditions, so they depend on the order in which these were added
            // above.
            record.tokenCount = count > 1 ? 6 : 0;
            record.tokens = count > 1 ? kAnyChoiceTokens : nullptr;
            record.target = CstMakeCondition(constraint.option2, choice.c_str(), -1, 0);
            // bMatchLimitedConditionArgument compares its targets with target2, so both fields
            // must name the limited choice.
            record.target2 = record.target;
            record.optionCount = 1;
            record.options = kDisable;
            storage.records.push_back(record);
            storage.list.push_back(&storage.records.back());
        }
    }
}

// The given pairs first, then the print settings; both read once per question, so that
// evaluating the table's records copies no text.
class PairValues : public CstValueSource
{
public:
    PairValues(QVSession session, const QVCstKeyValue* pairs, int count) : mSession(session)
    {
        // Lookups search from the front, so the given pairs shadow print settings of the same key,
        // and the first of two pairs with equal keys counts.
        for (int i = 0; pairs && i < count; ++i)
            mTexts.push_back({NSStringToUTF8(pairs[i].key), true, NSStringToUTF8(pairs[i].value)});
    }
    bool bGetTextValue(const char* key, std::string* out) override
    {
        std::string_view text;
        if (!bGetTextView(key, &text))
            return false;
        out->assign(text.data(), text.size());
        return true;
    }
    bool bGetTextView(const char* key, std::string_view* out) override
    {
        for (const Text& known : mTexts) {
            if (known.key == key) {
                *out = known.value;
                return known.found;
            }
        }
        CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
        CFTypeRef value = QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(mSession), cfKey.get());
        bool found = value && CFGetTypeID(value) == CFStringGetTypeID();
        // A key without a text value is remembered too, as not found, so that the print settings
        // are asked only once for it.
        mTexts.push_back({key, found, found ? NSStringToUTF8(static_cast<CFStringRef>(value)) : ""});
        *out = mTexts.back().value;
        return found;
    }
    // Numbers are not looked up here; whatever the key, the answer is -1, and only the texts carry
    // values.
    int32_t iGetIntegerValue(const char*) override { return -1; }

private:
    struct Text
    {
        std::string key;
        bool found;
        std::string value;
    };
    QVSession mSession;
    std::deque<Text> mTexts; // stable, so that a view lent stays valid
};

} // namespace

OSStatus PDECoreCreateCSTHelpTableArgument(QVSession session, int selectorFlag)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    (void)selectorFlag;
    if (!session)
        return -50;
    ppd_file_t* ppd = QVSessionGetPPD(session);
    if (!ppd)
        return -43;
    auto storage = std::make_unique<QVHelpTableStorage>();
    for (int i = 0; i < ppd->num_consts; ++i)
        vAddConstraint(*storage, ppd, ppd->consts[i]);
    // The matching loop has no count of records and stops at this NULL.
    storage->list.push_back(nullptr);
    storage->table.blockCount = static_cast<int32_t>(storage->blocks.size());
    // The pointers are taken only now, when blocks and list have stopped growing; an earlier
    // push_back could have moved their memory.
    storage->table.conditionBlocks = storage->blocks.data();
    // This counts the PPD's constraints, not the records: one constraint may give several records,
    // or none when its second option is unknown.
    storage->table.constraintCount = ppd->num_consts;
    storage->table.constraints = storage->list.data();
    // The dialog's plug-ins share one table: the Tray pane builds it, Leafwise evaluates it.
    session->state->core.cstHelpTable = &storage->table;
    // Moving the unique_ptr does not move the table, so the address set above stays right. The
    // assignment frees the storage this session held before, and pointers into that storage end
    // with it.
    session->state->helpTable = std::move(storage);
    return 0;
}

const CSTHelpTable* PDECoreGetCSTHelpTablePtrArgument(QVSession session, int selectorFlag)
{
    (void)selectorFlag;
    return session ? session->state->core.cstHelpTable : nullptr;
}

bool bMatchLimitedConditionArgument(QVSession session, const QVCstKeyValue* conditions,
                                    const QVCstKeyValue* targets, int conditionCount,
                                    int targetCount, int level, int kind, int selectorFlag)
{
    QV_REQUIRE_MAIN_THREAD(false);
    (void)level;
    if (!session || !targets || targetCount <= 0)
        return false;
    if (!session->state->core.cstHelpTable &&
        PDECoreCreateCSTHelpTableArgument(session, selectorFlag) != 0)
        return false;
    const CSTHelpTable& table = *session->state->core.cstHelpTable;
    PairValues values(session, conditions, conditionCount);
    std::vector<std::pair<std::string, std::string>> wanted;
    // The targets are converted once, before the loop, so that each record costs only string
    // comparisons.
    for (int i = 0; i < targetCount; ++i)
        wanted.emplace_back(NSStringToUTF8(targets[i].key), NSStringToUTF8(targets[i].value));
    for (const CstDefinition* const* record = table.constraints; *record; ++record) {
        const CstDefinition& r = **record;
        if (bCstIsEnd(r))
            break;
        // The block index is checked against the table before it is used to index conditionBlocks
        // below.
        if (r.kind != kind || r.conditionBlock < 0 || r.conditionBlock >= table.blockCount)
            continue;
        bool hit = false;
        for (size_t i = 0; i < wanted.size() && !hit; ++i) {
            hit = wanted[i].first == sCstFieldView(r.target2.key) &&
                  wanted[i].second == sCstFieldView(r.target2.value);
        }
        // The conditions are evaluated only for a record that names one of the targets, which
        // spares reading print settings for the others.
        if (hit && bCstConditionsHold(table.conditionBlocks[r.conditionBlock].conditions, r.conditionCount,
                                      r.tokens, r.tokenCount, values))
            return true;
    }
    return false;
}

void PDECoreCSTHelpDisplayArgument(CFStringRef message, QVSession session, _HelpControlInfo* help)
{
    QV_REQUIRE_MAIN_THREAD();
    (void)session;
    if (!help)
        return;
    // A missing message clears the old hint, and a hint object that is not an NSControl is left
    // alone.
    if (NSControl* hint = dynamic_cast<NSControl*>(help->hintControl))
        hint->setStringValue(message ? message : CFSTR(""));
}
