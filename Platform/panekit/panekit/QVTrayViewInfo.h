#pragma once
// The shared tray detail list: panekit's record of the printer's trays and the paper in each,
// for the detail views that list trays (Tray, Leafwise) and for the per-page encoder, which
// takes a page's paper from the tray it names. The paper of a tray is what the Tray pane keeps
// for it in the dialog ("TrayListSetting"); the job's own tray is what the print settings say.
// Main thread.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PaneTypes.h"

class NSPopUpButton;

// One tray and its paper: choice keys (owned by the record; NULL where the PPD lacks the
// option).
struct TrayTicketInfo
{
    UInt8 enable;  // 1: the tray is listed (the installed options' defaults allow its choice)
    SInt64 groupID; // the tray's position among the "QVInputSlot" choices (0 the automatic one)
    CFStringRef inputSlotKey;
    CFStringRef mediaTypeKey;
    CFStringRef mediaColorKey;
    CFStringRef prepunchedKey;
    CFStringRef mediaWeightKey;
};

struct TrayViewInfo
{
    char inputSlotState[256];    // the job's tray key at the last refresh ("" before any)
    char inputSlotStateTmp[256]; // the job's tray key at the refresh before that
    UInt32 inputSlotCount;       // the "QVInputSlot" choices, the automatic tray included
    UInt8 enableTrayList;        // 1 when at least one tray is listed
    // The options of the five tray keys (owned), NULL where the PPD lacks one.
    _PPDUIOption* ppdInputSlot;
    _PPDUIOption* ppdMediaType;
    _PPDUIOption* ppdMediaColor;
    _PPDUIOption* ppdPrepunched;
    _PPDUIOption* ppdMediaWeight;
    // 1 where currentTray's key is the print settings' value, 0 where it is not (the tray's
    // kept paper or the PPD's default stands in).
    UInt8 flagInputSlot;
    UInt8 flagMediaType;
    UInt8 flagMediaColor;
    UInt8 flagPrepunched;
    UInt8 flagMediaWeight;
    TrayTicketInfo currentTray; // the job's tray
    SInt64 trayCount;           // entries of trayList
    TrayTicketInfo* trayList;   // owned: one per tray after the automatic tray, in PPD order
};

// Fills the record for the session's printer; what it held before is not looked at (a used
// record goes through DetailViewTrayRemake). The five options come from the PPD, one trayList
// entry per "QVInputSlot" choice after the first; then the values as DetailViewTrayUIUpdate
// sets them. The pop-up (NULL: none) gets one item per tray choice, the automatic tray
// included, the trays not listed disabled and the job's tray selected.
// 0; -50 for a NULL record or session; -43 when the PPD cannot be read (the record is empty).
PANEKIT_API OSStatus DetailViewTrayInit(TrayViewInfo* record, NSPopUpButton* popup,
                                        QVSession session);
// Frees what the record holds and fills it again from the PPD as it is now (results as Init).
PANEKIT_API OSStatus DetailViewTrayRemake(TrayViewInfo* record, NSPopUpButton* popup,
                                          QVSession session);
// Refreshes the values. A tray's paper is its entry in the dialog's "TrayListSetting" (the
// model dictionary, else the user settings file), else for the job's tray the print settings'
// value, else the PPD's default. currentTray is the print settings' tray and values, where
// they are missing the tray's paper above. A value that is no choice of its option counts as
// missing. 0; -50 for a NULL record or session.
PANEKIT_API OSStatus DetailViewTrayUIUpdate(TrayViewInfo* record, QVSession session);
// Frees what the record holds and clears it; NULL is accepted.
PANEKIT_API void DetailViewTrayTerminate(TrayViewInfo* record);
