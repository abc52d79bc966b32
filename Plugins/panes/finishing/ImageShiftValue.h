#pragma once
// Image-shift distances: the text a field shows (in the user's unit: millimetres with one
// decimal, inches with two) and the text stored in the print settings (whole tenths of a
// millimetre, signed for the "_2" keys), and the unit and range labels of a field. Main
// thread only (labels and decisions go through panekit).

#include "BackAutoSettings.h"
#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PDEControlData.h"

// The decimal number at the start of text as a user would type it: optional blanks and sign,
// digits with at most one point, an optional exponent; the rest is ignored. No number, and a
// number too large to hold, read as 0; hexadecimal, "inf" and "nan" are no numbers. Read the
// same in every locale.
double dImageShiftReadDecimal(const char* text);

// Displayed text -> stored text (+1); NULL for a NULL text. The plain keys pass the text alone
// (the magnitude). With a direction, "Up" and "Left" (exact) negate a nonzero value; with the
// session, back-side rules and shift key as well, a back side that
// UtilFinishing_IsBackAutoSettings mirrors is negated once more. A text that does not fit the
// 255-byte reader comes back as an unchanged copy. Zero is always "0".
CFStringRef convertImageShiftValue(CFStringRef text, CFStringRef direction, QVSession session,
                                   const BackAutoSettings* settings, CFStringRef shiftKey);

// Stored text -> displayed text in the current unit (+1), keeping the sign; NULL for NULL or a
// text that does not fit the 255-byte reader.
CFStringRef reverseConvertImageShiftValue(CFStringRef stored);

// The displayed text of a distance already in the current unit (+1), as a field shows it:
// "%-.1f" in millimetres, "%-.2f" in inches, in the C locale; a value that rounds to zero is
// never written with a minus sign.
CFStringRef cfImageShiftCreateShownText(double value);

// Writes the unit name ("ImageShift_UnitMM" / "ImageShift_UnitINCH" of the plug-in's strings)
// into unitLabel and "[low ... high]" of the field's limits in the current unit into
// rangeLabel. A NULL label is skipped.
void ImageShift_SetUnitRangeEx(PDEControlDataRef unitLabel, PDEControlDataRef rangeLabel,
                               PDEControlDataRef editControl, QVSession session);

// The field's own limits (its nib's "MinValue" and "MaxValue") in whole millimetres. Both 0:
// no range. False (and 0) for a NULL field.
bool bImageShiftFieldLimits(PDEControlDataRef editControl, int* outMinimum, int* outMaximum);
