// Picture files: TIFF pictures written here with libtiff read back top row first, damaged or
// missing ones refused, and a picture composed as a pane's preview.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "HarnessFixture.h"
#include "panekit/QVPictures.h"

namespace {

using Pixels = std::vector<uint8_t>; // RGB or RGBA samples, top row first

// A TIFF file of 8-bit RGB (3 samples) or RGB with unassociated alpha (4 samples).
void vWriteTiff(const std::string& path, uint32_t width, uint32_t height, int samples,
                const Pixels& pixels)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // An ASSERT in a helper leaves only the helper; the calling test runs on and then fails at its
    // own checks.
    ASSERT_NE(tiff, nullptr);
    // The layout tags have to be set before the first scanline, because libtiff fixes the layout
    // once data is written.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The samples of a pixel lie side by side, matching the order in Pixels.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (samples == 4) {
        // The fourth sample has to be declared, or a reader can't know that it is alpha.
        // Unassociated means that the colour is stored without being multiplied by it.
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    Pixels row(static_cast<size_t>(width) * samples);
    for (uint32_t y = 0; y < height; ++y) {
        // TIFFWriteScanline takes a writable buffer and may change it, so each row is copied out
        // of the constant input. In a 2 by 2 RGB picture a row is 6 bytes, and row 1 starts at
        // byte 6.
        std::copy_n(pixels.begin() + static_cast<long>(y * row.size()), row.size(), row.begin());
        ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
    }
    // Closing writes the directory that describes the picture; without it the file can't be read
    // back.
    TIFFClose(tiff);
}

// The count is in pixels, not bytes: 3 by 2 pixels of RGB need a count of 6 and give 18 bytes.
Pixels solid(uint32_t count, Pixels sample)
{
    Pixels all;
    for (uint32_t i = 0; i < count; ++i)
        all.insert(all.end(), sample.begin(), sample.end());
    return all;
}

// Red and green on top, blue and white below.
const Pixels kQuadrants = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// Googletest makes a new fixture for each test, so every test starts with its own folder and file
// names can't clash between tests.
class Pictures : public ::testing::Test
{
protected:
    CGImageRef load(const char* name)
    {
        // The folder goes in as a directory URL and the file name separately, which is how
        // MyCreateImageFromURL takes them.
        CFOwned<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(folder.path().c_str()),
            static_cast<CFIndex>(folder.path().size()), true));
        // A null name stays null instead of becoming an empty string, so the refusal test can pass
        // both and have each refused.
        CFOwned<CFStringRef> file(name ? NSStringCreateWithUTF8(name) : nullptr);
        return MyCreateImageFromURL(url.get(), file.get());
    }
    std::string path(const char* name) { return folder.file(name); }

    TemporaryFolder folder;
};

} // namespace

// Each case overwrites the same file and compares the whole pixel buffer, so a flipped row, a
// swapped channel or a padded row would fail. Pictures without alpha are expected back with 255
// added to each pixel.
TEST_F(Pictures, TiffPicturesArriveTopRowFirst)
{
    struct PictureCase
    {
        const char* name;
        uint32_t width, height;
        int samples;
        Pixels written;
        Pixels shown; // RGBA, straight alpha
    };
    const PictureCase cases[] = {
        {"a solid colour", 3, 2, 3, solid(6, {10, 200, 30}), solid(6, {10, 200, 30, 255})},
        {"quadrants keep their places", 2, 2, 3, kQuadrants,
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
        {"a translucent picture keeps its colour", 1, 1, 4, {255, 0, 255, 128},
         {255, 0, 255, 128}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        vWriteTiff(path("picture.tif"), c.width, c.height, c.samples, c.written);
        CGOwned<CGImageRef> image(load("picture.tif"));
        ASSERT_TRUE(image);
        EXPECT_EQ(CGImageGetWidth(image.get()), c.width);
        EXPECT_EQ(CGImageGetHeight(image.get()), c.height);
        NSImage* view = CreateNSImageFromCGImage(image.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->width, static_cast<int>(c.width));
        EXPECT_EQ(view->height, static_cast<int>(c.height));
        // The translucent case would read 128, 0, 128, 128 if the colour came back multiplied by
        // its alpha; straight alpha keeps 255, 0, 255, 128.
        EXPECT_EQ(view->pixels, c.shown);
        view->release();
    }
}

TEST_F(Pictures, MissingOrDamagedPicturesGiveNothing)
{
    // The intact file is the counterpart to the truncated one: both hold the same picture, so a
    // refusal of the second can only come from the cut.
    vWriteTiff(path("whole.tif"), 16, 16, 3, solid(256, {1, 2, 3}));
    struct stat status;
    ASSERT_EQ(stat(path("whole.tif").c_str(), &status), 0);
    vWriteTiff(path("truncated.tif"), 16, 16, 3, solid(256, {1, 2, 3}));
    // Half the length keeps the TIFF header at the front, so the file still begins like a real
    // picture and the damage shows only further in.
    ASSERT_EQ(truncate(path("truncated.tif").c_str(), status.st_size / 2), 0);
    vWriteFile(path("text.tif"), "not a picture\n");
    ASSERT_EQ(mkdir(path("folder.tif").c_str(), 0700), 0);
    // A FIFO would block the reader for good.
    ASSERT_EQ(mkfifo(path("fifo.tif").c_str(), 0600), 0);

    CGOwned<CGImageRef> whole(load("whole.tif"));
    EXPECT_TRUE(whole);
    const char* const refused[] = {"truncated.tif", "text.tif", "folder.tif", "fifo.tif",
                                   "missing.tif",   "",         nullptr};
    for (const char* name : refused) {
        SCOPED_TRACE(name ? name : "(no name)");
        CGOwned<CGImageRef> image(load(name));
        EXPECT_FALSE(image);
    }
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8("whole.tif"));
    // The name is that of a readable picture, so the missing folder URL alone causes the refusal.
    EXPECT_EQ(MyCreateImageFromURL(nullptr, name.get()), nullptr);
    EXPECT_EQ(CreateNSImageFromCGImage(nullptr), nullptr);
}

TEST_F(Pictures, PictureComposedAsAPreview)
{
    vWriteTiff(path("quadrants.tif"), 2, 2, 3, kQuadrants);
    CGOwned<CGImageRef> picture(load("quadrants.tif"));
    ASSERT_TRUE(picture);
    // Grey ground, the picture scaled to the bounds, a white layer of 30 % (a dimmed preview).
    CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    // Four by four pixels of 8 bits per channel; a row length of 0 lets Core Graphics choose it.
    CGOwned<CGContextRef> bitmap(
        CGBitmapContextCreate(nullptr, 4, 4, 8, 0, rgb.get(), kCGImageAlphaPremultipliedLast));
    CGContextSetRGBFillColor(bitmap.get(), 0.6, 0.6, 0.6, 1);
    CGContextFillRect(bitmap.get(), CGRectMake(0, 0, 4, 4));
    // The order of the three layers matters. The opaque picture hides the grey ground completely,
    // and the white laid over it afterwards lightens it.
    CGContextDrawImage(bitmap.get(), CGRectMake(0, 0, 4, 4), picture.get());
    CGContextSetRGBFillColor(bitmap.get(), 1, 1, 1, 0.3);
    CGContextFillRect(bitmap.get(), CGRectMake(0, 0, 4, 4));
    CGOwned<CGImageRef> composed(CGBitmapContextCreateImage(bitmap.get()));
    NSImage* view = CreateNSImageFromCGImage(composed.get());
    ASSERT_NE(view, nullptr);
    // Rows count from the top here, while the bitmap's own coordinates start at the bottom left,
    // so a picture drawn upside down would swap red with blue.
    auto pixel = [&](int column, int row) {
        const uint8_t* p = view->pixels.data() + (row * view->width + column) * 4;
        return Pixels(p, p + 4);
    };
    // The corners keep their colour; the pixels between blend (bilinear).
    EXPECT_EQ(pixel(0, 0), (Pixels{255, 77, 77, 255}));  // red
    EXPECT_EQ(pixel(3, 0), (Pixels{77, 255, 77, 255}));  // green
    EXPECT_EQ(pixel(0, 3), (Pixels{77, 77, 255, 255}));  // blue
    EXPECT_EQ(pixel(3, 3), (Pixels{255, 255, 255, 255})); // white
    view->release();
}
