#pragma once
// The paper-layout preview of a dialog: a picture of one sheet with its print type (one or
// two sides, or a blank sheet), its staple and its punch holes, drawn into the image of the
// dialog's picture control. The dialog may set the flags itself (the preview of one page of a
// list) and have the picture drawn from them; a forced redraw takes them from the job's print
// settings first. Headless: the picture is a bitmap, nothing reaches a screen. Main thread.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

class NSImageView;

// Punch options: 0 none, 1 two holes, 2 three holes, 3 four holes. Staple options: 0 none,
// 1 one staple left, 2 one staple right, 3 two staples, 4 one flat staple left.
struct _PaperViewInfoBlock
{
    QVSession session;            // panekit's: the session the job's values come from
    NSImageView* paperLayoutPict; // the picture control (borrowed), set by the dialog
    uint8_t bDuplex;              // both sides printed
    uint8_t bPunch;
    uint8_t bStaple;
    uint8_t bBlank; // a sheet without print
    int32_t iPunchOption;
    int32_t iStapleOption;
    int32_t drawCount; // panekit's: pictures drawn so far
};

// Clears the record and keeps the session: 0, -50 for a NULL record or session.
PANEKIT_API OSStatus PaperViewInitializeArgument(_PaperViewInfoBlock* record, QVSession session);
// With redraw nonzero the flags are first taken from the job: two sides for "QVDuplex"
// "Double" or a booklet, punch and staple for "PunchSet" and "StapleSet" "True" (any case)
// with the positions of "PunchOption" and "StapleOption" (0 for a word that names none), no
// blank sheet. Then the picture is drawn at the size of the picture control (none: nothing
// is drawn). 0, -50 for a NULL or uninitialised record.
PANEKIT_API OSStatus PaperViewUpdate(_PaperViewInfoBlock* record, int redraw);
// Takes the picture off the control and clears the record; NULL is accepted.
PANEKIT_API void PaperViewFinalize(_PaperViewInfoBlock* record);

// The position a punch word ("2holes", "3holes", "4holes") or a staple word ("1StapleLeft",
// "1StapleRight", "2Staples", "1StapleZeroLeft") stands for, compared ignoring case; false
// (nothing set) for any other word and NULL.
PANEKIT_API bool bPaperViewPunchOption(CFStringRef word, int32_t* out);
PANEKIT_API bool bPaperViewStapleOption(CFStringRef word, int32_t* out);
