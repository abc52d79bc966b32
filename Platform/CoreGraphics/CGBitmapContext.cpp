// Bitmap contexts: filling, drawing images scaled, and taking an image of the bitmap.

#include "CoreGraphics_private.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Larger bitmaps are refused rather than allocated: nothing the panes draw comes near.
constexpr size_t kMaxSide = 32768;
// Limits the area as well as the sides: 8192 x 8192 is exactly 2^26 pixels and passes, 32768 x
// 2049 does not.
constexpr size_t kMaxPixels = size_t(1) << 26;

bool bSupported(CGBitmapInfo info)
{
    return info == kCGImageAlphaPremultipliedLast || info == kCGImageAlphaNoneSkipLast;
}

// 0..1; an undefined component counts as 0.
float fClamp(CGFloat value)
{
    // Written as a negation because comparisons with NaN are false: NaN ends up here together with
    // zero and negatives.
    if (!(value > 0))
        return 0.0f;
    return value >= 1 ? 1.0f : static_cast<float>(value);
}

uint8_t uByte(float value)
{
    // Rounds to the nearest byte, so 0.5 becomes 128 (127.5 rounded up). The clamp stops a sum
    // slightly above 1 from wrapping to a small byte.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Source over destination, both premultiplied; an opaque bitmap stays opaque.
void vComposite(CGContext* context, uint8_t* pixel, const float source[4])
{
    // The source is already multiplied by its alpha, so only the destination is scaled. White at
    // 0.3 over grey 153 gives 0.3 + 0.6 * 0.7 = 0.72, stored as 184.
    float keep = 1.0f - source[3];
    for (int i = 0; i < 3; ++i)
        pixel[i] = uByte(source[i] + pixel[i] / 255.0f * keep);
    pixel[3] = context->alphaInfo == kCGImageAlphaNoneSkipLast
                   ? 255
                   : uByte(source[3] + pixel[3] / 255.0f * keep);
}

// The pixel columns and rows (top row 0) whose centres lie in the rectangle.
struct Span
{
    // The end values are exclusive; equal first and end values mean that nothing is painted.
    size_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
};

Span span(const CGContext* context, CGRect rect)
{
    // Taking the smaller and larger edge lets a negative size describe the same box: x 1.6 with
    // width -1 covers 0.6 to 1.6.
    double left = std::min(rect.origin.x, rect.origin.x + rect.size.width);
    double right = std::max(rect.origin.x, rect.origin.x + rect.size.width);
    double bottom = std::min(rect.origin.y, rect.origin.y + rect.size.height);
    double top = std::max(rect.origin.y, rect.origin.y + rect.size.height);
    auto clampTo = [](double value, size_t limit) {
        // Limits are applied before the cast, since converting a negative or too large double to
        // size_t is undefined.
        if (!(value > 0))
            return size_t(0);
        return value >= static_cast<double>(limit) ? limit : static_cast<size_t>(value);
    };
    // Column c is covered when left <= c + 0.5 < right.
    Span s;
    // Edges 0.6 and 1.6 give ceil(0.1) = 1 and ceil(1.1) = 2, so only column 1. A centre exactly
    // on the left edge counts and one on the right edge does not, so boxes that share an edge do
    // not both paint it.
    s.firstColumn = clampTo(std::ceil(left - 0.5), context->width);
    s.endColumn = clampTo(std::ceil(right - 0.5), context->width);
    // User-space line y = h - 1 - row, covered when bottom <= y + 0.5 < top.
    double height = static_cast<double>(context->height);
    // The y axis is flipped here, so the top edge yields the first row. With height 4 and y from
    // 2.4 to 3.4, floor(1.1) = 1 and floor(2.1) = 2 leave row 1 alone.
    s.firstRow = clampTo(std::floor(height - top + 0.5), context->height);
    s.endRow = clampTo(std::floor(height - bottom + 0.5), context->height);
    return s;
}

// The source pixels a position (in pixels from the image's edge) is drawn from: the one under
// it, or the two around it and how far it lies towards the second, edges clamped.
struct Sample
{
    size_t first = 0;
    size_t second = 0;
    float fraction = 0;
};

Sample sample(double position, size_t count, bool nearest)
{
    Sample s;
    // Needs count of at least 1, or the subtraction wraps; CGContextDrawImage turns empty images
    // away first.
    double last = static_cast<double>(count - 1);
    if (nearest) {
        s.first = s.second = static_cast<size_t>(std::clamp(std::floor(position), 0.0, last));
        return s;
    }
    // Pixel i has its centre at i + 0.5, so taking off a half makes centres whole numbers.
    // Position 0.75 of two pixels becomes 0.25: pixels 0 and 1 with fraction 0.25. At an image's
    // own size the fraction is 0, which leaves pixels unchanged.
    double centre = std::clamp(position - 0.5, 0.0, last);
    double below = std::floor(centre);
    s.first = static_cast<size_t>(below);
    // The last pixel has no neighbour and is paired with itself.
    s.second = std::min(s.first + 1, count - 1);
    s.fraction = static_cast<float>(centre - below);
    return s;
}

// A rectangle with an infinite or undefined side paints nothing.
bool bFinite(CGRect rect)
{
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) &&
           std::isfinite(rect.size.width) && std::isfinite(rect.size.height);
}

} // namespace

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height,
                                   size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    // The side limits are tested before the product, which therefore cannot overflow. The colour
    // space is only tested for null and not kept, so the caller may release it straight away.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels || bitsPerComponent != 8 || !space || !bSupported(bitmapInfo))
        return nullptr;
    // Must come before the length check, which would otherwise refuse 0 as too short.
    if (bytesPerRow == 0)
        bytesPerRow = width * 4;
    if (bytesPerRow < width * 4 || bytesPerRow > kMaxSide * 8)
        return nullptr;
    CGContext* context = new CGContext();
    context->width = width;
    context->height = height;
    context->bytesPerRow = bytesPerRow;
    context->alphaInfo = bitmapInfo;
    // A caller's buffer is neither cleared nor freed here, so it must outlive the context, and
    // drawing blends with what it already holds.
    if (data) {
        context->data = static_cast<uint8_t*>(data);
    } else {
        context->own.assign(bytesPerRow * height, 0);
        // Points into the vector's storage, so own must not be resized while the context lives.
        context->data = context->own.data();
    }
    return context;
}

CGContextRef CGContextRetain(CGContextRef context)
{
    return pCGRetain(context);
}

void CGContextRelease(CGContextRef context)
{
    vCGRelease(context);
}

void* CGBitmapContextGetData(CGContextRef context)
{
    return context ? context->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef context)
{
    return context ? context->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef context)
{
    return context ? context->height : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef context)
{
    return context ? context->bytesPerRow : 0;
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha)
{
    if (!context)
        return;
    // Colours are stored multiplied by the clamped alpha, the form vComposite expects: red 1 at
    // alpha 0.5 is kept as 0.5, 0, 0, 0.5.
    float a = fClamp(alpha);
    context->fill[0] = fClamp(red) * a;
    context->fill[1] = fClamp(green) * a;
    context->fill[2] = fClamp(blue) * a;
    context->fill[3] = a;
}

void CGContextFillRect(CGContextRef context, CGRect rect)
{
    if (!context || !bFinite(rect))
        return;
    Span s = span(context, rect);
    for (size_t row = s.firstRow; row < s.endRow; ++row) {
        // Steps by bytesPerRow, not width * 4, because rows may be padded.
        uint8_t* line = context->data + row * context->bytesPerRow;
        for (size_t column = s.firstColumn; column < s.endColumn; ++column)
            vComposite(context, line + column * 4, context->fill);
    }
}

void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality)
{
    if (context)
        context->interpolation = quality;
}

CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef context)
{
    return context ? context->interpolation : kCGInterpolationDefault;
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image)
{
    // Zero sizes must stop here: the image's sides are passed to sample as counts and the
    // rectangle's sides are divisors below.
    if (!context || !image || image->width == 0 || image->height == 0 || !bFinite(rect) ||
        rect.size.width == 0 || rect.size.height == 0)
        return;
    // Only the loops are clipped to the bitmap. Positions are measured from the rectangle's own
    // edges, so a picture partly outside keeps its scale; a negative size does not mirror it.
    Span s = span(context, rect);
    double left = std::min(rect.origin.x, rect.origin.x + rect.size.width);
    double top = std::max(rect.origin.y, rect.origin.y + rect.size.height);
    double width = std::fabs(rect.size.width);
    double height = std::fabs(rect.size.height);
    double contextHeight = static_cast<double>(context->height);
    bool nearest = context->interpolation == kCGInterpolationNone;
    for (size_t row = s.firstRow; row < s.endRow; ++row) {
        // The pixel centre's distance below the rectangle's top, in image rows.
        double below = (top - (contextHeight - static_cast<double>(row) - 0.5)) *
                       static_cast<double>(image->height) / height;
        Sample down = sample(below, image->height, nearest);
        uint8_t* line = context->data + row * context->bytesPerRow;
        for (size_t column = s.firstColumn; column < s.endColumn; ++column) {
            double across = (static_cast<double>(column) + 0.5 - left) *
                            static_cast<double>(image->width) / width;
            Sample right = sample(across, image->width, nearest);
            float color[4] = {};
            // Corners 0 and 1 lie in the upper source row, 2 and 3 in the lower; even ones are
            // left, odd ones right. The four weights add up to 1. With one row and a fraction of
            // 0.25 across, red beside blue gives 191,0,64.
            for (int corner = 0; corner < 4; ++corner) {
                size_t y = corner < 2 ? down.first : down.second;
                size_t x = corner % 2 == 0 ? right.first : right.second;
                float weight = (corner < 2 ? 1.0f - down.fraction : down.fraction) *
                               (corner % 2 == 0 ? 1.0f - right.fraction : right.fraction);
                // With nearest sampling both fractions are 0, so only corner 0 is read.
                if (weight == 0.0f)
                    continue;
                const uint8_t* pixel = image->pixels.data() + (y * image->width + x) * 4;
                float alpha =
                    image->alphaInfo == kCGImageAlphaNoneSkipLast ? 1.0f : pixel[3] / 255.0f;
                // Colours are premultiplied already, so they are weighted without another factor
                // of alpha.
                for (int i = 0; i < 3; ++i)
                    color[i] += weight * pixel[i] / 255.0f;
                color[3] += weight * alpha;
            }
            vComposite(context, line + column * 4, color);
        }
    }
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context)
{
    if (!context)
        return nullptr;
    CGImage* image = new CGImage();
    image->width = context->width;
    image->height = context->height;
    image->alphaInfo = context->alphaInfo;
    image->pixels.resize(context->width * context->height * 4);
    // Copied row by row because the image is packed at width * 4 bytes a row, while the context's
    // rows may end in padding.
    for (size_t row = 0; row < context->height; ++row)
        std::memcpy(image->pixels.data() + row * context->width * 4,
                    context->data + row * context->bytesPerRow, context->width * 4);
    return image;
}
