#pragma once
// panekit's core context: what the plug-ins of one print dialog share beyond the print
// settings. The list of keys stored encoded, the conversion of the printer's custom paper
// names, the constraint help table and the mark of a job printed without the dialog. There is
// one record per print dialog; every session of the dialog answers the same one, so that what
// the Tray pane reads from the printer is what the other panes convert with. Main thread.
//
// The conversion dictionary has the form of the user settings file's "MIBCustom": a keyword
// ("MediaType", or "MediaType-" and a tray key) to a dictionary from a choice key (a custom
// paper) to {"CSTValue": the paper type the printer matched it with, "DeviceName": its name on
// the printer}. The dialog takes it from the user settings file when it is first asked for.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

struct CSTHelpTable;

struct QVCoreContext
{
    // The keys whose values panekit stores encoded (CFString), in list order; panekit's.
    CFOwned<CFArrayRef> encodedKeyList;
    // The conversion of custom paper names, NULL when it was discarded. A plug-in may
    // replace it with a dictionary of the form above (assign a reference of its own).
    CFOwned<CFDictionaryRef> convertDictionary;
    // The constraint help table (borrowed; PDECoreCreateCSTHelpTableArgument builds it), NULL
    // until it is built.
    const CSTHelpTable* cstHelpTable = nullptr;
    // 1 while a job is printed without the print dialog having been shown (the print hooks
    // then skip what only matters to a user looking at the dialog), else 0.
    uint8_t printWithoutDialog = 0;
};

// The core context of the session's print dialog (borrowed, as long as the dialog lives);
// NULL for a NULL session. Takes the conversion dictionary from the user settings file when
// the dialog has not asked for it yet.
PANEKIT_API const QVCoreContext* PDECoreGetContextArgument(QVSession session);
// The same record, writable: the Tray pane replaces the conversion dictionary through it.
PANEKIT_API QVCoreContext* QVPDECoreGetContextArgument(QVSession session);

// The dialog's conversion dictionary as it is now (+1; an empty dictionary when no paper has
// a conversion), taken from the user settings file when the dialog holds none, also after
// DeleteJobTicketConvertDictionary. NULL for a NULL session.
PANEKIT_API CFDictionaryRef CreateJobTicketConvertDictionary(QVSession session);
// Discards the dialog's conversion (after a failed or cancelled printer query): no choice has
// a converted form until CreateJobTicketConvertDictionary takes it again.
PANEKIT_API void DeleteJobTicketConvertDictionary(QVSession session);
// Whether choices of the keyword have converted forms.
PANEKIT_API bool MyTicketIsConvertedKey(QVSession session, CFStringRef keyword);
// The converted form of a choice of the keyword, from the keyword's own entry (borrowed:
// valid until the conversion dictionary is replaced or discarded): kind 1 the paper type the printer matched it with
// (what constraints compare), kind 2 its name on the printer (what the user is shown). NULL
// when the choice has no converted form of that kind, for another kind and NULL arguments.
PANEKIT_API CFStringRef MyTicketGetConvertedSetting(QVSession session, CFStringRef keyword,
                                                    CFStringRef choice, int kind);
