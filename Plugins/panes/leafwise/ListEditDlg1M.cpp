// The list-edit dialog's control table.

#include "ListEditDlg.h"

// Ties each control ID to its outlet, its kind and, where the control stands for a setting, the
// PPD-style keyword it is bound to. The outlets must be connected before the call, because their
// pointers are read while the array is filled; an outlet connected later would be entered as NULL.
// The resulting table goes into mCTLtableRef, through which the base class finds its controls by
// ID without knowing the outlets. A control added to the dialog therefore needs a row here before
// code such as pControl or vFocus can reach it.
void ListEditDlg1M::CMMakeCTLtable()
{
    // The tab paper controls are bound here, as the plug-in's key table names them; only the
    // conflict resolution changes their values in a row.
    const _CTLTableEntry table[] = {
        {3001, oListNameText, kQVControlEditText, "PP-ListName"},
        {3002, oPunchOptionButton, kQVControlPushButton, "PP-PunchOption"},
        {3003, oPunchOptionText, kQVControlStaticText, nullptr},
        {3004, oStapleOptionButton, kQVControlPushButton, "PP-StapleOption"},
        {3005, oStapleOptionText, kQVControlStaticText, nullptr},
        {3006, oListTableView, kQVControlList, nullptr},
        {3007, oUpButton, kQVControlPushButton, nullptr},
        {3008, oDownButton, kQVControlPushButton, nullptr},
        {3009, oAddButton, kQVControlPushButton, nullptr},
        {3010, oDeleteButton, kQVControlPushButton, nullptr},
        {3011, oTabSetButton, kQVControlPushButton, nullptr},
        {3100, oPreviewBox, kQVControlGroupBox, nullptr},
        {3101, oPreviewPageText, kQVControlStaticText, nullptr},
        {3104, oPreviewPicture, kQVControlPicture, nullptr},
        {3200, oSettingBox, kQVControlGroupBox, nullptr},
        {3201, oPageNumberLabel, kQVControlStaticText, nullptr},
        {3202, oPageNumberText, kQVControlEditText, "PP-PageNumber"},
        {3203, oPageNumberExample, kQVControlStaticText, nullptr},
        {3204, oPrintTypeLabel, kQVControlStaticText, nullptr},
        {3205, oPrintTypePopup, kQVControlPopup, "PP-PrintType"},
        {3206, oPaperSourceLabel, kQVControlStaticText, nullptr},
        {3207, oPaperSourcePopup, kQVControlPopup, "PP-InputSlot"},
        {3208, oPunchLabel, kQVControlStaticText, nullptr},
        {3209, oPunchPopup, kQVControlPopup, "PP-PunchSet"},
        {3210, oTabPaperCheckBox, kQVControlCheckBox, "PP-IndexPrint"},
        {3211, oTabPaperPopup, kQVControlPopup, "PP-TabPosition"},
        {3212, oTextOnTabCheckBox, kQVControlCheckBox, "PP-TextOnTab"},
        {3213, oTextOnTabButton, kQVControlPushButton, nullptr},
        {3214, oStapleLabel, kQVControlStaticText, nullptr},
        {3215, oStaplePopup, kQVControlPopup, "PP-StapleSet"},
        {3216, oFinishStaplingCheckBox, kQVControlCheckBox, "PP-FinishStapling"},
        {3217, oConstraintsCheckBox, kQVControlCheckBox, "PP-Constraints"},
        {3300, oOKButton, kQVControlPushButton, nullptr},
        {3301, oCancelButton, kQVControlPushButton, nullptr},
        {3302, oMessageIcon, kQVControlIcon, nullptr},
        {3302, oMessageIcon, kQVControlIcon, nullptr},
        {3304, oHelpIcon, kQVControlIcon, nullptr},
        {3500, oPageNumberHelpIcon, kQVControlIcon, nullptr},
        {3501, oPrintTypeTextIcon, kQVControlIcon, nullptr},
        {3502, oPrintTypeIcon, kQVControlIcon, nullptr},
        {3503, oPaperSourceTextIcon, kQVControlIcon, nullptr},
        {3504, oPaperSourceIcon, kQVControlIcon, nullptr},
        {3505, oPunchTextIcon, kQVControlIcon, nullptr},
        {3506, oPunchIcon, kQVControlIcon, nullptr},
        {3507, oTabPaperCheckIcon, kQVControlIcon, nullptr},
        {3508, oTabPaperIcon, kQVControlIcon, nullptr},
        {3509, oTextOnTabIcon, kQVControlIcon, nullptr},
        {3510, oStapleTextIcon, kQVControlIcon, nullptr},
        {3511, oStapleIcon, kQVControlIcon, nullptr},
        {3512, oFinishStaplingIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // No length is passed, so the all-zero row has to stay last to mark the end. The two IDs name
    // the OK and Cancel rows above and must change along with them, as must the lookups of 3300
    // and 3301 in CMInitialize. That method also passes the table on to the plug-in's block, so
    // this call has to come first.
    mCTLtableRef = SpInitControls(table, 3300, 3301);
}
