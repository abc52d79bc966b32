// What the name-server login dialogs share: their save and load of the control table.

#include "NameServerDlg.h"

#include "AppKit/NSString.h"
#include "OutputPolicy.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Moves the values of a login dialog between its control table and a settings container.
// vStoreControls walks the table and writes each eligible record under its key; vLoadEditTexts
// walks the same table but touches edit texts only, decoding what it finds. Both need mCTLtableRef
// to be filled and take the session from the plug-in context. The key comparison here treats a
// null key as no match.
bool bIsKey(CFStringRef key, const char* name)
{
    return key && NSStringToUTF8(key) == name;
}

} // namespace

void NameServerDlg::vStoreControls(PMPrintSettings container, int containerType, int skipA,
                                   int skipB)
{
    QVSession S = session();
    for (int i = 0; i < PDEControlDataTblGetCount(mCTLtableRef); ++i) {
        PDEControlDataRef record = PDEControlDataGetByIndex(mCTLtableRef, i);
        int id = PDEControlDataID(record);
        CFStringRef key = PDEControlDataKey(record);
        if (!key || (skipA && id == skipA) || (skipB && id == skipB) ||
            !PDEControlDataInitEnable(record))
            continue;
        // A control without a value is passed over, so whatever the container already holds under
        // its key is not touched here.
        CFStringRef value = PDEControlDataGetPPDValueString(record, 0);
        if (!value)
            continue;
        bool editText = PDEControlDataKind(record) == kQVControlEditText;
        MyTicketSetKeyValueArgument(container, containerType, key, value, editText ? 1 : 0, S);
    }
}

void NameServerDlg::vLoadEditTexts(PMPrintSettings container, int containerType)
{
    QVSession S = session();
    bool keepCredentials = IsKeepUserPassInfoFromUserPlist(S, containerType);
    for (int i = 0; i < PDEControlDataTblGetCount(mCTLtableRef); ++i) {
        PDEControlDataRef record = PDEControlDataGetByIndex(mCTLtableRef, i);
        CFStringRef key = PDEControlDataKey(record);
        if (PDEControlDataKind(record) != kQVControlEditText || !key ||
            !PDEControlDataInitEnable(record))
            continue;
        if (keepCredentials &&
            (bIsKey(key, "NameServerUserName") || bIsKey(key, "NameServerPassword")))
            continue;
        // A null container counts as one that holds nothing: fields keep their text for a job and
        // get their default otherwise.
        CFTypeRef stored = container ? QVDictionaryGetValue(container, key) : nullptr;
        // A job that holds no text of the dialog keeps what the user settings file gave.
        if (!stored && containerType == kQVContainerPrintSettings)
            continue;
        // The type is tested before the length because CFStringGetLength may only be called on a
        // string. A stored number or an empty string thus counts as no text and leads to the
        // default.
        bool text = stored && CFGetTypeID(stored) == CFStringGetTypeID() &&
                    CFStringGetLength(static_cast<CFStringRef>(stored)) > 0;
        if (!text) {
            PDEControlDataSetDefaultSetting(record);
            continue;
        }
        // Both copies are owned here and released at the end of each pass.
        CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(S));
        CFOwned<CFStringRef> plain(MyCFStringCreateCopyWithDecodeArgument(
            key, static_cast<CFStringRef>(stored), password.get(), S));
        // A value that does not decode is none this dialog stored: the field keeps its text.
        if (plain)
            PDEControlDataSetPPDValueString(record, plain.get());
    }
}
