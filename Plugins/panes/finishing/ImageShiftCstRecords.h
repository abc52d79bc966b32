#pragma once
// The conditions and targets the image-shift dialogs' static constraint tables share. Static
// data, usable in constant tables.

#include "common/CstEvaluator.h"

// The back side follows the front.
inline constexpr CstCondition kImageShiftBackAutoOn[] = {
    {"BackAutoSetup", "Checked", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// The save box is off.
inline constexpr CstCondition kImageShiftSaveOff[] = {
    {"ImageShiftSaveSettings", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// The back group (its radio group takes the rest along through the key table) and the
// do-not-show box, which goes off too.
inline constexpr CstCondition kImageShiftBackGroup = {"BackUDShift", "", 0, kCstOpEnd};
inline constexpr CstCondition kImageShiftDontShowOff = {"ImageShiftSaveSettingsDontShow",
                                                        "UnChecked", 0, kCstOpSetValue};
