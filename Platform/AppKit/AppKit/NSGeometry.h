#pragma once
// Points, sizes and rectangles in bottom-up coordinates, as the nib descriptions give them.

struct NSPoint
{
    double x = 0;
    double y = 0;
};

struct NSSize
{
    double width = 0;
    double height = 0;
};

struct NSRect
{
    NSPoint origin;
    NSSize size;
};

inline NSRect NSMakeRect(double x, double y, double width, double height)
{
    return NSRect{NSPoint{x, y}, NSSize{width, height}};
}
