// What the secure print dialogs share: their constraint table and the lookups of their fields.

#include "SecurePrintDlg.h"

namespace {

const CstCondition kSaveOff[] = {
    {"SecureSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
const CstOption kDisable[] = {{kCstActionDisable, 0}};
constexpr CstCondition kDontShowOff = {"SecureDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};

} // namespace

const CstDefinition kSecurePrintConstraints[] = {
    {kCstKindValueChange, 0, 1, kSaveOff, 0, nullptr, kDontShowOff, kDontShowOff, 1, kDisable},
    {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

ControlTextInfo* pSecurePrintTextInfo(PDEControlTableRef table, int controlID)
{
    return PDEControlDataTextInfo(PDEControlDataGetByID(table, controlID));
}

bool bSecurePrintRowShown(PDEControlTableRef table, int controlID)
{
    NSView* view = PDEControlDataControl(PDEControlDataGetByID(table, controlID));
    return view && !view->isHiddenOrHasHiddenAncestor();
}

