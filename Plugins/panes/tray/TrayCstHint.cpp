// Hints of the tray list dialog: the texts "HINT_%03d" of the plug-in, and hints 1001 and 1002,
// which name the trays and paper types that the constraints allow with the document's paper.

#include "TrayCst_private.h"

#include <cstdio>
#include <strings.h>

#include "AppKit/NSObject.h"
#include "AppKit/NSString.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVFormattedText.h"
#include "panekit/QVLocalization.h"

namespace {

// Paper names are cut to this many characters, then "..." follows.
constexpr CFIndex kHintPaperNameCharacters = 15;

// The document's paper name as the hint shows it (+1), NULL without one. Characters, not
// UTF-16 units, are counted, so a name is never cut inside a character.
CFStringRef cfCopyHintPaperName(QVSession session)
{
    CFOwned<CFStringRef> name(CopyDocumentPaperNameArgument(session));
    if (!name)
        return nullptr;
    CFIndex length = CFStringGetLength(name.get());
    CFIndex end = 0;
    CFIndex characters = 0;
    while (end < length && characters < kHintPaperNameCharacters) {
        UniChar unit = CFStringGetCharacterAtIndex(name.get(), end);
        bool pair = unit >= 0xD800 && unit <= 0xDBFF && end + 1 < length;
        end += pair ? 2 : 1;
        ++characters;
    }
    if (end == length)
        return name.release();
    CFOwned<CFStringRef> head(CFStringCreateWithSubstring(nullptr, name.get(), CFRangeMake(0, end)));
    return CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@..."), head.get());
}

// The paper the constraints are asked about: "SupportPageSize" when the PPD offers it and the
// print settings choose one other than "Off", else the print settings' paper name; false when
// neither has a value.
bool bHintPaperCondition(QVSession session, PPDReference ppd, QVCstKeyValue* pair)
{
    _PPDUIOption* support = CreatePPDUIOption(ppd, "SupportPageSize", session);
    bool offered = support && CFArrayGetCount(support->keys) > 0;
    DeletePPDUIOption(support);
    CFStringRef chosen = nullptr;
    if (offered && PDECustomGetJobTicketPPDDict(session, CFSTR("SupportPageSize"), &chosen) == 0 &&
        chosen && !CFEqual(chosen, CFSTR("Off"))) {
        *pair = {CFSTR("SupportPageSize"), chosen};
        return true;
    }
    bool owned = false;
    CFStringRef paper = GetPaperNameByStandardTicketArgument(&owned, session);
    if (paper && owned)
        CFAutorelease(paper);
    *pair = {CFSTR("PageSize"), paper};
    return paper != nullptr;
}

// The translations of the choices that pass, joined with ", " (+1); NULL without the option.
template <class Allowed>
CFStringRef cfCopyAllowedChoices(_PPDUIOption* option, Allowed allowed)
{
    if (!option)
        return nullptr;
    CFMutableStringRef joined = CFStringCreateMutable(nullptr, 0);
    for (CFIndex i = 0; i < CFArrayGetCount(option->keys); ++i) {
        CFStringRef choice = static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->keys, i));
        if (!allowed(choice))
            continue;
        if (CFStringGetLength(joined) > 0)
            CFStringAppend(joined, CFSTR(", "));
        CFStringAppend(joined, static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->aliases, i)));
    }
    return joined;
}

// Trays for the paper: each "QVInputSlot" choice, the automatic tray included, that no
// warning-icon record limits under the paper condition.
CFStringRef cfCopyAllowedTrays(QVSession session, PPDReference ppd, const QVCstKeyValue* paper,
                               int paperCount, int selectorFlag)
{
    _PPDUIOption* trays = CreatePPDUIOption(ppd, "QVInputSlot", session);
    CFStringRef allowed = cfCopyAllowedChoices(trays, [&](CFStringRef choice) {
        QVCstKeyValue target = {CFSTR("QVInputSlot"), choice};
        return !bMatchLimitedConditionArgument(session, paper, &target, paperCount, 1, 1,
                                               kCstKindWarningIcon, selectorFlag);
    });
    DeletePPDUIOption(trays);
    return allowed;
}

// Paper types for the paper in the print settings' tray; a choice converted to "NoSetting" is
// left out, a converted one is asked about by the type the printer matched it with.
CFStringRef cfCopyAllowedTypes(QVSession session, PPDReference ppd, const QVCstKeyValue* paper,
                               int paperCount, int selectorFlag)
{
    QVCstKeyValue conditions[2];
    int count = 0;
    if (paperCount > 0)
        conditions[count++] = paper[0];
    CFStringRef tray = nullptr;
    if (PDECustomGetJobTicketPPDDict(session, CFSTR("QVInputSlot"), &tray) == 0 && tray)
        conditions[count++] = {CFSTR("QVInputSlot"), tray};
    _PPDUIOption* types = CreatePPDUIOption(ppd, "MediaType", session);
    CFStringRef allowed = cfCopyAllowedChoices(types, [&](CFStringRef choice) {
        CFStringRef converted = MyTicketGetConvertedSetting(session, CFSTR("MediaType"), choice, 1);
        if (converted && CFStringCompare(converted, CFSTR("NoSetting"), kCFCompareCaseInsensitive) ==
                             kCFCompareEqualTo)
            return false;
        QVCstKeyValue target = {CFSTR("MediaType"), converted ? converted : choice};
        return !bMatchLimitedConditionArgument(session, conditions, &target, count, 1, 2,
                                               kCstKindWarningIcon, selectorFlag);
    });
    DeletePPDUIOption(types);
    return allowed;
}

} // namespace

void vTrayCstEditHintMessage_1001(QVSession session, CFStringRef key, int selectorFlag,
                                  CFStringRef* outMessage)
{
    if (!outMessage)
        return;
    *outMessage = nullptr;
    CFOwned<CFStringRef> text(QVCopyLocalizedStringFromTableInBundle(session, key,
                                                                     CFSTR("Localizable"), 0));
    if (!text)
        return;
    PPDReference ppd = nullptr;
    if (GetPPDReference(session, &ppd) != 0)
        ppd = nullptr;
    QVCstKeyValue paper = {};
    int paperCount = ppd && bHintPaperCondition(session, ppd, &paper) ? 1 : 0;
    CFOwned<CFStringRef> name(cfCopyHintPaperName(session));
    CFOwned<CFStringRef> trays(
        ppd ? cfCopyAllowedTrays(session, ppd, &paper, paperCount, selectorFlag) : nullptr);
    CFOwned<CFStringRef> types(
        ppd ? cfCopyAllowedTypes(session, ppd, &paper, paperCount, selectorFlag) : nullptr);
    FreePPDReference(ppd);
    // The translator's text is filled through typed arguments, never as a C format: a paper
    // name holding "%@" or "%n" is shown as it is.
    if (!name || !trays || !types) {
        *outMessage = text.release();
        return;
    }
    const QVFormatArgument arguments[] = {QVFormatText(name.get()), QVFormatText(trays.get()),
                                          QVFormatText(types.get())};
    *outMessage = cfQVCreateFormattedText(text.get(), arguments, 3);
}

void vTrayCstActOptionWithHINTArgument(const CstDefinition& record, QVSession session,
                                       _HelpControlInfo* help, int selectorFlag)
{
    // The hint applies where the dialog's help information names the record's target value.
    if (!help || !bTrayTextIsField(help->text, record.target.value))
        return;
    for (int i = 0; i < iTrayCstOptionCount(record); ++i) {
        const CstOption& option = record.options[i];
        if (option.action != kCstActionHint)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "HINT_%03d", static_cast<int>(option.argument));
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8(name));
        CFStringRef message = nullptr;
        if (option.argument == 1001 || option.argument == 1002)
            vTrayCstEditHintMessage_1001(session, key.get(), selectorFlag, &message);
        else
            message = QVCopyLocalizedStringFromTableInBundle(session, key.get(),
                                                             CFSTR("Localizable"), 0);
        CFOwned<CFStringRef> shown(message);
        if (shown && !CFEqual(shown.get(), key.get()))
            PDECoreCSTHelpDisplayArgument(shown.get(), session, help);
    }
}
