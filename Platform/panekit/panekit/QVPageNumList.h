#pragma once
// Page-number lists: the text a user types for pages and ranges ("1-3, 5, 9-12"), checked,
// normalised and cut into pieces for long values. Syntax: items separated by commas, each a
// page number or two joined by "-", pages from 1 to 99999, blanks allowed around numbers, no
// page named twice. The normalised text lists the pages in ascending order with adjacent items
// joined ("5,1-3,4" -> "1-5"). Main thread.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PaneTypes.h"

typedef struct QVPageNumListRecord* PageNumListRef;
// One item of a list: a page or a range of pages.
typedef const struct QVPageNumItemRecord* PageNumItemRef;

enum : int { kQVMaxPageNumber = 99999 };
// A full text of this many UTF-16 units or more also travels as pieces of at most 125.
enum : int { kQVPageListPieceLength = 125 };

// The list of a text (release it with PageNumListRelease), or NULL with *error set to nonzero
// and, when message is given, *message a new text for the user (+1): for an empty text, a
// malformed item, a page outside 1..99999, a range that runs backwards, a page that occurs
// twice ("1,1", "2-5,3", "4,4-4"), or a text longer than the field's maxLength (when info
// gives one).
PANEKIT_API PageNumListRef PageNumListCreate(CFStringRef text, const ControlTextInfo* info,
                                             QVSession session, int* error, CFStringRef* message);
PANEKIT_API void PageNumListRelease(PageNumListRef list);
// The normalised text (+1).
PANEKIT_API CFStringRef PageNumListCreatePackagedString(PageNumListRef list);
// The full text to store (+1). When it has 126 UTF-16 units or more and pieces is given,
// *pieces gets the text cut at commas into pieces of at most 125 units (+1 array) and *count
// their number; otherwise *pieces is NULL and *count 0.
PANEKIT_API CFStringRef PageNumListCreateExtendedString(PageNumListRef list, CFArrayRef* pieces,
                                                        SInt16* count);
// The items in ascending order: their number, and the item at an index from 0 (borrowed from
// the list; NULL out of range).
PANEKIT_API int PageNumListGetItemCount(PageNumListRef list);
PANEKIT_API PageNumItemRef PageNumListGetItemAtIndex(PageNumListRef list, int index);
// The item's first page, 0 for NULL.
PANEKIT_API int PageNumItemGetFirstPage(PageNumItemRef item);
