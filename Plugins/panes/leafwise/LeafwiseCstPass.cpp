// One pass of the per-page checks: where condition values come from, and whether a record
// holds for a row.

#include "LeafwiseCst_private.h"

#include <algorithm>
#include <cstring>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVSession.h"

namespace {

// The row field of each row kind; -1 for the kinds that do not come from the row.
constexpr int kRowField[kPPinDBFinishStapling + 1] = {
    kLeafwisePrintType,
    kLeafwisePaperSource,
    kLeafwisePunch,
    -1,
    -1,
    -1,
    kLeafwiseTextOnTab,
    kLeafwiseStaple,
    -1,
    kLeafwiseFinishStapling,
};

// A keyword may fill its array without a terminating NUL, hence the bounded length.
std::string_view sRowKeyword(const LeafwisePPDinDBRow& row)
{
    return std::string_view(row.keyword, strnlen(row.keyword, sizeof row.keyword));
}

// Takes the length from the view, which need not end in NUL. The caller owns the result, which is
// NULL for bytes that are not valid UTF-8.
CFStringRef cfCreateText(std::string_view text)
{
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                   static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false);
}

} // namespace

// rowValues reads this table by kind and kRowField is indexed the same way, so the order here has
// to follow the kinds' values, and a new key needs its place in both. The kPPinDBEnd row stops the
// search in iLeafwisePPDinDBKind.
const LeafwisePPDinDBRow gstPPDinDB[] = {
    {"PP-PrintType", kPPinDBPrintType},
    {"PP-InputSlot", kPPinDBInputSlot},
    {"PP-PunchSet", kPPinDBPunchSet},
    {"PP-PunchOption", kPPinDBPunchOption},
    {"PP-IndexPrint", kPPinDBIndexPrint},
    {"PP-TabPosition", kPPinDBTabPosition},
    {"PP-TextOnTab", kPPinDBTextOnTab},
    {"PP-StapleSet", kPPinDBStapleSet},
    {"PP-StapleOption", kPPinDBStapleOption},
    {"PP-FinishStapling", kPPinDBFinishStapling},
    {"", kPPinDBEnd},
};

int iLeafwisePPDinDBKind(std::string_view key)
{
    for (const LeafwisePPDinDBRow* row = gstPPDinDB; row->kind != kPPinDBEnd; ++row) {
        if (sRowKeyword(*row) == key)
            return row->kind;
    }
    return -1;
}

const CstDefinition* pLeafwiseCstRecordAt(const CSTHelpTable* table, int32_t position)
{
    if (!table || !table->constraints || position < 0)
        return nullptr;
    // Walks up from the start because the end is known only by meeting it. The end test comes
    // before the comparison: with the end record at index 5, position 4 is returned and position 5
    // gives NULL.
    for (int32_t i = 0; table->constraints[i]; ++i) {
        if (bCstIsEnd(*table->constraints[i]))
            return nullptr;
        if (i == position)
            return table->constraints[i];
    }
    return nullptr;
}

PPCstPass::PPCstPass(_LeafWisePluginContextBlock* context, bool useDefaults)
    : mImpl(std::make_unique<Impl>(context, useDefaults))
{
    // vResolve hands the owner to cfPPGetPpdSelectionArgument, which is how that call shares this
    // pass's PPD and defaults.
    mImpl->owner = this;
}

// Stands here because unique_ptr needs the complete Impl to delete it.
PPCstPass::~PPCstPass() = default;

const PPCstPass::Pairs& PPCstPass::pairs() const
{
    return mImpl->pairs;
}

const PPCstPass::Pairs& PPCstPass::defaults() const
{
    return mImpl->defaults;
}

PPCstPass::Impl::Impl(_LeafWisePluginContextBlock* block, bool defaultsWanted)
    : context(block), session(block ? block->QVSession : nullptr), useDefaults(defaultsWanted)
{
}

PPCstPass::Impl::~Impl()
{
    FreePPDReference(reference);
}

PPDReference PPCstPass::Impl::ppd()
{
    // Opened at the first request. A failure is remembered as well, so an unreadable PPD is not
    // tried again for each key.
    if (!reference && !referenceFailed && GetPPDReference(session, &reference) != 0) {
        reference = nullptr;
        referenceFailed = true;
    }
    return reference;
}

// Leaves the value alone when the key has no conversions or no converted form comes back.
void PPCstPass::Impl::vConvert(std::string_view key, std::string* value)
{
    CFOwned<CFStringRef> cfKey(cfCreateText(key));
    if (!cfKey || !MyTicketIsConvertedKey(session, cfKey.get()))
        return;
    CFOwned<CFStringRef> cfValue(cfCreateText(*value));
    if (CFStringRef converted = MyTicketGetConvertedSetting(session, cfKey.get(), cfValue.get(), 1))
        *value = NSStringToUTF8(converted);
}

// The order a key's value is looked for: the print settings (a text, or for "PageSize" the
// paper name), then, for a key they do not hold at all, the PPD's default; its converted form
// replaces what was found. Without any, its integer from the print settings or page format.
void PPCstPass::Impl::vResolve(Constant* c)
{
    CFOwned<CFStringRef> cfKey(cfCreateText(c->key));
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session);
    CFTypeRef value = settings && cfKey ? QVDictionaryGetValue(settings, cfKey.get()) : nullptr;
    int kind = iLeafwisePPDinDBKind(c->key);
    // lookup sends the keys without a row field here: the punch and staple options may get a text,
    // index print and tab position stay without one. None of them falls back to the PPD or to an
    // integer, so integer keeps its -1.
    if (kind >= 0) {
        // The per-page keys that are not the row's: the print settings or nothing, as text.
        if (kind != kPPinDBIndexPrint && kind != kPPinDBTabPosition && value &&
            CFGetTypeID(value) == CFStringGetTypeID()) {
            c->hasText = true;
            c->text = NSStringToUTF8(static_cast<CFStringRef>(value));
            vConvert(c->key, &c->text);
        }
        return;
    }
    auto cached = std::find_if(pairs.begin(), pairs.end(),
                               [&](const auto& pair) { return pair.first == c->key; });
    // pairs keeps the text as it was found; the conversion further down changes just the copy in
    // c->text.
    if (cached != pairs.end()) {
        c->hasText = true;
        c->text = cached->second;
    } else if (value && CFGetTypeID(value) == CFStringGetTypeID()) {
        c->hasText = true;
        c->text = NSStringToUTF8(static_cast<CFStringRef>(value));
        pairs.emplace_back(c->key, c->text);
    } else if (c->key == "PageSize" && !value) {
        // The paper name may be borrowed or handed over; it is released only if owned comes back
        // true.
        bool owned = false;
        CFStringRef paper = GetPaperNameByStandardTicketArgument(&owned, session);
        if (paper) {
            c->hasText = true;
            c->text = NSStringToUTF8(paper);
            pairs.emplace_back(c->key, c->text);
            if (owned)
                CFRelease(paper);
        }
    }
    // The default stands in only for a key that is absent. One held as a number has a value but no
    // text, and goes on to the integers below.
    if (!c->hasText && !value && useDefaults) {
        CFOwned<CFStringRef> choice(cfPPGetPpdSelectionArgument(cfKey.get(), owner, 1, context));
        if (choice) {
            c->hasText = true;
            c->text = NSStringToUTF8(choice.get());
        }
    }
    if (c->hasText) {
        vConvert(c->key, &c->text);
        return;
    }
    SInt32 number = 0;
    // The page format is asked only if the print settings fail. If both fail the integer is 0, not
    // the -1 that marks a comparison by text.
    if (PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(session, c->key.c_str(), &number) != 0 &&
        PDECustomGetJobTicketSInt32DictPMPageFormatRef(session, c->key.c_str(), &number) != 0)
        number = 0;
    c->integer = number;
}

const PPCstPass::Impl::Constant& PPCstPass::Impl::constant(std::string_view key)
{
    for (const Constant& known : constants) {
        if (known.key == key)
            return known;
    }
    // The entry stays even if nothing was found, so a key is resolved once per pass.
    constants.emplace_back();
    Constant& c = constants.back();
    c.key.assign(key.data(), key.size());
    vResolve(&c);
    return c;
}

// Sets exactly one source, and bHolds depends on that: PP-StapleSet gets a row kind, while
// PP-StapleOption and PageSize get a constant.
PPCstPass::Impl::Lookup PPCstPass::Impl::lookup(std::string_view key)
{
    Lookup found;
    int kind = iLeafwisePPDinDBKind(key);
    if (kind >= 0 && kRowField[kind] >= 0)
        found.rowKind = kind;
    else
        found.constant = &constant(key);
    return found;
}

const PPCstPass::Impl::RowValues* PPCstPass::Impl::rowValues(int64_t list, int64_t row)
{
    if (!context || list < 0 || list >= kLeafwiseListCount)
        return nullptr;
    const _ListDetailTable* table = context->listEditDialogDetailListTable[list];
    int64_t perList = context->maxDetailCount + 3;
    if (!table || row < 0 || row >= perList)
        return nullptr;
    // Sized once for all lists, so maxDetailCount must not change during a pass. With
    // maxDetailCount 10 a list takes 13 places, and row 4 of list 2 is at 2 * 13 + 4 = 30.
    if (rows.empty())
        rows.resize(static_cast<size_t>(kLeafwiseListCount * perList));
    std::unique_ptr<RowValues>& values = rows[static_cast<size_t>(list * perList + row)];
    if (values)
        return values.get();
    values = std::make_unique<RowValues>();
    for (int kind = 0; kind <= kPPinDBFinishStapling; ++kind) {
        // has stays false for kinds outside the row and for fields without a key, which sets them
        // apart from an empty text.
        CFStringRef key = kRowField[kind] >= 0 ? table[row].keys[kRowField[kind]] : nullptr;
        if (!key)
            continue;
        values->has[kind] = true;
        values->text[kind] = NSStringToUTF8(key);
        vConvert(sRowKeyword(gstPPDinDB[kind]), &values->text[kind]);
    }
    return values.get();
}

PPCstPass::Impl::Plan& PPCstPass::Impl::plan(const CstDefinition& record, const CSTHelpTable& table)
{
    auto known = plans.find(&record);
    if (known != plans.end())
        return known->second;
    // Inserted before the checks, so a record with an unusable condition block is remembered as
    // not valid. The map is keyed by address and the lookups hold views into the table, so the
    // table has to outlive the pass.
    Plan& made = plans[&record];
    if (!table.conditionBlocks || record.conditionBlock < 0 ||
        record.conditionBlock >= table.blockCount)
        return made;
    const CstConditionBlock& block = table.conditionBlocks[record.conditionBlock];
    int count = std::clamp<int>(record.conditionCount, 0, kCstMaxConditions);
    // Looked through first so that no key is resolved for a block that will be refused.
    for (int i = 0; i < count; ++i) {
        if (!block.conditions[i])
            return made;
    }
    for (int i = 0; i < count; ++i) {
        const CstCondition& condition = *block.conditions[i];
        Lookup found = lookup(sCstFieldView(condition.key));
        found.op = condition.op;
        found.number = condition.number;
        found.value = sCstFieldView(condition.value);
        made.conditions.push_back(found);
    }
    bool itemRecord = record.kind == kCstKindDisableItems || record.kind == kCstKindWarningIcon;
    // An item record with an empty target2 value names no choice, so it is not narrowed to the
    // rows using one.
    made.checkTarget = itemRecord && !sCstFieldView(record.target2.value).empty();
    if (made.checkTarget) {
        made.target = lookup(sCstFieldView(record.target2.key));
        made.target.value = sCstFieldView(record.target2.value);
    }
    made.valid = true;
    return made;
}

bool PPCstPass::Impl::bHolds(const Plan& plan, const CstDefinition& record,
                             const RowValues& row) const
{
    if (!plan.valid)
        return false;
    // Row values come with integer -1 and are compared as text; a constant may bring a number
    // instead.
    auto value = [&](const Lookup& from, std::string_view* text, int32_t* integer) {
        if (from.rowKind >= 0) {
            *text = row.text[from.rowKind];
            *integer = -1;
            return row.has[from.rowKind];
        }
        *text = from.constant->text;
        *integer = from.constant->integer;
        return from.constant->hasText;
    };
    // An item record concerns only the rows that use its choice: that is asked first, as it
    // rules most records out for a row at the cost of one comparison.
    if (plan.checkTarget) {
        std::string_view text;
        int32_t integer = -1;
        if (!value(plan.target, &text, &integer) || text != plan.target.value)
            return false;
    }
    bool marks[kCstMaxConditions];
    int count = static_cast<int>(plan.conditions.size());
    for (int i = 0; i < count; ++i) {
        const Lookup& test = plan.conditions[i];
        std::string_view text;
        int32_t integer = -1;
        bool hasText = value(test, &text, &integer);
        marks[i] = bCstCompareValues(test.op, test.number, test.value, hasText, text, integer);
    }
    return bCstExpressionHolds(marks, count, record.tokens, record.tokenCount,
                               CstDialect::Leafwise);
}

// Answers for a single record and row from the caches of the pass, so repeated calls with one pass
// resolve keys and rows once. The row is looked up first, and without it no plan is made.
bool bPPCstMatchConditionArgument(const CstDefinition* record, int64_t listIndex, int64_t rowIndex,
                                  PPCstPass* pass, _LeafWisePluginContextBlock* context,
                                  int selectorFlag)
{
    if (!record || !pass || !context)
        return false;
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(context->QVSession, selectorFlag);
    if (!table)
        return false;
    PPCstPass::Impl& impl = pass->impl();
    const PPCstPass::Impl::RowValues* row = impl.rowValues(listIndex, rowIndex);
    return row && impl.bHolds(impl.plan(*record, *table), *record, *row);
}

// Finds the PPD's default choice for a key; the caller owns the result, NULL if there is none.
// With a pass, its PPD is shared, and a nonzero useFlag also reads and fills its defaults. Without
// one, the PPD is opened and closed here.
CFStringRef cfPPGetPpdSelectionArgument(CFStringRef key, PPCstPass* pass, int useFlag,
                                        _LeafWisePluginContextBlock* context)
{
    if (!key || !context)
        return nullptr;
    std::string keyword = NSStringToUTF8(key);
    PPCstPass::Pairs* known = pass && useFlag ? &pass->impl().defaults : nullptr;
    if (known) {
        for (const auto& pair : *known) {
            if (pair.first == keyword)
                return cfCreateText(pair.second);
        }
    }
    PPDReference own = nullptr;
    PPDReference ppd = pass ? pass->impl().ppd() : nullptr;
    if (!pass && GetPPDReference(context->QVSession, &own) == 0)
        ppd = own;
    _PPDUIOptionTiny option;
    CFStringRef choice = nullptr;
    if (ppd && SetupPPDUIOptionTiny(ppd, keyword.c_str(), &option)) {
        // The array goes with the option, so the choice is retained before the option is freed. A
        // negative index means no default.
        if (option.defaultIndex >= 0)
            choice = static_cast<CFStringRef>(
                CFRetain(CFArrayGetValueAtIndex(option.keys, option.defaultIndex)));
        FreePPDUIOptionTiny(&option);
    }
    FreePPDReference(own);
    // Only a choice that was found is kept; a key without one is looked up again next time.
    if (choice && known)
        known->emplace_back(keyword, NSStringToUTF8(choice));
    return choice;
}
