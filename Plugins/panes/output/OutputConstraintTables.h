#pragma once
// The main Output pane's static constraint tables: while the name server is on, user
// authentication is forced on and account track off, both disabled. The pane enforces the
// same rule itself in its update cycle; these tables only ever act in the same direction.

#include "common/CstEvaluator.h"

// Ended by a record of kind 1023. Borrowed, static.
extern const CstDefinition cstDefinitionOutputMain1M[];
// The table for printers whose account-track dialog type is "1P"; same effect.
extern const CstDefinition cstDefinitionOutputMain1P[];
