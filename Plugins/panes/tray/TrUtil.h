#pragma once
// The TrUtil family: building, resetting and freeing the tray context, its accessors, the
// rule that turns five device values into a PPD choice, and the readers that take a tray's
// or a custom paper's values from the printer. Main thread, except the readers and
// TrUtilFindOptionKey, which the device query's worker calls while the main thread waits.

#include <atomic>

#include "CoreFoundation/CoreFoundation.h"
#include "PrintCore/PrintCore.h"
#include "TrContext.h"
#include "common/DeviceStatus.h"
#include "panekit/PanekitDefines.h"

// The plug-in's "Tray" section of the custom-information file (+1), NULL when the product
// name, the file or the section is missing.
CFDictionaryRef cfTrCreateCustomSection(QVSession session);

// Builds the context from the PPD and the section (NULL: no section). 1 when built or when the
// section has no "MIB" (the context stays empty), 0 when the PPD could not be opened (trays
// and specs stay empty, the save default still applies). The context must be zeroed or
// cleared with TrUtilClearContext; whatever it held is overwritten. A key table's rows keep
// the order in which its dictionary yields them, which is their order in the file (the
// property-list reader keeps it), so a tie in TrUtilFindOptionKey goes to the row written
// first. A device index above INT32_MAX counts as not in the printer's tables (-1).
int TrUtilSetupContext(TrContext* context, QVSession session, CFDictionaryRef section);
// Every tray from 0 (fromTrayOne false) or 1 gets the PPD defaults of its paper properties;
// the tray's own "QVInputSlot" value stays. saveToPlist := defSaveState.
void TrUtilResetContext(TrContext* context, bool fromTrayOne);
// Creates the six PPD options anew (current translations); key tables, isEnable and tray
// values stay. 1 when done, 0 without "MIB" or a PPD.
int TrUtilRefreshSpecs(TrContext* context, QVSession session, CFDictionaryRef section);
// Frees everything the context owns and zeroes it. NULL does nothing.
void TrUtilClearContext(TrContext* context);

int64_t TrUtilGetCurrentIndex(const TrContext* context);
void TrUtilSetCurrentIndex(TrContext* context, int64_t index);
int64_t TrUtilGetTrayCount(const TrContext* context);
// The tray's enable flag; false for a tray out of range.
bool TrUtilGetTrayIsEnabled(const TrContext* context, int64_t tray);

// The tray's current value of the property (borrowed), NULL for a missing context, a tray out
// of range or an unknown code. TrUtilGetTrayKey is the same; TrUtilGetTrayAlias its
// translation (borrowed).
CFStringRef TrUtilGetTrayOption(TrContext* context, int64_t tray, FourCharCode code);
CFStringRef TrUtilGetTrayKey(TrContext* context, int64_t tray, FourCharCode code);
CFStringRef TrUtilGetTrayAlias(TrContext* context, int64_t tray, FourCharCode code);
// The position of the tray's value among the option's choices, -1 when there is none.
int TrUtilGetTrayIndex(TrContext* context, int64_t tray, FourCharCode code);
// value := the choice at choiceIndex; nothing when no choice or no tray is named.
void TrUtilSetTrayIndex(TrContext* context, int64_t tray, FourCharCode code, int choiceIndex);
// value := a copy of key; nothing for a NULL key or a tray out of range.
void TrUtilSetTrayKey(TrContext* context, int64_t tray, FourCharCode code, CFStringRef key);
// A choice's key / translation for choiceIndex >= 0; the option's keyword / translation for a
// negative index (borrowed). NULL when there is none.
CFStringRef TrUtilGetTraySpecKey(TrContext* context, FourCharCode code, int choiceIndex);
CFStringRef TrUtilGetTraySpecAlias(TrContext* context, FourCharCode code, int choiceIndex);

// The best-scoring key-table row for the five device values. outKey (may be NULL) receives
// its choice (borrowed from the spec), or NULL when the best row names no choice of the
// spec's option. True when a row that named a choice was the best so far at some point, also
// when a better row without a choice followed (outKey is then NULL): callers take the key.
// A spec without a PPD option answers false and leaves outKey alone. debug 1 writes the
// "[Tray-Mib-Debug]" lines.
bool TrUtilFindOptionKey(TrSpec* spec, int32_t mediaType, int32_t mediaColor, int32_t mediaHole,
                         int32_t mediaWeight, int32_t secondSide, CFStringRef* outKey,
                         int debug);

// The tray's status integer from the printer into *status (may be NULL). -30882 for a tray
// out of range, 0 without reading for a disabled tray, -50 without a status identifier,
// else the read's status.
OSStatus TrUtilGetTrayMIBStatusArgument(TrContext* context, int64_t tray, int32_t* status,
                                        QVSession session, std::atomic<int>* cancelFlag);
// Reads the tray's five values and sets the choices they select: 0, -30882, -9780 or -30870
// (printer not connected; nothing changes), -30887 (status bit 20) or -30889 (no usable
// value; nothing changes). Loop-back mode takes the "DEBUG" values and reads no status.
OSStatus TrUtilGetTrayMIBOptionArgument(TrContext* context, int64_t tray, QVSession session,
                                        std::atomic<int>* cancelFlag);
// Reads a custom paper's name and paper type: -30882, -9780 or -30870 (not connected),
// -30889 (no paper type value), else the status of the name read (0 when it succeeded or
// was not needed; -50 for a name that does not fit 256 bytes, holds a NUL or is not UTF-8,
// and the paper keeps the name it had). Only the paper type value is matched.
OSStatus TrUtilGetCustomPaperMIBOptionArgument(TrContext* context, int64_t index,
                                               QVSession session, std::atomic<int>* cancelFlag);
// The value a custom paper takes for a matched key (+1): the key with "_2nd" when the paper's
// key ends in "_2nd", else the key itself, when that is a choice of the spec's option;
// otherwise "NoSetting". NULL when an argument is missing.
CFStringRef CreateSecondSideAddValueStr(CFStringRef paperKey, CFStringRef matchedKey,
                                        TrSpec* spec);

// Saving and loading the trays' paper (main thread). containerType 1: the job's print
// settings get the current tray's "QVInputSlot" and paper keys, and the model dictionary's
// "TrayListSetting" every tray's paper from tray 0 (skipped without a model dictionary);
// 2: the user settings file loses those keys and keeps every tray's paper from tray 1 in its
// "TrayListSetting" while saveToPlist is 1, none otherwise. Every container gets
// "TrayListSaveConfig" "True"/"False". Only properties the PPD has are written. 1, or 0
// (nothing saved) when the current tray is out of range.
int TrUtilSaveContext(TrContext* context, PMPrintSettings dictionary, int containerType,
                      QVSession session);
// Takes saveToPlist from a non-empty "TrayListSaveConfig"; container 1 also the current tray
// (the position of "QVInputSlot", else of the PPD's default tray, 0 for none) and each tray's
// paper from the model dictionary's "TrayListSetting"; container 2 each tray's paper from
// tray 1 from the dictionary's own "TrayListSetting" when saveToPlist is 1. A stored choice
// the PPD no longer has gives the option's default choice; entries of other types are
// passed over. Answers 1.
int TrUtilLoadContext(TrContext* context, PMPrintSettings dictionary, int containerType,
                      QVSession session);
// Before a main pane loads values that may be a preset: a dictionary without "IsPresetCustom"
// (no customised preset) first resets trays 1 and up to the PPD defaults. True when it reset.
bool TrUtilResetIfPlainPreset(TrContext* context, PMPrintSettings dictionary, bool couldBePreset);
// Stores the custom paper names read from the printer (papers with a paper type and a name)
// as the user settings file's "MIBCustom" ("MediaType" and "MediaType-<tray>" for every
// tray), and as the dialog's conversion dictionary when it holds one. Nothing without a user
// settings file. Answers 0. Main thread: after the query's worker has finished.
int TrUtilSavePrtCustom(TrContext* context, QVSession session);
