#pragma once
// The list-edit dialog's preview of a row: which sheet, staples and holes the row's page gets,
// starting from the job's own values, and the row icons of the dialog's rows table and of the
// main pane's list of lists. Main thread.

#include <cstdint>

#include "LeafwisePluginContext.h"
#include "panekit/QVPaperView.h"

class NSImage;

// The job's own preview values, taken each time the list-edit dialog is shown (the context
// block's listEditDialogPaperViewTable).
struct _ListEditPaperViewTable
{
    uint8_t bDuplex;
    uint8_t bPunch;
    int32_t iPunchOption;
    uint8_t bStaple;
    int32_t iStapleOption;
};

// Sets the preview flags of a row from the job's values (paperView) and the row's print type,
// punch and staple; list is its list's entry (its punch and staple options, NULL: none). A
// conflicting row, or one whose start page is 10001 or more, shows the job as it is: *isBody
// 1. 0; -50 without a row, job values or preview record.
int GetListEditPaperViewInfo(const _ListDetailTable* row, const _ListMainTable* list,
                             const _ListEditPaperViewTable* paperView,
                             _PaperViewInfoBlock* preview, uint8_t* isBody);
// A punch word ("2holes" 1, "3holes" 2, "4holes" 3) or staple word ("1StapleLeft" 1,
// "1StapleRight" 2, "2Staples" 3, "1StapleZeroLeft" 4) into the preview's option; any other
// word leaves it.
void _SetPunchOption(CFStringRef word, _PaperViewInfoBlock* preview);
void _SetStapleOption(CFStringRef word, _PaperViewInfoBlock* preview);

// The image of a row (+1, release it), NULL for none: kind 1 the list-edit dialog's row icon
// of row `row` of the current list, kind 0 "X_Hint_L" for list `row` while it conflicts.
NSImage* GetImageIcon(_LeafWisePluginContextBlock* context, int64_t row, int kind);
// The name of the list-edit dialog's row icon (borrowed constant), NULL for none; *folder
// ("pp/" or NULL) and *fallbackCode (0 none) go with it: "Warning" for a conflicting row,
// "body_duplex" or "body_simplex" for body rows after the job's "QVDuplex", and for page rows
// after their print type ("Same" after row 0's), "body_brank" for a blank sheet.
CFStringRef getImageIconName_ListEdit(_LeafWisePluginContextBlock* context, int64_t row,
                                      CFStringRef* folder, FourCharCode* fallbackCode);
