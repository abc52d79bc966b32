#pragma once
// Control tables and their controls. A window hands panekit its control table with
// SpInitControls; the answer is the table reference through which every later call reaches a
// control. The functions below read and set a control's value in the terms of its kind:
//
//   kind    text value (PPD value string)            integer value
//   'popb'  PPD-bound: the chosen choice key          chosen item numbered from 1, -1 none
//           (its translation with the alias flag);
//           else the chosen item's title
//   'rgrp'  as 'popb', for the chosen cell            chosen cell numbered from 0, -1 none
//   'cbox'  "True" / "False"                          0 off, 1 on
//   'eutx'  the text                                  -1
//   'stxt'  the text                                  -1
//   'larr'  the value as a decimal number             the value
//   'datb'  none                                      selected row from 0, -1 none
//   others  none                                      -1
//
// A NULL control or table is accepted everywhere and gives the failure value (NULL, 0, -1 or
// false). Main thread only. Strings answered are borrowed and stay valid until the current
// event has been handled.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PaneTypes.h"

class NSImage;
class NSView;

typedef struct PDEControlTable* PDEControlTableRef;
typedef struct PDEControlRecord* PDEControlDataRef;

// The first control with the ID, NULL when there is none.
PANEKIT_API PDEControlDataRef PDEControlDataGetByID(PDEControlTableRef table, int controlID);
// The first control bound to exactly that key (a PPD keyword or settings key), NULL when none
// is or for a NULL or empty key.
PANEKIT_API PDEControlDataRef PDEControlDataGetByKey(PDEControlTableRef table, const char* key);
// Controls in table order from 0.
PANEKIT_API PDEControlDataRef PDEControlDataGetByIndex(PDEControlTableRef table, int index);
PANEKIT_API int PDEControlDataTblGetCount(PDEControlTableRef table);

PANEKIT_API int PDEControlDataID(PDEControlDataRef control);
// The key the control is bound to (borrowed), NULL for none.
PANEKIT_API CFStringRef PDEControlDataKey(PDEControlDataRef control);
PANEKIT_API FourCharCode PDEControlDataKind(PDEControlDataRef control);
PANEKIT_API NSView* PDEControlDataControl(PDEControlDataRef control);
// The PPD option of a control bound to a PPD keyword, or the choice list a pane gave it
// (borrowed); NULL otherwise.
PANEKIT_API _PPDUIOption* PDEControlDataPPDInfo(PDEControlDataRef control);
// Gives a pop-up or radio group a choice list of the pane's own (CreatePPDUIOptionWithChoices)
// in place of its PPD option: its items become the list's titles, and from then on the control
// answers and takes the list's keys as a PPD-bound control does its choices, its default being
// the list's. The control owns the list (the one it had is freed), also when the call fails.
// False, with the control's choices unchanged, for a control that is not a pop-up or radio
// group and for a NULL list.
PANEKIT_API bool PDEControlDataSetPPDInfo(PDEControlDataRef control, _PPDUIOption* option);
// The control's text limits, writable (a dialog may lower or raise the minimum).
PANEKIT_API ControlTextInfo* PDEControlDataTextInfo(PDEControlDataRef control);

// The text value (see the table above); isAlias nonzero gives a choice's translation.
PANEKIT_API CFStringRef PDEControlDataGetPPDValueString(PDEControlDataRef control, int isAlias);
// Sets the text value: a choice key (or a non-PPD item's title), "True" (any case) or
// anything else for a check box, the text of an edit field. False when the choice is unknown.
PANEKIT_API bool PDEControlDataSetPPDValueString(PDEControlDataRef control, CFStringRef value);
// The integer value; both flag values read the control's current state.
PANEKIT_API int PDEControlDataGetIntValue(PDEControlDataRef control, int flag);
// Sets the integer value; updateSetting nonzero also writes the new value into the print
// settings (for the controls of a main pane or detail view; a dialog's values are written
// when it closes with OK).
PANEKIT_API void PDEControlDataSetIntValue(PDEControlDataRef control, int value, int updateSetting);
PANEKIT_API void PDEControlDataSetStringValue(PDEControlDataRef control, CFStringRef value);
PANEKIT_API CFStringRef PDEControlDataGetEditTextString(PDEControlDataRef control);

PANEKIT_API void PDEControlDataSetEnabled(PDEControlDataRef control, bool enabled);
PANEKIT_API bool PDEControlDataIsEnabled(PDEControlDataRef control);
// Whether the PPD's constraints left the control enabled when the table was set up: false for
// a PPD-bound control that the installed options' defaults leave no choice (every choice but
// one conflicts, or a Boolean option's "True" conflicts), and for an edit field whose option the
// PPD lacks while it has options for other fields of the window (fields bound to keywords of
// the plug-in's CMSupportedPPDOptionKeys): such a PPD describes what the printer takes.
PANEKIT_API bool PDEControlDataInitEnable(PDEControlDataRef control);
PANEKIT_API bool PDEControlDataInitEnableByTblID(PDEControlTableRef table, int controlID);
PANEKIT_API void PDEControlDataSetHidden(PDEControlDataRef control, bool hidden);
PANEKIT_API void PDEControlDataSetHiddenByTblID(PDEControlTableRef table, int controlID,
                                                bool hidden);

// The image on a button or image view (retained by the view; NULL clears it).
PANEKIT_API void PDEControlDataSetIcon(PDEControlDataRef control, NSImage* image);
// The image on one pop-up item, numbered from 0.
PANEKIT_API void PDEControlDataSetIconByIndex(PDEControlDataRef control, int index,
                                              NSImage* image);

// Pop-up items, numbered from 1.
PANEKIT_API int PDEControlDataItemGetCount(PDEControlDataRef control);
PANEKIT_API bool PDEControlDataItemIsEnabled(PDEControlDataRef control, int item);
PANEKIT_API void PDEControlDataItemSetEnabled(PDEControlDataRef control, int item, bool enabled);
// The number of PPD choices (the first items of the menu).
PANEKIT_API int PDEControlDataGetPPDItemCount(PDEControlDataRef control);
PANEKIT_API CFStringRef PDEControlDataGetPPDDefaultString(PDEControlDataRef control, int isAlias);

// The translation of one choice of a PPD-bound control's option (borrowed), NULL when the
// control has no PPD option or the option no such choice.
PANEKIT_API CFStringRef PDEControlDataGetPPDAliasKey(PDEControlDataRef control, CFStringRef key);

// The default: the PPD's default choice for a PPD-bound control, else the state the nib gave
// it (or the text set with SpCTLSetDefaultString).
PANEKIT_API void PDEControlDataSetDefault(PDEControlDataRef control);
// Makes value the control's default, in the terms of PDEControlDataSetIntValue (a pop-up's
// item from 1, a radio cell from 0, a box 0 or 1): from now on it wins over the PPD's default
// choice and the nib's state. The control's current value stays as it is.
PANEKIT_API void PDEControlDataSetDefValue(PDEControlDataRef control, int value);
// The default, also written as the control's setting (as PDEControlDataUpdateSetting).
PANEKIT_API void PDEControlDataSetDefaultSetting(PDEControlDataRef control);
// Takes the control's current value as its setting: writes it into the print settings for
// the controls of a main pane or detail view, so that a value set by code is kept.
PANEKIT_API void PDEControlDataUpdateSetting(PDEControlDataRef control);
// A control's limits: a stepper's range; an edit field's own limits from its nib, the
// number range for a numeric field (both 0: no range) and the text lengths (minLength,
// maxLength) for any other; 0 for other controls.
PANEKIT_API double PDEControlDataMinValue(PDEControlDataRef control);
PANEKIT_API double PDEControlDataMaxValue(PDEControlDataRef control);
// Ties a stepper to its number field: stepping writes the value into the field and a number
// typed into the field moves the stepper, fractions included, in the C locale (flag nonzero
// first puts the stepper's value into the field).
PANEKIT_API void PDEControlDataInitLittleArrow(PDEControlDataRef stepper, PDEControlDataRef field,
                                               int flag);
// Greys (NO) or ungreys a label.
PANEKIT_API void QVStaticTextSetEnable(NSView* label, bool enabled);
// Checks a text against an edit field's limits: at least minLength and at most maxLength
// characters, and only characters its kind takes (MyValidateCFString). text NULL checks the
// field's current text, info NULL the field's own limits; control may be NULL when both are
// given. 0 when the text passes; nonzero (-50) when it fails, and then, when message is
// given, *message gets a text for the user from panekit's "Core" table (+1, or NULL).
// session is the dialog's (its texts are looked up with it). -50 without a text or limits.
PANEKIT_API int PDEControlDataCheckTextEx(PDEControlDataRef control, CFStringRef text,
                                          const ControlTextInfo* info, QVSession session,
                                          CFStringRef* message);
