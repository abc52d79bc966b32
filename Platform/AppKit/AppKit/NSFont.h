#pragma once
// Fonts. Opaque to the panes: they only hand the font of a control in their nib on to a
// control they make. A headless font keeps the name and size it was made with; nothing is
// measured or drawn.

#include <string>

#include "AppKit/NSObject.h"

class APPKIT_API NSFont : public NSObject
{
public:
    NSFont(const std::string& fontName, double pointSize);
    const std::string& fontName() const { return mName; }
    double pointSize() const { return mSize; }

private:
    std::string mName;
    double mSize;
};
