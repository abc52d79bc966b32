// Any bytes as the profile dialog's rule dictionary, as a "MIB" custom-information entry and as
// a user settings file: rules are loaded and applied to a dialog without controls, the profile
// context is built, filled and written back, and nothing reads outside its buffers or leaks.

#include <cstdint>

#include "AppKit/AppKit.h"
#include "PrintCore/PrintCore.h"
#include "ProfileContext.h"
#include "ProfileRules.h"
#include "common/CFUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NSAutoreleaseScope pool;
    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFPropertyListRef> plist(
        CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return 0;
    CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(plist.get());

    _Profile1MDlg dialog{};
    Profile1MDlg_InitFixedCSTContext(&dialog, dictionary);
    Profile1MDlg_ClearFixedConstraints(&dialog);
    Profile1MDlg_ApplyFixedConstraints(&dialog);
    Profile1MDlg_FreeFixedCSTContext(&dialog);

    CFDictionaryRef mib = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(dictionary, CFSTR("MIB"), kQVTypeDictionary));
    _ProfileContext* context = ProfileContextCreateWithMIBDictionary(mib ? mib : dictionary);
    ProfileContextReadDictionary(context, dictionary);
    PMPrintSettings settings = nullptr;
    if (PMCreatePrintSettings(&settings) == kPMNoError) {
        ImagePluginSaveProfileContext(context, settings);
        PMRelease(settings);
    }
    ImagePluginDeleteProfileContext(&context);
    return 0;
}
