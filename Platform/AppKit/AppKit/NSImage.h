#pragma once
// Images: what an icon was asked for (name, folders, fallback code), and optionally the RGBA
// pixels of a picture that a pane renders itself. Never drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "AppKit/NSView.h"

class APPKIT_API NSImage : public NSObject
{
public:
    NSImage();
    // The file the image came from, "" when none was found.
    std::string path;
    // The name it was asked for and the folder and sub-folder it was looked up in.
    std::string name;
    std::string folder;
    std::string subFolder;
    // The four-character code of the system icon used when no file was found (0 none).
    uint32_t fallbackCode = 0;
    // Pixels of a rendered picture: width * height RGBA quadruples, top row first, with
    // straight (not premultiplied) alpha.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class APPKIT_API NSImageView : public NSControl
{
public:
    NSImageView();
    ~NSImageView() override;
    NSImage* image() const { return mImage; }
    // Retains the new image (NULL clears it).
    void setImage(NSImage* image);

private:
    NSImage* mImage = nullptr;
};
