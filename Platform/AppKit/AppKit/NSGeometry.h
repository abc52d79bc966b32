#pragma once
// Points, sizes and rectangles in bottom-up coordinates, as the nib descriptions give them.
// They are CoreGraphics' types, as on the platform, so a view's frame is a drawing rectangle.

#include "CoreGraphics/CoreGraphics.h"

typedef CGPoint NSPoint;
typedef CGSize NSSize;
typedef CGRect NSRect;

inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return CGRectMake(x, y, width, height);
}
