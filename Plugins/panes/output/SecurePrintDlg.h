#pragma once
// The base of the secure print dialogs: the ID and password the printer asks for before it
// releases a held job, saved as "SecureName" and "SecureKey" (both encoded). Three variants
// fill the "SecurePrint" role:
//   1M  ID and password, save and do-not-show boxes;
//   1P  a password only, in a plain and a masked twin field of which the hide box shows one;
//   2M  ID and password, whose behaviour follows one of six modes decided on every show
//       (shown from the pane or at print time, the administrator's secure-print pop-up, the
//       user's save flag).
// The minimum lengths follow the print settings' "PopupSecureMode" ("ID", "IDPW"). Passwords
// never appear in the clear in a summary. Also what the three variants share. Main thread.

#include <cstdint>

#include "OutputDialogMessages.h"
#include "OutputPluginContext.h"
#include "common/CstEvaluator.h"
#include "panekit/QVSubWindow.h"

class SecurePrintDlg : public QVSubWindow, public OutputPopupableDialog
{
public:
    bool isDialogPopupable() override { return false; }

    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
    PDEControlTableRef mCTLtableRef = nullptr;
    // The fields' initial minimum lengths, taken on the first show (65535: not yet).
    uint16_t mBakIDMinLength = 65535;
    uint16_t mBakPWMinLength = 65535;
};

// While the save box is off, the do-not-show box is off (the table of every variant; ended by
// a record of kind 1023, static).
extern const CstDefinition kSecurePrintConstraints[];

// The text limits of a field of the table, NULL when it has no such control.
ControlTextInfo* pSecurePrintTextInfo(PDEControlTableRef table, int controlID);

// panekit appends a row's line only while its control is shown; a hidden row leaves the last
// line to another row.
bool bSecurePrintRowShown(PDEControlTableRef table, int controlID);
