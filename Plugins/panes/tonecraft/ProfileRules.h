#pragma once
// The profile dialog's rule engine. The dialog's dictionary in the custom-information file
// holds "FixedCST", an array of rules {"Condition": name, "Actions": [names]}; the names come
// from a fixed vocabulary of 13 conditions and 28 actions (disable controls, limit the focus
// to the field in error, show a hint). The dialog clears and applies the rules on every
// interface update and before it acts on a guarded control.
//
// Every function accepts a NULL dialog state or a state without a rule table and then does
// nothing (the questions answer false). Malformed rule dictionaries never fail: what is not
// understood is dropped. Main thread.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "ProfileContext.h"
#include "panekit/PDEControlData.h"

class NSView;

// Controls of the profile dialog that the rules read or change.
enum : int {
    kProfile1MTypePopup = 5001,
    kProfile1MPrinterList = 5003,
    kProfile1MAcquireButton = 5004,
    kProfile1MDriverList = 5101,
    kProfile1MNewButton = 5102,
    kProfile1MDeleteButton = 5103,
    kProfile1MAddOneButton = 5200,
    kProfile1MAddAllButton = 5201,
    kProfile1MHintIcon = 5203,
    kProfile1MHintText = 5204,
    kProfile1MEditorBox = 5300,
    kProfile1MFileNameLabel = 5301,
    kProfile1MFileNameField = 5302,
    kProfile1MBrowseButton = 5303,
    kProfile1MProfileNameLabel = 5304,
    kProfile1MProfileNameField = 5305,
    kProfile1MLocationLabel = 5306,
    kProfile1MLocationPopup = 5307,
    kProfile1MCancelButton = 5403,
    kProfile1MOKButton = 5404,
};

// One driver profile of the dialog's per-type lists.
struct _MyUserProfile
{
    _UserProfile profile;
    _MyUserProfile* next;
};

struct FixedCSTItem
{
    int64_t conditionID;  // 1-13
    int64_t actionCount;
    int64_t* actionIDs;   // owned, 1-28
};

struct FixedCSTTable
{
    int64_t itemCount;
    FixedCSTItem* items;      // owned, file order; NULL without items
    uint8_t hintShown;
    uint8_t focusLimited;
    int32_t* limitedIDs;      // owned
    int limitedCount;
    CFStringRef limitMessage; // owned, the refusal alert's informative text
    CFStringRef hintKey;      // the key of the hint last shown (constant), NULL for none
    CFStringRef limitKey;     // the key of the limit message (constant), NULL for none
};

// The profile dialog's model state: what the dialog edits and what the rules see of it (its
// control table, the focused control, the session, the per-type lists of driver-profile nodes
// and the current type). Per-type fields are indexed by profile type - 1.
struct _Profile1MDlg
{
    _ImagePluginContextBlock* PluginContext; // borrowed
    _ProfileContext* profileContext;         // borrowed, NULL without one
    PDEControlTableRef CTLtableRef;
    uint8_t mibConnected;            // the last read of the printer's profiles succeeded
    FixedCSTTable* fixedCSTContext;  // owned
    NSView* focusedControl;          // borrowed, NULL for none
    uint8_t duringFocusEvent;        // the dialog itself is moving the keyboard focus
    QVSession session;
    _MyUserProfile* driverProfileStart[kProfileTypeCount]; // owned lists, NULL: empty
    _MyUserProfile* driverProfileLast[kProfileTypeCount];
    int driverProfileCount[kProfileTypeCount];
    // Per printer profile of the usable table: 1 it can still be added, 0 it is registered.
    int* usableProfileStatus[kProfileTypeCount]; // owned, NULL without a read
    int usableProfileCount[kProfileTypeCount];
    _UserProfileTable* usableProfileTable[kProfileTypeCount]; // borrowed from the context
    int curProfileID; // the type pop-up's selected item, from 0
};

// The profile type (1-3) an item key of the type pop-up names: "Simulation" 3, "Destination" 2,
// any other 1, ignoring case.
int Profile1MDlg_TypeOfKey(CFStringRef key);
// The per-type index (type - 1) of the pop-up item curProfileID: its key in the pop-up's choice
// list (its title when it has none); 0 without the pop-up or that item.
int Profile1MDlg_CurrentTypeIndex(_Profile1MDlg* dialog);
// The node at index (from 0) of a type's list (typeIndex 0-2), NULL past its end or for a bad
// index.
_MyUserProfile* Profile1MDlg_NodeAt(_Profile1MDlg* dialog, int typeIndex, int index);

// Builds the rule table from the dialog dictionary's "FixedCST" (NULL or no array: a table
// without rules), replacing any table the state had.
void Profile1MDlg_InitFixedCSTContext(_Profile1MDlg* dialog, CFDictionaryRef dialogDictionary);
void Profile1MDlg_FreeFixedCSTContext(_Profile1MDlg* dialog);
// Undoes every rule effect: controls enabled again, no hint flag, no focus limit.
void Profile1MDlg_ClearFixedConstraints(_Profile1MDlg* dialog);
// Evaluates the rules in file order and runs the actions of those that hold.
void Profile1MDlg_ApplyFixedConstraints(_Profile1MDlg* dialog);
bool Profile1MDlg_IsHintShown(_Profile1MDlg* dialog);
void Profile1MDlg_ShowDefaultHint(_Profile1MDlg* dialog);
// True when a focus limit is active and covers the control; *message (may be NULL) gets the
// limit message, borrowed from the table.
bool Profile1MDlg_IsFocusLimited(_Profile1MDlg* dialog, int controlID, CFStringRef* message);

// Name -> id ignoring case, 0 for a name not in the vocabulary.
int64_t _Profile1MConditionKeyToID(CFStringRef name);
int64_t _Profile1MActionKeyToID(CFStringRef name);

