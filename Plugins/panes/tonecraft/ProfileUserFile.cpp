// The driver profiles in the user settings file ("IQ-ProfileList") and the display text of a
// profile.

#include "ProfileContext.h"

#include <cstring>
#include <string>

#include "AppKit/NSString.h"
#include "ProfileText.h"
#include "common/CFUtility.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Stores the driver profiles of a context in a settings dictionary and reads them back, and builds
// the text that shows one profile to the user. Under "IQ-ProfileList" there is one dictionary per
// profile type, and in it four parallel string arrays where the same index in each belongs to the
// same profile. Writing goes from the context's driver tables through bWriteTable into a new list
// that then replaces the stored one. Reading first resets the driver profiles and then refills
// each table through vReadTable, so the file's content replaces the tables and is not merged into
// them.
const char* const kTypeKeys[kProfileTypeCount] = {"IQ-RGBColor", "IQ-Destination",
                                                  "IQ-Simulation"};
// The location key is spelt with "OQ" in every stored file.
const char* const kArrayKeys[4] = {"IQ-kind", "IQ-FileName", "IQ-ProfileName", "OQ-Location"};

// The caller owns the returned string, so each use here wraps it in CFOwned.
CFStringRef cfKey(const char* key)
{
    return NSStringCreateWithUTF8(key);
}

// A field's text, made valid UTF-8 should the record have been filled around SetUserProfile.
template <size_t N>
std::string sField(const char (&field)[N])
{
    // strnlen stops at the field's end, so a field filled to its last byte without a NUL is still
    // read within bounds; the temporary string supplies the terminator that sProfileValidText
    // needs.
    return sProfileValidText(std::string(field, strnlen(field, N)).c_str());
}

// The type's four arrays into out; false when an entry cannot be made into strings.
bool bWriteTable(const _UserProfileTable* table, CFMutableDictionaryRef out)
{
    CFOwned<CFMutableArrayRef> arrays[4];
    for (auto& array : arrays) {
        array.reset(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        if (!array)
            return false;
    }
    int used = UserProfileTableGetCount(table);
    for (int i = 0; i < used; ++i) {
        const _UserProfile& entry = table->entries[i];
        // The first entry of this kind ends the list: entries behind it are not written.
        if (entry.kind == kUserProfileKindOther)
            break;
        CFOwned<CFStringRef> values[4] = {
            CFOwned<CFStringRef>(NSStringCreateWithUTF8(std::to_string(entry.kind))),
            CFOwned<CFStringRef>(NSStringCreateWithUTF8(sField(entry.fileName))),
            CFOwned<CFStringRef>(NSStringCreateWithUTF8(sField(entry.profileName))),
            CFOwned<CFStringRef>(NSStringCreateWithUTF8(sField(entry.location))),
        };
        // All four strings are checked before any is appended, which keeps the arrays equally long
        // and their indexes aligned.
        for (const auto& value : values) {
            if (!value)
                return false;
        }
        for (int a = 0; a < 4; ++a)
            CFArrayAppendValue(arrays[a].get(), values[a].get());
    }
    // Reached only when every entry was converted, so a false return leaves out untouched. A table
    // without entries still writes four empty arrays, because vReadTable ignores a type that lacks
    // one of them.
    for (int a = 0; a < 4; ++a) {
        CFOwned<CFStringRef> key(cfKey(kArrayKeys[a]));
        CFDictionarySetValue(out, key.get(), arrays[a].get());
    }
    return true;
}

// Gives "" for an index past the end or an element that is not a string, so a short name or
// location array costs only that text and not the whole profile.
std::string sElement(CFArrayRef array, CFIndex index)
{
    if (index >= CFArrayGetCount(array))
        return std::string();
    CFStringRef text =
        static_cast<CFStringRef>(CFArrayGetValueAtIndexWithType(array, index, kQVTypeString));
    return text ? NSStringToUTF8(text) : std::string();
}

void vReadTable(_UserProfileTable* table, CFDictionaryRef typeDictionary)
{
    CFArrayRef arrays[4] = {};
    for (int a = 0; a < 4; ++a) {
        CFOwned<CFStringRef> key(cfKey(kArrayKeys[a]));
        arrays[a] = static_cast<CFArrayRef>(
            CFDictionaryGetValueWithType(typeDictionary, key.get(), kQVTypeArray));
        if (!arrays[a])
            return;
    }
    // Counts accepted rows, not table entries: two identical rows raise it to 2 while the table
    // holds one profile. Rows skipped for a missing kind or file name do not count towards the
    // limit.
    int read = 0;
    for (CFIndex i = 0; i < CFArrayGetCount(arrays[0]) && read < kUserProfileUsable; ++i) {
        CFStringRef kindText =
            static_cast<CFStringRef>(CFArrayGetValueAtIndexWithType(arrays[0], i, kQVTypeString));
        std::string file = sElement(arrays[1], i);
        if (!kindText || file.empty())
            continue;
        _UserProfile entry;
        SetUserProfile(&entry, 1, CFStringGetIntValue(kindText), file.c_str(),
                       sElement(arrays[2], i).c_str(), sElement(arrays[3], i).c_str());
        // A profile listed twice keeps one entry with the later kind.
        int used = UserProfileTableGetCount(table);
        bool refilled = false;
        for (int e = 0; e < used && !refilled; ++e) {
            _UserProfile& existing = table->entries[e];
            // The comparison uses the record fields as SetUserProfile left them, not the raw text
            // of the file. The kind is left out of it, so rows that differ only in kind are the
            // same profile.
            if (strcmp(existing.fileName, entry.fileName) == 0 &&
                strcmp(existing.profileName, entry.profileName) == 0 &&
                strcmp(existing.location, entry.location) == 0) {
                SetUserProfile(&existing, 1, entry.kind, entry.fileName, entry.profileName,
                               entry.location);
                refilled = true;
            }
        }
        // A negative result means the entry was not added; reading of this type ends there and the
        // entries already added stay.
        if (!refilled && UserProfileTableAddItem(table, &entry) < 0)
            return;
        ++read;
    }
}

} // namespace

int ImagePluginSaveProfileContext(_ProfileContext* context, PMPrintSettings dictionary)
{
    if (!context || !dictionary)
        return 0;
    // Has to run before the write, since the list is built from the tables as this call leaves
    // them.
    ImagePluginSetKindUserProfileAllContext(context);
    return ProfileContextWriteDictionary(context, dictionary);
}

int ProfileContextWriteDictionary(_ProfileContext* context, PMPrintSettings dictionary)
{
    if (!context || !dictionary)
        return 0;
    // The new list is made whole before the old one goes, so a profile that cannot be stored
    // leaves the saved profiles as they were.
    CFOwned<CFMutableDictionaryRef> list(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    if (!list)
        return 0;
    for (int t = 0; t < kProfileTypeCount; ++t) {
        CFOwned<CFMutableDictionaryRef> type(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        CFOwned<CFStringRef> key(cfKey(kTypeKeys[t]));
        if (!type || !key || !bWriteTable(&context->driverTables[t], type.get()))
            return 0;
        // The list retains the type dictionary, so it outlives the CFOwned that is released at the
        // end of each pass.
        CFDictionarySetValue(list.get(), key.get(), type.get());
    }
    CFOwned<CFStringRef> listKey(cfKey("IQ-ProfileList"));
    QVDictionaryRemoveValue(dictionary, listKey.get());
    QVDictionarySetValue(dictionary, listKey.get(), list.get());
    // Success is checked by reading the value back and comparing pointers, so 1 means that the
    // dictionary holds this very list object.
    return QVDictionaryGetValue(dictionary, listKey.get()) == list.get() ? 1 : 0;
}

void ProfileContextReadDictionary(_ProfileContext* context, CFDictionaryRef dictionary)
{
    if (!context)
        return;
    // The reset comes before the lookup, so a dictionary without a profile list leaves no earlier
    // driver profiles mixed in.
    ProfileContextResetDriverProfiles(context);
    CFOwned<CFStringRef> listKey(cfKey("IQ-ProfileList"));
    CFDictionaryRef list = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(dictionary, listKey.get(), kQVTypeDictionary));
    if (!list)
        return;
    for (int t = 0; t < kProfileTypeCount; ++t) {
        CFOwned<CFStringRef> key(cfKey(kTypeKeys[t]));
        CFDictionaryRef type = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(list, key.get(), kQVTypeDictionary));
        if (type)
            vReadTable(&context->driverTables[t], type);
    }
}

// The session's product and queue names select the user file. Returns -50 without a block or
// profile context and -43 when no dictionary could be created; in both cases the profiles stay as
// they were, because the reset happens only inside ProfileContextReadDictionary.
OSStatus ImagePluginLoadProfileContext(_ImagePluginContextBlock* block)
{
    if (!block || !block->ProfileTableData)
        return -50;
    CFOwned<CFMutableDictionaryRef> file(
        CreateUserPListDictionary(PDECoreGetPPDProductNameArgument(block->session),
                                  PDECoreGetPrintQueueNameArgument(block->session)));
    if (!file)
        return -43;
    ProfileContextReadDictionary(block->ProfileTableData, file.get());
    return 0;
}

// The caller owns the result. File "a.icc", name "Photo" and a place shown as "Printer" give
// "a.icc (Photo) Printer", or "a.icc Printer" when the name is empty. A NULL entry has neither
// file nor name and takes the first location of the table, which gives a space and that place.
CFStringRef ProfileContextCreateAliasArgument(const _UserProfile* entry, QVSession session)
{
    std::string location = entry ? sField(entry->location) : kProfileLocationKeyTable[0].name;
    CFOwned<CFStringRef> key(NSStringCreateWithUTF8(location));
    CFOwned<CFStringRef> translated(
        QVCopyLocalizedStringFromTableInBundle(session, key.get(), CFSTR("Localizable"), 0));
    // Without a translation the location key itself is shown.
    std::string place = translated ? NSStringToUTF8(translated.get()) : location;
    std::string file = entry ? sField(entry->fileName) : "";
    std::string name = entry ? sField(entry->profileName) : "";
    if (name.empty())
        return NSStringCreateWithUTF8(file + " " + place);
    return NSStringCreateWithUTF8(file + " (" + name + ") " + place);
}
