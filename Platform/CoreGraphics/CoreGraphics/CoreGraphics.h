#pragma once
// Our stand-in for the CoreGraphics calls the panes make: RGB bitmap contexts of 8 bits per
// component that are filled, drawn into (scaled) and turned into images. Nothing reaches a
// screen; the bitmaps are plain buffers the caller can read.
//
// Coordinates are the platform's: user space has its origin at the bottom-left corner and y
// grows upwards, while the bitmap's memory holds the top row first. A pixel is painted when
// its centre lies inside the rectangle (no anti-aliasing); colours are composited "source
// over" with premultiplied alpha. Images are scaled bilinearly, as the platform interpolates
// by default; a context set to kCGInterpolationNone takes the nearest pixel instead.
//
// Objects follow the create/copy rule with their own Retain/Release (atomic counts); CGOwned
// holds one inside a function. Any thread, one object per thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

typedef double CGFloat;

struct CGPoint
{
    CGFloat x = 0;
    CGFloat y = 0;
};

struct CGSize
{
    CGFloat width = 0;
    CGFloat height = 0;
};

struct CGRect
{
    CGPoint origin;
    CGSize size;
};

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return CGRect{CGPoint{x, y}, CGSize{width, height}};
}

typedef struct CGColorSpace* CGColorSpaceRef;
typedef struct CGContext* CGContextRef;
typedef struct CGImage* CGImageRef;

// How a pixel's fourth byte is used. Bitmap contexts take kCGImageAlphaPremultipliedLast
// (RGBA, colours multiplied by alpha) and kCGImageAlphaNoneSkipLast (RGBX, opaque).
typedef uint32_t CGBitmapInfo;
enum : CGBitmapInfo {
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6,
};

// The device RGB colour space (+1).
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);

// A bitmap context (+1) over data (borrowed; it must hold height rows of bytesPerRow bytes)
// or, for NULL data, over a buffer of its own cleared to transparent black. bytesPerRow 0
// means width * 4. NULL for a zero or oversized width or height, bits per component other
// than 8, a row shorter than width * 4 bytes, no colour space, or another bitmap info.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height,
                                   size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
CGContextRef CGContextRetain(CGContextRef context);
void CGContextRelease(CGContextRef context);
// The bitmap (borrowed, top row first) and its shape; NULL and 0 for NULL.
void* CGBitmapContextGetData(CGContextRef context);
size_t CGBitmapContextGetWidth(CGContextRef context);
size_t CGBitmapContextGetHeight(CGContextRef context);
size_t CGBitmapContextGetBytesPerRow(CGContextRef context);

// How a drawn image is scaled. A context starts at kCGInterpolationDefault. None takes the
// source pixel under each pixel centre; every other quality blends the four nearest source
// pixels (bilinear, premultiplied, edges clamped), so an image drawn at its own size stays as
// it is.
typedef int32_t CGInterpolationQuality;
enum : CGInterpolationQuality {
    kCGInterpolationDefault = 0,
    kCGInterpolationNone = 1,
    kCGInterpolationLow = 2,
    kCGInterpolationMedium = 4,
    kCGInterpolationHigh = 3,
};
void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality);
CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef context);

// The fill colour, components clamped to 0..1 (initially opaque black).
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha);
// Paints the rectangle with the fill colour; a translucent colour lays a layer over what is
// there.
void CGContextFillRect(CGContextRef context, CGRect rect);
// Draws the image scaled into the rectangle, its top row at the rectangle's top, over what is
// there (the image's own alpha counts).
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
// An image of the bitmap as it is now (+1, a copy); NULL for NULL.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);

CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);

// CGOwned<CGImageRef> image(CGBitmapContextCreateImage(context)): releases on every path.
struct CGReleaser
{
    void operator()(CGColorSpaceRef space) const { CGColorSpaceRelease(space); }
    void operator()(CGContextRef context) const { CGContextRelease(context); }
    void operator()(CGImageRef image) const { CGImageRelease(image); }
};
template <typename T>
using CGOwned = std::unique_ptr<std::remove_pointer_t<T>, CGReleaser>;
