#pragma once
// The tray context: the Tray plug-in's model of the printer's paper trays and custom papers,
// built from the PPD and the "Tray" section of the custom-information file, filled with
// values read from the printer. Plain records: the TrUtil family builds, reads and frees them.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PaneTypes.h"

// Tray property codes (four characters, most significant byte first).
enum : FourCharCode {
    kTrPropertyInputSlot = QVFourCharCode("name"),
    kTrPropertyMediaType = QVFourCharCode("type"),
    kTrPropertyMediaColor = QVFourCharCode("colr"),
    kTrPropertyMediaHole = QVFourCharCode("pnch"),
    kTrPropertyMediaWeight = QVFourCharCode("wght"),
    kTrPropertySecondSide = QVFourCharCode("scnd"),
};

// One row of a property's key table: the PPD choice the row selects (owned) and the five
// device values it expects; a negative value means "any".
struct TrKeyItem
{
    CFStringRef key;
    int32_t mediaType;
    int32_t mediaColor;
    int32_t mediaHole;
    int32_t mediaWeight;
    int32_t secondSide;
};

// One property of one tray: the device object identifier that reads it (owned ASCII text,
// NULL: none) and its current choice key (retained; shared by reference with copies of the
// context, so a value is replaced, never changed in place).
struct TrOption
{
    char* oid;
    CFStringRef value;
};

// One tray. mibIndex: the tray's index in the printer's tables; -1 when the tray is not in
// them, 0 when no index is configured.
struct TrListItem
{
    int64_t mibIndex;
    CFStringRef key; // retained: the tray's "QVInputSlot" choice
    UInt8 enable;
    TrOption optInputSlot;
    TrOption optMediaType;
    TrOption optMediaColor;
    TrOption optMediaHole;
    TrOption optMediaWeight;
    TrOption optSecondSide;
    UInt8 isConstraints;
};

// One custom paper (one "MediaType" choice): a tray's fields, key being the "MediaType"
// choice, and the identifier that reads the paper's name on the printer. optInputSlot keeps
// no value.
struct CmListItem : TrListItem
{
    TrOption optMediaTypeName;
};

// One property of every tray: whether the printer reports it, its PPD option (owned) and
// its key table (owned).
struct TrSpec
{
    UInt8 isEnable;
    UInt8 hasPPDKey;
    _PPDUIOption* ppd;
    int64_t keyCount;
    TrKeyItem* keyTable;
};

// The "DEBUG" settings: diagnostics, and fixed values read in place of the printer's.
struct TrDebug
{
    UInt8 bDispEnable;
    UInt8 bLoopBackEnable;
    int32_t mibMediaType;
    int32_t mibMediaColor;
    int32_t mibMediaHole;
    int32_t mibMediaWeight;
    int32_t mibSecondSide;
};

// Tray 0 is the automatic tray, which the tray lists and the device query skip.
struct TrContext
{
    int64_t trayIndex;
    int64_t trayCount;
    TrListItem* trayList;
    int64_t customMediaCount;
    CmListItem* customMediaList;
    TrSpec specInputSlot;
    TrSpec specMediaType;
    TrSpec specMediaColor;
    TrSpec specMediaHole;
    TrSpec specMediaWeight;
    TrSpec specSecondSide;
    UInt8 saveToPlist;
    UInt8 defSaveState;
    TrDebug debug;
};

// The spec and a tray's option of a property code (borrowed); NULL for an unknown code or a
// NULL argument.
TrSpec* pTrSpecForCode(TrContext* context, FourCharCode code);
TrOption* pTrOptionForCode(TrListItem* item, FourCharCode code);
// The PPD keyword and the custom section's key of a property code; NULL for an unknown code.
const char* sTrPPDKeywordForCode(FourCharCode code);
CFStringRef cfTrSectionKeyForCode(FourCharCode code);

// Replaces an option's value with value (retained; NULL clears it). Any thread: the device
// query's worker sets values while the main thread waits.
void vTrOptionSetValue(TrOption* option, CFStringRef value);
