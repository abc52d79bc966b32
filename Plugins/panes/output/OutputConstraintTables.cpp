// The main Output pane's static constraint tables.

#include "OutputConstraintTables.h"

namespace {

// "Name server on" is any of the spellings the administrator dialogs write. Read literally,
// a single "not equal True" condition would force authentication on exactly when the name
// server is off; the pane's rule is the reverse, and the tables follow the pane.
const CstCondition kNameServerOn[] = {
    {"NameServerEnable", "True", 1, kCstOpEqual},
    {"NameServerEnable", "NameServer", -1, kCstOpEqual},
    {"NameServerEnable", "DeviceName", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};

// Any of the three conditions.
const int32_t kAnyOfThree[] = {0, 1, kCstTokenOr, 2, kCstTokenOr, kCstTokenEnd};

const CstOption kDisable[] = {{kCstActionDisable, 0}};

constexpr CstCondition kAuthenticationOn = {"QVAuthentication", "True", 1, kCstOpSetValue};
constexpr CstCondition kAccountTrackOff = {"QVSection", "False", 0, kCstOpSetValue};

constexpr CstDefinition kEnd = {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr};

constexpr CstDefinition record(const CstCondition& target)
{
    return {kCstKindValueChange, 0, 3, kNameServerOn, 6, kAnyOfThree, target, target, 1, kDisable};
}

} // namespace

const CstDefinition cstDefinitionOutputMain1M[] = {
    record(kAuthenticationOn),
    record(kAccountTrackOff),
    kEnd,
};

const CstDefinition cstDefinitionOutputMain1P[] = {
    record(kAuthenticationOn),
    record(kAccountTrackOff),
    kEnd,
};
