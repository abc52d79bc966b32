// The Output plug-in's policy predicates.

#include "OutputPolicy.h"

#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The null test must come first, as CFGetTypeID needs a real object, and the type test must come
// before the cast. The last argument 0 ignores case, so "TRUE" matches "True"; a boolean true does
// not match, being no string.
bool bStringIs(CFTypeRef value, CFStringRef expected)
{
    return value && CFGetTypeID(value) == CFStringGetTypeID() &&
           CFStringEqualTo(static_cast<CFStringRef>(value), expected, 0);
}

// The custom-information default of a pop-up key: "Output" -> "Admin" -> key -> "Default".
bool bPopupDefault(QVSession session, CFStringRef key)
{
    // Each step of the lookup runs only if the one before it gave a dictionary, so a gap at any
    // level ends in false. The values are borrowed from section, which lives until the return has
    // read the boolean.
    CFOwned<CFDictionaryRef> section(MyPListCreateCustomInfoDictionary(
        PDECoreGetPPDProductNameArgument(session), CFSTR("Output"), session));
    if (!section)
        return false;
    CFTypeRef admin = CFDictionaryGetValueWithType(section.get(), CFSTR("Admin"), kQVTypeDictionary);
    CFTypeRef entry = admin ? CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(admin), key,
                                                           kQVTypeDictionary)
                            : nullptr;
    CFTypeRef value = entry ? CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(entry),
                                                           CFSTR("Default"), kQVTypeBoolean)
                            : nullptr;
    return value && CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

bool bPopupEnabled(QVSession session, CFStringRef key)
{
    if (!session)
        return false;
    CFOwned<CFDictionaryRef> admin(CreateAdminPListDictionaryArgument(session));
    if (!admin)
        return false;
    // A string that is present settles the matter: "False" or any other text gives false even if
    // the default is true. A value that is no string counts as missing and lets the default
    // decide.
    CFTypeRef value = CFDictionaryGetValueWithType(admin.get(), key, kQVTypeString);
    if (value)
        return bStringIs(value, CFSTR("True"));
    return bPopupDefault(session, key);
}

bool bPrintSettingIsTrue(QVSession session, CFStringRef key)
{
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session);
    return settings && bStringIs(QVDictionaryGetValue(settings, key), CFSTR("True"));
}

} // namespace

bool IsNameServerEnableArgument(QVSession session)
{
    if (!session)
        return false;
    CFOwned<CFDictionaryRef> admin(CreateAdminPListDictionaryArgument(session));
    if (!admin)
        return false;
    // Fetched without a type because bStringIs checks it. Unlike the pop-up keys, a missing value
    // has no default to fall back on.
    CFTypeRef value = CFDictionaryGetValue(admin.get(), CFSTR("NameServerEnable"));
    return bStringIs(value, CFSTR("True")) || bStringIs(value, CFSTR("NameServer")) ||
           bStringIs(value, CFSTR("DeviceName"));
}

bool IsPopupAuthenticationEnableArgument(QVSession session)
{
    return bPopupEnabled(session, CFSTR("PopupAuthentication"));
}

bool IsPopupAccountTrackEnableArgument(QVSession session)
{
    return bPopupEnabled(session, CFSTR("PopupAccountTrack"));
}

bool IsPopupSecurePrintEnableArgument(QVSession session)
{
    return bPopupEnabled(session, CFSTR("PopupSecurePrint"));
}

bool IsMainAuthenticationEnableArgument(QVSession session)
{
    return bPrintSettingIsTrue(session, CFSTR("QVAuthentication"));
}

bool IsMainAccountTrackEnableArgument(QVSession session)
{
    return bPrintSettingIsTrue(session, CFSTR("QVSection"));
}

bool IsCertSimpleAuthReqEnableArgument(QVSession session)
{
    return session && CoreJobTicketValueCompareArgument(CFSTR("CertSimpleAuthReq"), CFSTR("True"), session);
}

bool IsKeepUserPassInfoFromUserPlist(QVSession session, int containerType)
{
    // The type is compared first, so for other containers the print settings are not looked up.
    return containerType == 2 && IsCertSimpleAuthReqEnableArgument(session);
}

bool IsSecurePrintSaveEnableArgument(QVSession session)
{
    if (!session)
        return false;
    CFOwned<CFDictionaryRef> user(CreateUserPListDictionaryArgument(session));
    if (!user)
        return false;
    // A real boolean is needed: the string "True", which the administrator keys use, gives false
    // here.
    CFTypeRef value = CFDictionaryGetValueWithType(user.get(), CFSTR("SecureSaveConfig"),
                                                   kQVTypeBoolean);
    return value && CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

int UtilOutput_IsSecurePrintMode(QVSession session)
{
    if (!session)
        return -1;
    CFStringRef mode = nullptr;
    // A caller cannot tell a failed lookup from an unknown mode, as both give -1.
    if (PDECustomGetJobTicketPPDDict(session, CFSTR("PopupSecureMode"), &mode) != 0 || !mode)
        return -1;
    // The last argument 1 asks for an exact match of the whole string: "IDPW" fails this test and
    // gives 1 in the next, while "id" fails both and gives -1.
    if (CFStringEqualTo(mode, CFSTR("ID"), 1))
        return 0;
    if (CFStringEqualTo(mode, CFSTR("IDPW"), 1))
        return 1;
    return -1;
}
