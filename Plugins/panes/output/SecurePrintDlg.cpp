// What the secure print dialogs share: their constraint table and the lookups of their fields.

#include "SecurePrintDlg.h"

#include "OutputConstraintRecords.h"

namespace {

const CstCondition kSaveOff[] = {
    {"SecureSaveConfig", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstCondition kDontShowOff = {"SecureDoNotShowDialog", "UnChecked", 0, kCstOpSetValue};

} // namespace

const CstDefinition kSecurePrintConstraints[] = {
    stOutputDisableRecord(kSaveOff, kDontShowOff),
    kOutputEndRecord,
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

