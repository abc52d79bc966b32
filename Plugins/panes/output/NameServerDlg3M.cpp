// The name-server login dialog 3M.

#include "NameServerDlg3M.h"

#include "OutputConstraintRecords.h"
#include "OutputPolicy.h"
#include "panekit/PDEJobTicket.h"

namespace {

// Values go by position into the struct that NameServerDlg1M declares, so the order must follow
// its members, not the numbers: 18019 and 18020 stand between 18014 and 18015 for that reason.
const NameServerDlg1M::Controls k3MControls = {
    18001, 18002, 18003, 18004, 18005, 18006, 18007, 18008, 18009, 18010, 18011,
    18012, 18013, 18014, 18019, 18020, 18015, 18016, 18017, 18018, "3M",
};

// With the setting at "None", three records take away "NameServer", "Device" and "DeviceSection",
// which leaves the type "None".
constexpr CstCondition kEnableNone[] = {
    {"NameServerEnable", "None", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// With the setting at "NameServer", the three other types go and "NameServer" alone is left.
constexpr CstCondition kEnableNameServer[] = {
    {"NameServerEnable", "NameServer", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Only "None" is taken away here, so the user must log in but may still pick "NameServer",
// "Device" or "DeviceSection".
constexpr CstCondition kEnableDeviceName[] = {
    {"NameServerEnable", "DeviceName", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// The four type targets are single conditions, not lists: each names the one choice that a record
// disables, so the end mark sits in the entry itself.
constexpr CstCondition kTypeNone = {"NameCertServerType", "None", -1, kCstOpEnd};
constexpr CstCondition kTypeNameServer = {"NameCertServerType", "NameServer", -1, kCstOpEnd};
constexpr CstCondition kTypeDevice = {"NameCertServerType", "Device", -1, kCstOpEnd};
constexpr CstCondition kTypeDeviceSection = {"NameCertServerType", "DeviceSection", -1,
                                             kCstOpEnd};

// A device login uses neither project nor server name; user name and password stay open unless the
// public user is on.
constexpr CstCondition kDevice[] = {
    {"NameCertServerType", "Device", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Unlike "Device", this type keeps the project code and project password, so only the server name
// is disabled.
constexpr CstCondition kDeviceSection[] = {
    {"NameCertServerType", "DeviceSection", -1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// The public user of the name server or the device: no credentials at all.
constexpr CstCondition kPublicOfServerOrDevice[] = {
    {"NameCertServerType", "NameServer", -1, kCstOpEqual},
    {"NameCertServerType", "Device", -1, kCstOpEqual},
    {"NameServerPublic", "True", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Numbers index the conditions above and the tokens join them as (0 or 1) and 2. With type
// "Device" and the public box on, 0 fails, 1 and 2 hold, so the record applies. The records pass 3
// conditions, without the end entry, and 7 tokens; both counts must change along with the arrays.
constexpr int32_t kServerOrDeviceAndPublic[] = {0, 1, kCstTokenOr, kCstTokenPush, 2, kCstTokenPop,
                                                kCstTokenAnd};
// The public user of a device with accounts still gives the project.
constexpr CstCondition kPublicOfDeviceSection[] = {
    {"NameCertServerType", "DeviceSection", -1, kCstOpEqual},
    {"NameServerPublic", "True", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Both conditions must hold; the records that use it pass 2 conditions and 3 tokens.
constexpr int32_t kBoth[] = {0, 1, kCstTokenAnd};

// One field may be the target of several records. The server name has four: device, device with
// accounts, and the public-user case of each group.
constexpr CstCondition kUserName = {"NameServerUserName", "", -1, kCstOpEnd};
constexpr CstCondition kPassword = {"NameServerPassword", "", -1, kCstOpEnd};
constexpr CstCondition kProjectCode = {"NameServerProjectCode", "", -1, kCstOpEnd};
constexpr CstCondition kProjectPassword = {"NameServerProjectPassword", "", -1, kCstOpEnd};
constexpr CstCondition kServerName = {"NameServerName", "", -1, kCstOpEnd};

// The administrator's setting leaves the server types it allows; the type and the public
// user decide which credentials there are; those the administrator keeps cannot be changed.
// The public-user box is compared by its state: "True" is 1.
const CstDefinition kConstraints[] = {
    stOutputDisableChoiceRecord(kEnableNone, kTypeNameServer),
    stOutputDisableChoiceRecord(kEnableNone, kTypeDevice),
    stOutputDisableChoiceRecord(kEnableNone, kTypeDeviceSection),
    stOutputDisableChoiceRecord(kEnableNameServer, kTypeNone),
    stOutputDisableChoiceRecord(kEnableNameServer, kTypeDevice),
    stOutputDisableChoiceRecord(kEnableNameServer, kTypeDeviceSection),
    stOutputDisableChoiceRecord(kEnableDeviceName, kTypeNone),
    stOutputDisableRecord(kDevice, kProjectCode),
    stOutputDisableRecord(kDevice, kProjectPassword),
    stOutputDisableRecord(kDevice, kServerName),
    stOutputDisableRecord(kDeviceSection, kServerName),
    stOutputDisableRecordWhen(kPublicOfServerOrDevice, 3, kServerOrDeviceAndPublic, 7, kUserName),
    stOutputDisableRecordWhen(kPublicOfServerOrDevice, 3, kServerOrDeviceAndPublic, 7, kPassword),
    stOutputDisableRecordWhen(kPublicOfServerOrDevice, 3, kServerOrDeviceAndPublic, 7,
                              kProjectCode),
    stOutputDisableRecordWhen(kPublicOfServerOrDevice, 3, kServerOrDeviceAndPublic, 7,
                              kProjectPassword),
    stOutputDisableRecordWhen(kPublicOfServerOrDevice, 3, kServerOrDeviceAndPublic, 7,
                              kServerName),
    stOutputDisableRecordWhen(kPublicOfDeviceSection, 2, kBoth, 3, kUserName),
    stOutputDisableRecordWhen(kPublicOfDeviceSection, 2, kBoth, 3, kPassword),
    stOutputDisableRecordWhen(kPublicOfDeviceSection, 2, kBoth, 3, kServerName),
    stOutputDisableRecord(kOutputCredentialsKept, kUserName),
    stOutputDisableRecord(kOutputCredentialsKept, kPassword),
    kOutputEndRecord,
};

} // namespace

// The base class gets the 3M's control table, so its shared code works on this dialog's controls.
NameServerDlg3M::NameServerDlg3M() : NameServerDlg1M(k3MControls)
{
}

// This table stands in place of the 1M's and is not joined to it, so a rule the 3M needs must be
// listed in kConstraints. The table is static; the caller does not free it.
const CstDefinition* NameServerDlg3M::CMCstTableSOLID()
{
    return kConstraints;
}

void NameServerDlg3M::CMMakeCTLtable()
{
    // Only the two controls the 3M adds are passed here. Both pointers are null until they are
    // set, so that has to happen before this call.
    vInitControls(oNameServerCertServerTypeLabel, oNameServerCertServerTypeList);
}

void NameServerDlg3M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    // A row this dialog does not summarise adds nothing, neither the server type nor the 1M's
    // rows.
    if (!bSummarises(row))
        return;
    vAddRow(Label, Value, "ServerType",
            CoreJobTicketGetPpdAliasArgument(CFSTR("NameCertServerType"), session()),
            IndentOn ? 4 : 0);
    // Called last so that the server type stands above the credentials it governs.
    NameServerDlg1M::CMSummary(row, Label, Value, IndentOn);
}
