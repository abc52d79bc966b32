// Any bytes as a translated format: the formatter fills only the arguments it was given and
// returns, and nothing is read outside its buffers.
#include <cstddef>
#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/QVFormattedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFOwned<CFStringRef> text(CFStringCreateWithBytes(nullptr, data, static_cast<CFIndex>(size),
                                                      kCFStringEncodingUTF8, false));
    if (!text)
        return 0;
    const QVFormatArgument arguments[] = {QVFormatInteger(-7), QVFormatNumber(12.5),
                                          QVFormatText(CFSTR("Tray 2")), QVFormatInteger(63)};
    CFOwned<CFStringRef> filled(cfQVCreateFormattedText(text.get(), arguments, 4));
    CFOwned<CFStringRef> empty(cfQVCreateFormattedText(text.get(), nullptr, 0));
    return 0;
}
