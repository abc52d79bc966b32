#pragma once
// The Leafwise plug-in's context block and its tables: the named per-page lists of a queue,
// each an ordered table of rows framed by the two body rows.

#include <cstdint>

#include "panekit/PDEControlData.h"
#include "panekit/PanekitDefines.h"

struct TrayViewInfo;
struct _ListEditPaperViewTable;

enum : int {
    kLeafwiseListCount = 10,     // lists a queue keeps
    kLeafwiseListSlots = 11,     // the tables keep one empty slot behind the lists
    kLeafwiseFieldCount = 8,     // setting fields of a row
    kLeafwiseStoredFieldCount = 5, // fields kept in the user settings file
    kLeafwiseMatchCount = 31,    // matched-constraint indexes of a row, ended by -1
    kLeafwiseDefaultMaxDetailCount = 30,
    // Page rows a list may hold at most, whatever the custom-information file says: with
    // both covers a list's rows are numbered up to this + 2, and the per-page keys' numbers
    // ("PP-Enable_NN") take three digits at most.
    kLeafwiseMaxDetailCountLimit = 997,
};

// Start pages with a meaning of their own; real pages stay below 10000.
enum : int16_t {
    kLeafwiseFirstBodyStartPage = -1,
    kLeafwiseNewRowStartPage = 10000,
    kLeafwiseLastBodyStartPage = 10001,
    kLeafwiseLargestStartPage = 9999,
};

// The setting fields of a row, in their order in the row and in the list-edit dialog.
enum : int {
    kLeafwisePrintType = 0,
    kLeafwisePaperSource = 1,
    kLeafwiseStaple = 2,
    kLeafwiseFinishStapling = 3,
    kLeafwisePunch = 4,
    kLeafwiseTextOnTab = 5,
    kLeafwiseIndexPrint = 6,
    kLeafwiseTabPosition = 7,
};

// One row of a list. Every string is an owned copy (NULL: none).
struct _ListDetailTable
{
    uint8_t used;
    uint8_t conflict;
    int32_t matchedConstraints[kLeafwiseMatchCount]; // help-table indexes, ended by -1
    int16_t startPage;
    CFStringRef pageText; // the normalised page range; a body row's label
    CFStringRef aliases[kLeafwiseFieldCount];
    CFStringRef keys[kLeafwiseFieldCount];
};

// One entry of the list-name table. Strings are owned copies (NULL: none).
struct _ListMainTable
{
    uint8_t conflict;
    CFStringRef listName;
    CFStringRef punchOption;  // a choice of "PP-PunchOption"
    CFStringRef stapleOption; // a choice of "PP-StapleOption"
};

// One per plug-in instance; its address reaches the main pane, the list-edit dialog and the
// detail view. It owns its tables and strings (freed by vLeafwiseContextFreeTables); the
// session, detail view and control table are borrowed. Main thread.
struct _LeafWisePluginContextBlock
{
    _ListMainTable* mainDialogListNameTable; // kLeafwiseListSlots entries
    uint8_t listEditDialogListEdit;          // 1 editing an existing list, 0 making a new one
    int64_t listEditDialogListIndex;         // the current list, 0 to 9
    CFStringRef listEditDialogListName;
    CFStringRef listEditPunchOptionKey;
    CFStringRef listEditStapleOptionKey;
    int64_t listEditDialogListItemIndex; // selected row of the list-edit dialog
    int64_t listEditDialogListItemAlertCancelIndex;
    _ListDetailTable* listEditDialogDetailListTable[kLeafwiseListSlots];
    int64_t listEditDialogDetailListCount[kLeafwiseListSlots]; // body rows included
    _ListEditPaperViewTable* listEditDialogPaperViewTable;
    uint8_t listEditEnableOverall;
    ::QVSession QVSession;
    TrayViewInfo* detailView;
    PDEControlTableRef listEditCtlTable;
    CFStringRef okButtonString;
    CFStringRef canselButtonString;
    uint16_t maxDetailCount; // most page rows of a list
};

// MAX_DETAILCOUNT: most rows of a list, both body rows included.
inline int iLeafwiseMaxRowCount(const _LeafWisePluginContextBlock* context)
{
    return context->maxDetailCount + 2;
}

// The rows of the current list, NULL when its index is outside 0..9 or it has no table.
_ListDetailTable* pLeafwiseCurrentRows(_LeafWisePluginContextBlock* context);

// "ListEdit" -> "PP-Enable" -> "MaxValue" of the plug-in's section of the custom-information
// file; 30 when a level is missing, the value is no number, or it lies outside 1..997.
uint16_t iLeafwiseReadMaxDetailCount(QVSession session);

// Allocates the list-name table and the 11 zero-filled row tables of maxDetailCount + 3 rows
// each into a zero-filled block; false when the count is 0 or memory runs out (nothing is
// left allocated then).
bool bLeafwiseContextAllocateTables(_LeafWisePluginContextBlock* context,
                                    uint16_t maxDetailCount);
// Frees the tables and every string the block owns; the block may be allocated again.
void vLeafwiseContextFreeTables(_LeafWisePluginContextBlock* context);

// Stores an owned copy of value (NULL drops it) in *slot, releasing the old one.
void vLeafwiseSetString(CFStringRef* slot, CFStringRef value);

// Drops a row's 17 strings and clears its used flag, conflict flag and start page; the matched
// constraints stay. Does nothing outside the current list's table.
void MyBrowserClearRowsArgument(int64_t row, _LeafWisePluginContextBlock* context);
// Clears rows 0 to maxDetailCount + 1 of the current list; nothing when its index is above 9.
void MyBrowserTableClearArgument(_LeafWisePluginContextBlock* context);
// Releases the strings of a row without touching anything else.
void vLeafwiseReleaseRowStrings(_ListDetailTable* row);
// Drops the name and options of a list-name entry and clears its conflict flag.
void vLeafwiseClearNameEntry(_ListMainTable* entry);
