#pragma once
// A table cell with an icon before its text (the tray and list tables).

#include "AppKit/NSImage.h"
#include "AppKit/NSTableView.h"
#include "panekit/PanekitDefines.h"

class PANEKIT_API IconedCell : public NSCell
{
public:
    IconedCell() { setClassName(std::string("IconedCell") + kQVClassNameSuffix); }
    ~IconedCell() override { NSReleaseAndClear(mImage); }
    NSImage* image() const { return mImage; }
    // Retains the image (NULL clears it).
    void setImage(NSImage* image)
    {
        if (image)
            image->retain();
        NSReleaseAndClear(mImage);
        mImage = image;
    }

private:
    NSImage* mImage = nullptr;
};
