// The Tonecraft preview through the harness: the picture of the print settings' colour mode
// and original type, composed on grey at the picture control's size, dimmed while the
// application is inactive, and composed anew only when the picture type changes. The pictures
// are TIFF files the test writes with libtiff, and the shipped ones.

#include <gtest/gtest.h>

#include <tiffio.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppKit/AppKit.h"
#include "TonecraftHarnessFixture.h"
#include "panekit/QVPictures.h"

namespace fs = std::filesystem;

namespace {

using Pixel = std::vector<int>;
using Painter = std::function<Pixel(int column, int row)>;

// An 8-bit RGB TIFF of the painter's pixels.
void vWriteTiff(const std::string& path, int width, int height, const Painter& paint)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    std::vector<unsigned char> line(width * 3);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            Pixel p = paint(column, row);
            for (int i = 0; i < 3; ++i)
                line[column * 3 + i] = static_cast<unsigned char>(p[i]);
        }
        TIFFWriteScanline(tiff, line.data(), row, 0);
    }
    TIFFClose(tiff);
}

Painter solid(int r, int g, int b)
{
    return [=](int, int) { return Pixel{r, g, b}; };
}

// The application's active state is the process's; every test leaves it active.
struct ActiveApplication
{
    ~ActiveApplication() { NSApp->isActive = true; }
};

class TonecraftPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pictures = folder.pictureFolder();
        harness = std::make_unique<QVHarness>(folder.fixture("3M"));
        ASSERT_TRUE(harness->load("Tonecraft"));
        std::vector<NSImageView*> views;
        collect(harness->host()->detailView(), &views);
        ASSERT_EQ(views.size(), 1u);
        picture = views[0];
    }
    void TearDown() override
    {
        if (harness)
            vExpectNoHarnessFailures(*harness);
        harness.reset();
    }
    static void collect(NSView* view, std::vector<NSImageView*>* found)
    {
        if (!view)
            return;
        if (NSImageView* image = dynamic_cast<NSImageView*>(view))
            found->push_back(image);
        for (NSView* subview : view->subviews())
            collect(subview, found);
    }
    // The print dialog draws the detail view after the settings changed.
    void show(const char* colour, const char* original)
    {
        harness->setPrintSetting("SelectColor", colour);
        harness->setPrintSetting("OriginalImageType", original);
        ASSERT_TRUE(harness->displayDetailView());
    }
    // RGBA of the shown image's pixel (column, row from the top).
    Pixel at(int column, int row) const
    {
        NSImage* image = picture->image();
        if (!image || column >= image->width || row >= image->height)
            return {};
        const uint8_t* p = image->pixels.data() + (row * image->width + column) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Every pixel of the shown image is this one.
    bool bAll(const Pixel& expect) const
    {
        NSImage* image = picture->image();
        if (!image)
            return false;
        for (int row = 0; row < image->height; ++row)
            for (int column = 0; column < image->width; ++column)
                if (at(column, row) != expect)
                    return false;
        return true;
    }

    ActiveApplication active;
    TonecraftHarnessFolder folder;
    std::string pictures;
    std::unique_ptr<QVHarness> harness;
    NSImageView* picture = nullptr;
};

const Pixel kGrey = {153, 153, 153, 255};
const Pixel kDimmedGrey = {184, 184, 184, 255};
const Pixel kRed = {255, 0, 0, 255};

} // namespace

TEST_F(TonecraftPreview, ShowsThePictureOfTheTypeScaledToTheControl)
{
    vWriteTiff(pictures + "/Auto.tif", 4, 4, solid(255, 0, 0));
    // Blue on the left, yellow on the right.
    vWriteTiff(pictures + "/Photo_Mono.tif", 2, 2,
               [](int column, int) { return column == 0 ? Pixel{0, 0, 255} : Pixel{255, 255, 0}; });

    // Without print settings the PPD's defaults choose: "Auto" colour, a "Document".
    ASSERT_TRUE(harness->displayDetailView());
    ASSERT_NE(picture->image(), nullptr);
    EXPECT_EQ(picture->image()->width, 180);
    EXPECT_EQ(picture->image()->height, 120);
    EXPECT_TRUE(bAll(kRed));

    show("Grayscale", "Photo");
    EXPECT_EQ(at(0, 60), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(179, 60), (Pixel{255, 255, 0, 255}));
    // Between them the two colours blend: the picture is scaled bilinearly.
    Pixel middle = at(90, 60);
    ASSERT_EQ(middle.size(), 4u);
    EXPECT_GT(middle[0], 90);
    EXPECT_LT(middle[0], 165);
    EXPECT_EQ(middle[0], middle[1]);

    // Names are matched ignoring case; a "Document" in colour is "Auto.tif" again.
    show("color", "document");
    EXPECT_TRUE(bAll(kRed));
}

TEST_F(TonecraftPreview, InactiveApplicationDimsAPictureComposedAnew)
{
    vWriteTiff(pictures + "/Auto.tif", 4, 4, solid(255, 0, 0));
    vWriteTiff(pictures + "/Custom_Mono.tif", 4, 4, solid(0, 255, 0));
    show("Color", "Document");
    NSImage* shown = picture->image();
    EXPECT_TRUE(bAll(kRed));

    // The application goes to the background: the control is disabled, but the same type
    // keeps the picture as it was composed.
    NSApp->isActive = false;
    ASSERT_TRUE(harness->displayDetailView());
    EXPECT_FALSE(picture->isEnabled());
    EXPECT_EQ(picture->image(), shown);
    EXPECT_TRUE(bAll(kRed));

    // A new type is composed with the white layer of 30 % over it.
    show("Grayscale", "Custom");
    EXPECT_TRUE(bAll((Pixel{77, 255, 77, 255})));

    // Active again, the type unchanged: still as composed; a new type shows undimmed.
    NSApp->isActive = true;
    ASSERT_TRUE(harness->displayDetailView());
    EXPECT_TRUE(picture->isEnabled());
    EXPECT_TRUE(bAll((Pixel{77, 255, 77, 255})));
    show("Color", "Document");
    EXPECT_TRUE(bAll(kRed));
}

TEST_F(TonecraftPreview, NoUsablePictureLeavesTheGreyArea)
{
    vWriteTiff(pictures + "/Web.tif", 40, 40, solid(0, 0, 255));
    // A picture cut off halfway.
    fs::resize_file(pictures + "/Web.tif", fs::file_size(pictures + "/Web.tif") / 2);
    vWriteTiff(pictures + "/DTP.tif", 4, 4, solid(255, 0, 0));
    const struct
    {
        const char* name;
        const char* colour;
        const char* original;
        bool active;
        Pixel expect;
    } cases[] = {
        {"an original type of no picture", "Color", "Sketch", true, kGrey},
        {"the same while inactive", "Grayscale", "Sketch", false, kDimmedGrey},
        {"a missing file", "Color", "CAD", true, kGrey},
        {"a truncated file", "Color", "Web", true, kGrey},
        {"a picture after all", "Color", "DTP", true, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NSApp->isActive = c.active;
        show(c.colour, c.original);
        EXPECT_TRUE(bAll(c.expect));
    }
}

TEST_F(TonecraftPreview, ShippedPicturesAreShownForEveryType)
{
    const fs::path shipped = sTonecraftSourcePath("Resources/V4620/Resources/Tonecraft");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        fs::copy_file(entry.path(), pictures + "/" + entry.path().filename().string());
        ++files;
    }
    EXPECT_EQ(files, 16);
    // Every file reads as a picture, "Text.tif" too, which no original type shows yet.
    CFOwned<CFURLRef> folderURL(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(pictures.c_str()),
        static_cast<CFIndex>(pictures.size()), true));
    for (const auto& entry : fs::directory_iterator(pictures)) {
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(entry.path().filename().string()));
        CGImageRef image = MyCreateImageFromURL(folderURL.get(), name.get());
        EXPECT_NE(image, nullptr) << entry.path();
        CGImageRelease(image);
    }
    for (const char* colour : {"Color", "Grayscale"}) {
        for (const char* original :
             {"Document", "Photo", "DTP", "Web", "CAD", "Presen", "Custom"}) {
            SCOPED_TRACE(std::string(colour) + " " + original);
            show(colour, original);
            EXPECT_NE(at(90, 60), kGrey);
            // A grayscale picture is grey through and through.
            Pixel p = at(90, 60);
            ASSERT_EQ(p.size(), 4u);
            EXPECT_EQ(p[0] == p[1] && p[1] == p[2], std::string(colour) == "Grayscale");
        }
    }
}
