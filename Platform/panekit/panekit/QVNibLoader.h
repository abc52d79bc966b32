#pragma once
// Nibs: property-list descriptions of a bundle's windows and views, in
// Resources/<name>.nib, connected to their owner and to each other by outlet name.
//
//   <dict>
//     <key>Owner</key>   <dict><key>Outlets</key><dict>outlet -> object ID</dict></dict>
//     <key>Objects</key> <array>object descriptions (the top-level objects)</array>
//   </dict>
//
//     <key>Includes</key> <array>names of other nibs of the bundle</array>   (optional)
//
// An included nib's top-level objects and owner's outlets join the including nib's, as if
// they were written there, so that each window can ship as a nib of its own. An included nib
// includes no further nibs, and an owner's outlet is named once across them all.
//
// An object description is a dictionary:
//   ID            string, unique in the nib (required for objects that outlets name)
//   Class         an AppKit class (NSView, NSButton, NSPopUpButton, NSTextField,
//                 NSSecureTextField, NSMatrix, NSStepper, NSImageView, NSBox, NSTabView,
//                 NSTableView, NSOutlineView, NSWindow) or a registered class (base or
//                 registered name)
//   Frame         [x, y, width, height], bottom-up
//   Tag           the control ID
//   Title         button, box and window titles, a text field's text
//   Items         pop-up items or radio cells (array of strings); Selected: the chosen one
//                 (for a tab view, whose subviews are its tabs in order: the shown tab)
//   ButtonType    "push" (default), "check", "radio", "help"; State: 0 or 1;
//                 KeyEquivalent: "Return" or "Escape" (a dialog's OK and Cancel)
//   Editable, MinLength, MaxLength, Placeholder   text fields
//   FontName, FontSize   a control's font (default "System", 13 points)
//   Min, Max, Increment, Value                    steppers
//   Columns       table column identifiers (array of strings)
//   ColumnWidths  their widths in points, one number per column (default 100)
//   Hidden, Enabled
//   Subviews      array of descriptions (views only)
//   Window        a sub-window's window (an NSWindow description)
//   Outlets       dictionary: outlet name -> object ID
//
// Loading fails loudly (false and a reason naming the nib, object and outlet) for a class that
// does not exist, an outlet its class does not have, an ID no object has, an object of the
// wrong class for an outlet, or an outlet of a registered class left unconnected. The
// top-level objects are handed to the owner with one reference each, through its outlets;
// objects inside belong to their superview or window. Main thread.

#include <functional>
#include <string>

#include "panekit/PanekitDefines.h"

class NSObject;
class QVBundle;

PANEKIT_API bool bQVLoadNib(QVBundle* bundle, const std::string& nibName, NSObject* owner,
                            std::string* error);
// The same from a description in memory (also what the fuzz target drives).
PANEKIT_API bool bQVLoadNibFromDictionary(CFDictionaryRef nib, const std::string& nibName,
                                          NSObject* owner, std::string* error);

// The nib with its "Includes" joined in (+1; the nib itself, retained, when it includes
// nothing). copyNib reads a nib of the bundle by name (+1, NULL when it has none). NULL with a
// reason for includes that are not an array of names, a name with a "/", a nib that cannot be
// read, an included nib that includes others or lacks "Objects", and an owner's outlet named
// twice.
PANEKIT_API CFDictionaryRef cfQVCreateNibWithIncludes(
    CFDictionaryRef nib, const std::string& nibName,
    const std::function<CFDictionaryRef(const std::string& name)>& copyNib, std::string* error);
