// Icon lookup.

#include "panekit/QVIcons.h"

#include <sys/stat.h>

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "panekit/QVPaths.h"

namespace {

// Looks for an icon file below the model's resources folder and hands back an image that records
// the request, with a path only when a file was found. The lookup by system code goes through the
// same function with empty names. The name and both folders are tested before they are joined into
// a path, and the setter passes the image to an image view or a button.
bool bSafePart(const std::string& part)
{
    return part.find("..") == std::string::npos && (part.empty() || part[0] != '/');
}

bool bIsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

NSImage* GetIconRefArgument(CFStringRef name, CFStringRef folder, CFStringRef subFolder,
                            FourCharCode fallbackCode)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    std::string file = NSStringToUTF8(name);
    std::string first = NSStringToUTF8(folder);
    std::string second = NSStringToUTF8(subFolder);
    if ((file.empty() && fallbackCode == 0) || !bSafePart(file) || !bSafePart(first) ||
        !bSafePart(second))
        return nullptr;
    NSImage* image = new NSImage();
    image->name = file;
    image->folder = first;
    image->subFolder = second;
    image->fallbackCode = fallbackCode;
    if (!file.empty()) {
        for (const char* extension : {".png", ".tiff", ".icns"}) {
            // The parts are joined without a separator, so a folder brings its own trailing slash:
            // "Icons/" and "Tray" give "Icons/Tray.png".
            std::string path = sQVModelResourcesPath() + first + second + file + extension;
            if (bIsFile(path)) {
                image->path = path;
                break;
            }
        }
    }
    return image;
}

NSImage* GetSystemIconRefArgument(FourCharCode code)
{
    return code ? GetIconRefArgument(nullptr, nullptr, nullptr, code) : nullptr;
}

void CCControlSetIcon(NSView* control, NSImage* image)
{
    QV_REQUIRE_MAIN_THREAD();
    if (NSImageView* view = dynamic_cast<NSImageView*>(control))
        view->setImage(image);
    else if (NSButton* button = dynamic_cast<NSButton*>(control))
        button->setImage(image);
}
