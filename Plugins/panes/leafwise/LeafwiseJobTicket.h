#pragma once
// The numbered per-page keys for the filter: the job's front and back covers, then the page
// rows of the current list, each as "PP-<field>_NN" in the job's print settings. The printer's
// words come from the "PjlArgument" maps of the plug-in's section of the custom-information
// file, so the filter only fills them into its templates. Main thread.

#include "LeafwisePluginContext.h"
#include "PrintCore/PrintCore.h"

// Stores text under key as the upper-case hexadecimal text of all its UTF-8 bytes; NULL or an
// empty text gives an empty value. Nothing for a NULL dictionary or key.
void _QVDictionarySetValueBugFix(PMPrintSettings dictionary, CFStringRef key, CFStringRef text);

// Writes the per-page keys into the print settings; the job's values it follows (covers,
// binding, duplex, staple, punch, tray) are read from the session's print settings. Numbers
// 01 to maxDetailCount + 2 first get "PP-Enable_NN" "false", so that nothing of an earlier job
// stays switched on. Only while the main pane's per-page box is on, the detail view has trays
// (no detailView counts as none) and a list is current: the front cover takes 01, the back
// cover the next number, and page row i of the list the cover count + i. Every number written
// loses the keys of an earlier pass that this pass does not write; a number only switched off
// keeps them. Page texts travel in hexadecimal (_QVDictionarySetValueBugFix). A value that
// cannot be looked up is "NOSET", also for a blank row whose staple the list leaves open.
// controlTable is not read. 0, or -50 for a NULL context or print settings.
OSStatus _ListEditSaveDataJobTicket(_LeafWisePluginContextBlock* context,
                                    PDEControlTableRef controlTable, PMPrintSettings printSettings);
