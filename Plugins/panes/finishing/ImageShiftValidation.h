#pragma once
// Validation of the Finishing dialogs' edit fields: minimum length, characters and, for a
// numeric field (text kind 2 in its nib), the number of decimals and the field's range in the
// user's unit. A failure gives one alert text (panekit's "Core" table) that the dialog shows;
// nothing is changed. Main thread only.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PDEControlData.h"

// Validates one field. itemName names it in the alerts (NULL: empty); isMetric chooses
// millimetres (one decimal) or inches (two decimals, limits in hundredths of an inch). On
// false *outAlert receives a new alert text (+1) that the caller shows and releases; false
// without a text for a NULL control or out argument.
bool FinishingControlDataValidationArgument(PDEControlDataRef control, CFStringRef itemName,
                                            bool isMetric, QVSession session,
                                            CFStringRef* outAlert);

// Validates an image-shift field in the current unit, naming it by the localised side label,
// one blank and the localised item label (a label without a translation leaves its part
// empty). False without an alert text when an argument is missing.
bool UtilFinishing_ValidateImageShiftControl(PDEControlDataRef editControl, CFStringRef sideKey,
                                             CFStringRef itemKey, QVSession session,
                                             CFStringRef* outAlert);

// One field of a dialog's OK check, in the order the dialog checks them.
struct ImageShiftFieldCheck
{
    PDEControlDataRef editControl;
    CFStringRef sideKey;
    CFStringRef itemKey;
};

// The dialog's OK check: the first failing field decides. 0 when all are valid; -50 with the
// failing field's index in *outFailedIndex and its alert text in *outAlert (+1, NULL when the
// field gave none). outFailedIndex and outAlert may be NULL.
OSStatus oImageShiftValidateFields(const ImageShiftFieldCheck* fields, int count,
                                   QVSession session, int* outFailedIndex, CFStringRef* outAlert);
