// The printer's profile table: reading its 20 rows through panekit's device functions and
// merging the rows that fit each profile type into the usable tables.

#include "ProfileContext.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "AppKit/NSString.h"
#include "ProfileText.h"
#include "panekit/QVDeviceFunctions.h"

namespace {

// The device read's buffer; a text is cut to its field afterwards.
enum : size_t { kMibTextBufferSize = 256 };

// One value of row n under its base; false when the read fails or the identifier would not
// fit its 127 bytes (a cut identifier would name another object).
bool bReadInteger(QVSession session, const char* base, int row, std::atomic<int>* cancelFlag,
                  int32_t* value)
{
    char oid[128];
    // The row number goes last, after a fixed ".1.": row 4 under a base B is asked for as "B.1.4".
    // snprintf answers the length it needed, so a result of 128 or more means the text was cut.
    int length = snprintf(oid, sizeof oid, "%s.1.%d", base, row);
    if (length < 0 || length >= static_cast<int>(sizeof oid))
        return false;
    return PDECoreGetMibValue(session, kPDEMibInteger, oid, value, sizeof *value, cancelFlag, 0) ==
           0;
}

bool bReadText(QVSession session, const char* base, int row, std::atomic<int>* cancelFlag,
               char* field, size_t size)
{
    char oid[128];
    int length = snprintf(oid, sizeof oid, "%s.1.%d", base, row);
    if (length < 0 || length >= static_cast<int>(sizeof oid))
        return false;
    // The value is read into a larger buffer and cut afterwards, so a text longer than its field
    // is shortened on a character boundary instead of being limited by the read itself.
    char buffer[kMibTextBufferSize] = {};
    if (PDECoreGetMibValue(session, kPDEMibOctetString, oid, buffer, sizeof buffer, cancelFlag,
                           0) != 0)
        return false;
    vProfileCopyText(field, size, buffer);
    return true;
}

// The location name of a row's source, "---" when its source name is no known location.
const char* sLocationOf(const _ProfileContext* context, int sourceType)
{
    // A source outside 0-5 is looked up under name 0, which keeps the index inside sourceNames
    // whatever number the device sent.
    int source = sourceType >= 0 && sourceType < kProfileSourceCount ? sourceType : 0;
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(context->sourceNames[source]));
    int id = _ProfileKeyTableFindID(kProfileLocationKeyTable, name.get());
    // The loop stops at the row with id -1, so the -1 of a failed lookup matches nothing and falls
    // through to the table's first name.
    for (const ProfileKeyTableRow* row = kProfileLocationKeyTable; row->id != -1; ++row)
        if (row->id == id)
            return row->name;
    return kProfileLocationKeyTable[0].name;
}

// Reads the seven values of row n in turn and stops at the first failure. By then the two name
// fields may already be overwritten, so after false the caller must not use the row.
bool bReadRow(_ProfileContext* context, QVSession session, int n, std::atomic<int>* cancelFlag,
              MibProfileRecord* row)
{
    const auto& oid = context->oidBases;
    int32_t index = 0, classID = 0, source = 0, space = 0, availability = 0;
    if (!bReadInteger(session, oid[kProfileOidIndex], n, cancelFlag, &index) ||
        !bReadInteger(session, oid[kProfileOidClass], n, cancelFlag, &classID) ||
        !bReadInteger(session, oid[kProfileOidSourceType], n, cancelFlag, &source) ||
        !bReadText(session, oid[kProfileOidName], n, cancelFlag, row->profileName,
                   sizeof row->profileName) ||
        !bReadText(session, oid[kProfileOidFileName], n, cancelFlag, row->fileName,
                   sizeof row->fileName) ||
        !bReadInteger(session, oid[kProfileOidColorSpace], n, cancelFlag, &space) ||
        !bReadInteger(session, oid[kProfileOidAvailability], n, cancelFlag, &availability))
        return false;
    row->index = index;
    row->classID = classID;
    row->sourceType = source;
    row->colorSpaceID = space;
    // Only the low byte is kept: 257 is stored as 1 and 256 as 0.
    row->availability = static_cast<uint8_t>(availability & 0xFF);
    // typeSpecs counts from 0 and the profile types from 1, so spec 0 decides for type 1, spec 1
    // for type 2 and spec 2 for type 3. A row may fit several types and then reaches several
    // usable tables.
    row->fitsType1 = _ProfileTypeIsMatched(&context->typeSpecs[0], classID, space);
    row->fitsType2 = _ProfileTypeIsMatched(&context->typeSpecs[1], classID, space);
    row->fitsType3 = _ProfileTypeIsMatched(&context->typeSpecs[2], classID, space);
    // The owned strings are created after the last read that can fail, so a row that is given up
    // midway holds no new string that would have to be released.
    row->fileNameString = NSStringCreateWithUTF8(row->fileName);
    row->profileNameString = NSStringCreateWithUTF8(row->profileName);
    row->locationString = NSStringCreateWithUTF8(sLocationOf(context, source));
    return true;
}

bool bFits(const MibProfileRecord& row, int slot)
{
    return slot == 0 ? row.fitsType1 : slot == 1 ? row.fitsType2 : row.fitsType3;
}

// Only profiles stored on the printer's disk or flash can be chosen; ROM and RAM ones cannot.
bool bSelectableSource(int sourceType)
{
    unsigned source = static_cast<unsigned>(sourceType);
    // Refuses 0, 1 and 3; 2 and the values from 4 up pass, compared as unsigned.
    return source == 2 || source >= 4;
}

// Does two things for each row that fits the slot's type: it marks the matching driver entry as
// being on the printer, and it adds the row to the usable table. The caller must have reset the
// usable table first, since rows are appended without a search for duplicates.
void _ProfileContextUpdateUserProfiles(_ProfileContext* context, int slot)
{
    _UserProfileTable* usable = &context->usableTables[slot];
    _UserProfileTable* driver = &context->driverTables[slot];
    for (int r = 0; r < context->rowCount; ++r) {
        const MibProfileRecord& row = context->rows[r];
        if (!bSelectableSource(row.sourceType) || !bFits(row, slot))
            continue;
        std::string location = NSStringToUTF8(row.locationString);
        char locationField[32];
        // Stored entries hold their location cut to 32 bytes, so the row's location is cut the
        // same way before it is compared. With the full text, a long location would never match
        // its own entry.
        vProfileCopyText(locationField, sizeof locationField, location.c_str());
        int used = UserProfileTableGetCount(driver);
        for (int i = 0; i < used; ++i) {
            _UserProfile& entry = driver->entries[i];
            if (strcmp(entry.fileName, row.fileName) == 0 &&
                strcmp(entry.profileName, row.profileName) == 0 &&
                strcmp(entry.location, locationField) == 0) {
                // SetUserProfile resets the entry before filling it, so the texts passed come from
                // the row and the local buffer, not from the entry itself. The first match ends
                // the search; a second identical driver entry keeps its kind.
                SetUserProfile(&entry, 1, kUserProfileKindOnPrinter, row.fileName,
                               row.profileName, locationField);
                break;
            }
        }
        if (UserProfileTableGetCount(usable) >= kUserProfileUsable)
            return;
        UserProfileTableAddItemWithParam(usable, kUserProfileKindOnPrinter, row.fileName,
                                         row.profileName, locationField);
    }
}

} // namespace

// A missing or disabled context is answered before anything is reset, so its old rows and tables
// stay, and *cancelled stays as the caller set it.
bool ProfileContextGetMibProfilesArgument(_ProfileContext* context, QVSession session, int mode,
                                          std::atomic<int>* cancelFlag, bool* cancelled)
{
    (void)mode;
    if (!context || !context->enable)
        return false;
    ProfileContextResetMIBProfiles(context);
    for (int n = 1; n <= kMibProfileRowCount; ++n) {
        // The record is filled in place but counts only after the increment below, so while row n
        // is being read rowCount is n - 1.
        MibProfileRecord* row = &context->rows[context->rowCount];
        if (!bReadRow(context, session, n, cancelFlag, row)) {
            // One failed read makes the whole table unknown.
            ProfileContextResetMIBProfiles(context);
            // *cancelled is written only when a read failed, so the caller must give it a starting
            // value. Exactly 1 in the flag counts as a cancel request.
            if (cancelled)
                *cancelled = cancelFlag && cancelFlag->load() == 1;
            break;
        }
        ++context->rowCount;
    }
    // This also runs after a failed read. If row 7 fails, the six rows before it are dropped, the
    // usable tables end up empty and the answer is false, while the driver entries keep the kinds
    // they had.
    ProfileContextResetUsableProfiles(context);
    for (int slot = 0; slot < kProfileTypeCount; ++slot)
        _ProfileContextUpdateUserProfiles(context, slot);
    return context->rowCount > 0;
}
