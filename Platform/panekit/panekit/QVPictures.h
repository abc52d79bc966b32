#pragma once
// Pictures a pane shows: TIFF files from the product's picture folder as images, and images
// as the view images of picture controls. Any thread.

#include "CoreFoundation/CoreFoundation.h"
#include "CoreGraphics/CoreGraphics.h"
#include "panekit/PanekitDefines.h"

class NSImage;

// The picture fileName in the folder (a file URL) as an image (+1, CGImageRelease), its top
// row first. NULL when the folder or the name is missing, when the file is missing, is no
// regular file or holds more than 128 MiB, when it is not a TIFF file libtiff can read whole
// (a truncated file is not), or when it has more than 16777216 pixels.
PANEKIT_API CGImageRef MyCreateImageFromURL(CFURLRef folder, CFStringRef fileName);
// A view image of the same pixels (+1, release it), with straight (not premultiplied) alpha;
// NULL for NULL.
PANEKIT_API NSImage* CreateNSImageFromCGImage(CGImageRef image);
