#pragma once
// What the Output dialogs' static constraint tables are made of: records that disable their
// target control (and, with a target op of 1008, set it to the target's number) or one choice
// of a pop-up, and the conditions that more than one dialog tests. Static data, usable in
// constant tables.

#include "common/CstEvaluator.h"

inline constexpr CstOption kOutputDisable[] = {{kCstActionDisable, 0}};

// One condition array (ended by op 1021), no expression.
constexpr CstDefinition stOutputDisableRecord(const CstCondition* conditions,
                                              const CstCondition& target)
{
    return {kCstKindValueChange, 0, 1, conditions, 0, nullptr, target, target, 1, kOutputDisable};
}

// Conditions joined by a postfix expression (count conditions, then op 1021).
constexpr CstDefinition stOutputDisableRecordWhen(const CstCondition* conditions, int8_t count,
                                                  const int32_t* tokens, int32_t tokenCount,
                                                  const CstCondition& target)
{
    return {kCstKindValueChange, 0, count, conditions, tokenCount, tokens, target, target, 1,
            kOutputDisable};
}

// Disables one choice of the target pop-up: the one the target's value names.
constexpr CstDefinition stOutputDisableChoiceRecord(const CstCondition* conditions,
                                                    const CstCondition& choice)
{
    return {kCstKindDisableItems, 0, 1, conditions, 0, nullptr, choice, choice, 1, kOutputDisable};
}

inline constexpr CstDefinition kOutputEndRecord = {kCstKindEnd, 0,  0,  nullptr, 0,
                                                   nullptr,     {}, {}, 0,       nullptr};

// The user authentication's user type is public: there is no name or password to give.
inline constexpr CstCondition kOutputPublicUser[] = {
    {"UserType", "Public", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// The administrator keeps the authentication credentials: the user cannot change them.
inline constexpr CstCondition kOutputCredentialsKept[] = {
    {"CertSimpleAuthReq", "True", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
inline constexpr CstCondition kOutputUserNameTarget = {"UserName", "", 0, kCstOpEnd};
inline constexpr CstCondition kOutputUserKeyTarget = {"UserKey", "", 0, kCstOpEnd};
