// The authentication server dialog 1M.

#include "ServerSetDlg1M.h"

#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"

namespace {

// Lets the user pick an authentication server type and number and adds both to the print summary.
// The choices themselves are bound to their options by the control table, so the load method does
// nothing and the save method only removes the save box's key from one kind of container.
// CMInitialize must come before the summary, which reads the options through the session stored
// there.
enum : int {
    kTypeLabel = 14001,
    kType = 14002,
    kNumberLabel = 14011,
    kNumber = 14012,
    kSave = 14021,
    kOK = 9201,
    kCancel = 9202,
    kHelp = 9203,
    kReset = 9204,
};

// The first row is a real one although its control ID is 0 and its name is null; only the last
// field tells it from the closing row. CMSummary therefore looks for ID 0.
const _SummaryKeyTable kSummary[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// The dialog's one flag: its save box.
_SubWindowData stSaveBox(NSButton* box)
{
    // The record is rebuilt for each query instead of being kept in the object, so it holds the
    // box pointer of that moment. The three unused slots are null.
    return {{box, CFSTR("ServerSaveConfig")}, {nullptr, nullptr}, {nullptr, nullptr},
            {nullptr, nullptr}};
}

} // namespace

void ServerSetDlg1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {kTypeLabel, oServerTypeLabel, kQVControlStaticText, nullptr},
        {kType, oServerTypeList, kQVControlPopup, "CertServerType"},
        {kNumberLabel, oServerNumLabel, kQVControlStaticText, nullptr},
        {kNumber, oServerNumList, kQVControlPopup, "CertServerNum"},
        {kSave, oSaveSettingCheckBox, kQVControlCheckBox, "ServerSaveConfig"},
        {kOK, oOKButton, kQVControlPushButton, nullptr},
        {kCancel, oCancelButton, kQVControlPushButton, nullptr},
        {kHelp, oHelpButton, kQVControlHelpButton, nullptr},
        {kReset, oResetButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // The two IDs name the buttons for OK and Cancel, the same ones CMActEvent closes on.
    SpInitControls(table, kOK, kCancel);
}

const _SummaryKeyTable* ServerSetDlg1M::CMSummaryTable()
{
    return kSummary;
}

void ServerSetDlg1M::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    mQVSession = mOutputInfo ? mOutputInfo->QVSession : nullptr;
}

void ServerSetDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // The choices are not validated, so OK and Cancel differ only in the flag passed on.
    if (ControlID == kOK || ControlID == kCancel)
        UtilOutput_CloseDialog(this, mOutputInfo, ControlID == kOK);
    else if (ControlID == kReset)
        SpSetDefault();
}

void ServerSetDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                               CFMutableArrayRef Value, bool IndentOn)
{
    // One table row produces up to two summary rows, so both are added here rather than being
    // looked up by control.
    if (!row || row->controlID != 0)
        return;
    int indent = IndentOn ? 4 : 0;
    // A missing display name skips only the type row; the number is still considered below.
    CFStringRef type = CoreJobTicketGetPpdAliasArgument(CFSTR("CertServerType"), mQVSession);
    if (type)
        UtilOutput_AddSummaryRow(this, Label, Value, CFSTR("ServerSet1M_ServerType"), type,
                                 indent, false);
    // No server number applies without a server type.
    CFStringRef choice = nullptr;
    // The test uses the stored choice, not the display name fetched above, which is text meant for
    // the user. If the lookup fails or gives no choice, the number row is still attempted; only a
    // definite "None" suppresses it.
    if (PDECustomGetJobTicketPPDDict(mQVSession, CFSTR("CertServerType"), &choice) == 0 &&
        choice && CFStringEqualTo(choice, CFSTR("None"), 0))
        return;
    CFStringRef number = CoreJobTicketGetPpdAliasArgument(CFSTR("CertServerNum"), mQVSession);
    if (number)
        UtilOutput_AddSummaryRow(this, Label, Value, CFSTR("ServerSet1M_ServerNum"), number,
                                 indent, false);
}

bool ServerSetDlg1M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    // The answer is the return value alone; outFlag is not written.
    const _SubWindowData data = stSaveBox(oSaveSettingCheckBox);
    return UtilOutput_isSavePreference(&data);
}

bool ServerSetDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    const _SubWindowData data = stSaveBox(oSaveSettingCheckBox);
    return UtilOutput_isLoadPreference(container, &data);
}

OSStatus ServerSetDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // Only a container of type 1 loses the key. For another type, or a null container, nothing is
    // touched and the result is still 0.
    if (ContainerType == 1 && container)
        QVDictionaryRemoveValue(container, CFSTR("ServerSaveConfig"));
    return 0;
}

OSStatus ServerSetDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                      bool couldBePreset)
{
    (void)container, (void)ContainerType, (void)couldBePreset;
    return 0;
}

void ServerSetDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    (void)DontShowControlID;
    if (outSaveID)
        *outSaveID = kSave;
}
