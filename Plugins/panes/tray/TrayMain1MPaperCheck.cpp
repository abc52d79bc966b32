// The 1M pane's print-time paper check: is the job's paper type allowed for its paper size and
// tray, and if not, which one is.

#include "TrayMain1M.h"

#include "AppKit/NSObject.h"
#include "TrUtil.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// What the constraints are asked about, borrowed from the print settings and the PPD.
struct PaperQuestion
{
    QVCstKeyValue conditions[2];
    int conditionCount = 0;
    CFStringRef tray = nullptr;  // the job's tray choice
    CFStringRef media = nullptr; // the job's paper type choice
    QVCstKeyValue mediaPair{};   // its form that the constraints compare
};

bool bPPDOffersSupportPageSize(QVSession session)
{
    PPDReference reference = nullptr;
    if (GetPPDReference(session, &reference) != 0)
        return false;
    _PPDUIOption* option = CreatePPDUIOption(reference, "SupportPageSize", session);
    bool offered = option && CFArrayGetCount(option->keys) > 0;
    DeletePPDUIOption(option);
    FreePPDReference(reference);
    return offered;
}

CFStringRef cfSetting(QVSession session, CFStringRef key)
{
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 ? value : nullptr;
}

// The paper: "SupportPageSize" while the PPD offers it and the pane's pop-up chooses one
// other than "Off", else the standard paper name; then the tray. A pair without a value does
// not count.
PaperQuestion stAskedPaper(QVSession session, PDEControlDataRef supportPopup)
{
    PaperQuestion question;
    QVCstKeyValue paper = {CFSTR("PageSize"), nullptr};
    CFStringRef shown = supportPopup ? PDEControlDataGetPPDValueString(supportPopup, 0) : nullptr;
    if (shown && !CFEqual(shown, CFSTR("Off")) && bPPDOffersSupportPageSize(session))
        paper = {CFSTR("SupportPageSize"), cfSetting(session, CFSTR("SupportPageSize"))};
    else
        paper.value = GetPaperNameByStandardTicketArgument(nullptr, session);
    if (paper.value)
        question.conditions[question.conditionCount++] = paper;
    question.tray = cfSetting(session, CFSTR("QVInputSlot"));
    if (question.tray)
        question.conditions[question.conditionCount++] = {CFSTR("QVInputSlot"), question.tray};
    question.media = cfSetting(session, CFSTR("MediaType"));
    question.mediaPair = {CFSTR("MediaType"), question.media};
    if (question.media && MyTicketIsConvertedKey(session, CFSTR("MediaType")))
        if (CFStringRef converted =
                MyTicketGetConvertedSetting(session, CFSTR("MediaType"), question.media, 1))
            question.mediaPair.value = converted;
    return question;
}

bool bForbidden(QVSession session, const PaperQuestion& question, CFStringRef media)
{
    QVCstKeyValue target = {CFSTR("MediaType"), media};
    return bMatchLimitedConditionArgument(session, question.conditions, &target,
                                          question.conditionCount, 1, 2, kCstKindWarningIcon, 0);
}

// A choice's translation as the alert shows it (+1): the PPD's, looked up again in the
// plug-in's strings, where a translator may have given it a better name; NULL without one.
CFStringRef cfCopyShownChoice(QVSession session, CFStringRef keyword, CFStringRef choice)
{
    PPDReference reference = nullptr;
    if (!choice || GetPPDReference(session, &reference) != 0)
        return nullptr;
    CFOwned<CFStringRef> alias(PDECustomGetPPDAliasItem(keyword, choice, reference, session));
    FreePPDReference(reference);
    if (!alias)
        return nullptr;
    CFStringRef again =
        QVCopyLocalizedStringFromTableInBundle(session, alias.get(), CFSTR("Localizable"), 0);
    return again ? again : alias.release();
}

// The job's paper type as the user knows it (+1): a custom paper by its name on the printer,
// with the second-side mark for its "_2nd" choice; any other by its translation.
CFStringRef cfCopyShownMedia(QVSession session, CFStringRef media)
{
    if (MyTicketIsConvertedKey(session, CFSTR("MediaType")) &&
        MyTicketGetConvertedSetting(session, CFSTR("MediaType"), media, 1)) {
        CFStringRef name = MyTicketGetConvertedSetting(session, CFSTR("MediaType"), media, 2);
        if (!name)
            return nullptr;
        CFMutableStringRef shown = CFStringCreateMutableCopy(nullptr, 0, name);
        if (CFStringHasSuffix(media, CFSTR("_2nd"))) {
            CFOwned<CFStringRef> second(QVCopyLocalizedStringFromTableInBundle(
                session, CFSTR("2ndValueName"), CFSTR("Core"), 0));
            if (second)
                CFStringAppend(shown, second.get());
        }
        return shown;
    }
    return cfCopyShownChoice(session, CFSTR("MediaType"), media);
}

// The first paper type in PPD order that the constraints allow (borrowed from the option,
// which the caller frees), NULL when none is.
CFStringRef cfFirstAllowedMedia(QVSession session, const PaperQuestion& question,
                                _PPDUIOption* option)
{
    CFIndex count = option ? CFArrayGetCount(option->keys) : 0;
    for (CFIndex i = 0; i < count; ++i) {
        CFStringRef choice = static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->keys, i));
        if (!bForbidden(session, question, choice))
            return choice;
    }
    return nullptr;
}

_PPDUIOption* pCreateMediaOption(QVSession session)
{
    PPDReference reference = nullptr;
    if (GetPPDReference(session, &reference) != 0)
        return nullptr;
    _PPDUIOption* option = CreatePPDUIOption(reference, "MediaType", session);
    FreePPDReference(reference);
    return option;
}

} // namespace

OSStatus TrayMain1M::mTrayMainCheckAlertMediaType()
{
    QVSession session = SpQVSession();
    NSAutoreleaseScope pool;
    const PaperQuestion question = stAskedPaper(session, PDEControlDataGetByID(mCTLtableRef, 1100));
    if (question.conditionCount == 0 || !question.media ||
        !bForbidden(session, question, question.mediaPair.value))
        return 0;

    CFOwned<CFStringRef> paperName(CopyDocumentPaperNameArgument(session));
    if (!paperName)
        paperName = CFOwned<CFStringRef>::retain(CFSTR("????"));
    CFOwned<CFStringRef> trayText(cfCopyShownChoice(session, CFSTR("QVInputSlot"), question.tray));
    CFOwned<CFStringRef> mediaText(cfCopyShownMedia(session, question.media));
    _PPDUIOption* option = pCreateMediaOption(session);
    CFOwned<CFStringRef> replacement =
        CFOwned<CFStringRef>::retain(cfFirstAllowedMedia(session, question, option));
    DeletePPDUIOption(option);
    CFOwned<CFStringRef> replacementText(
        cfCopyShownChoice(session, CFSTR("MediaType"), replacement.get()));
    if (!trayText || !mediaText || !replacement || !replacementText)
        return 0;

    // The names are the user's and the printer's: they go in as texts, never as a format.
    const QVFormatArgument arguments[] = {
        QVFormatText(paperName.get()), QVFormatText(trayText.get()), QVFormatText(mediaText.get()),
        QVFormatText(replacementText.get()),
    };
    CFOwned<CFStringRef> message(cfQVCopyLocalizedFormattedText(
        session, CFSTR("MediaType_InvalidAlert"), CFSTR("Localizable"), arguments, 4));
    if (!message)
        return 0;
    const _TrayPluginContextBlock* block = mPluginContext;
    int answer = MyShowAlertForActEvtArgument(2, message.get(), 0, 2, 1,
                                              block ? block->okButtonString : nullptr,
                                              block ? block->canselButtonString : nullptr, 0, 0,
                                              session);
    if (answer == 0)
        return -50;
    if (answer == 1)
        vKeepReplacement(question.tray, replacement.get());
    return 0;
}

void TrayMain1M::vKeepReplacement(CFStringRef tray, CFStringRef replacement)
{
    // The trays of the job's tray take the allowed paper type for the jobs to come.
    for (int64_t t = 0; t < TrUtilGetTrayCount(mTrayContext); ++t) {
        CFStringRef key = TrUtilGetTrayKey(mTrayContext, t, kTrPropertyInputSlot);
        if (key && CFStringCompare(key, tray, kCFCompareCaseInsensitive) == kCFCompareEqualTo)
            TrUtilSetTrayKey(mTrayContext, t, kTrPropertyMediaType, replacement);
    }
    QVSession session = SpQVSession();
    PMOwned user(CreateUserPlistQVDictionaryArgument(session));
    if (!user) {
        PMPrintSettings fresh = nullptr;
        if (PMCreatePrintSettings(&fresh) != kPMNoError)
            return;
        user.reset(fresh);
    }
    TrUtilSaveContext(mTrayContext, user.get(), kQVContainerUserFile, session);
    WriteUserPlistQVDictionaryArgument(session, user.get());
}
