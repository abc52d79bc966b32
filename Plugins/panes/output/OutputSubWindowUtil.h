#pragma once
// The common load and save of the Output dialogs, over their _SubWindowData record. The
// container is the print-settings object panekit hands to CMSaveValues:ContainerType: or
// CMLoadValues:ContainerType:couldBePreset: (type 1 print settings, 2 user settings file).
// NULL records, containers and outlets are accepted and do nothing. Main thread.

#include "OutputPluginContext.h"
#include "PrintCore/PrintCore.h"

// Copies the four pairs.
void UtilOutput_SubWindowTypePW(const _SubWindowData* source, _SubWindowData* target);

// The save check box is on.
bool UtilOutput_isSavePreference(const _SubWindowData* data);

// The container holds the save key as the boolean true.
bool UtilOutput_isLoadPreference(PMPrintSettings container, const _SubWindowData* data);

// The check box is on exactly when the container holds the key as the boolean true.
void UtilOutput_loadDictBoolean(PMPrintSettings container, NSControl* checkBox, CFStringRef key);

// Puts the decoded value of the key into the edit text when the container holds one and the
// dialog can decode it; otherwise the edit text keeps its text.
void UtilOutput_loadDictEditText(QVSubWindow* dialog, PMPrintSettings container,
                                 NSControl* editText, CFStringRef key);

// Saves the edit texts (encoded). Into the print settings the save and do-not-show keys are
// always removed; from another container the edit texts' keys are removed while the save box
// is off; while the job is marked as printed a pop-up dialog (isPopup) saves nothing.
// Answers 0, or -50 when a text could not be stored (its key is then removed).
OSStatus UtilOutput_CMSaveValues(QVSubWindow* dialog, PMPrintSettings container,
                                 int containerType, const _SubWindowData* data, QVSession session,
                                 bool isPopup);

// Loads the boxes (user settings file only; nothing more when the stored save flag is off)
// and the edit texts, the second one unless skipSecondText. Answers 0.
OSStatus UtilOutput_CMLoadValues(QVSubWindow* dialog, PMPrintSettings container,
                                 int containerType, const _SubWindowData* data, QVSession session,
                                 bool skipSecondText);

// The field is missing or holds no text.
bool UtilOutput_IsEmptyText(NSControl* field);

// OK's check of one edit field of the dialog's control table. A field the user cannot change
// (disabled or hidden) passes unchecked: a dialog that emptied and locked a field itself can
// still be confirmed. Any other field goes to panekit's check against its text limits, which
// shows its alert naming the label when the text fails; the field then takes the focus.
// False for a NULL dialog.
bool UtilOutput_ValidateEdit(QVSubWindow* dialog, int controlID, CFStringRef labelKey);

// Ends any edit in progress: no field of the dialog keeps the focus.
void UtilOutput_EndEditing(QVSubWindow* dialog);

// Stores the OK flag (1 OK, 0 Cancel) in the context block, when there is one, and closes the
// dialog with it.
void UtilOutput_CloseDialog(QVSubWindow* dialog, _OutputPluginContextBlock* block, bool ok);

// CMPreSaveValues of the dialogs with the common save: while the job is marked as printed, a
// dialog that was a pop-up (isPopup) saves nothing.
bool UtilOutput_CMPreSaveValues(QVSession session, bool isPopup);

// CMIsSavePreference of the dialogs with the common save: the save box is on; also into
// outFlag when given.
bool UtilOutput_CMIsSavePreference(const _SubWindowData* data, bool* outFlag);

// What a summary row shows for a text: the localised "NoSetting" for a NULL or empty text,
// panekit's password mask for a secret, otherwise the text (+1).
CFStringRef UtilOutput_CopySummaryValue(QVPaneObject* dialog, CFStringRef text, bool secret);

// The same for a field's text, put in place of the summary's last value (the row panekit has
// just appended for the field). A NULL field stands for a value entered later, at print time.
void UtilOutput_SetLastSummaryValue(QVPaneObject* dialog, CFMutableArrayRef values,
                                    NSControl* field, bool secret);

// A summary row the dialog makes itself: the label key's text, indented by that many spaces,
// and the text's value as above. False, and nothing added, without arrays or label text.
bool UtilOutput_AddSummaryRow(QVPaneObject* dialog, CFMutableArrayRef labels,
                              CFMutableArrayRef values, CFStringRef labelKey, CFStringRef text,
                              int indent, bool secret);
