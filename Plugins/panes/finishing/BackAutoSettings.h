#pragma once
// The back-side auto-reverse rules of the image-shift dialogs: read once per plug-in from the
// "Finishing" section of the custom-information file, they say per binding position whether a
// back-side shift that follows the front side is mirrored. Plain functions over the record;
// main thread only.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// One rule: a value of the print-settings key "Binding" and whether the back side is mirrored
// for it.
struct BindingSetting
{
    CFStringRef bindingValue; // retained, NULL for an entry that was not a dictionary
    UInt8 isReverse;
};

// The rules of one plug-in instance (the backSettings field of its context block). The record
// owns bindingKey, both arrays and the binding values inside them. A record starts zeroed.
struct BackAutoSettings
{
    UInt8 isUseCustomSettings;     // 1 when the section has "BackAutoReverseSetting"
    CFStringRef bindingKey;        // retained; kept with the record, not used by the decision
    BindingSetting* UDShiftSetting; // from "UDShift"
    int UDShiftCount;
    BindingSetting* LRShiftSetting; // from "LRShift"
    int LRShiftCount;
};

// Fills the record from the plug-in's section dictionary and answers 0. A NULL dictionary
// leaves the record untouched; otherwise what the record held is released first, so that a
// second set-up does not leak.
int UtilFinishing_SetupBackAutoSettings(BackAutoSettings* settings, CFDictionaryRef section);

// Reads one rule array of the "BackAutoReverseSetting" dictionary: *outCount entries in a new
// zeroed array (*outArray, NULL when empty), freed with UtilFinishing_ClearBackAutoSettings.
// A missing key or a value that is not an array gives none; an element that is not a
// dictionary gives an entry without binding value; a missing "Reverse" reads as false.
void UtilFinishing_SetupBindingSetting(CFDictionaryRef dictionary, CFStringRef arrayKey,
                                       int* outCount, BindingSetting** outArray);

// Releases what the record owns, leaves it zeroed, answers 1. NULL is accepted.
int UtilFinishing_ClearBackAutoSettings(BackAutoSettings* settings);

// Whether the back side is mirrored for the shift key ("BackUDShift" or "BackLRShift", any
// case): the last rule of the key's array whose binding value equals the print settings'
// "Binding" (ignoring case) decides. False for a missing argument, a front key, no print
// settings, "BackAutoSetup" = "False" (a missing one does not stop it), no rules, no
// "Binding", any other key or an empty array. Reads the print settings anew on every call.
bool UtilFinishing_IsBackAutoSettings(QVSession session, const BackAutoSettings* settings,
                                      CFStringRef shiftKey);

// The direction for the back-side radio group: "Up"/"Down" and "Left"/"Right" swapped (exact
// comparison) when the back side is mirrored for the key, else the direction as given.
// Borrowed: one of the four constant strings or the argument itself.
CFStringRef UtilFinishing_ConvertImageShiftRadioValue(CFStringRef direction, QVSession session,
                                                      const BackAutoSettings* settings,
                                                      CFStringRef shiftKey);
