#pragma once
// The administrator dialogs: what the Output pane asks for at print time (the
// authentication, account-track and secure print pop-ups), whether credentials are kept in
// the administrator settings file ("CertSimpleAuthReq"), the name server (2M, 4M), the secure
// print pop-up mode (4M) and the encryption password (2M, 3M, 4M). The controls always show
// the administrator settings file and are stored there on OK, never in the user settings
// file; for a user who may not write the file every settable control is disabled. Variants:
//   1M  pop-ups and "CertSimpleAuthReq";
//   2M  1M with the name server, the encryption password and the printer's web service
//       (Acquire Info, the name-server screen refreshed on OK);
//   3M  1M with the encryption password;
//   4M  2M's controls in another window, with the secure print pop-up mode, and no printer
//       queries.
// This is the base: what every variant holds. Main thread.

#include <cstdint>

#include "OutputPluginContext.h"
#include "common/CstEvaluator.h"
#include "panekit/QVSubWindow.h"

class AdminDlg : public QVSubWindow
{
public:
    ~AdminDlg() override;

    _OutputPluginContextBlock* mPluginContext = nullptr;
    QVSession mQVSession = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;
    // The controls whose keys go into the administrator file (owned, from CMMakeCTLtable to
    // CMTerminate).
    int32_t* mPlistIDs = nullptr;
    int32_t mPlistIDCount = 0;
    // The administrator file may be written (refreshed at every show).
    bool mIsAdmin = false;
    // The encryption password in force when the dialog was shown: what the encoded values
    // are stored under until OK puts another one in force.
    CFOwned<CFStringRef> tmpCustomAESKey;
};

// The constraint tables (ended by a record of kind 1023, static). Every variant: while the
// encryption box is off, the password field is disabled and empty. 2M and 4M also: while
// the name server is on, the account-track pop-up is disabled and off (the name-server login
// replaces the pop-up at print time).
extern const CstDefinition kAdminConstraints[];
extern const CstDefinition kAdminNameServerConstraints[];

// Every variant's summary table: one row at which the dialog adds all its lines.
extern const _SummaryKeyTable kAdminSummaryTable[];
