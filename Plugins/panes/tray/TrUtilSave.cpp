// Keeping the trays' paper: the current tray in the print settings, every tray in the model
// dictionary and the user settings file, and the printer's custom paper names.

#include "TrUtil.h"

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The paper properties that the print settings and "TrayListSetting" carry, under their PPD
// keywords.
const FourCharCode kPaperProperties[] = {
    kTrPropertyMediaType,   kTrPropertyMediaColor, kTrPropertyMediaHole,
    kTrPropertyMediaWeight, kTrPropertySecondSide,
};

// The list maps a tray's key to a dictionary of PPD keywords and choices, for example "MediaType"
// to the chosen paper type. vStoreTrays writes this shape and vLoadTrays reads it, in the model
// dictionary as well as in the user settings.
const CFStringRef kTrayListSetting = CFSTR("TrayListSetting");
const CFStringRef kTrayListSaveConfig = CFSTR("TrayListSaveConfig");

CFStringRef cfKeywordFor(FourCharCode code)
{
    // The order must follow kPaperProperties, since the index found there picks the keyword here:
    // kTrPropertyMediaHole is at index 2 and gives "Prepunched". Reordering one array alone would
    // store a property under another one's keyword. The input slot code is in neither array and
    // gives NULL.
    static const CFStringRef kKeywords[] = {CFSTR("MediaType"), CFSTR("QVMediaColor"),
                                            CFSTR("Prepunched"), CFSTR("QVMediaWeight"),
                                            CFSTR("MediaPreprinted")};
    for (size_t i = 0; i < sizeof kPaperProperties / sizeof kPaperProperties[0]; ++i) {
        if (kPaperProperties[i] == code)
            return kKeywords[i];
    }
    return nullptr;
}

bool bHasOption(TrContext* context, FourCharCode code)
{
    TrSpec* spec = pTrSpecForCode(context, code);
    // Testing ppd as well as the flag lets vLoadTrays use the option's defaultChoice without a
    // further check.
    return spec && spec->hasPPDKey && spec->ppd;
}

// A mutable copy of a dictionary found under key (+1), a new one when there is none or it is
// of another type.
CFMutableDictionaryRef cfCopyMutableEntry(CFDictionaryRef from, CFStringRef key)
{
    CFTypeRef found = from ? CFDictionaryGetValueWithType(from, key, kQVTypeDictionary) : nullptr;
    // The copy is shallow: the dictionaries inside it are still those of the source. That is why
    // vStoreTrays makes a mutable copy of a tray's entry as well before changing it.
    if (found)
        return CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(found));
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

// Each tray's paper from the first tray on into the list, over what it holds already.
void vStoreTrays(TrContext* context, int64_t firstTray, CFMutableDictionaryRef list)
{
    for (int64_t tray = firstTray; tray < context->trayCount; ++tray) {
        TrListItem& item = context->trayList[tray];
        if (!item.key)
            continue;
        CFOwned<CFMutableDictionaryRef> entry(cfCopyMutableEntry(list, item.key));
        for (FourCharCode code : kPaperProperties) {
            CFStringRef value = pTrOptionForCode(&item, code)->value;
            // A property without a value, or one the PPD lacks, is not written, so a choice stored
            // earlier under its keyword stays in the entry.
            if (bHasOption(context, code) && value)
                CFDictionarySetValue(entry.get(), cfKeywordFor(code), value);
        }
        // The entry is a separate copy, so the changes reach the list only through this call.
        CFDictionarySetValue(list, item.key, entry.get());
    }
}

// Each tray from the first on that the list names takes its stored choices; a choice the PPD
// no longer offers falls back to the option's default.
void vLoadTrays(TrContext* context, int64_t firstTray, CFDictionaryRef list)
{
    for (int64_t tray = firstTray; tray < context->trayCount; ++tray) {
        TrListItem& item = context->trayList[tray];
        CFDictionaryRef entry =
            item.key ? static_cast<CFDictionaryRef>(
                           CFDictionaryGetValueWithType(list, item.key, kQVTypeDictionary))
                     : nullptr;
        if (!entry)
            continue;
        for (FourCharCode code : kPaperProperties) {
            if (!bHasOption(context, code))
                continue;
            CFTypeRef stored = CFDictionaryGetValue(entry, cfKeywordFor(code));
            // A keyword missing from the entry leaves the tray's present value alone; the default
            // is for a stored choice that is not recognised.
            if (!stored)
                continue;
            _PPDUIOption* option = pTrSpecForCode(context, code)->ppd;
            // The type test has to come first, because the lookup takes the stored value as a
            // string.
            bool known = CFGetTypeID(stored) == CFStringGetTypeID() &&
                         PPDUIOptionKeyToIndex(option, static_cast<CFStringRef>(stored)) >= 0;
            CFStringRef choice = known ? static_cast<CFStringRef>(stored) : option->defaultChoice;
            if (choice)
                vTrOptionSetValue(pTrOptionForCode(&item, code), choice);
        }
    }
}

// The current tray: the position of the stored "QVInputSlot" among the trays, else of the
// PPD's default tray; 0 when neither names a tray.
int64_t iCurrentTrayFrom(TrContext* context, PMPrintSettings settings)
{
    _PPDUIOption* trays = context->specInputSlot.ppd;
    if (!trays)
        return 0;
    // The PPD's default tray counts only when nothing is stored. A stored text that names no tray
    // gives 0, not the default.
    CFTypeRef stored = QVDictionaryGetValue(settings, CFSTR("QVInputSlot"));
    CFStringRef tray = stored ? (CFGetTypeID(stored) == CFStringGetTypeID()
                                     ? static_cast<CFStringRef>(stored)
                                     : nullptr)
                              : trays->defaultChoice;
    int index = tray ? PPDUIOptionKeyToIndex(trays, tray) : -1;
    // The position among the option's choices serves directly as an index into trayList, so the
    // two must keep the same order.
    return index < 0 ? 0 : index;
}

// {"CSTValue": paper type, "DeviceName": name} for every custom paper that has both (+1).
CFMutableDictionaryRef cfCreateCustomPapers(TrContext* context)
{
    CFMutableDictionaryRef papers = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (int64_t i = 0; i < context->customMediaCount; ++i) {
        CmListItem& paper = context->customMediaList[i];
        CFStringRef type = paper.optMediaType.value;
        CFStringRef name = paper.optMediaTypeName.value;
        // CreateSecondSideAddValueStr can give a paper the type "NoSetting". That text is not
        // empty, so such a paper is stored too once it has a name.
        if (!paper.key || CFStringIsEmpty(type) || CFStringIsEmpty(name))
            continue;
        const void* keys[] = {CFSTR("CSTValue"), CFSTR("DeviceName")};
        const void* values[] = {type, name};
        CFOwned<CFDictionaryRef> entry(CFDictionaryCreate(nullptr, keys, values, 2,
                                                          &kCFTypeDictionaryKeyCallBacks,
                                                          &kCFTypeDictionaryValueCallBacks));
        CFDictionarySetValue(papers, paper.key, entry.get());
    }
    return papers;
}

} // namespace

int TrUtilSaveContext(TrContext* context, PMPrintSettings dictionary, int containerType,
                      QVSession session)
{
    // This runs before anything is written, so a bad index leaves the settings untouched. With a
    // trayCount of 0 no index passes, and trayList is not accessed.
    if (!context || !dictionary || context->trayIndex < 0 ||
        context->trayIndex >= context->trayCount)
        return 0;
    TrListItem& current = context->trayList[context->trayIndex];
    // saveToPlist matters only for container 2. With it off, list is false there and the last
    // branch below removes the stored tray list.
    bool list = containerType == 1 || (containerType == 2 && context->saveToPlist == 1);
    if (containerType == 1) {
        QVDictionarySetValue(dictionary, CFSTR("QVInputSlot"), current.key);
        for (FourCharCode code : kPaperProperties) {
            if (bHasOption(context, code))
                QVDictionarySetValue(dictionary, cfKeywordFor(code),
                                     pTrOptionForCode(&current, code)->value);
        }
    } else {
        QVDictionaryRemoveValue(dictionary, CFSTR("QVInputSlot"));
        for (FourCharCode code : kPaperProperties)
            QVDictionaryRemoveValue(dictionary, cfKeywordFor(code));
    }
    // TrUtilLoadContext turns this text back into saveToPlist, so the user's choice survives even
    // when no tray list is kept.
    QVDictionarySetValue(dictionary, kTrayListSaveConfig,
                         context->saveToPlist == 1 ? CFSTR("True") : CFSTR("False"));

    CFDictionaryRef shared = PDECoreGetModelDictionary(session);
    // Changes go into a copy, which is handed back as a whole at the end; the session's own
    // dictionary is not edited in place.
    CFOwned<CFMutableDictionaryRef> model(
        shared ? CFDictionaryCreateMutableCopy(nullptr, 0, shared) : nullptr);
    if (list && containerType == 1 && model) {
        // Starting from the stored list keeps the entries of trays that this context does not
        // have.
        CFOwned<CFMutableDictionaryRef> trays(cfCopyMutableEntry(model.get(), kTrayListSetting));
        vStoreTrays(context, 0, trays.get());
        CFDictionarySetValue(model.get(), kTrayListSetting, trays.get());
    } else if (list && containerType == 2) {
        CFTypeRef stored = QVDictionaryGetValue(dictionary, kTrayListSetting);
        CFOwned<CFMutableDictionaryRef> trays(
            stored && CFGetTypeID(stored) == CFDictionaryGetTypeID()
                ? CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(stored))
                : cfCopyMutableEntry(nullptr, kTrayListSetting));
        // Loading container 2 also starts at tray 1, so both sides leave out the automatic tray.
        // The model dictionary's list includes it, on saving and on loading.
        vStoreTrays(context, 1, trays.get());
        QVDictionarySetValue(dictionary, kTrayListSetting, trays.get());
    } else if (containerType == 2) {
        QVDictionaryRemoveValue(dictionary, kTrayListSetting);
    }
    if (model)
        PDECoreSetModelDictionary(session, model.get());
    return 1;
}

int TrUtilLoadContext(TrContext* context, PMPrintSettings dictionary, int containerType,
                      QVSession session)
{
    if (!context || !dictionary)
        return 1;
    CFTypeRef saveConfig = QVDictionaryGetValue(dictionary, kTrayListSaveConfig);
    // A missing or empty entry keeps the flag as it was. This must run before the container 2
    // branch below, which uses the flag just read to decide whether the stored list applies.
    if (saveConfig && CFGetTypeID(saveConfig) == CFStringGetTypeID() &&
        !CFStringIsEmpty(static_cast<CFStringRef>(saveConfig)))
        context->saveToPlist =
            CFStringEqualTo(static_cast<CFStringRef>(saveConfig), CFSTR("True"), 0) ? 1 : 0;
    CFDictionaryRef list = nullptr;
    int64_t firstTray = 0;
    if (containerType == 1) {
        // Set before the model dictionary is fetched, so the current tray is restored even when
        // there is no model dictionary.
        context->trayIndex = iCurrentTrayFrom(context, dictionary);
        CFDictionaryRef model = PDECoreGetModelDictionary(session);
        if (!model)
            return 1;
        list = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(model, kTrayListSetting, kQVTypeDictionary));
    } else if (containerType == 2 && context->saveToPlist == 1) {
        CFTypeRef stored = QVDictionaryGetValue(dictionary, kTrayListSetting);
        if (stored && CFGetTypeID(stored) == CFDictionaryGetTypeID())
            list = static_cast<CFDictionaryRef>(stored);
        firstTray = 1;
    }
    if (list)
        vLoadTrays(context, firstTray, list);
    return 1;
}

bool TrUtilResetIfPlainPreset(TrContext* context, PMPrintSettings dictionary, bool couldBePreset)
{
    if (!context || !couldBePreset || QVDictionaryContainsKey(dictionary, CFSTR("IsPresetCustom")))
        return false;
    // Passing true spares tray 0. The reset also puts saveToPlist back to defSaveState, so it has
    // to come before TrUtilLoadContext, which may then replace the flag and the trays' paper with
    // stored values.
    TrUtilResetContext(context, true);
    return true;
}

int TrUtilSavePrtCustom(TrContext* context, QVSession session)
{
    if (!context)
        return 0;
    PMOwned user(CreateUserPlistQVDictionaryArgument(session));
    if (!user)
        return 0;
    CFOwned<CFMutableDictionaryRef> papers(cfCreateCustomPapers(context));
    CFOwned<CFMutableDictionaryRef> conversion(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    CFDictionarySetValue(conversion.get(), CFSTR("MediaType"), papers.get());
    // Every tray converts the same papers.
    _PPDUIOption* trays = context->specInputSlot.ppd;
    // Without an input slot option the loop does not run and only "MediaType" is stored. With two
    // trays A and B the result has three entries: "MediaType", "MediaType-A" and "MediaType-B".
    for (CFIndex i = 0; trays && i < CFArrayGetCount(trays->keys); ++i) {
        CFStringRef tray = static_cast<CFStringRef>(CFArrayGetValueAtIndex(trays->keys, i));
        CFOwned<CFStringRef> keyword(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("MediaType-%@"), tray));
        // The entries refer to one papers dictionary, not to copies, so a change to it after this
        // point would show under every keyword.
        CFDictionarySetValue(conversion.get(), keyword.get(), papers.get());
    }
    QVCoreContext* core = QVPDECoreGetContextArgument(session);
    // Only a conversion dictionary that already exists is replaced. The core context takes its own
    // reference, because the local one ends when this function returns.
    if (core && core->convertDictionary)
        core->convertDictionary = CFOwned<CFDictionaryRef>::retain(conversion.get());
    // The entry replaces the former "MIBCustom" as a whole, so names from an earlier query do not
    // linger. It must be set before the write below, which passes on the dictionary as it then
    // stands.
    QVDictionarySetValue(user.get(), CFSTR("MIBCustom"), conversion.get());
    WriteUserPlistQVDictionaryArgument(session, user.get());
    return 0;
}
