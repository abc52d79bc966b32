// What every administrator dialog holds: its tables.

#include "AdminDlg.h"

#include <cstdlib>

#include "OutputConstraintRecords.h"

namespace {

const CstCondition kEncryptionOff[] = {
    {"CustomAESEnable", "True", 1, kCstOpNotEqual},
    {"", "", -1, kCstOpEnd},
};
constexpr CstCondition kPasswordEmpty = {"CustomAESKeyInfo", "", 0, kCstOpSetValue};

// The name server is on with any of the choices the dialogs and older files write: the
// conditions are alternatives.
const CstCondition kNameServerOn[] = {
    {"NameServerEnable", "True", 1, kCstOpEqual},
    {"NameServerEnable", "NameServer", 1, kCstOpEqual},
    {"NameServerEnable", "DeviceName", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
const int32_t kAnyOfThree[] = {0, 1, kCstTokenOr, 2, kCstTokenOr, kCstTokenEnd};
constexpr CstCondition kAccountTrackOff = {"PopupAccountTrack", "False", 0, kCstOpSetValue};

constexpr CstDefinition kPasswordRecord = stOutputDisableRecord(kEncryptionOff, kPasswordEmpty);
constexpr CstDefinition kAccountTrackRecord = {
    kCstKindValueChange, 0, 3, kNameServerOn, 6, kAnyOfThree, kAccountTrackOff, kAccountTrackOff,
    1, kOutputDisable};

} // namespace

const CstDefinition kAdminConstraints[] = {kPasswordRecord, kOutputEndRecord};
const CstDefinition kAdminNameServerConstraints[] = {kPasswordRecord, kAccountTrackRecord,
                                                     kOutputEndRecord};

const _SummaryKeyTable kAdminSummaryTable[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

AdminDlg::~AdminDlg()
{
    std::free(mPlistIDs);
}
