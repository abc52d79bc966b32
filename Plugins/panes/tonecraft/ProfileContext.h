#pragma once
// The colour-profile model of the Tonecraft plug-in: the profile context with its fixed-size
// tables (the printer's profile rows, the usable printer profiles and the user's registered
// driver profiles, one table per profile type), the profile records and their table
// functions, the device read of the printer's profile table, and the driver tables' layout in
// the user settings file.
//
// Every function accepts NULL for the context, a table or an entry and then does nothing and
// answers its failure value (0, false, -1 or NULL). Main thread, except
// ProfileContextGetMibProfilesArgument, which the profile dialog runs on its worker thread
// while nothing else touches the context.

#include <atomic>
#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "PrintCore/PrintCore.h"
#include "panekit/PanekitDefines.h"

class QVWaitingWindow;

// Profile types, each with its own tables, in this order.
enum : int {
    kProfileTypeRGBColor = 1,
    kProfileTypeDestination = 2,
    kProfileTypeSimulation = 3,
};
enum : int {
    kProfileTypeCount = 3,
    kMibProfileRowCount = 20,
    kUserProfileTableSize = 31, // entries in a table, of which kUserProfileUsable are used
    kUserProfileUsable = 30,
    kProfileOidCount = 7,
    kProfileSourceCount = 6,
    kProfileMaxClasses = 8,
    kProfileMaxColorSpaces = 26,
};

// Kinds of a profile entry.
enum : int {
    kUserProfileKindOther = 0,
    kUserProfileKindOnPrinter = 1,
    kUserProfileKindRegistered = 2,
};

// Object-identifier bases, in the context's order.
enum : int {
    kProfileOidIndex = 0,
    kProfileOidSourceType,
    kProfileOidName,
    kProfileOidFileName,
    kProfileOidClass,
    kProfileOidColorSpace,
    kProfileOidAvailability,
};

// One profile: texts are NUL-terminated UTF-8, cut to their fields on a character boundary;
// bytes that are not UTF-8 were replaced by U+FFFD before the cut.
struct _UserProfile
{
    uint8_t status;
    int kind;
    char fileName[64];
    char profileName[32];
    int reserved; // kept 0
    char location[32];
};

// A table of profiles used from the first entry on without gaps: the first entry whose file
// name is empty ends the list.
struct _UserProfileTable
{
    int type;
    int64_t count; // entries added since the last reset
    _UserProfile entries[kUserProfileTableSize];
};

// The classes and colour spaces that a profile type accepts; an empty list accepts any value.
struct ProfileTypeSpec
{
    int classCount;
    int classIDs[kProfileMaxClasses];
    int colorSpaceCount;
    int colorSpaceIDs[kProfileMaxColorSpaces];
};

// One row of the printer's profile table.
struct MibProfileRecord
{
    int index;
    int classID;
    int sourceType;
    int colorSpaceID;
    char profileName[32];
    char fileName[64];
    uint8_t availability;
    bool fitsType1;
    bool fitsType2;
    bool fitsType3;
    CFStringRef fileNameString;    // owned
    CFStringRef profileNameString; // owned
    CFStringRef locationString;    // owned
};

struct _ProfileContext
{
    uint8_t enable;
    char oidBases[kProfileOidCount][128];
    ProfileTypeSpec typeSpecs[kProfileTypeCount];
    char sourceNames[kProfileSourceCount][32];
    int rowCount;
    MibProfileRecord rows[kMibProfileRowCount];
    CFArrayRef userProfileType;   // retained, NULL when absent
    CFArrayRef userProfileSource; // retained, NULL when absent
    _UserProfileTable usableTables[kProfileTypeCount];
    _UserProfileTable driverTables[kProfileTypeCount];
};

// The Tonecraft plug-in's context block.
struct _ImagePluginContextBlock
{
    _ProfileContext* ProfileTableData; // owned, NULL without a "MIB" entry
    QVSession session;
    QVWaitingWindow* waitWindow; // panekit's waiting window of the plug-in (borrowed)
    char isLoadQualitySet;
};

// One id-name row of a key table; a row with id -1 ends the table.
struct ProfileKeyTableRow
{
    int id;
    const char* name;
};
extern const ProfileKeyTableRow kProfileClassKeyTable[];
extern const ProfileKeyTableRow kProfileSourceKeyTable[];
extern const ProfileKeyTableRow kProfileColorSpaceKeyTable[];
extern const ProfileKeyTableRow kProfileLocationKeyTable[];
// The id of the name (ignoring case), -1 when the table has no such name.
int _ProfileKeyTableFindID(const ProfileKeyTableRow* table, CFStringRef name);

// ---- The context ----
// Reads the plug-in's section of the custom-information file; with a "MIB" dictionary stores
// a new context in the block and answers 1, else the block keeps none and the answer is 0.
int ImagePluginCreateProfileContextArgument(_ImagePluginContextBlock* block);
// The context built from a "MIB" dictionary (owned by the caller, freed with
// ImagePluginDeleteProfileContext); never NULL unless the dictionary is.
_ProfileContext* ProfileContextCreateWithMIBDictionary(CFDictionaryRef mib);
// Releases what the context holds, frees it and sets *context to NULL.
void ImagePluginDeleteProfileContext(_ProfileContext** context);
void ProfileContextResetMIBProfiles(_ProfileContext* context);
void ProfileContextResetUsableProfiles(_ProfileContext* context);
void ProfileContextResetDriverProfiles(_ProfileContext* context);
// The table of type 2 or 3; any other type gives type 1's table (borrowed).
_UserProfileTable* ProfileContextGetUsableProfileTable(_ProfileContext* context, int type);
_UserProfileTable* ProfileContextGetDriverProfileTable(_ProfileContext* context, int type);
// Whether a row of that class and colour space fits the type's spec.
bool _ProfileTypeIsMatched(const ProfileTypeSpec* spec, int classID, int colorSpaceID);

// ---- Profiles and their tables ----
int UserProfileTableGetCount(const _UserProfileTable* table);
// The entry, NULL for an index outside 0-29.
_UserProfile* UserProfileTableGetItem(_UserProfileTable* table, int index);
// Resets the entry and fills it; a kind other than 1 or 2 is stored as 0, NULL texts as "".
void SetUserProfile(_UserProfile* entry, uint8_t status, int kind, const char* fileName,
                    const char* profileName, const char* location);
void ResetUserProfile(_UserProfile* entry);
void CopyUserProfile(_UserProfile* destination, const _UserProfile* source);
// Status and kind equal, file and profile names equal ignoring case, locations equal bytewise.
bool IsSameProfile(const _UserProfile* a, const _UserProfile* b);
// Fill the first empty entry (status 1) and answer its index, or -1 when 30 are used.
int UserProfileTableAddItem(_UserProfileTable* table, const _UserProfile* entry);
int UserProfileTableAddItemWithParam(_UserProfileTable* table, int kind, const char* fileName,
                                     const char* profileName, const char* location);
// Every used driver entry of the three types gets kind 2.
void ImagePluginSetKindUserProfileAllContext(_ProfileContext* context);

// ---- The printer's profile table ----
// Reads the 20 rows through panekit's device functions and rebuilds the usable tables; any
// failed read leaves no rows, and *cancelled (when given) says whether cancel was requested.
// True when at least one row was read. mode is always 1. Worker thread.
bool ProfileContextGetMibProfilesArgument(_ProfileContext* context, QVSession session, int mode,
                                          std::atomic<int>* cancelFlag, bool* cancelled);

// ---- The user settings file ----
// Kinds become 2, then the driver tables go under "IQ-ProfileList". 1 when written; 0 when a
// profile cannot be stored, and then the dictionary keeps its old "IQ-ProfileList". The target
// is a print-settings object: the user settings file as panekit hands it over, which panekit
// then writes (and reports when that fails).
int ImagePluginSaveProfileContext(_ProfileContext* context, PMPrintSettings dictionary);
int ProfileContextWriteDictionary(_ProfileContext* context, PMPrintSettings dictionary);
// The driver tables reset and read from "IQ-ProfileList" of the dictionary (NULL: none).
// Elements without a file name are skipped.
void ProfileContextReadDictionary(_ProfileContext* context, CFDictionaryRef dictionary);
// Reads the queue's user settings file into the driver tables: 0 when read, -50 without a
// context, -43 when the file is missing.
OSStatus ImagePluginLoadProfileContext(_ImagePluginContextBlock* block);

// The display text of a profile (+1): "file (name) location" or "file location", the location
// translated through "Localizable"; a NULL entry shows as a profile at "---".
CFStringRef ProfileContextCreateAliasArgument(const _UserProfile* entry, QVSession session);

// ---- The profile download manager ----
// True only when the queue's user settings file is writable and the section's
// "QualityAdjustment" names under "ApplicationPath" an item that exists.
bool QualityAdjustmentIsDownloadManagerEnable(QVSession session);
// Opens the application that "ApplicationPath" names (LSOpenCFURLRef: an executable is
// started, not waited for); an item that cannot be opened is shown in the file manager
// instead (MyShowFileInFilder). Nothing without a path. Main thread.
void QualityAdjustmentDownloadManagerArgument(QVSession session);
