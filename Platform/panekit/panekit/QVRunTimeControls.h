#pragma once
// Controls a window makes while it runs, outside its control table: a form laid out from what
// the printer describes. Each maker answers a new view (+1) at the frame (bottom-up
// coordinates of its superview), shown and enabled; the caller adds it to a window's content
// view and releases its own reference when it removes it again. A NULL font is the system
// font. Their actions, when the window wants them, go to QVPaneObject::actEvet. Main thread:
// off it the makers answer NULL and make nothing.

#include "AppKit/NSButton.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "panekit/PanekitDefines.h"

// A label: a text field that cannot be edited, holding text (NULL: empty).
PANEKIT_API NSTextField* QVCreateStaticText(NSRect frame, NSFont* font, CFStringRef text);
// An entry field holding text (NULL: empty); style YES makes a secure field, whose text is
// never shown (a password).
PANEKIT_API NSTextField* QVCreateEditText(bool style, NSRect frame, NSFont* font,
                                          CFStringRef text);
// A pop-up without items; the first item added is chosen.
PANEKIT_API NSPopUpButton* QVCreatePopUpButton(NSRect frame);
// A radio group of rows cells (untitled, tagged 0 to rows - 1, none chosen) stacked in the
// frame; rows below 1 make a group without cells.
PANEKIT_API NSMatrix* QVCreateRadioButton(int rows, NSRect frame);
// Moves a view by the offsets (points; positive dy moves it up); redraw nonzero also asks for
// it to be drawn again. Nothing for NULL.
PANEKIT_API void QVMoveControl(NSView* control, int redraw, CGFloat dx, CGFloat dy);
