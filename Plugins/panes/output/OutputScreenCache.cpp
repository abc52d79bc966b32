// The name-server screen cached in the administrator settings file.

#include "OutputScreenCache.h"

#include <cstdlib>

#include "OutputAdminFile.h"
#include "OutputScreenDictionary.h"
#include "common/CFUtility.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The two keys are saved by separate calls, each a full rewrite of the file, so between them the
// file can hold a new screen beside an old number, or the reverse.
const CFStringRef kFlagKey = CFSTR("IntermediateFlag");
const CFStringRef kDataKey = CFSTR("IntermediateData");

// Sets (or with NULL removes) one key and writes the file to its path.
bool bRewrite(QVSession session, CFStringRef key, CFTypeRef value)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(session);
    CFStringRef queue = PDECoreGetPrintQueueNameArgument(session);
    CFOwned<CFStringRef> path(CreateAdminPListPathString(product, queue));
    // The change is made on a copy of the whole dictionary, because the write replaces the file:
    // the other settings survive only by being in this copy.
    CFOwned<CFMutableDictionaryRef> file(cfOutputCopyAdminForUpdate(session));
    if (!path || !file)
        return false;
    if (value)
        CFDictionarySetValue(file.get(), key, value);
    else
        CFDictionaryRemoveValue(file.get(), key);
    return WriteDictionaryToPlistFile(file.get(), path.get(), product, queue);
}

} // namespace

bool LoadCustomDevAPIFlag(QVSession session, uint32_t* flag)
{
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionaryArgument(session));
    // The type check is what makes the cast below valid; a value of another type counts as
    // missing.
    CFTypeRef number = file ? CFDictionaryGetValueWithType(file.get(), kFlagKey, kQVTypeNumber)
                            : nullptr;
    if (!number)
        return false;
    int32_t bits = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberSInt32Type, &bits);
    // A NULL flag is allowed and turns the call into a plain test for the key.
    if (flag)
        *flag = static_cast<uint32_t>(bits);
    return true;
}

bool SaveCustomDevAPIFlag(QVSession session, uint32_t flag)
{
    // Stored signed: the file's numbers are, and the same 32 bits come back.
    int32_t bits = static_cast<int32_t>(flag);
    // For example, 0xFFFFFFFF is stored as -1, and the cast in LoadCustomDevAPIFlag turns it back
    // into 0xFFFFFFFF.
    CFOwned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt32Type, &bits));
    return number && bRewrite(session, kFlagKey, number.get());
}

bool LoadCustomDevAPIStruct(QVSession session, _MiddleServerSetting** record)
{
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionaryArgument(session));
    CFTypeRef data = file ? CFDictionaryGetValueWithType(file.get(), kDataKey, kQVTypeDictionary)
                          : nullptr;
    if (!data || !record)
        return false;
    // The record must start zeroed, since the conversion leaves the field of a missing key
    // untouched. Ownership passes to the caller through *record.
    auto* screen = static_cast<_MiddleServerSetting*>(std::calloc(1, sizeof(_MiddleServerSetting)));
    if (!screen)
        return false;
    MyDAPIConvertDictToData(static_cast<CFDictionaryRef>(data), screen);
    *record = screen;
    return true;
}

bool SaveCustomDevAPIStruct(QVSession session, const _MiddleServerSetting* record)
{
    // Without a record there is nothing to cache; an older screen stays as it was.
    CFOwned<CFDictionaryRef> data(MyDAPIConvertDataToDict(record));
    // A NULL record gives NULL data, so the test stops here before the file is read or written.
    return data && bRewrite(session, kDataKey, data.get());
}

void ClearCustomDevAPISaveData(QVSession session)
{
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionaryArgument(session));
    // With neither key present there is nothing to remove, and the file is not rewritten.
    if (!file || (!CFDictionaryContainsKey(file.get(), kFlagKey) &&
                  !CFDictionaryContainsKey(file.get(), kDataKey)))
        return;
    CFOwned<CFMutableDictionaryRef> cleared(CFDictionaryCreateMutableCopy(nullptr, 0, file.get()));
    // Removing an absent key does nothing, so one of the two being present is enough. Both
    // removals share the single write below.
    CFDictionaryRemoveValue(cleared.get(), kFlagKey);
    CFDictionaryRemoveValue(cleared.get(), kDataKey);
    WriteAdminPlistDictionaryArgument(session, cleared.get());
}
