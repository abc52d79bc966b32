// Any bytes as a translated format, a typed page list and a field's text: the formatter fills
// only the arguments it was given and returns, the page-list reader and the character check
// return, and nothing is read outside their buffers.
#include <cstddef>
#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVPageNumList.h"
#include "panekit/QVTextCheck.h"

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

    int error = 0;
    PageNumListRef list = PageNumListCreate(text.get(), nullptr, nullptr, &error, nullptr);
    if (list) {
        CFOwned<CFStringRef> packaged(PageNumListCreatePackagedString(list));
        CFArrayRef pieces = nullptr;
        SInt16 count = 0;
        CFOwned<CFStringRef> full(PageNumListCreateExtendedString(list, &pieces, &count));
        CFOwned<CFArrayRef> ownedPieces(pieces);
        PageNumItemGetFirstPage(PageNumListGetItemAtIndex(list, 0));
        PageNumListRelease(list);
    }

    ControlTextInfo numeric{};
    numeric.kind = kQVTextKindNumeric;
    CFStringRef checked = text.get();
    MyValidateCFString(&checked, &numeric, -1);
    MyValidateCFString(&checked, nullptr, static_cast<CFIndex>(size / 2));
    MyGetCFStringTextByteSize(checked);
    return 0;
}
