// A constraint help table built in a test.

#include "TestHelpTable.h"

#include "panekit/QVCoreContext.h"

// Builds a constraint table from records given by a test and swaps it into the session's core
// context until the object goes. add and addRecordsOf gather the parts in the member containers,
// and install points the public table at them. The records and the table hold pointers into those
// containers, so the object must outlive their use, and install must follow the last add.
TestHelpTable::TestHelpTable(QVSession session) : mSession(session)
{
    mSaved = PDECoreGetCSTHelpTablePtrArgument(session, 0);
}

TestHelpTable::~TestHelpTable()
{
    // The context may be gone by now, so it is looked up again rather than kept.
    if (QVCoreContext* core = QVPDECoreGetContextArgument(mSession))
        core->cstHelpTable = mSaved;
}

CstDefinition& TestHelpTable::add(int32_t kind, std::initializer_list<CstCondition> conditions,
                                  const CstCondition& target,
                                  std::initializer_list<CstOption> options,
                                  std::initializer_list<int32_t> tokens)
{
    CstConditionBlock block{};
    int count = 0;
    for (const CstCondition& condition : conditions) {
        mConditions.push_back(condition);
        // The address stays good as more conditions come, because a deque does not move its
        // elements on push_back. The caller must give no more conditions than a block has room
        // for.
        block.conditions[count++] = &mConditions.back();
    }
    CstDefinition record{};
    record.kind = kind;
    // Taken before the push, so the size is the new block's index: 0 for the first record, 1 for
    // the second. An index survives the vector's growth where a pointer would not.
    record.conditionBlock = static_cast<int32_t>(mBlocks.size());
    record.conditionCount = static_cast<int8_t>(count);
    mBlocks.push_back(block);
    mTokens.emplace_back(tokens);
    record.tokenCount = static_cast<int32_t>(mTokens.back().size());
    record.tokens = mTokens.back().empty() ? nullptr : mTokens.back().data();
    record.target = target;
    record.target2 = target;
    mOptions.emplace_back(options);
    record.optionCount = static_cast<int8_t>(mOptions.back().size());
    record.options = mOptions.back().empty() ? nullptr : mOptions.back().data();
    mRecords.push_back(record);
    return mRecords.back();
}

void TestHelpTable::install()
{
    // Lets install be called again after more records are added.
    mList.clear();
    for (const CstDefinition& record : mRecords)
        mList.push_back(&record);
    // Ends the list for readers that walk to null, as addRecordsOf does. constraintCount leaves it
    // out: two records give three entries and a count of 2.
    mList.push_back(nullptr);
    table.blockCount = static_cast<int32_t>(mBlocks.size());
    table.conditionBlocks = mBlocks.data();
    table.constraintCount = static_cast<int32_t>(mRecords.size());
    table.constraints = mList.data();
    if (QVCoreContext* core = QVPDECoreGetContextArgument(mSession))
        core->cstHelpTable = &table;
}

void TestHelpTable::addRecordsOf(const CSTHelpTable* other)
{
    for (const CstDefinition* const* r = other ? other->constraints : nullptr; r && *r; ++r) {
        const CstDefinition& record = **r;
        if (bCstIsEnd(record))
            return;
        // Added without conditions to get a fresh block, token list and option list, each then
        // reached through back().
        CstDefinition& copy = add(record.kind, {}, record.target, {});
        CstConditionBlock& block = mBlocks.back();
        const CstConditionBlock& from = other->conditionBlocks[record.conditionBlock];
        for (int i = 0; i < record.conditionCount; ++i) {
            mConditions.push_back(*from.conditions[i]);
            block.conditions[i] = &mConditions.back();
        }
        copy.conditionCount = record.conditionCount;
        copy.target2 = record.target2;
        mTokens.back().assign(record.tokens, record.tokens + (record.tokens ? record.tokenCount : 0));
        copy.tokenCount = static_cast<int32_t>(mTokens.back().size());
        // Set again after assign, which may have moved the tokens.
        copy.tokens = mTokens.back().empty() ? nullptr : mTokens.back().data();
        mOptions.back().assign(record.options, record.options + record.optionCount);
        copy.optionCount = record.optionCount;
        copy.options = mOptions.back().data();
    }
}
