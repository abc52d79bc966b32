// The profile context: its key tables, building it from the custom information, its resets
// and table lookups, and the profile records with their table functions.

#include "ProfileContext.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "AppKit/NSString.h"
#include "ProfileText.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"

// Builds and owns the profile context, which holds what the custom information says about reading
// profiles, the rows read from the printer, and the usable and driver tables.
// ImagePluginCreateProfileContextArgument fetches the "MIB" dictionary, the context is zeroed and
// filled from it, and the three resets bring its tables to their empty state. The key tables turn
// names from that dictionary into IDs, which _ProfileTypeIsMatched later compares. Table entries
// are packed from the front, and the first empty file name ends a table, so the record functions
// rely on entries being reset before use.
const ProfileKeyTableRow kProfileClassKeyTable[] = {
    {0, "other"}, {1, "scnr"}, {2, "mntr"}, {3, "prtr"}, {4, "link"},
    {5, "spec"},  {6, "abst"}, {7, "nmcl"}, {-1, nullptr},
};

// vFillContext uses the row position as the index into sourceNames and the row name as the
// dictionary key, so the order of these rows matters as well as their IDs.
const ProfileKeyTableRow kProfileSourceKeyTable[] = {
    {0, "unknown"},    {1, "internalROM"}, {2, "internalHD"},       {3, "downLoadRAM"},
    {4, "downLoadHD"}, {5, "downLoadFlashROM"}, {-1, nullptr},
};

const ProfileKeyTableRow kProfileColorSpaceKeyTable[] = {
    {0, "Other"},  {1, "Xyz"},   {2, "Lab"},   {3, "Luv"},   {4, "YCbCr"}, {5, "Yxy"},
    {6, "Rgb"},    {7, "Gray"},  {8, "Hsv"},   {9, "Hls"},   {10, "Cmyk"}, {11, "Cmy"},
    {12, "Clr2"},  {13, "Clr3"}, {14, "Clr4"}, {15, "Clr5"}, {16, "Clr6"}, {17, "Clr7"},
    {18, "Clr8"},  {19, "Clr9"}, {20, "ClrA"}, {21, "ClrB"}, {22, "ClrC"}, {23, "ClrD"},
    {24, "ClrE"},  {25, "ClrF"}, {-1, nullptr},
};

const ProfileKeyTableRow kProfileLocationKeyTable[] = {
    {0, "---"}, {1, "ROM"}, {2, "RAM"}, {3, "Disk"}, {4, "Flash"}, {-1, nullptr},
};

namespace {

// "BaseOid" keys in the order of the context's fields.
const char* const kBaseOidKeys[kProfileOidCount] = {
    "ProfileIndex", "SourceType",        "ProfileName",         "ProfileFileName",
    "ProfileClass", "ProfileColorSpace", "ProfileAvailability",
};

// Same order as the slots from iTypeSlot: RGB color first, then destination, then simulation.
// Changing one order without the other would attach a specification to the wrong type.
const char* const kTypeKeys[kProfileTypeCount] = {"RGBColor", "Destination", "Simulation"};

// Looks up a C string key through a temporary CFString that is released on return. The value is
// not retained here, so a caller that keeps it must retain it, as cfRetainedArray does.
CFTypeRef cfValue(CFDictionaryRef dictionary, const char* key, int typeCode)
{
    if (!dictionary)
        return nullptr;
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
    return CFDictionaryGetValueWithType(dictionary, name.get(), typeCode);
}

// Appends the IDs of the known names and skips unknown ones without a gap. The array must not be
// null; _ProfileTypeLoadSpec checks that first.
void vAppendIDs(CFArrayRef names, const ProfileKeyTableRow* table, int* ids, int* count,
                int capacity)
{
    for (CFIndex i = 0; i < CFArrayGetCount(names) && *count < capacity; ++i) {
        int id = _ProfileKeyTableFindID(
            table, static_cast<CFStringRef>(CFArrayGetValueAtIndexWithType(names, i, kQVTypeString)));
        // 0 is a real ID ("other" in the class table), so only negative results are dropped.
        if (id >= 0)
            ids[(*count)++] = id;
    }
}

void _ProfileTypeLoadSpec(ProfileTypeSpec* spec, CFDictionaryRef entry)
{
    CFArrayRef classes = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(entry, CFSTR("ProfileClass"), kQVTypeArray));
    CFArrayRef spaces = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(entry, CFSTR("ProfileColorSpace"), kQVTypeArray));
    // With either list missing neither is loaded. Both counts then stay 0, which bListHas takes as
    // no restriction, so the type accepts profiles of any class and color space.
    if (!classes || !spaces)
        return;
    vAppendIDs(classes, kProfileClassKeyTable, spec->classIDs, &spec->classCount,
               kProfileMaxClasses);
    vAppendIDs(spaces, kProfileColorSpaceKeyTable, spec->colorSpaceIDs, &spec->colorSpaceCount,
               kProfileMaxColorSpaces);
}

// The retained array belongs to the context and is released in ImagePluginDeleteProfileContext.
// The retain is needed because the dictionary it comes from is released as soon as the context has
// been created.
CFArrayRef cfRetainedArray(CFDictionaryRef mib, CFStringRef key)
{
    CFTypeRef value = CFDictionaryGetValueWithType(mib, key, kQVTypeArray);
    return value ? static_cast<CFArrayRef>(CFRetain(value)) : nullptr;
}

// Expects a zeroed context: whatever the dictionary lacks is left as it is, so a missing base or
// source name stays an empty text.
void vFillContext(_ProfileContext* context, CFDictionaryRef mib)
{
    for (int i = 0; i < kProfileOidCount; ++i) {
        CFDictionaryRef bases = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(mib, CFSTR("BaseOid"), kQVTypeDictionary));
        CFStringRef base =
            static_cast<CFStringRef>(cfValue(bases, kBaseOidKeys[i], kQVTypeString));
        if (base)
            vProfileCopyText(context->oidBases[i], sizeof context->oidBases[i],
                             NSStringToUTF8(base).c_str());
    }
    CFDictionaryRef types = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(mib, CFSTR("ProfileTypeTable"), kQVTypeDictionary));
    for (int t = 0; t < kProfileTypeCount; ++t) {
        CFDictionaryRef entry =
            static_cast<CFDictionaryRef>(cfValue(types, kTypeKeys[t], kQVTypeDictionary));
        if (entry)
            _ProfileTypeLoadSpec(&context->typeSpecs[t], entry);
    }
    CFDictionaryRef sources = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(mib, CFSTR("ProfileSourceTable"), kQVTypeDictionary));
    for (int s = 0; s < kProfileSourceCount; ++s) {
        CFDictionaryRef source = static_cast<CFDictionaryRef>(
            cfValue(sources, kProfileSourceKeyTable[s].name, kQVTypeDictionary));
        CFStringRef name = static_cast<CFStringRef>(
            CFDictionaryGetValueWithType(source, CFSTR("Name"), kQVTypeString));
        if (name)
            vProfileCopyText(context->sourceNames[s], sizeof context->sourceNames[s],
                             NSStringToUTF8(name).c_str());
    }
    context->userProfileType = cfRetainedArray(mib, CFSTR("UserProfileType"));
    context->userProfileSource = cfRetainedArray(mib, CFSTR("UserProfileSource"));
}

// Types count from 1 while slots count from 0, so slot 2 holds type 3. Each entry is reset, not
// just the used ones, because the count is found by looking for an empty file name.
void vResetTables(_UserProfileTable* tables)
{
    for (int t = 0; t < kProfileTypeCount; ++t) {
        tables[t].type = t + 1;
        tables[t].count = 0;
        for (_UserProfile& entry : tables[t].entries)
            ResetUserProfile(&entry);
    }
}

// Any value other than destination or simulation falls to slot 0, so the result is always a valid
// index into the three tables.
int iTypeSlot(int type)
{
    return type == kProfileTypeDestination ? 1 : type == kProfileTypeSimulation ? 2 : 0;
}

bool bListHas(const int* ids, int count, int id)
{
    // An empty list means no restriction, not that nothing matches.
    if (count == 0)
        return true;
    for (int i = 0; i < count; ++i)
        if (ids[i] == id)
            return true;
    return false;
}

} // namespace

// Finds a name without regard to case: "RGB" matches the row "Rgb" in the color space table and
// gives 6. The row with ID -1 ends the walk before its null name is used, and -1 is also the
// answer for no match.
int _ProfileKeyTableFindID(const ProfileKeyTableRow* table, CFStringRef name)
{
    if (!table || !CFTypeIsValid(name, CFStringGetTypeID()))
        return -1;
    for (const ProfileKeyTableRow* row = table; row->id != -1; ++row) {
        CFOwned<CFStringRef> candidate(NSStringCreateWithUTF8(row->name));
        if (CFStringCompare(name, candidate.get(), kCFCompareCaseInsensitive) == kCFCompareEqualTo)
            return row->id;
    }
    return -1;
}

_ProfileContext* ProfileContextCreateWithMIBDictionary(CFDictionaryRef mib)
{
    if (!CFTypeIsValid(mib, CFDictionaryGetTypeID()))
        return nullptr;
    _ProfileContext* context = new _ProfileContext();
    // The reset below releases any row string that is not null, so the pointers must be zero
    // before its first call.
    memset(static_cast<void*>(context), 0, sizeof *context);
    // A disabled context is still created, with empty tables and no names, so callers must not
    // take a non-null context as a sign that it is enabled.
    context->enable = CFDictionaryGetBoolean(mib, CFSTR("Enable")) ? 1 : 0;
    if (context->enable)
        vFillContext(context, mib);
    ProfileContextResetMIBProfiles(context);
    ProfileContextResetUsableProfiles(context);
    ProfileContextResetDriverProfiles(context);
    return context;
}

// Replaces the block's context. The old one is deleted first, so table pointers taken from it
// become invalid, and if no new one can be made the block is left with null and the result is 0. A
// context that is created but disabled still gives 1.
int ImagePluginCreateProfileContextArgument(_ImagePluginContextBlock* block)
{
    if (!block)
        return 0;
    ImagePluginDeleteProfileContext(&block->ProfileTableData);
    CFOwned<CFDictionaryRef> section(MyPListCreateCustomInfoDictionary(
        PDECoreGetPPDProductNameArgument(block->session),
        PDECoreGetPluginNameArgument(block->session), block->session));
    CFDictionaryRef mib = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(section.get(), CFSTR("MIB"), kQVTypeDictionary));
    block->ProfileTableData = ProfileContextCreateWithMIBDictionary(mib);
    return block->ProfileTableData ? 1 : 0;
}

// Releases the row strings and the two retained arrays before the memory goes, as delete alone
// would not. Setting the caller's pointer to null makes a second call do nothing.
void ImagePluginDeleteProfileContext(_ProfileContext** context)
{
    if (!context || !*context)
        return;
    ProfileContextResetMIBProfiles(*context);
    if ((*context)->userProfileType)
        CFRelease((*context)->userProfileType);
    if ((*context)->userProfileSource)
        CFRelease((*context)->userProfileSource);
    delete *context;
    *context = nullptr;
}

// Gives up the printer rows but leaves the usable and driver tables alone, since those hold their
// own copies of the texts.
void ProfileContextResetMIBProfiles(_ProfileContext* context)
{
    if (!context)
        return;
    for (MibProfileRecord& row : context->rows) {
        for (CFStringRef text : {row.fileNameString, row.profileNameString, row.locationString})
            if (text)
                CFRelease(text);
        // Clearing the pointers after the release keeps the next reset, or the deletion, from
        // releasing the same strings again.
        memset(static_cast<void*>(&row), 0, sizeof row);
    }
    context->rowCount = 0;
}

void ProfileContextResetUsableProfiles(_ProfileContext* context)
{
    if (context)
        vResetTables(context->usableTables);
}

void ProfileContextResetDriverProfiles(_ProfileContext* context)
{
    if (context)
        vResetTables(context->driverTables);
}

// The table lies inside the context and must not be freed; it is lost when the context is deleted.
// An unknown type gets the first table, so null comes back only for a null context.
_UserProfileTable* ProfileContextGetUsableProfileTable(_ProfileContext* context, int type)
{
    return context ? &context->usableTables[iTypeSlot(type)] : nullptr;
}

_UserProfileTable* ProfileContextGetDriverProfileTable(_ProfileContext* context, int type)
{
    return context ? &context->driverTables[iTypeSlot(type)] : nullptr;
}

// Both the class and the color space must pass. With classes {2, 3} and color spaces {6}, the pair
// 3 and 6 matches but 3 and 10 does not.
bool _ProfileTypeIsMatched(const ProfileTypeSpec* spec, int classID, int colorSpaceID)
{
    return spec && bListHas(spec->classIDs, spec->classCount, classID) &&
           bListHas(spec->colorSpaceIDs, spec->colorSpaceCount, colorSpaceID);
}

// Counts entries up to the first empty file name and does not consult the count field. With names
// in entries 0, 1 and 3 the result is 2, so a removal must close the gap or the later entries are
// no longer seen.
int UserProfileTableGetCount(const _UserProfileTable* table)
{
    if (!table)
        return 0;
    int count = 0;
    while (count < kUserProfileUsable && table->entries[count].fileName[0] != '\0')
        ++count;
    return count;
}

// The index is checked against the capacity, not the current count, so the entry returned may be
// an empty one.
_UserProfile* UserProfileTableGetItem(_UserProfileTable* table, int index)
{
    if (!table || index < 0 || index >= kUserProfileUsable)
        return nullptr;
    return &table->entries[index];
}

// The entry is cleared before the texts are copied, so none of the texts may point into that same
// entry. A kind other than on-printer or registered is stored as kUserProfileKindOther.
void SetUserProfile(_UserProfile* entry, uint8_t status, int kind, const char* fileName,
                    const char* profileName, const char* location)
{
    if (!entry)
        return;
    ResetUserProfile(entry);
    entry->status = status;
    entry->kind = kind == kUserProfileKindOnPrinter || kind == kUserProfileKindRegistered
                      ? kind
                      : kUserProfileKindOther;
    vProfileCopyText(entry->fileName, sizeof entry->fileName, fileName);
    vProfileCopyText(entry->profileName, sizeof entry->profileName, profileName);
    vProfileCopyText(entry->location, sizeof entry->location, location);
}

// An empty entry is all zeros except its status, which starts at 1. The empty file name is what
// marks the slot as free.
void ResetUserProfile(_UserProfile* entry)
{
    if (!entry)
        return;
    memset(static_cast<void*>(entry), 0, sizeof *entry);
    entry->status = 1;
}

void CopyUserProfile(_UserProfile* destination, const _UserProfile* source)
{
    // Copying an entry onto itself must stop here, because SetUserProfile begins by clearing the
    // destination.
    if (!destination || !source || destination == source)
        return;
    _UserProfile copy = *source;
    SetUserProfile(destination, copy.status, copy.kind, copy.fileName, copy.profileName,
                   copy.location);
}

bool IsSameProfile(const _UserProfile* a, const _UserProfile* b)
{
    if (!a || !b)
        return false;
    // File and profile names ignore case, but the location is compared as a whole buffer, so bytes
    // after the end of its text count too.
    return a->status == b->status && a->kind == b->kind &&
           bProfileTextEqualIgnoringCase(a->fileName, b->fileName) &&
           bProfileTextEqualIgnoringCase(a->profileName, b->profileName) &&
           memcmp(a->location, b->location, sizeof a->location) == 0;
}

// Writes to the first free slot and returns its index, or -1 when the table is full. The entry
// needs a file name, because a slot without one still counts as free. Duplicates are not looked
// for.
int UserProfileTableAddItem(_UserProfileTable* table, const _UserProfile* entry)
{
    if (!table || !entry)
        return -1;
    int index = UserProfileTableGetCount(table);
    if (index >= kUserProfileUsable)
        return -1;
    CopyUserProfile(&table->entries[index], entry);
    ++table->count;
    return index;
}

int UserProfileTableAddItemWithParam(_UserProfileTable* table, int kind, const char* fileName,
                                     const char* profileName, const char* location)
{
    // Left uninitialized on purpose of order: SetUserProfile clears it before setting any field.
    _UserProfile entry;
    SetUserProfile(&entry, 1, kind, fileName, profileName, location);
    return UserProfileTableAddItem(table, &entry);
}

// Marks the used driver entries as registered, whatever kind they had. ImageProfile1M::vDropRead
// calls it when a read is dropped, since no printer list then stands behind an on-printer mark.
// The usable tables are not touched.
void ImagePluginSetKindUserProfileAllContext(_ProfileContext* context)
{
    if (!context)
        return;
    for (_UserProfileTable& table : context->driverTables) {
        int count = UserProfileTableGetCount(&table);
        for (int i = 0; i < count; ++i)
            table.entries[i].kind = kUserProfileKindRegistered;
    }
}
