// Images and image views.

#include "AppKit/NSImage.h"

// Names its objects' classes; an image view owns one reference to its image.
NSImage::NSImage()
{
    setClassName("NSImage");
}

NSImageView::NSImageView()
{
    setClassName("NSImageView");
}

NSImageView::~NSImageView()
{
    NSReleaseAndClear(mImage);
}

void NSImageView::setImage(NSImage* image)
{
    // Retained first, so setting the same image again cannot delete it.
    if (image)
        image->retain();
    NSReleaseAndClear(mImage);
    mImage = image;
}
