#pragma once
// Layouts of the CoreGraphics objects, private to this library.

#include <atomic>
#include <vector>

#include "CoreGraphics/CoreGraphics.h"

struct CGObject
{
    std::atomic<long> refs{1};
};

struct CGColorSpace : CGObject
{
};

// Pixels are four bytes, R G B and alpha (premultiplied) or an ignored byte, top row first.
struct CGImage : CGObject
{
    size_t width = 0;
    size_t height = 0;
    CGBitmapInfo alphaInfo = kCGImageAlphaPremultipliedLast;
    std::vector<uint8_t> pixels; // width * 4 bytes a row
};

struct CGContext : CGObject
{
    size_t width = 0;
    size_t height = 0;
    size_t bytesPerRow = 0;
    CGBitmapInfo alphaInfo = kCGImageAlphaPremultipliedLast;
    uint8_t* data = nullptr;      // the caller's buffer or own
    std::vector<uint8_t> own;
    float fill[4] = {0, 0, 0, 1}; // premultiplied RGBA
    CGInterpolationQuality interpolation = kCGInterpolationDefault;
};

template <typename T>
T* pCGRetain(T* object)
{
    if (object)
        object->refs.fetch_add(1, std::memory_order_relaxed);
    return object;
}

template <typename T>
void vCGRelease(T* object)
{
    if (object && object->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete object;
}
