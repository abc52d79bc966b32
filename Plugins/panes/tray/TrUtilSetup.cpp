// Building, resetting, refreshing and freeing the tray context.

#include "TrUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AppKit/NSString.h"
#include "TrCustomSection_private.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"

namespace {

// The properties in the order of their identifiers and specs.
const FourCharCode kTrayProperties[] = {
    kTrPropertyInputSlot, kTrPropertyMediaType,   kTrPropertyMediaColor,
    kTrPropertyMediaHole, kTrPropertyMediaWeight, kTrPropertySecondSide,
};
// The properties a device value or a PPD default sets (not the tray itself).
const FourCharCode kPaperProperties[] = {
    kTrPropertyMediaType,   kTrPropertyMediaColor, kTrPropertyMediaHole,
    kTrPropertyMediaWeight, kTrPropertySecondSide,
};

// Ties a PPD reference to a scope, so the early returns in the functions that open one still free
// it. Keep it in the scope that made it: a copy would free the same reference a second time.
struct PPDHolder
{
    PPDReference reference = nullptr;
    ~PPDHolder() { FreePPDReference(reference); }
};

CFDictionaryRef cfSubDictionary(CFDictionaryRef dictionary, CFStringRef key)
{
    // A NULL dictionary gives NULL, so lookups can be nested, as in vReadSaveDefault: one absent
    // level makes the whole chain NULL. The result is borrowed from its parent.
    if (!dictionary)
        return nullptr;
    return static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(dictionary, key, kQVTypeDictionary));
}

// "%@.%d" as owned ASCII text; NULL when the base is no ASCII text.
char* pCreateOid(CFTypeRef base, int64_t index)
{
    if (!base || CFGetTypeID(base) != CFStringGetTypeID())
        return nullptr;
    CFStringRef text = static_cast<CFStringRef>(base);
    CFIndex size = CFStringGetLength(text) + 32;
    char* oid = static_cast<char*>(calloc(static_cast<size_t>(size), 1));
    // CFStringGetCString fails when the text cannot be written as ASCII. The buffer is freed here
    // because the caller then gets NULL and has nothing to release.
    if (!oid || !CFStringGetCString(text, oid, size, kCFStringEncodingASCII)) {
        free(oid);
        return nullptr;
    }
    size_t used = strlen(oid);
    std::snprintf(oid + used, static_cast<size_t>(size) - used, ".%d", static_cast<int>(index));
    return oid;
}

// The device index of one tray or paper from indexKey ("TrayIndex", "CMIndex"), then its
// identifiers from baseKey in the order of properties; the first property without a base
// ends the identifiers.
void vSetupItemOids(TrListItem* item, CFDictionaryRef mib, CFStringRef indexKey,
                    CFStringRef baseKey, QVSession session, TrOption* nameOption)
{
    // Without an index dictionary, mibIndex keeps the 0 its caller set. With one that lacks this
    // key it becomes -1. Both are below 1 and so give no identifiers, but the two cases stay
    // distinguishable.
    CFDictionaryRef indexes = cfSubDictionary(mib, indexKey);
    if (indexes) {
        CFTypeRef entry = CFDictionaryGetValue(indexes, item->key);
        if (!entry) {
            item->mibIndex = -1;
            return;
        }
        bTrIndexFromEntry(entry, session, &item->mibIndex);
    }
    CFDictionaryRef bases = cfSubDictionary(mib, baseKey);
    // Identifiers need an index of at least 1 as their last part.
    if (item->mibIndex < 1 || !bases)
        return;
    for (FourCharCode code : kTrayProperties) {
        CFTypeRef base = CFDictionaryGetValue(bases, cfTrSectionKeyForCode(code));
        if (!base)
            return;
        // The option takes over the allocated text, and vClearOption releases it with free. The
        // old pointer is overwritten unfreed, so the item must come from zeroed storage or have
        // been cleared first.
        pTrOptionForCode(item, code)->oid = pCreateOid(base, item->mibIndex);
    }
    // This is reached just when the bases of all six properties were found, because a gap in the
    // loop above returns from the whole function. One missing base therefore costs a custom paper
    // its name identifier too.
    if (nameOption) {
        CFTypeRef base = CFDictionaryGetValue(bases, CFSTR("MediaTypeName"));
        if (base)
            nameOption->oid = pCreateOid(base, item->mibIndex);
    }
}

// Expects a zeroed row, as vSetupTrays allocates it. The enable flag is 1 whatever the index
// lookup gives, so a tray without a device index stays enabled.
void TrUtilSetupListItem(TrListItem* item, CFDictionaryRef mib, CFStringRef trayKey,
                         QVSession session)
{
    item->mibIndex = 0;
    item->enable = 1;
    // The key is borrowed from the PPD choice array, which is released once the list is built. The
    // item needs its own reference, which vClearItem gives back.
    item->key = static_cast<CFStringRef>(CFRetain(trayKey));
    // The tray's own choice is its 'name' value also when it has no identifiers, so the
    // tray lists can name every tray.
    vTrOptionSetValue(&item->optInputSlot, trayKey);
    vSetupItemOids(item, mib, CFSTR("TrayIndex"), CFSTR("BaseOid"), session, nullptr);
}

// Works like TrUtilSetupListItem but reads the custom media dictionaries and also fills the media
// type name option. The optInputSlot value is not set here, since a paper is no tray.
void TrUtilSetupCMListItem(CmListItem* item, CFDictionaryRef mib, CFStringRef mediaKey,
                           QVSession session)
{
    item->mibIndex = 0;
    item->enable = 1;
    item->key = static_cast<CFStringRef>(CFRetain(mediaKey));
    vSetupItemOids(item, mib, CFSTR("CMIndex"), CFSTR("CMBaseOid"), session,
                   &item->optMediaTypeName);
}

void vReadKeyTable(TrSpec* spec, CFDictionaryRef table)
{
    // An empty table leaves keyTable NULL and keyCount 0, the same state as a property that has no
    // table.
    CFIndex count = CFDictionaryGetCount(table);
    if (count <= 0)
        return;
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(table, keys.data(), values.data());
    spec->keyTable = static_cast<TrKeyItem*>(calloc(static_cast<size_t>(count), sizeof(TrKeyItem)));
    if (!spec->keyTable)
        return;
    // The count is set after the allocation succeeded, so vClearSpec does not walk a NULL table
    // when memory runs out.
    spec->keyCount = count;
    for (CFIndex i = 0; i < count; ++i) {
        TrKeyItem& row = spec->keyTable[i];
        CFTypeRef key = static_cast<CFTypeRef>(keys[static_cast<size_t>(i)]);
        // A key that is no string leaves row.key NULL from calloc while its numbers are still
        // read, so code that walks the rows has to check the key, as vClearSpec does.
        if (CFGetTypeID(key) == CFStringGetTypeID())
            row.key = CopyRemovedSuffixKey(static_cast<CFStringRef>(key));
        CFDictionaryRef entry = static_cast<CFDictionaryRef>(values[static_cast<size_t>(i)]);
        row.mediaType = MyCFDictionaryGetIntValue(entry, CFSTR("MediaType"));
        row.mediaColor = MyCFDictionaryGetIntValue(entry, CFSTR("MediaColor"));
        row.mediaHole = MyCFDictionaryGetIntValue(entry, CFSTR("MediaHole"));
        row.mediaWeight = MyCFDictionaryGetIntValue(entry, CFSTR("MediaWeight"));
        row.secondSide = MyCFDictionaryGetIntValue(entry, CFSTR("SecondSide"));
    }
}

// The two flags are independent: hasPPDKey says that the PPD has the option, isEnable that the MIB
// dictionary has a base identifier for it. A property can have either one alone. The spec must be
// zeroed beforehand, because ppd and keyTable are overwritten without being freed.
void TrUtilSetupSpec(TrSpec* spec, CFDictionaryRef mib, PPDReference ppd, FourCharCode code,
                     QVSession session)
{
    spec->isEnable = 0;
    spec->hasPPDKey = 0;
    spec->ppd = CreatePPDUIOption(ppd, sTrPPDKeywordForCode(code), session);
    if (spec->ppd)
        spec->hasPPDKey = 1;
    CFStringRef property = cfTrSectionKeyForCode(code);
    CFDictionaryRef bases = cfSubDictionary(mib, CFSTR("BaseOid"));
    if (bases)
        spec->isEnable = CFDictionaryContainsKey(bases, property) ? 1 : 0;
    CFDictionaryRef table = cfSubDictionary(cfSubDictionary(mib, CFSTR("KeyTable")), property);
    if (table)
        vReadKeyTable(spec, table);
}

// The choice keys of a PPD option in PPD order (+1), NULL without the option.
CFArrayRef cfCopyChoiceKeys(PPDReference ppd, const char* keyword, QVSession session)
{
    _PPDUIOption* option = CreatePPDUIOption(ppd, keyword, session);
    if (!option)
        return nullptr;
    // The array belongs to the option, so it is retained before DeletePPDUIOption lets go of it.
    // In the other order the caller could receive a dead array.
    CFArrayRef keys = static_cast<CFArrayRef>(CFRetain(option->keys));
    DeletePPDUIOption(option);
    return keys;
}

void vSetupTrays(TrContext* context, CFDictionaryRef mib, PPDReference ppd, QVSession session)
{
    CFOwned<CFArrayRef> keys(cfCopyChoiceKeys(ppd, "QVInputSlot", session));
    CFIndex count = keys ? CFArrayGetCount(keys.get()) : 0;
    if (count <= 0)
        return;
    context->trayList =
        static_cast<TrListItem*>(calloc(static_cast<size_t>(count), sizeof(TrListItem)));
    if (!context->trayList)
        return;
    // trayCount is set once the list exists, because the loops in TrUtilResetContext and
    // TrUtilClearContext index trayList on the strength of the count alone.
    context->trayCount = count;
    for (CFIndex i = 0; i < count; ++i)
        TrUtilSetupListItem(&context->trayList[i], mib,
                            static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys.get(), i)),
                            session);
}

void vSetupCustomPapers(TrContext* context, CFDictionaryRef mib, PPDReference ppd,
                        QVSession session)
{
    CFOwned<CFArrayRef> keys(cfCopyChoiceKeys(ppd, "MediaType", session));
    CFIndex count = keys ? CFArrayGetCount(keys.get()) : 0;
    if (count <= 0)
        return;
    // Zeroed storage of a plain record: CmListItem has no constructor of its own.
    context->customMediaList =
        static_cast<CmListItem*>(calloc(static_cast<size_t>(count), sizeof(CmListItem)));
    if (!context->customMediaList)
        return;
    context->customMediaCount = count;
    for (CFIndex i = 0; i < count; ++i)
        TrUtilSetupCMListItem(&context->customMediaList[i], mib,
                              static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys.get(), i)),
                              session);
}

void vReadDebug(TrDebug* debug, CFDictionaryRef mib)
{
    // Whatever the dictionary leaves out stays 0 from the memset in TrUtilSetupContext. The flags
    // are read before "Values", so they take effect without it.
    CFDictionaryRef settings = cfSubDictionary(mib, CFSTR("DEBUG"));
    if (!settings)
        return;
    debug->bDispEnable = CFDictionaryGetBoolean(settings, CFSTR("DispEnable")) ? 1 : 0;
    debug->bLoopBackEnable = CFDictionaryGetBoolean(settings, CFSTR("LoopBackEnable")) ? 1 : 0;
    CFDictionaryRef values = cfSubDictionary(settings, CFSTR("Values"));
    if (!values)
        return;
    debug->mibMediaType = MyCFDictionaryGetIntValue(values, CFSTR("MediaType"));
    debug->mibMediaColor = MyCFDictionaryGetIntValue(values, CFSTR("MediaColor"));
    debug->mibMediaHole = MyCFDictionaryGetIntValue(values, CFSTR("MediaHole"));
    debug->mibMediaWeight = MyCFDictionaryGetIntValue(values, CFSTR("MediaWeight"));
    debug->mibSecondSide = MyCFDictionaryGetIntValue(values, CFSTR("SecondSide"));
}

void vReadSaveDefault(TrContext* context, CFDictionaryRef section)
{
    CFDictionaryRef config =
        cfSubDictionary(cfSubDictionary(section, CFSTR("TrayList")), CFSTR("TrayListSaveConfig"));
    CFTypeRef value = config ? CFDictionaryGetValue(config, CFSTR("Default")) : nullptr;
    if (!value)
        return;
    // The default may be stored as a number or as a boolean. Numbers are read as double so that a
    // fraction counts as set: 0.5 gives 1, where an integer read would truncate it to 0. Another
    // type leaves the state as it was.
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
        double number = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &number);
        context->defSaveState = number != 0 ? 1 : 0;
    } else if (CFGetTypeID(value) == CFBooleanGetTypeID()) {
        context->defSaveState = CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? 1 : 0;
    }
}

void vClearOption(TrOption* option)
{
    // The text comes from calloc in pCreateOid, hence free and not CFRelease. Setting the pointer
    // to NULL lets an option be cleared twice.
    free(option->oid);
    option->oid = nullptr;
    vTrOptionSetValue(option, nullptr);
}

void vClearItem(TrListItem* item)
{
    // Covers the six shared properties. The media type name exists in custom papers alone, so
    // TrUtilClearContext clears it separately.
    for (FourCharCode code : kTrayProperties)
        vClearOption(pTrOptionForCode(item, code));
    if (item->key)
        CFRelease(item->key);
    item->key = nullptr;
}

void vClearSpec(TrSpec* spec)
{
    DeletePPDUIOption(spec->ppd);
    // Row keys are owned and must be released before the table that holds them is freed. The
    // memset afterwards resets the count along with the pointers.
    for (int64_t i = 0; i < spec->keyCount; ++i) {
        if (spec->keyTable[i].key)
            CFRelease(spec->keyTable[i].key);
    }
    free(spec->keyTable);
    memset(spec, 0, sizeof *spec);
}

} // namespace

CFDictionaryRef cfTrCreateCustomSection(QVSession session)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(session);
    if (!product)
        return nullptr;
    return MyPListCreateCustomInfoDictionary(product, CFSTR("Tray"), session);
}

int TrUtilSetupContext(TrContext* context, QVSession session, CFDictionaryRef section)
{
    if (!context)
        return 0;
    // Nothing is freed here, so a context that already holds lists must go through
    // TrUtilClearContext first, or its memory is lost.
    memset(context, 0, sizeof *context);
    CFDictionaryRef mib = cfSubDictionary(section, CFSTR("MIB"));
    // A section without "MIB" is a success with an empty context: no trays, no specs and a save
    // state of 0, since the default is not read either.
    if (!mib)
        return 1;
    int result = 1;
    PPDHolder ppd;
    // A failed PPD lookup is reported as 0, but the steps after this block still run, so the save
    // state is valid even though the lists are empty.
    if (GetPPDReference(session, &ppd.reference) != 0) {
        result = 0;
    } else {
        vSetupTrays(context, mib, ppd.reference, session);
        for (FourCharCode code : kTrayProperties)
            TrUtilSetupSpec(pTrSpecForCode(context, code), mib, ppd.reference, code, session);
        vSetupCustomPapers(context, mib, ppd.reference, session);
        vReadDebug(&context->debug, mib);
    }
    vReadSaveDefault(context, section);
    // Has to come after the trays and specs are built, because it copies the PPD defaults held in
    // the specs into the tray rows.
    TrUtilResetContext(context, false);
    return result;
}

void TrUtilResetContext(TrContext* context, bool fromTrayOne)
{
    if (!context)
        return;
    // With fromTrayOne, tray 0 keeps its values: of four trays, 1, 2 and 3 are reset. The tray
    // name is not in kPaperProperties and is left alone.
    for (int64_t tray = fromTrayOne ? 1 : 0; tray < context->trayCount; ++tray) {
        for (FourCharCode code : kPaperProperties) {
            TrSpec* spec = pTrSpecForCode(context, code);
            // A property without a PPD default keeps its present value; it is not emptied.
            if (spec->hasPPDKey && spec->ppd && spec->ppd->defaultChoice)
                vTrOptionSetValue(pTrOptionForCode(&context->trayList[tray], code),
                                  spec->ppd->defaultChoice);
        }
    }
    context->saveToPlist = context->defSaveState;
}

// Replaces just the PPD side of the specs. Key tables, isEnable, tray rows and the save state
// stay, so values already read or chosen survive a refresh.
int TrUtilRefreshSpecs(TrContext* context, QVSession session, CFDictionaryRef section)
{
    if (!context || !cfSubDictionary(section, CFSTR("MIB")))
        return 0;
    PPDHolder ppd;
    // The new reference is obtained before any old option is deleted, so a failure leaves the
    // specs as they were.
    if (GetPPDReference(session, &ppd.reference) != 0)
        return 0;
    for (FourCharCode code : kTrayProperties) {
        TrSpec* spec = pTrSpecForCode(context, code);
        DeletePPDUIOption(spec->ppd);
        spec->hasPPDKey = 0;
        spec->ppd = CreatePPDUIOption(ppd.reference, sTrPPDKeywordForCode(code), session);
        if (spec->ppd)
            spec->hasPPDKey = 1;
    }
    return 1;
}

void TrUtilClearContext(TrContext* context)
{
    if (!context)
        return;
    // The items own keys, values and identifier texts, so they are cleared while the arrays still
    // exist.
    for (int64_t i = 0; i < context->trayCount; ++i)
        vClearItem(&context->trayList[i]);
    for (int64_t i = 0; i < context->customMediaCount; ++i) {
        vClearItem(&context->customMediaList[i]);
        vClearOption(&context->customMediaList[i].optMediaTypeName);
    }
    free(context->trayList);
    free(context->customMediaList);
    for (FourCharCode code : kTrayProperties)
        vClearSpec(pTrSpecForCode(context, code));
    // Resets the counts together with the freed pointers, so a later clear or reset finds no rows
    // to visit.
    memset(context, 0, sizeof *context);
}
