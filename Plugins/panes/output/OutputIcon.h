#pragma once
// The icons of the Output dialogs: which picture each icon kind shows, and putting it on a
// control.

#include <cstdint>

#include "panekit/PanekitDefines.h"

class NSView;

// One icon kind: the picture's name, its sub-folder below "pv/" and the system icon used when
// the picture is missing.
struct OutputIconSpec
{
    const char* imageName;
    const char* subFolder;
    uint32_t fallbackCode;
};

// The picture of an icon kind from 0 to 9 (borrowed, static); NULL for any other kind.
const OutputIconSpec* pOutputIconSpec(int iconKind);

// Puts the icon of the kind on the control; a kind outside 0 to 9, negative included, clears
// the icon. The control is a button or an image view. The session is not used, so dialogs may call this from CMMakeCTLtable, before
// they know their session. A NULL control does nothing. Main thread.
void DrawOutputIconArgument(QVSession session, NSView* control, int iconKind);
