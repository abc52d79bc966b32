// Job-ticket access.

#include "panekit/PDEJobTicket.h"

#include <charconv>
#include <string>

#include "AppKit/NSObject.h"
#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Gives panes access by key to a session's print settings, as strings, integers or whole control
// values. The functions that take a session look up the same dictionary through
// PDECoreGetPrintSettingQVDictionary, so a value set by one is seen by the next. The paper
// functions build on these: the ticket's "PageSize" comes first, then the PPD's default. Each
// function that opens a PPD reference frees it before returning, so results must not depend on the
// reference or on a temporary option record.
OSStatus oIntegerOf(CFTypeRef value, SInt32* out)
{
    if (!value)
        return kPMKeyNotFound;
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, out);
        return 0;
    }
    if (CFGetTypeID(value) != CFStringGetTypeID())
        return kPMKeyNotFound;
    std::string text = NSStringToUTF8(static_cast<CFStringRef>(value));
    SInt32 number = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one decimal number: "12" is accepted, while "12pt", "+5" and " 5" are
    // not, and "3000000000" is out of range for SInt32. The output is written after this test, so
    // a refused string leaves it unchanged.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return kPMKeyNotFound;
    *out = number;
    return 0;
}

} // namespace

OSStatus PDECustomGetJobTicketPPDDict(QVSession session, CFStringRef key, CFStringRef* out)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!session || !key || !out)
        return -50;
    *out = nullptr;
    CFTypeRef value = QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(session), key);
    // A value of another type, such as a CFNumber, counts as not found, so callers can use the
    // result as a string without checking. It is borrowed from the dictionary: retain it to keep
    // it beyond a change to the key.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return kPMKeyNotFound;
    *out = static_cast<CFStringRef>(value);
    return 0;
}

// The choice is not checked against the PPD; a caller that needs a valid one tests it first, as
// UpdateSupportPageSize does.
OSStatus PDECustomSetJobTicketPPDDict(QVSession session, CFStringRef key, CFStringRef choice)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!session || !key)
        return -50;
    QVDictionarySetValue(PDECoreGetPrintSettingQVDictionary(session), key, choice);
    return 0;
}

// When the key is not found the output keeps its earlier content, unlike in
// PDECustomGetJobTicketPPDDict, which clears it. Callers that ignore the status should preset it.
OSStatus PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(QVSession session, const char* key,
                                                           SInt32* out)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!session || !key || !out)
        return -50;
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    return oIntegerOf(QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(session), cfKey.get()),
                      out);
}

OSStatus PDECustomGetJobTicketSInt32DictPMPageFormatRef(QVSession session, const char* key,
                                                        SInt32* out)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!session || !key || !out)
        return -50;
    // Page format values share the dictionary with the print settings, and the prefix keeps equal
    // names apart: "X" is looked up as "com.apple.print.PageFormat.X".
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(std::string("com.apple.print.PageFormat.") + key));
    return oIntegerOf(QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(session), cfKey.get()),
                      out);
}

OSStatus PDECustomSetJobTicketWithArgument(PDEControlDataRef control, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!control || !session)
        return -50;
    // Calls the writer directly, without the bQVControlWritesThrough test that
    // PDEControlDataUpdateSetting makes. A control with no key or no value also gives 0, because
    // the writer counts that as success.
    return bQVWriteControlValue(control, PDECoreGetPrintSettingQVDictionary(session), 1) ? 0 : -50;
}

OSStatus UpdateTicketWithPDEControl(PDEControlDataRef control, QVSession session)
{
    return PDECustomSetJobTicketWithArgument(control, session);
}

bool CoreJobTicketValueCompareArgument(CFStringRef key, CFStringRef choice, QVSession session)
{
    CFStringRef value = nullptr;
    // The order of the tests matters: CFEqual must not be given null, and value is set only when
    // the lookup returned 0.
    return choice && PDECustomGetJobTicketPPDDict(session, key, &value) == 0 && CFEqual(value, choice);
}

CFStringRef CoreJobTicketGetPpdAliasArgument(CFStringRef key, QVSession session)
{
    CFStringRef value = nullptr;
    if (PDECustomGetJobTicketPPDDict(session, key, &value) != 0)
        return nullptr;
    PPDReference reference = nullptr;
    if (GetPPDReference(session, &reference) != 0)
        return value;
    _PPDUIOption* option = CreatePPDUIOptionWithCFKey(reference, key, session);
    CFStringRef alias = PPDUIOptionKeyToAlias(option, value);
    // The translation belongs to the option record, which is deleted next. Retaining and
    // autoreleasing it first keeps the result valid for the caller without handing over ownership.
    CFStringRef result = alias ? static_cast<CFStringRef>(CFAutorelease(CFRetain(alias))) : value;
    DeletePPDUIOption(option);
    FreePPDReference(reference);
    return result;
}

// The caller decides through editText whether to encode; the key is not tested here.
// bQVReadControlValue decodes edit fields by bQVIsEncodedKey, so the two must agree for a field to
// show its text again.
OSStatus MyTicketSetKeyValueArgument(PMPrintSettings container, int containerType, CFStringRef key,
                                     CFStringRef value, int editText, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    (void)containerType;
    if (!container || !key)
        return -50;
    if (!value) {
        QVDictionaryRemoveValue(container, key);
        return 0;
    }
    if (!editText) {
        QVDictionarySetValue(container, key, value);
        return 0;
    }
    CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(session));
    CFOwned<CFStringRef> encoded(cfQVCreateEncodedValue(key, value, password.get()));
    // Removed when it cannot be encoded: the earlier value is not the one the user gave.
    QVDictionarySetValue(container, key, encoded.get());
    return encoded ? 0 : -50;
}

CFStringRef GetPaperNameByStandardTicketArgument(bool* owned, QVSession session)
{
    if (owned)
        *owned = false;
    CFStringRef value = nullptr;
    if (PDECustomGetJobTicketPPDDict(session, CFSTR("PageSize"), &value) == 0)
        return value;
    PPDReference reference = nullptr;
    if (GetPPDReference(session, &reference) != 0)
        return nullptr;
    CFStringRef paper = PDECustomGetPPDDefaultItem(reference, CFSTR("PageSize"));
    FreePPDReference(reference);
    // The PPD's default arrives owned, unlike the ticket's value above. Autoreleasing it lets
    // callers treat both results as borrowed, and the null test is needed because CFAutorelease
    // does not accept null.
    return paper ? static_cast<CFStringRef>(CFAutorelease(paper)) : nullptr;
}

void UpdateSupportPageSize(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD();
    PPDReference reference = nullptr;
    if (GetPPDReference(session, &reference) != 0)
        return;
    _PPDUIOption* option = CreatePPDUIOption(reference, "SupportPageSize", nullptr);
    // The option record owns its strings and arrays, so the reference can go at once, which also
    // covers the early return below.
    FreePPDReference(reference);
    if (!option)
        return;
    CFStringRef paper = GetPaperNameByStandardTicketArgument(nullptr, session);
    // With paper "A4", an option that has a choice "A4" gets "A4"; a custom size it does not list
    // gets "Off".
    CFStringRef choice = PPDUIOptionKeyToIndex(option, paper) >= 0 ? paper : CFSTR("Off");
    PDECustomSetJobTicketPPDDict(session, CFSTR("SupportPageSize"), choice);
    DeletePPDUIOption(option);
}

CFStringRef CopyDocumentPaperNameArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    CFStringRef paper = GetPaperNameByStandardTicketArgument(nullptr, session);
    if (!paper)
        return nullptr;
    PPDReference reference = nullptr;
    CFStringRef alias = nullptr;
    if (GetPPDReference(session, &reference) == 0) {
        alias = PDECustomGetPPDAliasItem(CFSTR("PageSize"), paper, reference, session);
        FreePPDReference(reference);
    }
    // The caller releases the result. The alias is passed on as already owned, while the paper
    // name is borrowed and needs its own retain.
    return alias ? alias : static_cast<CFStringRef>(CFRetain(paper));
}
