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

// Replaces a summary's last value by the text; nothing for no values or a NULL text.
void UtilOutput_ReplaceLastValue(CFMutableArrayRef values, CFStringRef text);
