#pragma once
// The named lists in the per-queue user settings file ("PP-Select", "PP-Array") and the
// operations that load, save, reorder, delete and name them. Files are read and written
// through panekit, which writes them atomically. Main thread.

#include "LeafwisePluginContext.h"
#include "PrintCore/PrintCore.h"

// Fills entries 0 to 9 of the list-name table from the user file's "PP-Array"; a list
// without a name gets a default one, which is written back into the file at once. *selected
// (when given) receives a copy of "PP-Select" (+1) or NULL. Answers the number of elements of
// "PP-Array", 0 without a file or array.
CFIndex MyMainBrowserLoadDataArgument(CFStringRef* selected, _LeafWisePluginContextBlock* context,
                                      PMPrintSettings userFile);

// Fills every list's rows and row count from "PP-Array". Broken lists (no dictionary, fewer
// than two rows, a page row without pages) are removed from the user settings file, from
// userFile and from the tables; later lists move up with their names and rows. A stored list
// with more rows than the tables hold (maxDetailCount + 2) keeps its first rows and its last
// body row in memory; its file entry is left as it is until the list is next saved, which
// stores what memory holds.
void MyListEditBrowserLoadDataAllArgument(_LeafWisePluginContextBlock* context,
                                          PMPrintSettings userFile);

// Reloads the current list from the user settings file; answers its row count, 0 (the rows
// cleared) when the file or its list is gone.
int64_t MyListEditBrowserLoadDataArgument(_LeafWisePluginContextBlock* context);

// Saves the current list under the name into userFile's "PP-Array": appended when it is new,
// replacing the list with the dialog's opening name when it is edited (nothing is stored when
// no list has that name). Rebuilds the names of the list-name table from the array. 0, or -50
// for NULL arguments or no current list. The caller writes the file.
OSStatus oLeafwiseSaveCurrentList(_LeafWisePluginContextBlock* context, CFStringRef name,
                                  PMPrintSettings userFile);
// The same with the name taken from the list-edit dialog's name control (3001).
OSStatus _ListEditSaveDataPropertyList(_LeafWisePluginContextBlock* context,
                                       PDEControlTableRef controlTable, PMPrintSettings userFile);

// The list-edit dialog's save: container type 2 with a control table stores the current list
// (_ListEditSaveDataPropertyList), type 1 writes the per-page keys for the filter
// (_ListEditSaveDataJobTicket); other types change nothing and answer 0. Answers what the
// save answers.
OSStatus ListEditSaveData(_LeafWisePluginContextBlock* context, PDEControlTableRef controlTable,
                          PMPrintSettings dictionary, int containerType);

// Stores the list-name table's order in the user settings file: 0 written or nothing to do,
// 1 when the file or its "PP-Array" is missing. Lists no entry names are dropped.
int MyBrowserSaveSortedList(_LeafWisePluginContextBlock* context);

// Removes list r's rows and moves lists r + 1 to count up one place; makes r current.
void DeleteListDetailTableArgument(int64_t count, int64_t r, _LeafWisePluginContextBlock* context);
// Removes the first list of that name (ignoring case) from the user settings file and the
// current entry from the list-name table: 0, or 1 when the file or its "PP-Array" is missing.
int LeafwiseMainDeleteListArgument(CFStringRef name, _LeafWisePluginContextBlock* context);

// A default name that no list has yet (+1); NULL when all ten names are taken.
CFStringRef LeafwiseMainGetNewListNameArgument(_LeafWisePluginContextBlock* context);
