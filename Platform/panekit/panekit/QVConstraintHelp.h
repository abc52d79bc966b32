#pragma once
// The constraint help table: the print dialog's constraint records in the format of
// common/CstEvaluator.h, for the panes that evaluate constraints themselves (the tray list, the
// per-page rows). panekit builds it from the PPD's UIConstraints: each constraint "*A a *B b"
// gives, for every choice of B it names (every choice but "None", "Off" and "False" when it
// names none), a record of kind 1027 (disable that pop-up item) and one of kind 1028 (warning
// icon on it), both with the option {1032, 0}, a target whose number is -1 (the item is found
// by its choice key) and, as conditions, "A == a" or, when the constraint names no choice of A,
// "A != None and A != Off and A != False". Both selector flags give the same table, which the
// sessions of one print dialog share (the core context holds it, QVCoreContext.h). Main thread.

#include "CoreFoundation/CoreFoundation.h"
#include "common/CstEvaluator.h"
#include "panekit/PaneTypes.h"

// A condition block: a record uses its first conditionCount pointers.
struct CstConditionBlock
{
    const CstCondition* conditions[kCstMaxConditions];
};

struct CSTHelpTable
{
    int32_t blockCount;
    const CstConditionBlock* conditionBlocks;
    // Greater than 0 when the PPD has constraints.
    int32_t constraintCount;
    // The records in evaluation order, ended by NULL.
    const CstDefinition* const* constraints;
};

// One key and value of bMatchLimitedConditionArgument (borrowed strings).
struct QVCstKeyValue
{
    CFStringRef key;
    CFStringRef value;
};

// Builds (again) the dialog's help table from the session's PPD: 0, -50 without a session,
// -43 without a PPD.
PANEKIT_API OSStatus PDECoreCreateCSTHelpTableArgument(QVSession session, int selectorFlag);
// The table (borrowed, valid until it is built again or the print dialog ends), NULL before it
// was built.
PANEKIT_API const CSTHelpTable* PDECoreGetCSTHelpTablePtrArgument(QVSession session,
                                                                  int selectorFlag);
// Whether a record of the kind limits one of the targets (key and value) while the conditions
// hold: the given pairs stand in for the print settings, other keys take the print settings'
// value. level is accepted for the platform's signature. The table is built when missing.
PANEKIT_API bool bMatchLimitedConditionArgument(QVSession session, const QVCstKeyValue* conditions,
                                                const QVCstKeyValue* targets, int conditionCount,
                                                int targetCount, int level, int kind,
                                                int selectorFlag);
// Shows a hint: the text goes into the hint control of the help information.
PANEKIT_API void PDECoreCSTHelpDisplayArgument(CFStringRef message, QVSession session,
                                               _HelpControlInfo* help);
