#pragma once
// The rules of a list's rows in the list-edit dialog: page ranges of page rows and their
// overlaps, adding, deleting and moving rows, and duplicate list names. Main thread.

#include "LeafwisePluginContext.h"

// Control IDs of the list-edit dialog used here.
enum : int {
    kLeafwiseListNameControl = 3001,  // edit text: the list name
    kLeafwisePageFieldControl = 3202, // edit text "PP-PageNumber"
};

// The first page of a page text as a start page: 0 for an empty text or one panekit rejects;
// pages above 9999 give 9999, so that a page row never takes a body row's start page.
int16_t MyBrowserGetStartPage(CFStringRef pageText, QVSession session);

// 0 when the candidate's pages meet no page of the rows it is compared with (another printed
// row for a printed row, another blank row for a blank row), else nonzero: panekit's error for
// a text it rejects, 1 for pages that occur twice. *message (when given) may receive a text
// for the user (+1). rowPlusOne points to the edited row's index plus one.
int ListEditCheckPageNumber(_LeafWisePluginContextBlock* context, CFStringRef candidate,
                            CFStringRef* message, const int64_t* rowPlusOne);

// Typing into the page field for the selected page row: stores the text (normalised when it
// parses) and its start page in the row; 0, or -50 when it does not parse or overlaps. No
// message is made.
int iLeafwiseTypePageNumber(_LeafWisePluginContextBlock* context, CFStringRef text);

// Validates the selected row's page text from the page field of the list-edit dialog's control
// table; on success the field and the row hold the normalised text. 0, or -50.
int ListEditEditPageNumber(_LeafWisePluginContextBlock* context, CFStringRef* message);
// Re-validates the stored page text of row *rowPlusOne - 1 and normalises it; 0, or -50.
int ListEditChekPageNumberByUpDownCursorMoveKey(_LeafWisePluginContextBlock* context,
                                                const int64_t* rowPlusOne, CFStringRef* message);
// True for a body row (0 or rowCount - 1), else whether ListEditEditPageNumber answers 0.
bool bRecheckPageNumber(int64_t row, int64_t rowCount, _LeafWisePluginContextBlock* context,
                        CFStringRef* message);

// Whether the row operations are allowed for the selected row of a list of rowCount rows.
bool bLeafwiseCanAddRow(const _LeafWisePluginContextBlock* context, int64_t row, int64_t rowCount);
bool bLeafwiseCanDeleteRow(int64_t row, int64_t rowCount);
bool bLeafwiseCanMoveRowUp(int64_t row, int64_t rowCount);
bool bLeafwiseCanMoveRowDown(int64_t row, int64_t rowCount);

// The choices a new page row takes for print type, paper source, staple, finish stapling and
// punch (borrowed; NULL: none).
struct LeafwiseRowChoices
{
    CFStringRef keys[kLeafwiseStoredFieldCount];
    CFStringRef aliases[kLeafwiseStoredFieldCount];
};
// Puts a new page row (no pages yet) before the last body row of the current list and selects
// it; the index of the new row, or -1 when the list is full or there is no current list.
int64_t iLeafwiseAddPageRow(_LeafWisePluginContextBlock* context,
                            const LeafwiseRowChoices& choices);
// Removes page row r of the current list; false (nothing changes) for a body row.
bool bLeafwiseDeletePageRow(_LeafWisePluginContextBlock* context, int64_t row);
// Exchanges row r with the one above or below it and selects it there; false when the move
// is not allowed.
bool bLeafwiseMoveRowUp(_LeafWisePluginContextBlock* context, int64_t row);
bool bLeafwiseMoveRowDown(_LeafWisePluginContextBlock* context, int64_t row);

// 0, or -50 when another of the ten lists already has the name (ignoring case). While a list
// is edited, the entry with its name from when the dialog opened is passed over.
int iLeafwiseCheckDuplicateName(const _LeafWisePluginContextBlock* context, CFStringRef name);
// The same for the text of the list-edit dialog's name control.
int ListEditCheckDuplicateListName(_LeafWisePluginContextBlock* context);

// Makes panekit take the current values of the list-edit dialog's name, page and setting
// controls (3001, 3202, 3205, 3207, 3209, 3215, 3216).
void ListEditGetControlValues(_LeafWisePluginContextBlock* context);
// Writes the setting controls 3205, 3207, 3209, 3210, 3211, 3212, 3215 and 3216, in this
// order, into the job's print settings.
void SetToJobTicketValueAtSettingPart(_LeafWisePluginContextBlock* context);
// Fills body row `row` of the current list with the job's print type, paper source, staple
// and punch from the print settings, with their translations; a field whose value the print
// settings lack keeps its strings.
void SetJobTicketToBodyItemArgument(int64_t row, _LeafWisePluginContextBlock* context);

// The row buttons on the list-edit dialog's list (control 3006); both do nothing unless the
// control's view is a table view, and answer 0. Add, with a row selected and room in the list,
// resets the page field and the setting controls of the table to their defaults (the list
// name stays), puts a new page row with their choices before the last body row, selects it
// and gives the page field the focus; otherwise it changes nothing. Delete removes the
// selected page row.
int MyBrowserAddItem(PDEControlDataRef listControl, _LeafWisePluginContextBlock* context,
                     PDEControlTableRef controlTable);
int MyBrowserDeleteItem(PDEControlDataRef listControl, _LeafWisePluginContextBlock* context);
