// Bitmap contexts: which pixels a rectangle paints, translucent layers, images drawn scaled
// (nearest and bilinear), and the shapes a context refuses.

#include "CoreGraphics/CoreGraphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Bitmap
{
    explicit Bitmap(size_t width, size_t height, CGBitmapInfo info = kCGImageAlphaPremultipliedLast)
    {
        CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
        context.reset(CGBitmapContextCreate(nullptr, width, height, 8, 0, rgb.get(), info));
    }
    // "r,g,b,a" of the pixel in the bitmap's memory (row 0 is the top row).
    std::string pixel(size_t column, size_t row) const
    {
        const uint8_t* data = static_cast<const uint8_t*>(CGBitmapContextGetData(context.get()));
        const uint8_t* p = data + row * CGBitmapContextGetBytesPerRow(context.get()) + column * 4;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) +
               "," + std::to_string(p[3]);
    }
    void fill(CGRect rect, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
    {
        CGContextSetRGBFillColor(context.get(), r, g, b, a);
        CGContextFillRect(context.get(), rect);
    }
    CGOwned<CGContextRef> context;
};

const char* const kRed = "255,0,0,255";
const char* const kGreen = "0,255,0,255";
const char* const kBlue = "0,0,255,255";
const char* const kWhite = "255,255,255,255";

// A 2 x 2 picture: red and green on top, blue and white below.
CGImageRef pQuadrants()
{
    Bitmap picture(2, 2);
    picture.fill(CGRectMake(0, 1, 1, 1), 1, 0, 0, 1);
    picture.fill(CGRectMake(1, 1, 1, 1), 0, 1, 0, 1);
    picture.fill(CGRectMake(0, 0, 1, 1), 0, 0, 1, 1);
    picture.fill(CGRectMake(1, 0, 1, 1), 1, 1, 1, 1);
    return CGBitmapContextCreateImage(picture.context.get());
}

} // namespace

TEST(CGBitmapContext, FillsWhereCentresLieAndLayersTranslucentColours)
{
    Bitmap bitmap(4, 4);
    ASSERT_TRUE(bitmap.context);
    EXPECT_EQ(bitmap.pixel(0, 0), "0,0,0,0");
    bitmap.fill(CGRectMake(0, 0, 4, 4), 0.6, 0.6, 0.6, 1);
    // User space grows upwards: the lower half is the last two rows of memory.
    bitmap.fill(CGRectMake(0, 0, 4, 2), 1, 0, 0, 1);
    EXPECT_EQ(bitmap.pixel(0, 0), "153,153,153,255");
    EXPECT_EQ(bitmap.pixel(3, 3), kRed);
    // Only centres count: x 0.6..1.6 and y 2.4..3.4 hold the centre of column 1, row 1 alone;
    // a negative width is the same box.
    bitmap.fill(CGRectMake(1.6, 2.4, -1.0, 1.0), 0, 0, 1, 1);
    EXPECT_EQ(bitmap.pixel(1, 1), kBlue);
    EXPECT_EQ(bitmap.pixel(0, 1), "153,153,153,255");
    EXPECT_EQ(bitmap.pixel(2, 1), "153,153,153,255");
    EXPECT_EQ(bitmap.pixel(1, 0), "153,153,153,255");
    // A white layer of 30 %: 0.3 + 0.6 * 0.7 of grey, 0.3 + 0 * 0.7 over red's green.
    bitmap.fill(CGRectMake(0, 0, 4, 4), 1, 1, 1, 0.3);
    EXPECT_EQ(bitmap.pixel(0, 0), "184,184,184,255");
    EXPECT_EQ(bitmap.pixel(0, 3), "255,77,77,255");
    // Outside the bitmap and undefined rectangles paint nothing.
    bitmap.fill(CGRectMake(10, 10, 5, 5), 0, 0, 0, 1);
    bitmap.fill(CGRectMake(0, 0, 1.0 / 0.0, 4), 0, 0, 0, 1);
    EXPECT_EQ(bitmap.pixel(0, 0), "184,184,184,255");
}

TEST(CGBitmapContext, DrawsImagesScaledUprightAndOverWhatIsThere)
{
    // Which source pixel lands where, without blending.
    CGOwned<CGImageRef> quadrants(pQuadrants());
    ASSERT_EQ(CGImageGetWidth(quadrants.get()), 2u);
    struct DrawCase
    {
        const char* name;
        CGRect rect;
        size_t column, row;
        const char* expected;
    };
    const DrawCase cases[] = {
        {"doubled: top left", CGRectMake(0, 0, 4, 4), 1, 1, kRed},
        {"doubled: top right", CGRectMake(0, 0, 4, 4), 2, 0, kGreen},
        {"doubled: bottom left", CGRectMake(0, 0, 4, 4), 0, 3, kBlue},
        {"doubled: bottom right", CGRectMake(0, 0, 4, 4), 3, 2, kWhite},
        {"into the middle", CGRectMake(1, 1, 2, 2), 1, 1, kRed},
        {"into the middle: the border keeps its grey", CGRectMake(1, 1, 2, 2), 0, 0,
         "153,153,153,255"},
        {"squeezed to one pixel: the picture at its centre", CGRectMake(0, 3, 1, 1), 0, 0,
         kWhite},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap(4, 4);
        CGContextSetInterpolationQuality(bitmap.context.get(), kCGInterpolationNone);
        bitmap.fill(CGRectMake(0, 0, 4, 4), 0.6, 0.6, 0.6, 1);
        CGContextDrawImage(bitmap.context.get(), c.rect, quadrants.get());
        EXPECT_EQ(bitmap.pixel(c.column, c.row), c.expected);
    }

    // A half-transparent picture lets the background through (its alpha is 128 of 255).
    Bitmap glass(1, 1);
    glass.fill(CGRectMake(0, 0, 1, 1), 0, 0, 1, 0.5);
    CGOwned<CGImageRef> half(CGBitmapContextCreateImage(glass.context.get()));
    Bitmap bitmap(1, 1, kCGImageAlphaNoneSkipLast);
    bitmap.fill(CGRectMake(0, 0, 1, 1), 1, 0, 0, 1);
    CGContextDrawImage(bitmap.context.get(), CGRectMake(0, 0, 1, 1), half.get());
    EXPECT_EQ(bitmap.pixel(0, 0), "127,0,128,255");
}

TEST(CGBitmapContext, ScalesBilinearlyByDefaultAndKeepsAnImageAtItsOwnSize)
{
    // Red and blue side by side, stretched to four pixels: the outer pixels keep their colour
    // (edges clamped), the inner ones blend a quarter and three quarters.
    Bitmap pair(2, 1);
    pair.fill(CGRectMake(0, 0, 1, 1), 1, 0, 0, 1);
    pair.fill(CGRectMake(1, 0, 1, 1), 0, 0, 1, 1);
    CGOwned<CGImageRef> image(CGBitmapContextCreateImage(pair.context.get()));
    Bitmap wide(4, 1);
    EXPECT_EQ(CGContextGetInterpolationQuality(wide.context.get()), kCGInterpolationDefault);
    CGContextDrawImage(wide.context.get(), CGRectMake(0, 0, 4, 1), image.get());
    EXPECT_EQ(wide.pixel(0, 0), kRed);
    EXPECT_EQ(wide.pixel(1, 0), "191,0,64,255");
    EXPECT_EQ(wide.pixel(2, 0), "64,0,191,255");
    EXPECT_EQ(wide.pixel(3, 0), kBlue);

    // At its own size every pixel stays exactly what it was.
    Bitmap odd(3, 3);
    for (int i = 0; i < 9; ++i)
        odd.fill(CGRectMake(i % 3, i / 3, 1, 1), i / 8.0, 1 - i / 8.0, (i % 2) / 2.0, 1);
    CGOwned<CGImageRef> copy(CGBitmapContextCreateImage(odd.context.get()));
    Bitmap same(3, 3);
    CGContextDrawImage(same.context.get(), CGRectMake(0, 0, 3, 3), copy.get());
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(same.pixel(i % 3, i / 3), odd.pixel(i % 3, i / 3)) << "pixel " << i;
}

TEST(CGBitmapContext, ImageIsACopyOfTheBitmapThen)
{
    Bitmap bitmap(1, 1);
    bitmap.fill(CGRectMake(0, 0, 1, 1), 1, 0, 0, 1);
    CGOwned<CGImageRef> image(CGBitmapContextCreateImage(bitmap.context.get()));
    bitmap.fill(CGRectMake(0, 0, 1, 1), 0, 1, 0, 1);
    Bitmap copy(1, 1);
    CGContextDrawImage(copy.context.get(), CGRectMake(0, 0, 1, 1), image.get());
    EXPECT_EQ(copy.pixel(0, 0), kRed);
}

TEST(CGBitmapContext, RefusesShapesItCannotHold)
{
    CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    struct ShapeCase
    {
        const char* name;
        size_t width, height, bits, bytesPerRow;
        bool space;
        CGBitmapInfo info;
        bool made;
    };
    const ShapeCase cases[] = {
        {"RGBA of 8 bits", 3, 2, 8, 0, true, kCGImageAlphaPremultipliedLast, true},
        {"RGBX with padded rows", 3, 2, 8, 16, true, kCGImageAlphaNoneSkipLast, true},
        {"16 bits per component", 3, 2, 16, 0, true, kCGImageAlphaPremultipliedLast, false},
        {"rows too short", 3, 2, 8, 11, true, kCGImageAlphaPremultipliedLast, false},
        {"no width", 0, 2, 8, 0, true, kCGImageAlphaPremultipliedLast, false},
        {"no colour space", 3, 2, 8, 0, false, kCGImageAlphaPremultipliedLast, false},
        {"alpha first", 3, 2, 8, 0, true, kCGImageAlphaPremultipliedFirst, false},
        {"too many pixels", 32768, 32768, 8, 0, true, kCGImageAlphaPremultipliedLast, false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGOwned<CGContextRef> context(CGBitmapContextCreate(
            nullptr, c.width, c.height, c.bits, c.bytesPerRow, c.space ? rgb.get() : nullptr, c.info));
        EXPECT_EQ(context != nullptr, c.made);
    }
    // The caller's buffer is drawn into as it is.
    uint8_t buffer[2 * 8] = {};
    CGOwned<CGContextRef> context(CGBitmapContextCreate(buffer, 1, 2, 8, 8, rgb.get(),
                                                        kCGImageAlphaPremultipliedLast));
    CGContextSetRGBFillColor(context.get(), 0, 1, 0, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 1, 1, 1));
    EXPECT_EQ(buffer[1], 255);
    EXPECT_EQ(buffer[9], 0);
}
