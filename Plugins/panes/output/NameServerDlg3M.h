#pragma once
// The name-server login dialog 3M: the 1M with the authentication server type
// ("NameCertServerType": "None", "NameServer", "Device", "DeviceSection"), whose choices follow
// the administrator's name-server setting and which decides the fields the user fills.
// Main thread.

#include "AppKit/NSPopUpButton.h"
#include "NameServerDlg1M.h"

class NameServerDlg3M : public NameServerDlg1M
{
public:
    NameServerDlg3M();

    NSTextField* oNameServerCertServerTypeLabel = nullptr;
    NSPopUpButton* oNameServerCertServerTypeList = nullptr;

    const CstDefinition* CMCstTableSOLID() override;
    void CMMakeCTLtable() override;
    // The server type's row, then the 1M's rows.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
};
