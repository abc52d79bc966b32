// Any bytes as a typed distance and as the Finishing section of the custom-information file:
// the conversions and the rule reader return, release what they made, and read nothing
// outside their buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BackAutoSettings.h"
#include "CoreFoundation/CoreFoundation.h"
#include "ImageShiftValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    dImageShiftReadDecimal(text.c_str());
    CFOwned<CFStringRef> typed(CFStringCreateWithBytes(nullptr, data, static_cast<CFIndex>(size),
                                                       kCFStringEncodingUTF8, false));
    if (typed) {
        CFOwned<CFStringRef> stored(
            convertImageShiftValue(typed.get(), CFSTR("Up"), nullptr, nullptr, nullptr));
        CFOwned<CFStringRef> shown(reverseConvertImageShiftValue(stored.get()));
        CFOwned<CFStringRef> direct(reverseConvertImageShiftValue(typed.get()));
    }

    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFTypeRef> plist(CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    if (plist && CFGetTypeID(plist.get()) == CFDictionaryGetTypeID()) {
        BackAutoSettings settings{};
        UtilFinishing_SetupBackAutoSettings(&settings, static_cast<CFDictionaryRef>(plist.get()));
        UtilFinishing_SetupBackAutoSettings(&settings, static_cast<CFDictionaryRef>(plist.get()));
        UtilFinishing_ClearBackAutoSettings(&settings);
    }
    return 0;
}
