#pragma once
// The storage behind a session's constraint help table.

#include <deque>
#include <vector>

#include "panekit/QVConstraintHelp.h"

struct QVHelpTableStorage
{
    std::deque<CstCondition> conditions; // stable addresses
    std::vector<CstConditionBlock> blocks;
    std::deque<CstDefinition> records;
    std::vector<const CstDefinition*> list;
    CSTHelpTable table{};
};
