// The core context of a print dialog and its conversion of custom paper names.

#include "panekit/QVCoreContext.h"

#include "common/CFUtility.h"
#include "panekit/QVSession_private.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The user settings file's "MIBCustom" (+1), an empty dictionary when the file or the entry
// is missing or is no dictionary.
CFDictionaryRef cfCopyStoredConversion(QVSession session)
{
    CFOwned<CFDictionaryRef> file(CreateUserPListDictionaryArgument(session));
    CFTypeRef stored = file ? CFDictionaryGetValueWithType(file.get(), CFSTR("MIBCustom"),
                                                           kQVTypeDictionary)
                            : nullptr;
    if (stored)
        return CFDictionaryCreateCopy(nullptr, static_cast<CFDictionaryRef>(stored));
    return CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                              &kCFTypeDictionaryValueCallBacks);
}

QVPrintDialogState* pState(QVSession session)
{
    return session ? session->state : nullptr;
}

// The dialog's record, with the conversion taken from the user file on first use.
QVCoreContext* pContext(QVSession session)
{
    QVPrintDialogState* state = pState(session);
    if (!state)
        return nullptr;
    if (!state->convertTaken) {
        state->convertTaken = true;
        state->core.convertDictionary.reset(cfCopyStoredConversion(session));
    }
    return &state->core;
}

// The choices of the keyword with their conversions (borrowed), NULL when there are none.
CFDictionaryRef cfConvertedChoices(QVSession session, CFStringRef keyword)
{
    QVCoreContext* context = pContext(session);
    if (!context || !context->convertDictionary || !keyword)
        return nullptr;
    return static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
        context->convertDictionary.get(), keyword, kQVTypeDictionary));
}

} // namespace

const QVCoreContext* PDECoreGetContextArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return pContext(session);
}

QVCoreContext* QVPDECoreGetContextArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return pContext(session);
}

CFDictionaryRef CreateJobTicketConvertDictionary(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    QVCoreContext* context = pContext(session);
    if (!context)
        return nullptr;
    if (!context->convertDictionary)
        context->convertDictionary.reset(cfCopyStoredConversion(session));
    return static_cast<CFDictionaryRef>(CFRetain(context->convertDictionary.get()));
}

void DeleteJobTicketConvertDictionary(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD();
    if (QVCoreContext* context = pContext(session))
        context->convertDictionary.reset();
}

bool MyTicketIsConvertedKey(QVSession session, CFStringRef keyword)
{
    QV_REQUIRE_MAIN_THREAD(false);
    CFDictionaryRef choices = cfConvertedChoices(session, keyword);
    return choices && CFDictionaryGetCount(choices) > 0;
}

CFStringRef MyTicketGetConvertedSetting(QVSession session, CFStringRef keyword,
                                        CFStringRef choice, int kind)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    CFStringRef field = kind == 1 ? CFSTR("CSTValue") : kind == 2 ? CFSTR("DeviceName") : nullptr;
    CFDictionaryRef choices = cfConvertedChoices(session, keyword);
    if (!field || !choices || !choice)
        return nullptr;
    CFTypeRef entry = CFDictionaryGetValueWithType(choices, choice, kQVTypeDictionary);
    CFTypeRef value =
        entry ? CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(entry), field,
                                             kQVTypeString)
              : nullptr;
    // An empty form converts to nothing a pane could show or compare.
    if (!value || CFStringIsEmpty(static_cast<CFStringRef>(value)))
        return nullptr;
    return static_cast<CFStringRef>(value);
}
