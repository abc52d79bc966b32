// The Tonecraft preview: the picture type, the composed picture and the detail view.

#include "ImageDetailView1.h"

#include <cmath>
#include <string>

#include "AppKit/NSApplication.h"
#include "AppKit/NSString.h"
#include "ImageTables.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVPictures.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"

namespace {

// Original types of the "OriginalImageType" option and their picture types.
const struct
{
    // The text is matched against the whole setting value, so a choice missing from this table
    // gives type 0.
    const char* choice;
    // Must stay below kImageGrayscaleType, which is added on top; otherwise a grayscale type could
    // equal a colour one.
    int type;
} kOriginalTypes[] = {
    {"Document", 1}, {"Photo", 4}, {"DTP", 2}, {"Web", 7},
    {"CAD", 3},      {"Presen", 5}, {"Custom", 9},
};

// The value, else the option's default choice (borrowed); NULL when neither is there.
CFStringRef cfValueOrDefault(CFStringRef value, const _PPDUIOption* option)
{
    // A value that fails the type check counts as missing and falls through to the PPD default.
    if (CFTypeIsValid(value, CFStringGetTypeID()))
        return value;
    return option ? option->defaultChoice : nullptr;
}

// Searches the table from the top, so the first row of a type wins. A type without a row gives
// NULL, and CMReloadView then shows the plain grey ground.
const char* sPictureFile(int type)
{
    for (int i = 0; i < kImageFileTableCount; ++i) {
        if (kImageFileTable[i].type == type)
            return kImageFileTable[i].file;
    }
    return nullptr;
}

// The print settings' text under the key (borrowed), NULL when it is missing or no text.
CFStringRef cfSetting(QVSession session, CFStringRef key)
{
    CFTypeRef value = nullptr;
    if (!QVDictionaryGetValueIfPresent(PDECoreGetPrintSettingQVDictionary(session), key, &value))
        return nullptr;
    return CFTypeIsValid(value, CFStringGetTypeID()) ? static_cast<CFStringRef>(value) : nullptr;
}

} // namespace

// Resolves the two inputs separately, so one may come from the settings and the other from the
// PPD. "Photo" with "Grayscale" gives 4 + kImageGrayscaleType; an unknown original type with
// "Grayscale" gives kImageGrayscaleType alone.
int _GetImageFileTypeFromSetting(const ImageDetailView* view, CFStringRef colorValue,
                                 CFStringRef originalType)
{
    CFStringRef color = cfValueOrDefault(colorValue, view ? view->ppdColorMode : nullptr);
    CFStringRef original = cfValueOrDefault(originalType, view ? view->ppdDocumentType : nullptr);
    int type = 0;
    for (const auto& entry : kOriginalTypes) {
        // Owned by this pass of the loop, so it is released on the break as well.
        CFOwned<CFStringRef> choice(NSStringCreateWithUTF8(entry.choice));
        if (original && CFStringEqualTo(original, choice.get(), 0)) {
            type = entry.type;
            break;
        }
    }
    if (color && CFStringEqualTo(color, CFSTR("Grayscale"), 0))
        type += kImageGrayscaleType;
    return type;
}

CGImageRef _GetPictureImage(CGImageRef image, bool dim, CGRect rect)
{
    // A CGRect may have a negative size, so only the magnitude counts: -200.4 becomes 200.
    double width = std::round(std::fabs(rect.size.width));
    double height = std::round(std::fabs(rect.size.height));
    // Written as a negated "all in range" so that a NaN size, which fails every comparison, is
    // refused too. A width of 0.4 has rounded to 0 and is refused; 0.5 has become 1 and passes.
    if (!(width >= 1 && height >= 1 && width <= 32768 && height <= 32768))
        return nullptr;
    CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    // With NULL data and 0 bytes per row, CoreGraphics allocates the pixels and works out the row
    // length itself.
    CGOwned<CGContextRef> bitmap(CGBitmapContextCreate(nullptr, static_cast<size_t>(width),
                                                       static_cast<size_t>(height), 8, 0,
                                                       rgb.get(), kCGImageAlphaPremultipliedLast));
    if (!bitmap)
        return nullptr;
    CGRect bounds = CGRectMake(0, 0, width, height);
    // The opaque grey goes down first, so it shows through transparent parts of the picture and is
    // the whole result without one.
    CGContextSetRGBFillColor(bitmap.get(), 0.6, 0.6, 0.6, 1);
    CGContextFillRect(bitmap.get(), bounds);
    // The context's default interpolation scales the picture bilinearly.
    if (image)
        CGContextDrawImage(bitmap.get(), bounds, image);
    // Drawn last so that it covers picture and ground alike: the grey 0.6 becomes 0.6 * 0.7 + 1 *
    // 0.3 = 0.72.
    if (dim) {
        CGContextSetRGBFillColor(bitmap.get(), 1, 1, 1, 0.3);
        CGContextFillRect(bitmap.get(), bounds);
    }
    return CGBitmapContextCreateImage(bitmap.get());
}

// The empty braces zero the whole state, so a vFree before any CMInitialize finds no stale
// pointers.
ImageDetailView1::ImageDetailView1() : mImageView{}
{
}

ImageDetailView1::~ImageDetailView1()
{
    vFree();
}

// Each pointer is cleared once its object is released, so CMTerminate followed by the destructor
// does not release anything twice. The session is not owned and is left as it is.
void ImageDetailView1::vFree()
{
    DeletePPDUIOption(mImageView.ppdColorMode);
    DeletePPDUIOption(mImageView.ppdDocumentType);
    mImageView.ppdColorMode = nullptr;
    mImageView.ppdDocumentType = nullptr;
    // CFRelease must not be given NULL, unlike CGImageRelease below.
    if (mImageView.imageDirectoryURL)
        CFRelease(mImageView.imageDirectoryURL);
    mImageView.imageDirectoryURL = nullptr;
    CGImageRelease(mImageView.imageRef);
    mImageView.imageRef = nullptr;
    mImageView.imageType = 0;
}

void ImageDetailView1::CMInitialize(void* context)
{
    // Drops what an earlier initialisation left, which the assignments below would otherwise leak.
    vFree();
    const _ImagePluginContextBlock* block = static_cast<const _ImagePluginContextBlock*>(context);
    mImageView.session = block ? block->session : nullptr;
    PPDReference ppd = nullptr;
    // 0 means success. On failure both options stay NULL from vFree, and the picture type then
    // depends on the print settings alone.
    if (GetPPDReference(mImageView.session, &ppd) == 0) {
        mImageView.ppdColorMode = CreatePPDUIOption(ppd, "SelectColor", mImageView.session);
        mImageView.ppdDocumentType =
            CreatePPDUIOption(ppd, "OriginalImageType", mImageView.session);
        FreePPDReference(ppd);
    }
    CFOwned<CFStringRef> pictures(PDECoreCopyPictDirectoryPathString(mImageView.session));
    if (pictures) {
        CFOwned<CFStringRef> folder(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@/%@"),
                                                             pictures.get(), CFSTR("Tonecraft")));
        // The last argument marks the path as a directory, so a file name resolved against the URL
        // lands inside the folder. Without a picture path the URL stays NULL.
        mImageView.imageDirectoryURL =
            CFURLCreateWithFileSystemPath(nullptr, folder.get(), kCFURLPOSIXPathStyle, true);
    }
}

void ImageDetailView1::CMDrawRect(NSRect rect)
{
    (void)rect;
    // Comes before the reload because CMReloadView reads the enabled state to decide on dimming.
    if (oInfoSettingPicture)
        oInfoSettingPicture->setEnabled(NSApp->isActive);
    CMReloadView();
}

void ImageDetailView1::CMReloadView()
{
    QVSession session = mImageView.session;
    if (!session)
        return;
    int type = _GetImageFileTypeFromSetting(&mImageView, cfSetting(session, CFSTR("SelectColor")),
                                            cfSetting(session, CFSTR("OriginalImageType")));
    // The type alone is not enough: after a failed load the type matches but there is no picture,
    // so the next call tries again.
    if (type == mImageView.imageType && mImageView.imageRef)
        return;
    CGImageRelease(mImageView.imageRef);
    mImageView.imageRef = nullptr;
    // Recorded even when no file is found or the load fails; the test above relies on imageRef as
    // well for that reason.
    mImageView.imageType = type;
    if (const char* file = sPictureFile(type)) {
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(file));
        mImageView.imageRef = MyCreateImageFromURL(mImageView.imageDirectoryURL, name.get());
    }
    if (!oInfoSettingPicture)
        return;
    NSRect bounds = oInfoSettingPicture->frame();
    // Only the control's size is used; its origin in the parent view has no meaning in the bitmap.
    CGOwned<CGImageRef> shown(
        _GetPictureImage(mImageView.imageRef, !oInfoSettingPicture->isEnabled(),
                         CGRectMake(0, 0, bounds.size.width, bounds.size.height)));
    NSImage* view = CreateNSImageFromCGImage(shown.get());
    oInfoSettingPicture->setImage(view);
    // Gives back the reference from the Create call, now that the control has the image.
    if (view)
        view->release();
}

void ImageDetailView1::CMTerminate()
{
    vFree();
}
