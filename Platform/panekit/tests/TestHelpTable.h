#pragma once
// A constraint help table built in a test, laid out as panekit lays out its own, put in place
// of the print dialog's table while the object lives: for the records panekit's table built
// from a PPD never holds (value changes, hints) and for records that are not what a table
// should hold.

#include <deque>
#include <initializer_list>
#include <vector>

#include "panekit/QVConstraintHelp.h"

class TestHelpTable
{
public:
    explicit TestHelpTable(QVSession session);
    ~TestHelpTable();
    TestHelpTable(const TestHelpTable&) = delete;
    TestHelpTable& operator=(const TestHelpTable&) = delete;

    // A record over a condition block of its own; target is also its target2. The record may
    // be changed until install.
    CstDefinition& add(int32_t kind, std::initializer_list<CstCondition> conditions,
                       const CstCondition& target, std::initializer_list<CstOption> options,
                       std::initializer_list<int32_t> tokens = {});
    // Copies of every record of a table (panekit's, built from a PPD) up to its end.
    void addRecordsOf(const CSTHelpTable* other);
    // Makes the table the dialog's (both selector flags).
    void install();

    CSTHelpTable table{};

private:
    QVSession mSession;
    const CSTHelpTable* mSaved = nullptr;
    std::deque<CstCondition> mConditions;
    std::vector<CstConditionBlock> mBlocks;
    std::deque<CstDefinition> mRecords;
    std::deque<std::vector<CstOption>> mOptions;
    std::deque<std::vector<int32_t>> mTokens;
    std::vector<const CstDefinition*> mList;
};
