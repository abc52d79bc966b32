// Fonts.

#include "AppKit/NSFont.h"

// Copies the name and size and does not validate either.
NSFont::NSFont(const std::string& fontName, double pointSize) : mName(fontName), mSize(pointSize)
{
    setClassName("NSFont");
}
