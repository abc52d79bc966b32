// Picture files through libtiff, and view images of bitmaps.

#include "panekit/QVPictures.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <tiffio.h>

#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "CoreFoundation/QVFileContents.h"

namespace {

// Pictures are small; a header that claims more is refused before anything is allocated.
constexpr uint64_t kMaxPixels = uint64_t(1) << 24;
// Caps one allocation inside libtiff at 128 MiB. The largest raster accepted here, 16777216 pixels
// of 4 bytes, takes 64 MiB.
constexpr tmsize_t kMaxAllocation = tmsize_t(1) << 27;
constexpr size_t kMaxFileBytes = size_t(1) << 27;

// A missing or damaged picture is an ordinary answer (NULL), not a message on stderr.
int iQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    // A non-zero answer tells libtiff the message is dealt with. Zero would let it go on to its
    // global handler, which prints to stderr.
    return 1;
}

struct TiffCloser
{
    // TIFFClose still calls iClose with the MemoryFile, so that object has to outlive the TIFF
    // handle.
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// libtiff reads the picture from memory: the file is read whole by the one reader of regular
// files, which never waits on a FIFO planted at the path and bounds the size.
struct MemoryFile
{
    // Borrowed from the CFData that MyCreateImageFromURL holds.
    const uint8_t* bytes = nullptr;
    toff_t size = 0;
    toff_t at = 0;
};

tmsize_t iRead(thandle_t handle, void* buffer, tmsize_t count)
{
    MemoryFile* file = static_cast<MemoryFile*>(handle);
    // A seek may have left the position past the end. This test also keeps the unsigned
    // subtraction below from wrapping round.
    if (count <= 0 || file->at >= file->size)
        return 0;
    // Near the end the read comes up short: with 10 bytes in the file, the position at 8 and 4
    // bytes wanted, it copies 2.
    toff_t n = std::min<toff_t>(static_cast<toff_t>(count), file->size - file->at);
    std::memcpy(buffer, file->bytes + file->at, static_cast<size_t>(n));
    file->at += n;
    return static_cast<tmsize_t>(n);
}

// The picture is opened for reading, so a write is refused as an error.
tmsize_t iWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

// As lseek: libtiff hands the signed offset over in an unsigned type.
toff_t iSeek(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile* file = static_cast<MemoryFile*>(handle);
    // An unknown whence counts from the start, like SEEK_SET.
    int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(file->at)
                   : whence == SEEK_END ? static_cast<int64_t>(file->size)
                                        : 0;
    int64_t target = 0;
    // A step back of 20 arrives as a huge unsigned value, and the cast makes it -20 again: from
    // position 100 with SEEK_CUR the target is 80. A target before the start or an overflow fails
    // and leaves the position alone. One past the end is accepted, as lseek does, and iRead then
    // answers 0.
    if (__builtin_add_overflow(base, static_cast<int64_t>(offset), &target) || target < 0)
        return static_cast<toff_t>(-1);
    file->at = static_cast<toff_t>(target);
    return file->at;
}

int iClose(thandle_t)
{
    // There is nothing to close: the caller owns the bytes and the MemoryFile.
    return 0;
}

toff_t iSize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->size;
}

// Zero means the file cannot be mapped, so libtiff fetches everything through iRead and iSeek.
int iMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void vUnmap(thandle_t, void*, toff_t)
{
}

std::unique_ptr<TIFF, TiffCloser> pOpenTiff(const std::string& name, MemoryFile* file)
{
    // The limit and the quiet handlers go in as open options, so they hold for this handle alone
    // and already cover the parsing of the header during the open. The global libtiff handlers,
    // which other threads may be using, stay as they are.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, iQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, iQuiet, nullptr);
    // The name serves only for messages, since the bytes come from file. A failed open gives NULL,
    // hence an empty pointer.
    TIFF* tiff = TIFFClientOpenExt(name.c_str(), "r", file, iRead, iWrite, iSeek, iClose, iSize,
                                   iMap, vUnmap, options);
    // libtiff copies the options during the open, so they can go whether or not it succeeded.
    TIFFOpenOptionsFree(options);
    return std::unique_ptr<TIFF, TiffCloser>(tiff);
}

// The raster as premultiplied RGBA rows, top row first (libtiff's samples are associated).
CGImageRef pImageFromRaster(const std::vector<uint32_t>& raster, uint32_t width, uint32_t height)
{
    CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    CGOwned<CGContextRef> bitmap(CGBitmapContextCreate(nullptr, width, height, 8, 0, rgb.get(),
                                                       kCGImageAlphaPremultipliedLast));
    if (!bitmap)
        return nullptr;
    uint8_t* data = static_cast<uint8_t*>(CGBitmapContextGetData(bitmap.get()));
    // Passing 0 for the row size above lets the bitmap choose it, and rows may be padded. Each
    // line is therefore found by this stride and not by width * 4.
    size_t bytesPerRow = CGBitmapContextGetBytesPerRow(bitmap.get());
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t* line = data + row * bytesPerRow;
        for (uint32_t column = 0; column < width; ++column) {
            // The macros take red from the low byte of the word and alpha from the high one.
            // Writing them singly gives R, G, B, A in memory on either byte order.
            uint32_t abgr = raster[static_cast<size_t>(row) * width + column];
            line[column * 4] = static_cast<uint8_t>(TIFFGetR(abgr));
            line[column * 4 + 1] = static_cast<uint8_t>(TIFFGetG(abgr));
            line[column * 4 + 2] = static_cast<uint8_t>(TIFFGetB(abgr));
            line[column * 4 + 3] = static_cast<uint8_t>(TIFFGetA(abgr));
        }
    }
    return CGBitmapContextCreateImage(bitmap.get());
}

} // namespace

CGImageRef MyCreateImageFromURL(CFURLRef folder, CFStringRef fileName)
{
    CFOwned<CFStringRef> folderPath(folder ? CFURLCopyFileSystemPath(folder, kCFURLPOSIXPathStyle)
                                           : nullptr);
    // An empty name would leave the path of the folder itself.
    if (!folderPath || !fileName || CFStringGetLength(fileName) == 0)
        return nullptr;
    std::string path = NSStringToUTF8(folderPath.get()) + "/" + NSStringToUTF8(fileName);
    CFOwned<CFDataRef> bytes(QVCreateDataWithContentsOfFile(path, 0, kMaxFileBytes, nullptr));
    if (!bytes)
        return nullptr;
    // The TIFF handle reads through this object and the CFData above. Both are declared before it
    // and so are destroyed after it; keep that order.
    MemoryFile file;
    file.bytes = CFDataGetBytePtr(bytes.get());
    file.size = static_cast<toff_t>(CFDataGetLength(bytes.get()));
    std::unique_ptr<TIFF, TiffCloser> tiff(pOpenTiff(path, &file));
    uint32_t width = 0;
    uint32_t height = 0;
    // The product is taken in 64 bits: 65536 by 65536 would be 0 in 32 bits and slip past the
    // limit. The test comes before the raster is allocated.
    if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0 ||
        uint64_t(width) * height > kMaxPixels)
        return nullptr;
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    // The final 1 stops at the first read error, so a damaged file fails instead of giving a
    // partly filled picture. The orientation is given because libtiff's default puts the bottom
    // row first.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT,
                                   1))
        return nullptr;
    return pImageFromRaster(raster, width, height);
}

NSImage* CreateNSImageFromCGImage(CGImageRef image)
{
    size_t width = CGImageGetWidth(image);
    size_t height = CGImageGetHeight(image);
    if (!image || width == 0 || height == 0)
        return nullptr;
    // Drawing the image into a bitmap of its size reads its pixels back.
    CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    CGOwned<CGContextRef> bitmap(CGBitmapContextCreate(nullptr, width, height, 8, 0, rgb.get(),
                                                       kCGImageAlphaPremultipliedLast));
    if (!bitmap)
        return nullptr;
    CGContextDrawImage(bitmap.get(),
                       CGRectMake(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)),
                       image);
    const uint8_t* data = static_cast<const uint8_t*>(CGBitmapContextGetData(bitmap.get()));
    NSImage* view = new NSImage();
    view->width = static_cast<int>(width);
    view->height = static_cast<int>(height);
    view->pixels.resize(width * height * 4);
    for (size_t i = 0; i < width * height; ++i) {
        const uint8_t* in = data + i * 4;
        uint8_t* out = view->pixels.data() + i * 4;
        uint8_t alpha = in[3];
        // Divides the alpha back out, rounding to nearest: colour 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. A colour above its alpha would pass 255 and is clamped. Alpha 0 has no
        // colour to recover and gives black, which also avoids dividing by zero.
        for (int c = 0; c < 3; ++c)
            out[c] = alpha ? static_cast<uint8_t>(std::min(255, (in[c] * 255 + alpha / 2) / alpha))
                           : 0;
        out[3] = alpha;
    }
    return view;
}
