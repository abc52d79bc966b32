#pragma once
// What the Output dialogs' static constraint tables are made of: records that disable their
// target control (and, with a target op of 1008, set it to the target's number), and the
// conditions that more than one dialog tests. Static data, usable in constant tables.

#include "common/CstEvaluator.h"

inline constexpr CstOption kOutputDisable[] = {{kCstActionDisable, 0}};

// One condition array (ended by op 1021), no expression.
constexpr CstDefinition stOutputDisableRecord(const CstCondition* conditions,
                                              const CstCondition& target)
{
    return {kCstKindValueChange, 0, 1, conditions, 0, nullptr, target, target, 1, kOutputDisable};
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
