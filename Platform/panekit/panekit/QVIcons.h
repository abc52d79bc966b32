#pragma once
// Icons: images looked up by name in the model's resources folder
// (<printers root>/QUARVOVELSTIN/V4620/Resources/<folder><sub-folder><name>.png), with a
// system icon code to fall back on. The image records what was asked for, so a test can see
// it. Main thread.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

class NSImage;
class NSView;

// The image (+1, release it): path set when the file exists, else the fallback code stands.
// NULL when there is neither a name nor a fallback code (which clears an icon), or when a
// name or folder would leave the resources folder ("..", a leading "/").
PANEKIT_API NSImage* GetIconRefArgument(CFStringRef name, CFStringRef folder, CFStringRef subFolder,
                                        FourCharCode fallbackCode);
// A system icon by its code (+1), NULL for code 0.
PANEKIT_API NSImage* GetSystemIconRefArgument(FourCharCode code);
// Puts the image on a button or image view; NULL clears it.
PANEKIT_API void CCControlSetIcon(NSView* control, NSImage* image);
