// The Output pane's entry to the printer's DevAPI web service.

#include "OutputDevAPIEntry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "AppKit/NSString.h"
#include "DAPIAccess.h"
#include "DAPISettings.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVPrinterQueue.h"
#include "panekit/QVSession.h"

namespace {

// Asks a printer's web service, or a simulator named in the property list, one question per call.
// MyDAPIGetInformartion settles the entry type and the address, sets the discovery port, runs the
// configuration check and then opens a context on which iAsk puts the question. That order
// matters: the port has to be in the settings before the check, and the configuration given to the
// check supplies the port and SSL flag for the context. The "DevAPI" values are read from the file
// again at each request, so nothing is cached here.
constexpr double kInterfaceVersion = 3.1;

// The "DevAPI" dictionary of the PDE property list (+1), NULL when there is none.
CFDictionaryRef cfCopyDevAPIDictionary(QVSession session)
{
    CFOwned<CFStringRef> path(PDECoreCopyPDEPlistPathString(session));
    if (!path)
        return nullptr;
    CFOwned<CFPropertyListRef> file(MyPListCreateDictionaryFromPath(path.get()));
    if (!file || CFGetTypeID(file.get()) != CFDictionaryGetTypeID())
        return nullptr;
    CFTypeRef entry = CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(file.get()),
                                                   CFSTR("DevAPI"), kQVTypeDictionary);
    // Retained because the entry belongs to file, which is released on return.
    return entry ? static_cast<CFDictionaryRef>(CFRetain(entry)) : nullptr;
}

// The dictionary's string (+1), NULL when missing, empty or of another type.
CFStringRef cfCopyDevAPIText(QVSession session, CFStringRef key)
{
    CFOwned<CFDictionaryRef> entry(cfCopyDevAPIDictionary(session));
    CFTypeRef text = entry ? CFDictionaryGetValueWithType(entry.get(), key, kQVTypeString) : nullptr;
    // Empty counts as missing, so callers need to test for NULL only.
    if (!text || CFStringGetLength(static_cast<CFStringRef>(text)) == 0)
        return nullptr;
    return static_cast<CFStringRef>(CFRetain(text));
}

// The text as a new C string (free()), NULL when it is not ASCII: the address goes to the
// ping tool and into HTTP requests as it stands.
char* pCopyASCII(CFStringRef text)
{
    if (!text)
        return nullptr;
    // One byte more than the text needs, for the terminator: 8 characters get room for at least 9
    // bytes.
    CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(text),
                                                     kCFStringEncodingASCII) + 1;
    char* out = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
    // The conversion fails on a character outside ASCII; the buffer is then freed here, and the
    // caller gets no partial address.
    if (out && !CFStringGetCString(text, out, size, kCFStringEncodingASCII)) {
        std::free(out);
        return nullptr;
    }
    return out;
}

// The discovery asks the port the session names for the printer's device description.
void vUseSessionPort(QVSession session)
{
    const QVSessionConfiguration* configuration = QVSessionGetConfiguration(session);
    if (!configuration)
        return;
    int port = configuration->deviceSettings.webServicePort;
    DAPISettings settings = DAPIGetSettings();
    // A port outside 1 to 65535 leaves the present setting alone, and the range makes the cast
    // below lossless. The settings are written back only when the port differs.
    if (port > 0 && port <= 65535 && settings.discoveryPort != port) {
        settings.discoveryPort = static_cast<unsigned short>(port);
        DAPISetSettings(settings);
    }
}

// Lets unique_ptr close the context on each way out of MyDAPIGetInformartion. It is not called for
// a null context.
struct ContextEnd
{
    void operator()(_DAPIContext* context) const { DAPIAccessEnd(context); }
};

// Steps 7 to 9 on an open context: the authentication capability, then the mode's question.
int32_t iAsk(_DAPIContext* context, int mode, void* result)
{
    std::unique_ptr<_AuthCapability> capability(new _AuthCapability());
    // Read in every mode, even where the answer does not use it. When it fails, result has not
    // been touched.
    int32_t code = DAPIGetAuthCapability(context, capability.get());
    if (code != kDAPINoErr)
        return code;
    char language[5] = {};
    CustomDevAPIGetLanguage(language, sizeof language);
    // The mode fixes what result must point to: uint16_t for the server type, uint32_t for
    // renewal, _PrinterEncryptionSetting for encryption, and a _MiddleServerSetting pointer for
    // the screen. Nothing checks this, so a mismatch writes over the caller's memory.
    switch (mode) {
    case kDevAPIModeServerType:
        *static_cast<uint16_t*>(result) = MyDAPIConvertIntServerType(capability->AuthType);
        return kDAPINoErr;
    case kDevAPIModeRenewal:
        *static_cast<uint32_t*>(result) =
            static_cast<uint32_t>(static_cast<uint64_t>(capability->MiddleServerRenewalFlag));
        return kDAPINoErr;
    case kDevAPIModeEncryption: {
        _OperatorInfo publicUser = {};
        publicUser.userType = 2;
        code = DAPILogin(context, &publicUser, language);
        if (code != kDAPINoErr)
            return code;
        code = DAPIGetPrinterEncryptionSetting(context,
                                               static_cast<_PrinterEncryptionSetting*>(result));
        // Follows a successful login whether or not the query worked. The code returned is the
        // query's; the logout's own outcome is not reported.
        DAPILogout(context);
        return code;
    }
    case kDevAPIModeScreen: {
        // For other server types the call succeeds without writing result, so the caller should
        // set its pointer to null beforehand.
        if (std::strncmp(capability->AuthType, "MiddleServer", sizeof capability->AuthType) != 0)
            return kDAPINoErr;
        auto* screen = static_cast<_MiddleServerSetting*>(std::calloc(1, sizeof(_MiddleServerSetting)));
        if (!screen)
            return kDAPIUnknownErr;
        // The block goes to the caller even when this fails, so it must be freed with free() in
        // both cases.
        code = DAPIGetMiddleServerSetting(context, language, screen);
        *static_cast<_MiddleServerSetting**>(result) = screen;
        return code;
    }
    default:
        return kDAPINoErr;
    }
}

} // namespace

int32_t MyDAPIGetInformartion(QVSession session, int mode, void* result)
{
    int entryType = CustomDevAPIEntryCheck(session);
    if (entryType == kDevAPIEntryDisable)
        return -1;
    std::unique_ptr<char, decltype(&std::free)> address(GetCutomDevAPIIPAddress(session, entryType),
                                                        &std::free);
    if (!address)
        return -1;
    // The range test relies on the modes being consecutive numbers. A mode outside it may come
    // with a null result, as iAsk writes nothing for it.
    bool known = mode >= kDevAPIModeReachable && mode <= kDevAPIModeScreen;
    if (known && !result)
        return kDAPIUnknownErr;

    vUseSessionPort(session);
    _DAPIConfiguration configuration = {80, 0};
    int32_t code = DAPIConfigurationCheck(address.get(), &configuration, kInterfaceVersion,
                                          kDAPILibraryVersion);
    // The check alone answers this mode, so no context is opened. On failure result is set to 0
    // and the error code is returned as well.
    if (mode == kDevAPIModeReachable) {
        *static_cast<uint8_t*>(result) = code == kDAPINoErr ? 1 : 0;
        return code;
    }
    if (code != kDAPINoErr)
        return code;
    // The simulator's port replaces the one in the configuration after the check; it is 0 when
    // "SimPortNo" is missing.
    if (entryType == kDevAPIEntrySimulate)
        configuration.port = MyGetSimuratorPortNo(session);

    std::unique_ptr<_DAPIContext, ContextEnd> context(
        DAPIAccessInit(address.get(), configuration.port, configuration.ssl, kInterfaceVersion));
    if (!context)
        return kDAPIUnknownErr;
    return iAsk(context.get(), mode, result);
}

int CustomDevAPIEntryCheck(QVSession session)
{
    CFOwned<CFStringRef> type(cfCopyDevAPIText(session, CFSTR("EntryType")));
    if (!type)
        return kDevAPIEntryDisable;
    // The comparison is exact: "enable" in lower case, like any other text, means disabled.
    std::string text = NSStringToUTF8(type.get());
    if (text == "Enable")
        return kDevAPIEntryEnable;
    if (text == "Simulate")
        return kDevAPIEntrySimulate;
    return kDevAPIEntryDisable;
}

// The caller frees the result with free(). An entry type other than these two leaves the address
// empty and gives NULL.
char* GetCutomDevAPIIPAddress(QVSession session, int entryType)
{
    CFOwned<CFStringRef> address;
    if (entryType == kDevAPIEntryEnable)
        address.reset(CopyIPAddressLpdOrBonjour(session, GetConnectionType(session)));
    else if (entryType == kDevAPIEntrySimulate)
        address.reset(MyCopySimuratorIPAddress(session));
    if (!address || CFStringGetLength(address.get()) == 0)
        return nullptr;
    return pCopyASCII(address.get());
}

CFStringRef MyCopySimuratorIPAddress(QVSession session)
{
    return cfCopyDevAPIText(session, CFSTR("SimIPAddress"));
}

uint16_t MyGetSimuratorPortNo(QVSession session)
{
    CFOwned<CFStringRef> text(cfCopyDevAPIText(session, CFSTR("SimPortNo")));
    if (!text)
        return 0;
    std::string digits = NSStringToUTF8(text.get());
    char* end = nullptr;
    long long port = std::strtoll(digits.c_str(), &end, 10);
    // When end has not moved, no number was found and the port is 0.
    return end == digits.c_str() ? 0 : static_cast<uint16_t>(static_cast<unsigned long long>(port));
}

void CustomDevAPIGetLanguage(char* buffer, size_t size)
{
    // Five bytes hold four letters and the terminator. A smaller buffer is left as it was.
    if (!buffer || size < 5)
        return;
    const char* setting = nullptr;
    // The first variable that is set and not empty wins, in the order POSIX gives them for
    // messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            setting = value;
            break;
        }
    }
    std::string code = setting ? setting : "";
    // Cuts off territory, encoding and modifier: "de_DE.UTF-8" becomes "de". With none of these
    // marks the whole text stays.
    code = code.substr(0, code.find_first_of("_.@"));
    bool letters = !code.empty() && code.size() < size;
    for (char c : code)
        letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    // "C" and "POSIX" consist of letters but name no language, so they fall back to English like
    // an empty, too long or otherwise unusable setting.
    if (!letters || code == "C" || code == "POSIX")
        code = "en";
    std::memcpy(buffer, code.c_str(), code.size() + 1);
}

uint16_t MyDAPIConvertIntServerType(const char* authType)
{
    static const char* const kTypes[] = {"None", "Server", "Device", "MiddleServer",
                                         "Unidentified"};
    // The position in kTypes is the number returned, so the order must not change: "Device" gives
    // 2. A null or unknown text gives 0, the same as "None".
    for (uint16_t i = 0; authType && i < 5; ++i) {
        if (std::strcmp(authType, kTypes[i]) == 0)
            return i;
    }
    return 0;
}
