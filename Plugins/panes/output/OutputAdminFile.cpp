// The administrator settings file: the dialog's save and load, the credential copies, the
// name-server keys and the re-encoding after a change of the encryption password.

#include "OutputAdminFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "AdminDlg1M.h"
#include "AppKit/NSString.h"
#include "OutputPolicy.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVValueEncoder.h"

namespace {

// What "CertSimpleAuthReq" keeps in the administrator file.
const CFStringRef kCredentialCopies[] = {CFSTR("UserName"), CFSTR("UserKey"),
                                         CFSTR("NameServerUserName"),
                                         CFSTR("NameServerPassword")};

// The name-server credentials, cleared while the name server is off.
const char* const kNameServerCredentials[] = {"NameServerName", "NameServerUserName",
                                              "NameServerPassword", "NameServerProjectCode",
                                              "NameServerProjectPassword"};

// The name-server keys reset to the PPD's defaults, in this order.
const CFStringRef kNameServerDefaults[] = {
    CFSTR("NameServerName"),        CFSTR("NameServerPublic"),
    CFSTR("NameServerUserName"),    CFSTR("NameServerPassword"),
    CFSTR("NameServerProjectCode"), CFSTR("NameServerProjectPassword"),
    CFSTR("NameServerSaveConfig"),
};

const CFStringRef kPasswordKey = CFSTR("CustomAESKeyInfo");

// The type is checked before the cast because a settings file can hold numbers or other types
// under any key. A missing value equals no text.
bool bTextEquals(CFTypeRef value, CFStringRef text, Boolean exact)
{
    return value && CFGetTypeID(value) == CFStringGetTypeID() &&
           CFStringEqualTo(static_cast<CFStringRef>(value), text, exact);
}

// Either side may be NULL, since cfCopyPasswordOf returns NULL on failure, which rules out a plain
// CFEqual.
bool bSamePassword(CFStringRef a, CFStringRef b)
{
    return NSStringToUTF8(a) == NSStringToUTF8(b);
}

// The password a dictionary of the administrator file puts in force (+1) or NULL.
CFStringRef cfCopyPasswordOf(PMPrintSettings admin)
{
    CFDictionaryRef content = nullptr;
    if (PMPrintSettingsCreateDictionaryCopy(admin, &content) != kPMNoError)
        return nullptr;
    // The copied dictionary is released on return; the password is a reference of its own and
    // passes to the caller.
    CFOwned<CFDictionaryRef> owned(content);
    return cfQVCopyEncryptionPassword(content);
}

// Steps b and c: the copies follow the dialog's "CertSimpleAuthReq" box.
void vMoveCredentials(PMPrintSettings admin, int boxState, QVSession S)
{
    // This reads the box as the file last kept it, while boxState is the dialog's current state.
    // The function must therefore run before CMSaveValues stores the new values in the same
    // settings. With "False" or no value in the file and a box at 1, the credentials are copied
    // in; with "True" and 0 they are moved back; when both agree nothing happens.
    bool on = bTextEquals(QVDictionaryGetValue(admin, CFSTR("CertSimpleAuthReq")), CFSTR("True"), 0);
    if (!on && boxState == 1) {
        for (CFStringRef key : kCredentialCopies) {
            CFStringRef value = nullptr;
            PDECustomGetJobTicketPPDDict(S, key, &value);
            QVDictionarySetValue(admin, key, value);
        }
    } else if (on && boxState == 0) {
        for (CFStringRef key : kCredentialCopies) {
            // The value is borrowed from the settings, so it goes to the job ticket before its key
            // is removed. The key is removed even when its value is not a string and cannot be
            // given back.
            CFTypeRef value = QVDictionaryGetValue(admin, key);
            if (value && CFGetTypeID(value) == CFStringGetTypeID())
                PDECustomSetJobTicketPPDDict(S, key, static_cast<CFStringRef>(value));
            QVDictionaryRemoveValue(admin, key);
        }
    }
}

// "NameServerPublic" as the PPD's default, "True" without one (+1).
CFStringRef cfCopyPublicDefault(QVSession S)
{
    // The constant is retained so that both outcomes hand over a reference the caller has to
    // release.
    CFStringRef choice = CopyPPDDefaultItem(S, CFSTR("NameServerPublic"));
    return choice ? choice : static_cast<CFStringRef>(CFRetain(CFSTR("True")));
}

// The caller owns the returned string; the callers here hold it in a CFOwned.
CFStringRef cfKey(const std::string& text)
{
    return NSStringCreateWithUTF8(text);
}

// One listed control's value into the container.
OSStatus oStoreControl(PMPrintSettings C, int T, PDEControlDataRef control, QVSession S)
{
    // Stores by the control's kind: a check box as "True" or "False", others as their PPD value
    // text. Skipped controls return 0 and so do not count as failures.
    CFStringRef key = PDEControlDataKey(control);
    FourCharCode kind = PDEControlDataKind(control);
    // The password travels with no job: nothing there reads it.
    if (T == kQVContainerPrintSettings && CFStringEqualTo(key, kPasswordKey, 1))
        return 0;
    if (kind == kQVControlCheckBox) {
        CFStringRef value = PDEControlDataGetIntValue(control, 0) != 0 ? CFSTR("True") : CFSTR("False");
        return MyTicketSetKeyValueArgument(C, T, key, value, 0, S);
    }
    CFStringRef value = PDEControlDataGetPPDValueString(control, 0);
    // A control without a value is left out. UtilOutput_AdminSaveValues has already removed its
    // key, so no older value remains.
    if (!value)
        return 0;
    // The flag is 1 for edit text alone, the same kind whose value vLoadControl decodes; check
    // boxes and lists are stored with 0.
    return MyTicketSetKeyValueArgument(C, T, key, value, kind == kQVControlEditText ? 1 : 0, S);
}

// A listed control from the file's value.
void vLoadControl(PDEControlDataRef control, CFTypeRef value, CFStringRef password, QVSession S)
{
    // A missing value, one that is not a string and an empty string are treated alike: the control
    // goes to its default.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID() ||
        CFStringGetLength(static_cast<CFStringRef>(value)) == 0) {
        PDEControlDataSetDefaultSetting(control);
        return;
    }
    CFStringRef text = static_cast<CFStringRef>(value);
    FourCharCode kind = PDEControlDataKind(control);
    if (kind == kQVControlCheckBox) {
        // Any text other than "True" clears the box, not just "False".
        PDEControlDataSetIntValue(control, CFStringEqualTo(text, CFSTR("True"), 0) ? 1 : 0, 1);
    } else if (kind == kQVControlEditText) {
        // Edit text is kept encoded under its own key, so the control's key goes into the decoding
        // along with the password. If decoding gives nothing, the control keeps what it shows.
        CFOwned<CFStringRef> plain(MyCFStringCreateCopyWithDecodeArgument(
            PDEControlDataKey(control), text, password, S));
        if (plain)
            PDEControlDataSetPPDValueString(control, plain.get());
    } else {
        PDEControlDataSetPPDValueString(control, text);
    }
}

} // namespace

// Gives a mutable dictionary the caller owns, or NULL when the file must not be rewritten. A
// readable file yields a copy of its content, so keys the dialog does not know survive a save; no
// file at all yields an empty dictionary.
CFMutableDictionaryRef cfOutputCopyAdminForUpdate(QVSession S)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(S);
    CFStringRef queue = PDECoreGetPrintQueueNameArgument(S);
    CFOwned<CFStringRef> path(CreateAdminPListPathString(product, queue));
    if (!path)
        return nullptr;
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionary(product, queue));
    if (file)
        return CFDictionaryCreateMutableCopy(nullptr, 0, file.get());
    // A new queue has no file yet; anything else at the path is kept as it is.
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as present. Any
    // error but ENOENT, such as a refused search of the folder, also gives NULL, because it does
    // not prove that the path is free.
    if (lstat(NSStringToUTF8(path.get()).c_str(), &info) == 0 || errno != ENOENT)
        return nullptr;
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

// Saves in a fixed order: read the old password, move the credentials, store the controls, read
// the new password, re-encode if it changed, then write. Returns true only if the file was
// written.
bool UtilOutput_AdminSaveToAdminPlist(AdminDlg1M* dialog, QVSession S)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(S);
    CFStringRef queue = PDECoreGetPrintQueueNameArgument(S);
    if (!dialog || !IsAdminPListWritable(product, queue))
        return false;
    bool written = false;
    CFOwned<CFMutableDictionaryRef> file(cfOutputCopyAdminForUpdate(S));
    PMPrintSettings admin = nullptr;
    if (file && PMPrintSettingsCreateWithDictionary(file.get(), &admin) == kPMNoError) {
        PMOwned owned(admin);
        // Taken before anything changes, since it is needed to decode the values already in the
        // file once CMSaveValues has put a new password in place.
        CFOwned<CFStringRef> before(cfQVCopyEncryptionPassword(file.get()));
        vMoveCredentials(admin, dialog->isCertSimpleAuthReqState(), S);
        dialog->CMSaveValues(admin, kQVContainerAdminFile);
        // The copies kept in the file follow the new password, so that switching the box
        // off later brings back values the new password opens.
        CFOwned<CFStringRef> after(cfCopyPasswordOf(admin));
        if (!bSamePassword(before.get(), after.get()))
            UtilOutput_AdminReplaceCustomAESTicketDict(admin, before.get(), after.get(), S);
        CFOwned<CFStringRef> path(CreateAdminPListPathString(product, queue));
        written = path && WriteQVDictionaryToPlistFile(admin, path.get(), product, queue);
    }
    // Both settings must be on. The defaults go into the session's settings and the user's file,
    // not into the administrator file written above.
    if (IsNameServerEnableArgument(S) && IsPopupAuthenticationEnableArgument(S))
        UtilOutput_NameServerSetDefault(S);
    return written;
}

// Stores the N controls listed in L, by their IDs in R, into C. A missing argument returns 0 with
// nothing changed, and IDs without a control or key are passed over.
OSStatus UtilOutput_AdminSaveValues(PMPrintSettings C, int T, PDEControlTableRef R,
                                    const int32_t* L, int N, QVSession S)
{
    if (!C || !R || !S || !L)
        return 0;
    // Old values are removed in a pass of their own. A control that stores nothing then leaves no
    // stale entry, and if two controls share a key, the second one's removal cannot wipe what the
    // first has just stored.
    for (int i = 0; i < N; ++i) {
        PDEControlDataRef control = PDEControlDataGetByID(R, L[i]);
        if (control && PDEControlDataKey(control))
            QVDictionaryRemoveValue(C, PDEControlDataKey(control));
    }
    OSStatus status = 0;
    for (int i = 0; i < N; ++i) {
        PDEControlDataRef control = PDEControlDataGetByID(R, L[i]);
        // A failure is remembered but does not stop the loop, so the remaining controls are still
        // stored.
        if (control && PDEControlDataKey(control) && oStoreControl(C, T, control, S) != 0)
            status = -50;
    }
    // This has to follow the store loop, as it tests the "NameServerEnable" value now in C. Only a
    // save to the administrator file clears the user's credentials; a save to the print settings
    // does not.
    if (T == kQVContainerAdminFile && UtilOutput_IsIntermediateServerOn2Off(C) == 1)
        UtilOutput_AdminIntermediatePublicSet2OnArgument(S);
    return status;
}

// Looks at the present value alone: "False" or "None" gives 1, so a second save with the name
// server still off gives 1 again. A missing value or any other text gives 0.
int UtilOutput_IsIntermediateServerOn2Off(PMPrintSettings C)
{
    CFTypeRef value = C ? QVDictionaryGetValue(C, CFSTR("NameServerEnable")) : nullptr;
    return bTextEquals(value, CFSTR("False"), 1) || bTextEquals(value, CFSTR("None"), 1) ? 1 : 0;
}

// Clears the name-server credentials in two places, the session's settings and the user's file,
// and puts the public user back to its default in both. Without session settings the file is still
// brought up to date.
void UtilOutput_AdminIntermediatePublicSet2OnArgument(QVSession S)
{
    CFOwned<CFStringRef> publicUser(cfCopyPublicDefault(S));
    if (PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(S)) {
        for (const char* name : kNameServerCredentials) {
            CFOwned<CFStringRef> key(cfKey(name));
            // In the session's settings each credential goes together with its "_2" key, for
            // example "NameServerName" and "NameServerName_2".
            CFOwned<CFStringRef> second(cfKey(std::string(name) + "_2"));
            QVDictionaryRemoveValue(settings, key.get());
            QVDictionaryRemoveValue(settings, second.get());
        }
        QVDictionarySetValue(settings, CFSTR("NameServerPublic"), publicUser.get());
    }
    CFStringRef product = PDECoreGetPPDProductNameArgument(S);
    CFStringRef queue = PDECoreGetPrintQueueNameArgument(S);
    CFOwned<CFMutableDictionaryRef> user(CreateUserPListDictionary(product, queue));
    CFOwned<CFStringRef> path(CreateUserPListPathString(product, queue));
    // The session's settings are already changed at this point; only the file is left alone.
    if (!user || !path)
        return;
    for (const char* name : kNameServerCredentials) {
        CFOwned<CFStringRef> key(cfKey(name));
        CFDictionaryRemoveValue(user.get(), key.get());
    }
    CFDictionarySetValue(user.get(), CFSTR("NameServerPublic"), publicUser.get());
    WriteDictionaryToPlistFile(user.get(), path.get(), product, queue);
}

void UtilOutput_AdminLoadFromAdminPlist(PDEControlTableRef R, const int32_t* L, int N,
                                        QVSession S)
{
    if (!R || !S || !L)
        return;
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionaryArgument(S));
    // Without a file, or with an empty one, the controls stay as they are. Once the file has a
    // single entry, each listed control whose key is missing from it is set to its default by
    // vLoadControl.
    if (!file || CFDictionaryGetCount(file.get()) == 0)
        return;
    // Fetched once, as all the edit fields are decoded with the same password.
    CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(S));
    for (int i = 0; i < N; ++i) {
        PDEControlDataRef control = PDEControlDataGetByID(R, L[i]);
        if (control && PDEControlDataKey(control))
            vLoadControl(control, CFDictionaryGetValue(file.get(), PDEControlDataKey(control)),
                         password.get(), S);
    }
}

// Both targets are needed before anything changes, so the session's settings and the user's file
// get the same defaults or neither is touched. The file is written once, after the last key.
void UtilOutput_NameServerSetDefault(QVSession S)
{
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(S);
    PMOwned user(CreateUserPlistQVDictionaryArgument(S));
    if (!settings || !user)
        return;
    for (CFStringRef key : kNameServerDefaults) {
        CFOwned<CFStringRef> choice(CopyPPDDefaultItem(S, key));
        QVDictionarySetValue(settings, key, choice.get());
        QVDictionarySetValue(user.get(), key, choice.get());
    }
    WriteUserPlistQVDictionaryArgument(S, user.get());
}

// The caller must fetch the old password before the save, because afterwards only the new one can
// be read here. An unchanged password leaves all values as they are.
void UtilOutput_AdminReencodeAfterSave(QVSession S, CFStringRef old)
{
    CFOwned<CFStringRef> now(MyCopyCustomEncryptionKeyArgument(S));
    if (!bSamePassword(old, now.get()))
        UtilOutput_AdminReplaceCustomAESTicket(S, old, now.get());
}

// Re-encodes the session's settings and the user's file from password O to password W. Each is
// handled by itself, so missing session settings do not hold back the file. The administrator file
// is not touched here; UtilOutput_AdminSaveToAdminPlist re-encodes its values before writing it.
void UtilOutput_AdminReplaceCustomAESTicket(QVSession S, CFStringRef O, CFStringRef W)
{
    if (PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(S))
        UtilOutput_AdminReplaceCustomAESTicketDict(settings, O, W, S);
    PMOwned user(CreateUserPlistQVDictionaryArgument(S));
    if (!user)
        return;
    UtilOutput_AdminReplaceCustomAESTicketDict(user.get(), O, W, S);
    WriteUserPlistQVDictionaryArgument(S, user.get());
}

void UtilOutput_AdminReplaceCustomAESTicketDict(PMPrintSettings C, CFStringRef O, CFStringRef W,
                                                QVSession S)
{
    const QVCoreContext* context = PDECoreGetContextArgument(S);
    // The session's context lists the keys whose values are kept encoded. Without a context or
    // list nothing is changed, and a key outside the list keeps its value.
    CFArrayRef keys = context ? context->encodedKeyList.get() : nullptr;
    if (!C || !keys)
        return;
    // The loop runs over the key list, not over C, so replacing values in C does not disturb it.
    for (CFIndex i = 0; i < CFArrayGetCount(keys); ++i) {
        CFStringRef key = static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, i));
        CFTypeRef value = QVDictionaryGetValue(C, key);
        if (!value || CFGetTypeID(value) != CFStringGetTypeID())
            continue;
        // Each value is opened with the old password and closed again with the new one, under the
        // same key. Swapping O and W would try to decode with a password the value was not encoded
        // with.
        CFOwned<CFStringRef> plain(MyCFStringCreateCopyWithDecodeArgument(
            key, static_cast<CFStringRef>(value), O, S));
        CFOwned<CFStringRef> encoded(MyCFStringCreateCopyWithEncodeArgument(key, plain.get(), W, S));
        // If encoding gives nothing, the entry keeps its former text instead of being emptied.
        if (encoded)
            QVDictionarySetValue(C, key, encoded.get());
    }
}
