#pragma once
// The name server's login screen (_MiddleServerSetting) as a property-list dictionary: the
// form in which the administrator settings file caches it. The dictionary keys are the
// record's field names ("language", "controlList" -> "arraySize", "control" [...], "screen");
// the keyboard type is "keyBoardType" for every kind and the screen's block "authentication".
// Texts are UTF-8 strings, numbers signed 32-bit, a toggle's value a boolean. Stored files
// rely on this form: keys, spellings and widths do not change. Any thread (plain CF work).

#include "CoreFoundation/CoreFoundation.h"
#include "DAPIRecords.h"

// stMySetDictionary's kinds.
enum : int {
    kDAPIDictText = 0,   // field: NUL-terminated text; argument: its CFStringEncoding
    kDAPIDictNumber = 1, // field: a number; argument: its CFNumberType
};

// Sets key in the dictionary from the field: a text up to its NUL, or a number of the type.
// Nothing is set for NULL arguments, for text that is not valid in its encoding, or for an
// unknown kind.
void stMySetDictionary(CFMutableDictionaryRef dictionary, CFStringRef key, const void* field,
                       int kind, int argument);

// The record as a new dictionary (+1), NULL for a NULL record. Lists are written with at most
// the entries the record holds (100 controls, 20 selections, 3 link buttons) whatever their
// count says; the count itself is written as the record holds it. The numeric control's
// value, min and max are written as their low 32 bits; the date and time texts as the
// numbers they read as (not a number: 0). Controls of a kind without a sub-dictionary (7, 8,
// others) keep only the common keys.
CFDictionaryRef MyDAPIConvertDataToDict(const _MiddleServerSetting* record);

// Fills the zeroed record from the dictionary: each key present of the right type sets its
// field, anything else leaves it zero. Texts are cut to the field's width at a whole UTF-8
// character (ids and "language" are ASCII; others UTF-8); byte fields read signed 8-bit, the
// control count, year and date and time parts signed 16-bit (the parts written back as
// decimal text), the numeric value, min and max signed 32-bit. At most 100 controls, 20
// selections and 3 link buttons are read, and no more than the arrays hold. False for NULL
// arguments.
bool MyDAPIConvertDictToData(CFDictionaryRef dictionary, _MiddleServerSetting* record);

// The record's parts, each to and from its dictionary (the control list and screen into and
// out of the record's dictionary; the common fields and kinds into and out of a control's).
void MySetDAPIControlListToDict(CFMutableDictionaryRef dictionary, const _ControlList* list);
void MySetDAPIControlCommonToDict(CFMutableDictionaryRef control, const _Control* record);
void MySetDAPIControlStringToDict(CFMutableDictionaryRef control, const _StringControl* record);
void MySetDAPIControlNumericToDict(CFMutableDictionaryRef control, const _NumericControl* record);
void MySetDAPIControlToggleToDict(CFMutableDictionaryRef control, const _ToggleControl* record);
void MySetDAPIControlDateAndTimeToDict(CFMutableDictionaryRef control,
                                       const _DateAndTimeControl* record);
void MySetDAPIControlTextToDict(CFMutableDictionaryRef control, const _TextControl* record);
void MySetDAPIControlStaticSelectionToDict(CFMutableDictionaryRef control,
                                           const _StaticSelectionControl* record);
void MySetDAPIControlStringSelectionToDict(CFMutableDictionaryRef control,
                                           const _StringSelectionControl* record);
void MySetDAPIControlSearchStringToDict(CFMutableDictionaryRef control,
                                        const _SearchStringControl* record);
void MySetDAPIScreenToDict(CFMutableDictionaryRef dictionary, const _Screen* screen);
void MySetDAPIScreenlinkButtonToDict(CFMutableDictionaryRef screen, const _LinkButtonList* list);
void MySetDAPIScreenAuthenticationToDict(CFMutableDictionaryRef screen,
                                         const _Authentication* authentication);

void MyGetDAPIControlListToDict(CFDictionaryRef dictionary, _ControlList* list);
void MyGetDAPIControlCommonToDict(CFDictionaryRef control, _Control* record);
void MyGetDAPIControlStringToDict(CFDictionaryRef control, _StringControl* record);
void MyGetDAPIControlNumericToDict(CFDictionaryRef control, _NumericControl* record);
void MyGetDAPIControlToggleToDict(CFDictionaryRef control, _ToggleControl* record);
void MyGetDAPIControlDateAndTimeToDict(CFDictionaryRef control, _DateAndTimeControl* record);
void MyGetDAPIControlTextToDict(CFDictionaryRef control, _TextControl* record);
void MyGetDAPIControlStaticSelectionToDict(CFDictionaryRef control,
                                           _StaticSelectionControl* record);
void MyGetDAPIControlStringSelectionToDict(CFDictionaryRef control,
                                           _StringSelectionControl* record);
void MyGetDAPIControlSearchStringToDict(CFDictionaryRef control, _SearchStringControl* record);
void MyGetDAPIScreenToDict(CFDictionaryRef dictionary, _Screen* screen);
void MyGetDAPIScreenlinkButtonToDict(CFDictionaryRef screen, _LinkButtonList* list);
void MyGetDAPIScreenAuthenticationToDict(CFDictionaryRef screen, _Authentication* authentication);
