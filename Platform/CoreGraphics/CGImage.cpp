// Colour spaces and images.

#include "CoreGraphics_private.h"

// Creates colour spaces, counts references to them and to images through shared helpers that
// accept null, and reports image sizes, with 0 for a null image.
CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
    return new CGColorSpace();
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space)
{
    return pCGRetain(space);
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    vCGRelease(space);
}

CGImageRef CGImageRetain(CGImageRef image)
{
    return pCGRetain(image);
}

void CGImageRelease(CGImageRef image)
{
    vCGRelease(image);
}

size_t CGImageGetWidth(CGImageRef image)
{
    return image ? image->width : 0;
}

size_t CGImageGetHeight(CGImageRef image)
{
    return image ? image->height : 0;
}
