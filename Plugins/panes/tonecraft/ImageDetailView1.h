#pragma once
// The Tonecraft detail view of the colour models: a preview picture for the chosen colour mode
// and original type, in the print dialog's detail area. The picture is composed on a grey
// ground, scaled to the picture control, and dimmed while the application is not active. Main
// thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSImage.h"
#include "CoreGraphics/CoreGraphics.h"
#include "ProfileContext.h"
#include "panekit/PaneTypes.h"
#include "panekit/QVDetailView.h"

// The preview's state.
struct ImageDetailView
{
    QVSession session;
    CFURLRef imageDirectoryURL;    // owned: the "Tonecraft" picture folder
    int imageType;                 // the type of the loaded picture, 0 none
    CGImageRef imageRef;           // owned: the loaded picture, NULL none
    _PPDUIOption* ppdColorMode;    // owned: "SelectColor", NULL without the PPD or option
    _PPDUIOption* ppdDocumentType; // owned: "OriginalImageType"
};

// The picture type for a colour value and an original type (NULL: the option's PPD default):
// the original type's number ("Document" 1, "DTP" 2, "CAD" 3, "Photo" 4, "Presen" 5, "Web" 7,
// "Custom" 9, any other 0), plus 0x100 for the colour "Grayscale"; both compared ignoring case.
int _GetImageFileTypeFromSetting(const ImageDetailView* view, CFStringRef colorValue,
                                 CFStringRef originalType);
// A new image (+1) of the rectangle's size: grey (0.6) with the picture (may be NULL) drawn
// scaled to it, bilinearly, and a white layer of 30 % over it when dim is set. NULL for an
// empty or oversized rectangle.
CGImageRef _GetPictureImage(CGImageRef image, bool dim, CGRect rect);

class ImageDetailView1 : public QVDetailView
{
public:
    ImageDetailView1();
    ~ImageDetailView1() override;

    NSBox* oInfoSettingGroup = nullptr;
    NSImageView* oInfoSettingPicture = nullptr;

    // Keeps the session, takes the two options from the PPD and finds the picture folder.
    void CMInitialize(void* context) override;
    // The picture control is enabled exactly while the application is active; then reloads.
    void CMDrawRect(NSRect rect) override;
    // Loads and shows the picture of the print settings' type; nothing when the type is that
    // of the picture already loaded.
    void CMReloadView() override;
    void CMTerminate() override;

    ImageDetailView mImageView;

private:
    void vFree();
};
