// Accessors of the tray context: the current tray, tray values and the specs' choices.

#include "TrUtil.h"

#include "panekit/QVPPD.h"

namespace {

// Gives bounds-checked access to the trays and to the choices of their PPD options. A getter turns
// the tray number into an item and the code into an option, then returns the value or looks it up
// in the spec's PPD option; a bad tray or code travels down that path as NULL. Both value setters
// end in vTrOptionSetValue, which drops the option's reference to the former value, so a borrowed
// result should not be kept across a set.
TrListItem* pTrayAt(TrContext* context, int64_t tray)
{
    if (!context || !context->trayList || tray < 0 || tray >= context->trayCount)
        return nullptr;
    return &context->trayList[tray];
}

CFStringRef cfChoiceAt(_PPDUIOption* option, CFArrayRef list, int choiceIndex)
{
    // Only the upper bound is tested here, so callers must rule out negative indexes first. With
    // three choices, index 2 gives the last one and index 3 gives NULL.
    if (!option || !list || choiceIndex >= CFArrayGetCount(list))
        return nullptr;
    return static_cast<CFStringRef>(CFArrayGetValueAtIndex(list, choiceIndex));
}

} // namespace

int64_t TrUtilGetCurrentIndex(const TrContext* context)
{
    return context ? context->trayIndex : -1;
}

void TrUtilSetCurrentIndex(TrContext* context, int64_t index)
{
    // The index is stored without a range check; TrUtilSaveContext tests it again and saves
    // nothing when it is out of range.
    if (context)
        context->trayIndex = index;
}

int64_t TrUtilGetTrayCount(const TrContext* context)
{
    return context ? context->trayCount : 0;
}

bool TrUtilGetTrayIsEnabled(const TrContext* context, int64_t tray)
{
    // The cast only lets a const context share pTrayAt's bounds check; nothing is written through
    // the item.
    TrListItem* item = pTrayAt(const_cast<TrContext*>(context), tray);
    return item && item->enable;
}

CFStringRef TrUtilGetTrayOption(TrContext* context, int64_t tray, FourCharCode code)
{
    TrOption* option = pTrOptionForCode(pTrayAt(context, tray), code);
    return option ? option->value : nullptr;
}

CFStringRef TrUtilGetTrayKey(TrContext* context, int64_t tray, FourCharCode code)
{
    return TrUtilGetTrayOption(context, tray, code);
}

CFStringRef TrUtilGetTrayAlias(TrContext* context, int64_t tray, FourCharCode code)
{
    TrSpec* spec = pTrSpecForCode(context, code);
    CFStringRef value = TrUtilGetTrayOption(context, tray, code);
    return spec && value ? PPDUIOptionKeyToAlias(spec->ppd, value) : nullptr;
}

int TrUtilGetTrayIndex(TrContext* context, int64_t tray, FourCharCode code)
{
    TrSpec* spec = pTrSpecForCode(context, code);
    CFStringRef value = TrUtilGetTrayOption(context, tray, code);
    return spec && value ? PPDUIOptionKeyToIndex(spec->ppd, value) : -1;
}

void TrUtilSetTrayIndex(TrContext* context, int64_t tray, FourCharCode code, int choiceIndex)
{
    TrSpec* spec = pTrSpecForCode(context, code);
    TrOption* option = pTrOptionForCode(pTrayAt(context, tray), code);
    if (!spec || !option || choiceIndex < 0)
        return;
    // spec->ppd is tested in the argument because its keys are read before cfChoiceAt can check
    // the option for NULL.
    CFStringRef key = cfChoiceAt(spec->ppd, spec->ppd ? spec->ppd->keys : nullptr, choiceIndex);
    if (key)
        vTrOptionSetValue(option, key);
}

void TrUtilSetTrayKey(TrContext* context, int64_t tray, FourCharCode code, CFStringRef key)
{
    TrOption* option = pTrOptionForCode(pTrayAt(context, tray), code);
    if (!option || !key)
        return;
    // The copy keeps the tray's value fixed even if the caller passed a mutable string and edits
    // it later. The option takes its own reference, and the local one ends with this scope.
    CFOwned<CFStringRef> copy(CFStringCreateCopy(nullptr, key));
    vTrOptionSetValue(option, copy.get());
}

CFStringRef TrUtilGetTraySpecKey(TrContext* context, FourCharCode code, int choiceIndex)
{
    TrSpec* spec = pTrSpecForCode(context, code);
    if (!spec || !spec->ppd)
        return nullptr;
    if (choiceIndex < 0)
        return spec->ppd->keyword;
    return cfChoiceAt(spec->ppd, spec->ppd->keys, choiceIndex);
}

CFStringRef TrUtilGetTraySpecAlias(TrContext* context, FourCharCode code, int choiceIndex)
{
    TrSpec* spec = pTrSpecForCode(context, code);
    if (!spec || !spec->ppd)
        return nullptr;
    if (choiceIndex < 0)
        return spec->ppd->alias;
    return cfChoiceAt(spec->ppd, spec->ppd->aliases, choiceIndex);
}
