#pragma once
// Keys and small helpers shared by the list store's loading and saving.

#include "LeafwisePluginContext.h"
#include "PrintCore/PrintCore.h"

#define kLeafwiseSelectKey CFSTR("PP-Select")
#define kLeafwiseArrayKey CFSTR("PP-Array")
#define kLeafwiseNameKey CFSTR("PP-Name")
#define kLeafwisePunchOfDlgKey CFSTR("PP-PunchOfDlg")
#define kLeafwiseStapleOfDlgKey CFSTR("PP-StapleOfDlg")
#define kLeafwisePageNumberKey CFSTR("PP-PageNumber")

// The user-file keys of a stored field's translations and choice keys.
struct LeafwiseStoredField
{
    CFStringRef aliasKey;
    CFStringRef valueKey;
};
extern const LeafwiseStoredField kLeafwiseStoredFields[kLeafwiseStoredFieldCount];

// The plug-in's localised text of key (+1); an empty text when it has none, so that a list
// name or a body row shows nothing rather than the key.
CFStringRef cfLeafwiseCopyLocalized(QVSession session, CFStringRef key);
// Whether both are strings equal when case is ignored.
bool bLeafwiseSameName(CFTypeRef a, CFStringRef b);
// A non-empty string, else NULL (borrowed).
CFStringRef cfLeafwiseNonEmptyString(CFTypeRef value);
// A mutable copy of the container's "PP-Array" (+1), NULL when it holds no array.
CFMutableArrayRef cfLeafwiseCopyListArray(PMPrintSettings container);
// Removes list-name entry `entry`; later entries, rows and row counts move up one place, and
// slot 10 is left empty.
void vLeafwiseRemoveList(_LeafWisePluginContextBlock* context, int entry);
