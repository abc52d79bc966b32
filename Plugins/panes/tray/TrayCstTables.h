#pragma once
// The static constraint tables of the Tray panes and dialogs (CMCstTableSOLID), which panekit
// applies itself. Each ends with a record of kind 1023.

#include "common/CstEvaluator.h"

// No constraints of their own.
extern const CstDefinition cstDefinitionTrayMain1M[];
extern const CstDefinition cstDefinitionTrayMain1P[];
extern const CstDefinition cstDefinitionTrayList1M[];
extern const CstDefinition cstDefinitionTrayList2M[];
extern const CstDefinition cstDefinitionPaperType2M[];

// While a tray from "Tray1" to "Tray5" or the manual feed is chosen, the paper type button is
// set to 0 and disabled.
extern const CstCondition conditionsTrayMain2M_0000[];
extern const int32_t conditions2ndTrayMain2M_0000[];
extern const CstOption optionsTrayMain2M_0000[];
extern const CstDefinition cstDefinitionTrayMain2M[];

// While the save-settings box is unchecked, the do-not-show box is unchecked and disabled.
extern const CstDefinition cstDefinitionCarbonCopy1M[];
